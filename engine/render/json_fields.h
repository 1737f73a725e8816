#pragma once
// Typed reads of JSON fields for render data (materials, prefab fields). Every fault throws
// std::runtime_error naming the field, so loaders can prefix the file.
#include <glm/glm.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::json_fields {

[[noreturn]] void Fail(std::string_view field, std::string_view problem);
/// Throws when `object` is not an object or holds a key outside `known`.
void CheckKnown(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                std::string_view what);

float Float(const nlohmann::json& object, std::string_view field, float fallback);
int Int(const nlohmann::json& object, std::string_view field, int fallback);
bool Bool(const nlohmann::json& object, std::string_view field, bool fallback);
std::string String(const nlohmann::json& object, std::string_view field, std::string fallback);
glm::vec2 Vec2(const nlohmann::json& object, std::string_view field, glm::vec2 fallback);
glm::vec3 Vec3(const nlohmann::json& object, std::string_view field, glm::vec3 fallback);
glm::vec4 Vec4(const nlohmann::json& object, std::string_view field, glm::vec4 fallback);

/// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] with components in 0..1; alpha defaults to 1.
glm::vec4 Color(const nlohmann::json& object, std::string_view field, glm::vec4 fallback);
glm::vec4 ParseColor(const nlohmann::json& value, std::string_view field);

}  // namespace engine::json_fields

#pragma once
// Typed reads of a widget's prefab fields. Every fault throws engine::FieldError (a
// std::runtime_error) whose text names the field and whose path points at it, so the prefab
// loader can prefix the file and the place in it.
#include <glm/glm.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace engine::ui::fields {

[[noreturn]] void Fail(std::string_view field, std::string_view problem);
[[noreturn]] void FailUnknown(std::string_view component, std::string_view field);
/// Throws when `object` is not an object (null counts as empty) or holds a key outside `known`.
void CheckKnown(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                std::string_view component);

bool Has(const nlohmann::json& object, std::string_view field);
float Float(const nlohmann::json& object, std::string_view field, float fallback);
int Int(const nlohmann::json& object, std::string_view field, int fallback);
bool Bool(const nlohmann::json& object, std::string_view field, bool fallback);
std::string String(const nlohmann::json& object, std::string_view field, std::string fallback);
glm::vec2 Vec2(const nlohmann::json& object, std::string_view field, glm::vec2 fallback);
glm::vec4 Vec4(const nlohmann::json& object, std::string_view field, glm::vec4 fallback);
/// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] with components in 0..1; alpha defaults to 1.
glm::vec4 Color(const nlohmann::json& object, std::string_view field, glm::vec4 fallback);

/// One of the names in `names` (matched exactly); its index into the list.
int Choice(const nlohmann::json& object, std::string_view field,
           std::initializer_list<std::string_view> names, int fallback);
template <class E>
E Enum(const nlohmann::json& object, std::string_view field, std::initializer_list<std::string_view> names,
       E fallback) {
  return static_cast<E>(Choice(object, field, names, static_cast<int>(fallback)));
}

}  // namespace engine::ui::fields

#pragma once
// Field reading shared by the render components and materials, on top of FieldReader: colours
// and range checks, with FieldError paths so prefab and material errors point into the file.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/fields.h"

namespace engine::render_fields {

/// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] with components from 0 to 1; alpha 1 if left out.
glm::vec4 ParseColor(const nlohmann::json& value);
/// The colour field when present; an absent field leaves `out` as it is.
bool ReadColor(FieldReader& fields, std::string_view name, glm::vec4& out);
/// The same for colours without alpha (lights, ambient, fog): an alpha given is ignored.
bool ReadColor(FieldReader& fields, std::string_view name, glm::vec3& out);

/// Throws FieldError at `name` with `cause` unless `ok`.
void Check(bool ok, std::string_view name, const std::string& cause);

}  // namespace engine::render_fields

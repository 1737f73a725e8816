/*
 * Turns JSON colours and range conditions into either a usable value or a FieldError that points
 * at the fault. The path grows from the inside out: ParseColor knows at most the index of a bad
 * component, and ReadColor adds the field's name as the error passes through.
 */
#include "engine/render/render_fields.h"

#include "engine/math/color.h"

namespace engine::render_fields {

glm::vec4 ParseColor(const nlohmann::json& v) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (glm::vec4 c; ParseHexColor(s, c)) return c;
    throw FieldError({}, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Alpha starts at 1 and is overwritten only by a fourth number: [1, 0.5, 0] gives (1, 0.5, 0,
    // 1), while [0.2, 3, 0] fails at index 1.
    glm::vec4 c{0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      try {
        ReadValue(v[i], c[int(i)]);
      } catch (const FieldError& e) {
        throw e.Under(std::to_string(i));
      }
      if (c[int(i)] < 0.0f || c[int(i)] > 1.0f)
        throw FieldError({std::to_string(i)}, "colour components run from 0 to 1");
    }
    return c;
  }
  throw FieldError(
      {}, std::string("expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or 3 or 4 numbers from 0 to 1, got ") +
              v.type_name());
}

bool ReadColor(FieldReader& fields, std::string_view name, glm::vec4& out) {
  const nlohmann::json* v = fields.Raw(name);
  if (!v) return false;
  try {
    out = ParseColor(*v);
  } catch (const FieldError& e) {
    throw e.Under(std::string(name));
  }
  return true;
}

bool ReadColor(FieldReader& fields, std::string_view name, glm::vec3& out) {
  glm::vec4 c(out, 1.0f);
  if (!ReadColor(fields, name, c)) return false;
  // Reached only after a successful read, so an absent or faulty field leaves the caller's colour
  // untouched.
  out = glm::vec3(c);
  return true;
}

void Check(bool ok, std::string_view name, const std::string& cause) {
  if (!ok) throw FieldError({std::string(name)}, cause);
}

}  // namespace engine::render_fields

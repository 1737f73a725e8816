/*
 * Checks and converts the JSON fields of a physics component, throwing std::runtime_error at the
 * first wrong one. Apply runs the handlers, and these call back into the reader to convert their
 * values. Meanwhile key_ holds the field being read, so a failure in a handler reads like
 * "BoxCollider.size: expected [x, y, z]".
 */
#include "engine/physics/physics_fields.h"

#include <stdexcept>

namespace engine::physics {

// Only a reference to the JSON is kept, so it must outlive the reader. Null is accepted and means
// no fields.
FieldReader::FieldReader(const nlohmann::json& fields, std::string_view type) : fields_(fields), type_(type) {
  if (!fields_.is_null() && !fields_.is_object())
    throw std::runtime_error(type_ + ": fields must be an object");
}

void FieldReader::Fail(const std::string& what) const {
  throw std::runtime_error(type_ + (key_.empty() ? "" : "." + key_) + ": " + what);
}

float FieldReader::Float(const nlohmann::json& v) const {
  if (!v.is_number()) Fail("expected a number");
  return v.get<float>();
}

bool FieldReader::Bool(const nlohmann::json& v) const {
  if (!v.is_boolean()) Fail("expected true or false");
  return v.get<bool>();
}

glm::vec3 FieldReader::Vec3(const nlohmann::json& v) const {
  // Both forms need exactly three numbers; [1, 2] or an object with a fourth key fails.
  if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  if (v.is_object() && v.size() == 3 && v.contains("x") && v.contains("y") && v.contains("z") &&
      v["x"].is_number() && v["y"].is_number() && v["z"].is_number())
    return {v["x"].get<float>(), v["y"].get<float>(), v["z"].get<float>()};
  Fail("expected [x, y, z]");
}

std::string FieldReader::String(const nlohmann::json& v) const {
  if (!v.is_string()) Fail("expected a text");
  return v.get<std::string>();
}

int FieldReader::Choice(const nlohmann::json& v, std::initializer_list<std::string_view> names) const {
  std::string s = String(v);
  int i = 0;
  for (auto n : names) {
    if (n == s) return i;
    ++i;
  }
  std::string list;
  for (auto n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  Fail("\"" + s + "\" is not one of " + list);
}

void FieldReader::Apply(std::vector<std::pair<std::string_view, Handler>> handlers) {
  if (fields_.is_null()) return;
  // Names are all checked before the first handler runs, so a misspelt field changes nothing. A
  // bad value, by contrast, throws after the handlers before it have taken effect.
  for (auto& [key, value] : fields_.items()) {
    bool known = false;
    for (auto& h : handlers) known = known || h.first == key;
    if (!known) {
      key_.clear();
      Fail("unknown field \"" + key + "\"");
    }
  }
  for (auto& [key, handler] : handlers) {
    auto it = fields_.find(key);
    // An absent field keeps the value the component already has.
    if (it == fields_.end()) continue;
    key_ = std::string(key);
    handler(*it);
  }
  key_.clear();
}

}  // namespace engine::physics

/*
 * Reads typed values out of a component's JSON fields, with a default for those left out. Each
 * typed reader looks its field up first and returns the fallback when it is missing; a field that
 * is present with the wrong type throws instead of falling back. An explicit null counts as
 * present, so it throws too.
 */
#include "engine/ui/ui_fields.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/assets/fields.h"
#include "engine/ui/color.h"

namespace engine::ui::fields {
namespace {

// Anything but an object reads as having no fields, so null fields give the readers their
// fallbacks. The pointer leads into `object` and is valid only while that lives unchanged.
const nlohmann::json* Find(const nlohmann::json& object, std::string_view field) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(field);
  return it == object.end() ? nullptr : &*it;
}

float Number(const nlohmann::json& v, std::string_view field) {
  if (!v.is_number()) Fail(field, "must be a number");
  return v.get<float>();
}

template <int N>
glm::vec<N, float> Vector(const nlohmann::json& v, std::string_view field) {
  if (!v.is_array() || v.size() != N) Fail(field, fmt::format("must be an array of {} numbers", N));
  glm::vec<N, float> out;
  for (int i = 0; i < N; ++i) out[i] = Number(v[i], field);
  return out;
}

}  // namespace

void Fail(std::string_view field, std::string_view problem) {
  throw FieldError({std::string(field)}, fmt::format("field \"{}\" {}", field, problem));
}

void FailUnknown(std::string_view component, std::string_view field) {
  throw FieldError({std::string(field)}, fmt::format("{} has no field \"{}\"", component, field));
}

void CheckKnown(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                std::string_view component) {
  if (object.is_null()) return;
  // The path is empty because the fault is in the object as a whole, not in one field.
  if (!object.is_object()) throw FieldError({}, fmt::format("fields of {} must be an object", component));
  for (auto& [key, value] : object.items()) {
    bool found = false;
    for (std::string_view k : known) found = found || k == key;
    if (!found) FailUnknown(component, key);
  }
}

bool Has(const nlohmann::json& object, std::string_view field) { return Find(object, field) != nullptr; }

float Float(const nlohmann::json& object, std::string_view field, float fallback) {
  const auto* v = Find(object, field);
  return v ? Number(*v, field) : fallback;
}

int Int(const nlohmann::json& object, std::string_view field, int fallback) {
  const auto* v = Find(object, field);
  if (!v) return fallback;
  // A number written with a decimal point is refused even when whole, so 3 passes and 3.0 does
  // not.
  if (!v->is_number_integer()) Fail(field, "must be a whole number");
  return v->get<int>();
}

bool Bool(const nlohmann::json& object, std::string_view field, bool fallback) {
  const auto* v = Find(object, field);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(field, "must be true or false");
  return v->get<bool>();
}

std::string String(const nlohmann::json& object, std::string_view field, std::string fallback) {
  const auto* v = Find(object, field);
  if (!v) return fallback;
  if (!v->is_string()) Fail(field, "must be a string");
  return v->get<std::string>();
}

glm::vec2 Vec2(const nlohmann::json& object, std::string_view field, glm::vec2 fallback) {
  const auto* v = Find(object, field);
  return v ? Vector<2>(*v, field) : fallback;
}

glm::vec4 Vec4(const nlohmann::json& object, std::string_view field, glm::vec4 fallback) {
  const auto* v = Find(object, field);
  return v ? Vector<4>(*v, field) : fallback;
}

glm::vec4 Color(const nlohmann::json& object, std::string_view field, glm::vec4 fallback) {
  const auto* v = Find(object, field);
  if (!v) return fallback;
  if (v->is_string()) {
    glm::vec4 c;
    if (!ParseHexColor(v->get<std::string>(), c)) Fail(field, "must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    return c;
  }
  // Arrays of other lengths fall through to the message below, which lists the accepted forms.
  if (v->is_array() && v->size() == 3) return glm::vec4(Vector<3>(*v, field), 1.0f);
  if (v->is_array() && v->size() == 4) return Vector<4>(*v, field);
  Fail(field, "must be \"#RRGGBB\", \"#RRGGBBAA\" or an array of 3 or 4 numbers");
}

// The result is a position in `names`, which Enum casts straight to the enum, so a caller must
// list the names in the order of the enum's values, counted from 0: with "Normal", "Bold", the
// field "Bold" gives 1. A value that is not a string and a name that matches nothing end in the
// same error, which lists the choices.
int Choice(const nlohmann::json& object, std::string_view field,
           std::initializer_list<std::string_view> names, int fallback) {
  const auto* v = Find(object, field);
  if (!v) return fallback;
  if (v->is_string()) {
    int i = 0;
    for (std::string_view n : names) {
      if (n == v->get<std::string>()) return i;
      ++i;
    }
  }
  std::string list;
  for (std::string_view n : names) list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", n);
  Fail(field, "must be one of " + list);
}

}  // namespace engine::ui::fields

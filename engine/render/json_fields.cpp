/*
 * Reads typed values out of a JSON object, with a fallback for absent fields and an exception for
 * values of the wrong type. The typed readers locate their value through Find, check its JSON
 * type, then convert it; faults end in Fail, which puts the field name in front of the problem.
 * CheckKnown is a separate pass that a caller runs to reject misspelt keys, since the readers
 * themselves ignore keys they were not asked for.
 */
#include "engine/render/json_fields.h"

#include <stdexcept>

namespace engine::json_fields {
namespace {

// Null means absent, also when `object` is not an object at all, so the readers then return their
// fallback. An explicit JSON null counts as present and fails the type check instead.
const nlohmann::json* Find(const nlohmann::json& object, std::string_view field) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(field);
  return it == object.end() ? nullptr : &*it;
}

float Number(const nlohmann::json& v, std::string_view field) {
  if (!v.is_number()) Fail(field, "expected a number");
  return v.get<float>();
}

template <int N>
glm::vec<N, float> Vector(const nlohmann::json& object, std::string_view field, glm::vec<N, float> fallback) {
  const nlohmann::json* v = Find(object, field);
  if (!v) return fallback;
  // The length must match exactly: a Vec3 field given [1, 2] throws rather than filling the rest
  // from the fallback.
  if (!v->is_array() || v->size() != N) Fail(field, "expected an array of " + std::to_string(N) + " numbers");
  glm::vec<N, float> out;
  for (int i = 0; i < N; ++i) out[i] = Number((*v)[size_t(i)], field);
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void Fail(std::string_view field, std::string_view problem) {
  throw std::runtime_error(std::string(field) + ": " + std::string(problem));
}

void CheckKnown(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                std::string_view what) {
  if (!object.is_object()) Fail(what, "expected an object");
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool ok = false;
    for (std::string_view k : known) ok = ok || it.key() == k;
    // Reports the offending key as the field, and `what` as the thing it does not belong to.
    if (!ok) Fail(it.key(), "unknown field of " + std::string(what));
  }
}

float Float(const nlohmann::json& object, std::string_view field, float fallback) {
  const nlohmann::json* v = Find(object, field);
  return v ? Number(*v, field) : fallback;
}

int Int(const nlohmann::json& object, std::string_view field, int fallback) {
  const nlohmann::json* v = Find(object, field);
  if (!v) return fallback;
  // The JSON type decides, not the value: 3 is accepted, 3.0 is stored as a floating-point number
  // and rejected.
  if (!v->is_number_integer()) Fail(field, "expected an integer");
  return v->get<int>();
}

bool Bool(const nlohmann::json& object, std::string_view field, bool fallback) {
  const nlohmann::json* v = Find(object, field);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(field, "expected true or false");
  return v->get<bool>();
}

std::string String(const nlohmann::json& object, std::string_view field, std::string fallback) {
  const nlohmann::json* v = Find(object, field);
  if (!v) return fallback;
  if (!v->is_string()) Fail(field, "expected a string");
  return v->get<std::string>();
}

glm::vec2 Vec2(const nlohmann::json& o, std::string_view f, glm::vec2 fb) { return Vector<2>(o, f, fb); }
glm::vec3 Vec3(const nlohmann::json& o, std::string_view f, glm::vec3 fb) { return Vector<3>(o, f, fb); }
glm::vec4 Vec4(const nlohmann::json& o, std::string_view f, glm::vec4 fb) { return Vector<4>(o, f, fb); }

glm::vec4 ParseColor(const nlohmann::json& v, std::string_view field) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    // Only lengths 7 and 9 pass, so the loop below always finds two digits per component.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      glm::vec4 c{0, 0, 0, 1};
      bool ok = true;
      for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        ok = ok && hi >= 0 && lo >= 0;
        // For "#FF8000" the pairs give 255, 128 and 0, hence 1.0, about 0.502 and 0.0, and alpha
        // keeps its initial 1. A bad digit yields a meaningless number here, but `ok` is then
        // false and the colour is dropped.
        c[int(k)] = float(hi * 16 + lo) / 255.0f;
      }
      if (ok) return c;
    }
    Fail(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    glm::vec4 c{0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      c[int(i)] = Number(v[i], field);
      if (c[int(i)] < 0.0f || c[int(i)] > 1.0f) Fail(field, "colour components run from 0 to 1");
    }
    return c;
  }
  // Reached by values that are neither strings nor arrays of 3 or 4 elements. Fail does not
  // return, so no return statement is needed.
  Fail(field, "expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or an array of 3 or 4 numbers from 0 to 1");
}

glm::vec4 Color(const nlohmann::json& object, std::string_view field, glm::vec4 fallback) {
  const nlohmann::json* v = Find(object, field);
  return v ? ParseColor(*v, field) : fallback;
}

}  // namespace engine::json_fields

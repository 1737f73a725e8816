/*
 * Converts JSON values to C++ types strictly and reports a mismatch as a FieldError carrying the
 * path to the value. The scalar overloads of ReadValue throw with an empty path, and an enclosing
 * reader such as ReadVector puts its index in front through Under. FieldReader notes the names
 * fetched through Raw, and Finish refuses the others, so it must come after the reads.
 */
#include "engine/assets/fields.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/math/euler.h"

namespace engine {
namespace {

using json = nlohmann::json;

[[noreturn]] void Expected(const char* what, const json& value) {
  throw FieldError({}, std::string("expected ") + what + ", got " + value.type_name());
}

template <int N>
glm::vec<N, float> ReadVector(const json& value) {
  if (!value.is_array() || value.size() != N)
    throw FieldError({},
                     "expected an array of " + std::to_string(N) + " numbers, got " +
                         (value.is_array() ? std::to_string(value.size()) + " items" : value.type_name()));
  glm::vec<N, float> out;
  for (int i = 0; i < N; ++i) {
    try {
      ReadValue(value[i], out[i]);
    } catch (const FieldError& e) {
      throw e.Under(std::to_string(i));
    }
  }
  return out;
}

}  // namespace

// The token goes in front because errors travel outward: path {"1"} under "position" becomes
// {"position", "1"}, with the text unchanged.
FieldError FieldError::Under(std::string token) const {
  JsonPath path{std::move(token)};
  path.insert(path.end(), path_.begin(), path_.end());
  return FieldError(std::move(path), what());
}

void ReadValue(const json& value, bool& out) {
  if (!value.is_boolean()) Expected("true or false", value);
  out = value.get<bool>();
}

void ReadValue(const json& value, int& out) {
  // Must come before the is_number_integer test, which also holds for unsigned values: read as
  // signed, 18446744073709551615 would wrap to -1 and pass the range check.
  if (value.is_number_unsigned()) {
    auto v = value.get<json::number_unsigned_t>();
    if (v > static_cast<json::number_unsigned_t>(INT_MAX)) throw FieldError({}, "integer out of range");
    out = static_cast<int>(v);
  } else if (value.is_number_integer()) {
    auto v = value.get<json::number_integer_t>();
    if (v < INT_MIN || v > INT_MAX) throw FieldError({}, "integer out of range");
    out = static_cast<int>(v);
  } else if (value.is_number_float()) {
    double v = value.get<double>();
    // Whole-valued floats are accepted: 3.0 reads as 3, while 2.5 is refused. The range test
    // precedes the cast because converting a double that does not fit an int is undefined.
    if (v != std::floor(v)) throw FieldError({}, "expected an integer, got " + value.dump());
    if (v < INT_MIN || v > INT_MAX) throw FieldError({}, "integer out of range");
    out = static_cast<int>(v);
  } else {
    Expected("an integer", value);
  }
}

void ReadValue(const json& value, double& out) {
  if (!value.is_number()) Expected("a number", value);
  out = value.get<double>();
  if (!std::isfinite(out)) throw FieldError({}, "number out of range");
}

void ReadValue(const json& value, float& out) {
  double v = 0;
  ReadValue(value, v);
  // 1e39 is finite as a double but beyond the float range, so it has to be caught before
  // narrowing.
  if (std::fabs(v) > FLT_MAX) throw FieldError({}, "number out of range");
  out = static_cast<float>(v);
}

void ReadValue(const json& value, std::string& out) {
  if (!value.is_string()) Expected("a string", value);
  out = value.get<std::string>();
}

void ReadValue(const json& value, glm::vec2& out) { out = ReadVector<2>(value); }
void ReadValue(const json& value, glm::vec3& out) { out = ReadVector<3>(value); }
void ReadValue(const json& value, glm::vec4& out) { out = ReadVector<4>(value); }
// A rotation is given as three Euler angles, so an array of four quaternion components is refused.
void ReadValue(const json& value, glm::quat& out) { out = math::Euler(ReadVector<3>(value)); }

FieldReader::FieldReader(const json& fields) : fields_(&fields) {
  static const json kEmpty = json::object();
  if (fields.is_null())
    fields_ = &kEmpty;
  else if (!fields.is_object())
    Expected("an object", fields);
}

// Does not mark the name as read, so a field that is only tested for still fails in Finish.
bool FieldReader::Has(std::string_view name) const { return fields_->contains(name); }

const json* FieldReader::Raw(std::string_view name) {
  auto it = fields_->find(name);
  if (it == fields_->end()) return nullptr;
  read_.emplace(name);
  return &*it;
}

void FieldReader::Finish() const {
  for (auto& [name, value] : fields_->items())
    if (!read_.contains(name)) throw FieldError({name}, "unknown field");
}

}  // namespace engine

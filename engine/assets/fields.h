#pragma once
// Reading a component's prefab fields with errors that say which field and why. A component's
// Deserialize typically reads:
//
//   void Deserialize(const nlohmann::json& fields) override {
//     engine::FieldReader f(fields);
//     f.Read("speed", speed);        // absent: the default stays
//     axis = f.Require<glm::vec3>("axis");
//     f.Finish();                    // a field nobody read is an error (a typo, usually)
//   }
//
// The errors carry the path below the fields object; the prefab loader adds the file, line and
// column in front.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/json_text.h"

namespace engine {

/// A field with a bad value; `path` is relative to the value given to the reader.
class FieldError : public std::runtime_error {
 public:
  FieldError(JsonPath path, const std::string& cause) : std::runtime_error(cause), path_(std::move(path)) {}
  const JsonPath& path() const { return path_; }
  /// The same error one level further out, below `token`.
  FieldError Under(std::string token) const;

 private:
  JsonPath path_;
};

// Conversions from a JSON value; each throws FieldError (with an empty path) on a wrong type or
// a value out of the target's range. Numbers for floats must be finite and within float range;
// integers may be written as 2.0. Vectors are arrays of exactly 2, 3 or 4 numbers; rotations are
// Euler angles in degrees [x, y, z], applied z, then x, then y.
void ReadValue(const nlohmann::json& value, bool& out);
void ReadValue(const nlohmann::json& value, int& out);
void ReadValue(const nlohmann::json& value, float& out);
void ReadValue(const nlohmann::json& value, double& out);
void ReadValue(const nlohmann::json& value, std::string& out);
void ReadValue(const nlohmann::json& value, glm::vec2& out);
void ReadValue(const nlohmann::json& value, glm::vec3& out);
void ReadValue(const nlohmann::json& value, glm::vec4& out);
void ReadValue(const nlohmann::json& value, glm::quat& out);

template <class T>
void ReadValue(const nlohmann::json& value, std::vector<T>& out) {
  if (!value.is_array()) throw FieldError({}, std::string("expected an array, got ") + value.type_name());
  std::vector<T> items(value.size());
  for (size_t i = 0; i < items.size(); ++i) {
    try {
      ReadValue(value[i], items[i]);
    } catch (const FieldError& e) {
      throw e.Under(std::to_string(i));
    }
  }
  out = std::move(items);
}

/// The fields of one object, read by name; remembers which were read so Finish can refuse the
/// rest.
class FieldReader {
 public:
  /// Throws FieldError unless `fields` is an object (null reads as an empty object).
  explicit FieldReader(const nlohmann::json& fields);

  bool Has(std::string_view name) const;
  /// Reads the field into `out` when present; returns whether it was. Absent: `out` untouched.
  template <class T>
  bool Read(std::string_view name, T& out) {
    const nlohmann::json* value = Raw(name);
    if (!value) return false;
    try {
      ReadValue(*value, out);
    } catch (const FieldError& e) {
      throw e.Under(std::string(name));
    }
    return true;
  }
  template <class T>
  T Get(std::string_view name, T fallback) {
    Read(name, fallback);
    return fallback;
  }
  /// Throws FieldError "missing field" when absent.
  template <class T>
  T Require(std::string_view name) {
    T out{};
    if (!Read(name, out)) throw FieldError({std::string(name)}, "missing field");
    return out;
  }
  /// A field naming one of `choices`: "mode": "Loop".
  template <class E>
  bool ReadChoice(std::string_view name, E& out,
                  std::initializer_list<std::pair<std::string_view, E>> choices) {
    std::string text;
    if (!Read(name, text)) return false;
    for (auto& [label, value] : choices)
      if (label == text) {
        out = value;
        return true;
      }
    std::string known;
    for (auto& c : choices) known += (known.empty() ? "\"" : ", \"") + std::string(c.first) + "\"";
    throw FieldError({std::string(name)}, "\"" + text + "\" is not one of " + known);
  }
  /// The raw value, marked as read; null when absent.
  const nlohmann::json* Raw(std::string_view name);
  /// Throws FieldError "unknown field" for the first field that was never read.
  void Finish() const;

 private:
  const nlohmann::json* fields_;
  std::set<std::string, std::less<>> read_;
};

}  // namespace engine

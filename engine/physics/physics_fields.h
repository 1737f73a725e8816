#pragma once
// Reading prefab fields of the physics components, with errors that name the field.
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::physics {

class FieldReader {
 public:
  FieldReader(const nlohmann::json& fields, std::string_view type);

  float Float(const nlohmann::json& v) const;
  bool Bool(const nlohmann::json& v) const;
  /// [x, y, z] or {"x": .., "y": .., "z": ..}.
  glm::vec3 Vec3(const nlohmann::json& v) const;
  std::string String(const nlohmann::json& v) const;
  /// One of `names`; its index.
  int Choice(const nlohmann::json& v, std::initializer_list<std::string_view> names) const;
  /// Throws for the field being read, naming it.
  [[noreturn]] void Fail(const std::string& what) const;

  using Handler = std::function<void(const nlohmann::json&)>;
  /// Runs the handler of each present field in the order given; an unknown field is an error.
  void Apply(std::vector<std::pair<std::string_view, Handler>> handlers);

 private:
  const nlohmann::json& fields_;
  std::string type_;
  mutable std::string key_;
};

}  // namespace engine::physics

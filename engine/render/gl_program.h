#pragma once
// A linked GLSL program with its uniform locations cached. Sources are written in the common
// subset of GLSL 3.30 core and GLSL ES 3.00; the version line and precision are prepended here.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::gl {

class Program {
 public:
  /// Throws std::runtime_error with the compiler's log.
  Program(std::string_view name, std::string_view vertex, std::string_view fragment,
          const std::vector<std::string>& defines, bool gles);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  GLuint id() const { return id_; }
  /// -1 for uniforms the compiler dropped; setting those is a no-op in GL.
  GLint Uniform(const char* name);

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::gl

/*
 * Builds a GLSL program from two source strings and finds its uniforms on demand. The constructor
 * puts one shared preamble before both stages, compiles them, links them and drops the shader
 * objects. A failed compile or link deletes the GL objects made so far and throws with the
 * driver's log, so a constructed Program holds a linked id.
 */
#include "engine/render/gl_program.h"

#include <stdexcept>

namespace engine::gl {
namespace {

// GLSL wants the version line first, so this text must precede the defines and the stage source.
// ES has no default precision for sampler2DShadow, nor for floats in fragment shaders, hence the
// extra lines.
std::string Preamble(bool gles, const std::vector<std::string>& defines) {
  std::string s = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                         "precision highp sampler2DShadow;\n"
                       : "#version 330 core\n";
  for (const std::string& d : defines) s += "#define " + d + "\n";
  return s;
}

GLuint Compile(GLenum type, const std::string& source, std::string_view name) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error(std::string(name) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader: " + log);
  }
  return shader;
}

}  // namespace

Program::Program(std::string_view name, std::string_view vertex, std::string_view fragment,
                 const std::vector<std::string>& defines, bool gles) {
  std::string pre = Preamble(gles, defines);
  GLuint vs = Compile(GL_VERTEX_SHADER, pre + std::string(vertex), name);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, pre + std::string(fragment), name);
  } catch (...) {
    // The vertex shader is a bare GL name with no owner, so it has to be freed by hand before the
    // exception leaves.
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Deleting an attached shader only marks it; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(std::max(length, 1)), '\0');
    glGetProgramInfoLog(id_, length, nullptr, log.data());
    // The destructor does not run when a constructor throws, so the program is deleted here.
    glDeleteProgram(id_);
    throw std::runtime_error(std::string(name) + " program: " + log);
  }
}

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

// A location of -1 is cached too, so a dropped uniform costs one GL query and not one per frame.
GLint Program::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace engine::gl

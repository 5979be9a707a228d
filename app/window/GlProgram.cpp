/*
 * Compiles a vertex and a fragment shader, links them into one program and looks up its uniforms
 * by name. Build drops the old program first, so a failed build leaves id_ at 0 and the cache
 * empty. Its GL calls need a current context, and so does the destructor while a program is held.
 */
#include "app/window/GlProgram.h"

#include <vector>

#include "app/window/GlApi.h"

namespace app {
namespace {

GLuint Compile(GLenum type, const char* source, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint n = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
    // At least one zeroed char, so data() is a terminated string even when the log length is 0.
    std::vector<char> log(static_cast<size_t>(n > 1 ? n : 1));
    glGetShaderInfoLog(s, n, nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() { Destroy(); }

bool GlProgram::Build(const char* vs, const char* fs, std::string& error) {
  Destroy();
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return false;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, v);
  glAttachShader(id_, f);
  glLinkProgram(id_);
  // An attached shader is only marked here; GL frees it along with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint n = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &n);
    std::vector<char> log(static_cast<size_t>(n > 1 ? n : 1));
    glGetProgramInfoLog(id_, n, nullptr, log.data());
    error = std::string("shader link: ") + log.data();
    Destroy();
    return false;
  }
  return true;
}

void GlProgram::Destroy() {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  uniforms_.clear();
}

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  // A -1 is cached too. Locations belong to one link, which is why Destroy clears them.
  int loc = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace app

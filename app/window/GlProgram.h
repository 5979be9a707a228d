#pragma once
// A linked vertex + fragment shader program with cached uniform locations.
#include <string>
#include <unordered_map>

namespace app {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // False with the compiler's or linker's message in `error`.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void Destroy();
  void Use() const;
  unsigned id() const { return id_; }
  // -1 for a uniform the program does not use.
  int Uniform(const char* name);

 private:
  unsigned id_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace app

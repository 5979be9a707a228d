#pragma once
// Shaders by name. Headless there is no compiled program: a shader is its name,
// the properties it declares (with defaults) and its render queue, which is
// what materials and the front end need.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

enum class ShaderPropertyType { Color, Vector, Float, Range, Texture };

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 defaultVector;          // colours and vectors
  float defaultFloat = 0.0f;      // floats and ranges
  std::string defaultTexture;     // "white", "black", "bump" or empty
};

class Shader {
 public:
  Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue = 2000);

  const std::string& name() const { return name_; }
  int renderQueue() const { return renderQueue_; }
  const std::vector<ShaderProperty>& properties() const { return properties_; }
  const ShaderProperty* FindProperty(const std::string& property) const;
  bool HasProperty(const std::string& property) const { return FindProperty(property) != nullptr; }

  // A registered shader, or null with a warning. The built-in set covers the
  // standard, unlit, sprite, UI, particle and skybox shaders.
  static std::shared_ptr<Shader> Find(const std::string& name);
  // Adds or replaces a shader (content registers the game's own ones).
  static std::shared_ptr<Shader> Register(const std::string& name, std::vector<ShaderProperty> properties,
                                          int renderQueue = 2000);
  // The shader materials fall back to.
  static std::shared_ptr<Shader> Default();

  // Shorthands for declaring properties.
  static ShaderProperty ColorProperty(const std::string& name, const Color& c);
  static ShaderProperty FloatProperty(const std::string& name, float v);
  static ShaderProperty VectorProperty(const std::string& name, const Vector4& v);
  static ShaderProperty TextureProperty(const std::string& name, const std::string& defaultTexture = "white");

 private:
  std::string name_;
  std::vector<ShaderProperty> properties_;
  int renderQueue_;
};

}  // namespace engine

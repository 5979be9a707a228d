/*
 * Keeps one process-wide table from shader name to shared Shader object, filled with the built-in
 * set the first time anything asks for it. Find looks names up, Register adds or replaces entries,
 * and Default hands out the "Standard" entry. The property helpers each fill in the one default
 * that fits their type, and both the built-in list and callers of Register can use them to declare
 * a shader. Shader objects expose no setters, so replacing a shader means a new object under the
 * same name.
 */
#include "engine/render/Shader.h"

#include <map>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// kGeometry equals the default renderQueue that the constructor and Register declare in the
// header; keep them in step.
constexpr int kGeometry = 2000;
constexpr int kTransparent = 3000;
constexpr int kBackground = 1000;

using Map = std::map<std::string, std::shared_ptr<Shader>>;

// Returns the table by value to Registry, its sole caller. Property names are matched as exact
// strings later, so a changed spelling here makes FindProperty return null for code that uses the
// old one.
Map BuiltIns() {
  using S = Shader;
  const Color white = Color::white();
  const Color halfGrey{0.5f, 0.5f, 0.5f, 0.5f};
  Map m;
  // Assigning through m[name] means a name listed twice keeps just the later shader, without a
  // warning.
  auto add = [&m](const std::string& name, std::vector<ShaderProperty> props, int queue) {
    m[name] = std::make_shared<Shader>(name, std::move(props), queue);
  };
  // Texture properties given without a second argument get "white" from the header's default, so
  // here _MainTex and _OcclusionMap start white while _BumpMap asks for "bump".
  add("Standard",
      {S::ColorProperty("_Color", white), S::TextureProperty("_MainTex"), S::FloatProperty("_Cutoff", 0.5f),
       S::FloatProperty("_Glossiness", 0.5f), S::FloatProperty("_Metallic", 0.0f),
       S::TextureProperty("_BumpMap", "bump"), S::FloatProperty("_BumpScale", 1.0f),
       S::ColorProperty("_EmissionColor", Color::black()), S::TextureProperty("_EmissionMap", "white"),
       S::TextureProperty("_OcclusionMap"), S::FloatProperty("_Mode", 0.0f)},
      kGeometry);
  add("Legacy Shaders/Diffuse", {S::ColorProperty("_Color", white), S::TextureProperty("_MainTex")}, kGeometry);
  add("Legacy Shaders/Transparent/Diffuse", {S::ColorProperty("_Color", white), S::TextureProperty("_MainTex")},
      kTransparent);
  add("Mobile/Diffuse", {S::TextureProperty("_MainTex")}, kGeometry);
  add("Unlit/Color", {S::ColorProperty("_Color", white)}, kGeometry);
  add("Unlit/Texture", {S::TextureProperty("_MainTex")}, kGeometry);
  add("Unlit/Transparent", {S::TextureProperty("_MainTex")}, kTransparent);
  add("Sprites/Default", {S::TextureProperty("_MainTex"), S::ColorProperty("_Color", white)}, kTransparent);
  add("UI/Default", {S::TextureProperty("_MainTex"), S::ColorProperty("_Color", white)}, kTransparent);
  add("Particles/Standard Unlit", {S::TextureProperty("_MainTex"), S::ColorProperty("_Color", white)},
      kTransparent);
  add("Legacy Shaders/Particles/Additive", {S::TextureProperty("_MainTex"), S::ColorProperty("_TintColor", halfGrey)},
      kTransparent);
  add("Legacy Shaders/Particles/Alpha Blended",
      {S::TextureProperty("_MainTex"), S::ColorProperty("_TintColor", halfGrey)}, kTransparent);
  // The faces name "grey" explicitly, since leaving it out would give them "white".
  add("Skybox/6 Sided",
      {S::ColorProperty("_Tint", halfGrey), S::FloatProperty("_Exposure", 1.0f), S::FloatProperty("_Rotation", 0.0f),
       S::TextureProperty("_FrontTex", "grey"), S::TextureProperty("_BackTex", "grey"),
       S::TextureProperty("_LeftTex", "grey"), S::TextureProperty("_RightTex", "grey"),
       S::TextureProperty("_UpTex", "grey"), S::TextureProperty("_DownTex", "grey")},
      kBackground);
  add("Skybox/Cubemap",
      {S::ColorProperty("_Tint", halfGrey), S::FloatProperty("_Exposure", 1.0f), S::FloatProperty("_Rotation", 0.0f),
       S::TextureProperty("_Tex", "grey")},
      kBackground);
  add("Skybox/Procedural",
      {S::ColorProperty("_SkyTint", halfGrey), S::ColorProperty("_GroundColor", Color{0.369f, 0.349f, 0.341f, 1}),
       S::FloatProperty("_Exposure", 1.3f), S::FloatProperty("_SunSize", 0.04f),
       S::FloatProperty("_AtmosphereThickness", 1.0f)},
      kBackground);
  return m;
}

// Being a function-local static, the table is built on the first call, so static initialisers in
// other source files can already use Find or Register.
Map& Registry() {
  static Map m = BuiltIns();
  return m;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue)
    : name_(std::move(name)), properties_(std::move(properties)), renderQueue_(renderQueue) {}

// Scans in declaration order, so the first of two properties with the same name wins. The pointer
// refers into properties_ and is good only as long as the shader lives.
const ShaderProperty* Shader::FindProperty(const std::string& property) const {
  for (auto& p : properties_)
    if (p.name == property) return &p;
  return nullptr;
}

// Uses find instead of operator[], which would insert a null shader under the unknown name and
// make later lookups succeed with null.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  auto& m = Registry();
  auto it = m.find(name);
  if (it == m.end()) {
    Debug::LogWarning("Shader::Find: no shader named \"" + name + "\"");
    return nullptr;
  }
  return it->second;
}

// Replacing a name swaps only the table's pointer: whoever already holds the old shader keeps it
// alive and unchanged until they call Find again.
std::shared_ptr<Shader> Shader::Register(const std::string& name, std::vector<ShaderProperty> properties,
                                         int renderQueue) {
  auto s = std::make_shared<Shader>(name, std::move(properties), renderQueue);
  Registry()[name] = s;
  return s;
}

// The pointer is taken on the first call and kept. Registering another "Standard" before that call
// changes what Default returns; doing so afterwards changes only what Find returns.
std::shared_ptr<Shader> Shader::Default() {
  static std::shared_ptr<Shader> standard = Registry().at("Standard");
  return standard;
}

// Channels go r, g, b, a into x, y, z, w, so halfGrey is stored as (0.5, 0.5, 0.5, 0.5).
ShaderProperty Shader::ColorProperty(const std::string& name, const Color& c) {
  ShaderProperty p;
  p.name = name;
  p.type = ShaderPropertyType::Color;
  p.defaultVector = Vector4(c.r, c.g, c.b, c.a);
  return p;
}

ShaderProperty Shader::FloatProperty(const std::string& name, float v) {
  ShaderProperty p;
  p.name = name;
  p.type = ShaderPropertyType::Float;
  p.defaultFloat = v;
  return p;
}

ShaderProperty Shader::VectorProperty(const std::string& name, const Vector4& v) {
  ShaderProperty p;
  p.name = name;
  p.type = ShaderPropertyType::Vector;
  p.defaultVector = v;
  return p;
}

// Only the texture's name is stored; nothing is loaded here.
ShaderProperty Shader::TextureProperty(const std::string& name, const std::string& defaultTexture) {
  ShaderProperty p;
  p.name = name;
  p.type = ShaderPropertyType::Texture;
  p.defaultTexture = defaultTexture;
  return p;
}

}  // namespace engine

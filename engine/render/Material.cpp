/*
 * Stores the values set on a material by property name and answers reads from them. Colour, float
 * and vector reads look in the material's own map first, then at the shader's declared default,
 * and finally warn and return a neutral value. Colours and vectors share one map, so a value
 * written as one can be read as the other. Both the constructor and SetShader keep a null shader
 * out, which the lookups rely on when they use shader_ unchecked.
 */
#include "engine/render/Material.h"

#include "engine/core/Debug.h"

namespace engine {

namespace {
std::shared_ptr<Material>& DefaultSlot() {
  static std::shared_ptr<Material> m;
  return m;
}
Color ToColor(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
Vector4 ToVector(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
  if (!shader_) {
    Debug::LogWarning("Material: no shader given, using the default shader");
    shader_ = Shader::Default();
  }
}

Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}

// An empty name leaves the material unnamed.
std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader, const std::string& name) {
  auto m = std::make_shared<Material>(std::move(shader));
  if (!name.empty()) m->name = name;
  return m;
}

std::shared_ptr<Material> Material::Create(const std::string& shaderName, const std::string& name) {
  return Create(Shader::Find(shaderName), name);
}

// Built on first use and then shared: an edit to it shows in every holder of the pointer.
std::shared_ptr<Material> Material::Default() {
  auto& m = DefaultSlot();
  if (!m) m = Create(Shader::Default(), "Default-Material");
  return m;
}

// Only the slot lets go. Holders of the old material keep it alive, and the next Default() builds
// a new one.
void Material::ResetDefault() { DefaultSlot().reset(); }

// Values already set stay in the maps, including those the new shader does not declare.
void Material::SetShader(std::shared_ptr<Shader> shader) {
  if (!shader) {
    Debug::LogWarning("Material " + name + ": null shader ignored");
    return;
  }
  shader_ = std::move(shader);
}

// Offsets, scales and keywords do not count: setting only a texture offset leaves this false.
bool Material::HasProperty(const std::string& property) const {
  return shader_->HasProperty(property) || vectors_.count(property) || floats_.count(property) ||
         textures_.count(property);
}

void Material::WarnMissing(const std::string& kind, const std::string& property) const {
  Debug::LogWarning("Material " + name + " (shader " + shader_->name() + ") has no " + kind + " property " +
                    property);
}

void Material::SetColor(const std::string& property, const Color& c) { vectors_[property] = ToVector(c); }

Color Material::GetColor(const std::string& property) const {
  if (auto it = vectors_.find(property); it != vectors_.end()) return ToColor(it->second);
  if (const ShaderProperty* p = shader_->FindProperty(property)) return ToColor(p->defaultVector);
  WarnMissing("colour", property);
  return Color::clear();
}

void Material::SetFloat(const std::string& property, float v) { floats_[property] = v; }

float Material::GetFloat(const std::string& property) const {
  if (auto it = floats_.find(property); it != floats_.end()) return it->second;
  if (const ShaderProperty* p = shader_->FindProperty(property)) return p->defaultFloat;
  WarnMissing("float", property);
  return 0.0f;
}

void Material::SetVector(const std::string& property, const Vector4& v) { vectors_[property] = v; }

Vector4 Material::GetVector(const std::string& property) const {
  if (auto it = vectors_.find(property); it != vectors_.end()) return it->second;
  if (const ShaderProperty* p = shader_->FindProperty(property)) return p->defaultVector;
  WarnMissing("vector", property);
  return {};
}

void Material::SetTexture(const std::string& property, const std::string& texture) { textures_[property] = texture; }

// Unlike the other getters this neither asks the shader nor warns; an unset texture reads as
// empty, which HasTexture depends on.
std::string Material::GetTexture(const std::string& property) const {
  if (auto it = textures_.find(property); it != textures_.end()) return it->second;
  return {};
}

void Material::SetTextureOffset(const std::string& property, const Vector2& offset) {
  // The entry may be created here; its scale then starts at 1,1, the same value GetTextureScale
  // gives for a missing entry.
  textureTransforms_[property].offset = offset;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
  auto it = textureTransforms_.find(property);
  return it != textureTransforms_.end() ? it->second.offset : Vector2{0, 0};
}

void Material::SetTextureScale(const std::string& property, const Vector2& scale) {
  textureTransforms_[property].scale = scale;
}

Vector2 Material::GetTextureScale(const std::string& property) const {
  auto it = textureTransforms_.find(property);
  return it != textureTransforms_.end() ? it->second.scale : Vector2{1, 1};
}

void Material::EnableKeyword(const std::string& keyword) { keywords_[keyword] = true; }
// Erases rather than storing false, because IsKeywordEnabled tests only whether the key is
// present.
void Material::DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
bool Material::IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }

void Material::CopyPropertiesFromMaterial(const Material& other) {
  vectors_ = other.vectors_;
  floats_ = other.floats_;
  textures_ = other.textures_;
  textureTransforms_ = other.textureTransforms_;
  keywords_ = other.keywords_;
  // A copied -1 still means the shader's queue, but now that of this material's own shader.
  renderQueue_ = other.renderQueue_;
}

}  // namespace engine

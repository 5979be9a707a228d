#pragma once
// Named shader properties on a material. Materials are shared between
// renderers (and may outlive a scene), so they live in shared_ptr; a
// renderer's material() makes its own copy the first time (Renderer.h).
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Shader.h"

namespace engine {

class Material {
 public:
  // A null shader falls back to the default one (with a warning).
  explicit Material(std::shared_ptr<Shader> shader);
  explicit Material(const std::string& shaderName);
  // Copies the shader and every property (new Material(source)).
  Material(const Material& source) = default;
  Material& operator=(const Material&) = default;

  static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader, const std::string& name = "");
  static std::shared_ptr<Material> Create(const std::string& shaderName, const std::string& name = "");
  // The material renderers get when nothing else is set.
  static std::shared_ptr<Material> Default();
  // Drops the shared default material (engine reset).
  static void ResetDefault();

  std::string name;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader);
  // -1 takes the shader's queue.
  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  // The shader declares it, or a value was set on this material.
  bool HasProperty(const std::string& property) const;

  void SetColor(const std::string& property, const Color& c);
  Color GetColor(const std::string& property) const;
  void SetFloat(const std::string& property, float v);
  float GetFloat(const std::string& property) const;
  // Stored as floats, as the shaders read them.
  void SetInt(const std::string& property, int v) { SetFloat(property, static_cast<float>(v)); }
  int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }
  void SetVector(const std::string& property, const Vector4& v);
  Vector4 GetVector(const std::string& property) const;
  // Textures by asset name; empty = none.
  void SetTexture(const std::string& property, const std::string& texture);
  std::string GetTexture(const std::string& property) const;
  bool HasTexture(const std::string& property) const { return !GetTexture(property).empty(); }
  void SetTextureOffset(const std::string& property, const Vector2& offset);
  Vector2 GetTextureOffset(const std::string& property) const;
  void SetTextureScale(const std::string& property, const Vector2& scale);
  Vector2 GetTextureScale(const std::string& property) const;

  // Shorthands for "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  std::string mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(const std::string& texture) { SetTexture("_MainTex", texture); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }

  void EnableKeyword(const std::string& keyword);
  void DisableKeyword(const std::string& keyword);
  bool IsKeywordEnabled(const std::string& keyword) const;

  // Takes every property of `other`, keeping this material's shader and name.
  void CopyPropertiesFromMaterial(const Material& other);

  // Values set on this material (the front end uploads them over the shader defaults).
  const std::map<std::string, Vector4>& vectorValues() const { return vectors_; }
  const std::map<std::string, float>& floatValues() const { return floats_; }
  const std::map<std::string, std::string>& textureValues() const { return textures_; }

 private:
  struct TextureTransform {
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
  };
  void WarnMissing(const std::string& kind, const std::string& property) const;

  std::shared_ptr<Shader> shader_;
  int renderQueue_ = -1;
  std::map<std::string, Vector4> vectors_;  // colours and vectors
  std::map<std::string, float> floats_;
  std::map<std::string, std::string> textures_;
  std::map<std::string, TextureTransform> textureTransforms_;
  std::map<std::string, bool> keywords_;
};

}  // namespace engine

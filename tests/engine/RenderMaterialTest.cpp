/*
 * Checks who owns the material a renderer draws with, and how a material finds its property
 * values. The first call to material() or materials() swaps the shared material for a private
 * copy, while sharedMaterial() returns whatever is in use at the moment; comparing shared pointers
 * tells the two cases apart. The later tests cover shader defaults, values set on the material,
 * copies, and what is logged and returned when a shader or property is missing.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Render.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class RenderMaterialTest : public EngineTest {};

// Starts from a box primitive because that already carries a MeshRenderer, then replaces its
// material. Null is accepted for callers that fill the slots themselves afterwards.
MeshRenderer* MakeRenderer(const std::string& name, std::shared_ptr<Material> m) {
  GameObject* go = CreatePrimitive(PrimitiveType::Box);
  go->name = name;
  auto* r = go->GetComponent<MeshRenderer>();
  r->SetSharedMaterial(std::move(m));
  return r;
}

TEST_F(RenderMaterialTest, RendererMaterialIsAnInstanceAndSharedStaysShared) {
  auto cloth = Material::Create("Standard", "Cloth");
  cloth->SetColor(Color::red());
  MeshRenderer* a = MakeRenderer("a", cloth);
  MeshRenderer* b = MakeRenderer("b", cloth);
  EXPECT_EQ(a->sharedMaterial(), cloth);

  // This call changes the renderer: from here on it no longer draws with cloth, so edits to cloth
  // would not reach it.
  std::shared_ptr<Material> mine = a->material();
  EXPECT_NE(mine, cloth);
  EXPECT_EQ(mine->name, "Cloth (Instance)");
  EXPECT_EQ(mine->color(), Color::red()) << "the copy starts with the shared values";
  mine->SetColor(Color::blue());
  EXPECT_EQ(cloth->color(), Color::red());
  EXPECT_EQ(b->sharedMaterial()->color(), Color::red());
  EXPECT_EQ(a->material(), mine) << "made once";
  EXPECT_EQ(a->sharedMaterial(), mine) << "the renderer draws with its copy from now on";
  EXPECT_EQ(b->sharedMaterial(), cloth);

  // Giving a renderer a material directly makes it its own: no further copy.
  auto eyes = Material::Create("Standard", "Eyes");
  b->SetMaterial(eyes);
  EXPECT_EQ(b->material(), eyes);
}

TEST_F(RenderMaterialTest, MaterialsArrayCopiesEverySlotOnce) {
  auto m0 = Material::Create("Standard", "Skin");
  auto m1 = Material::Create("Standard", "Hair");
  MeshRenderer* r = MakeRenderer("r", nullptr);
  r->SetSharedMaterials({m0, m1});
  auto own = r->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0]->name, "Skin (Instance)");
  EXPECT_EQ(own[1]->name, "Hair (Instance)");
  // The vectors hold shared pointers, so equality means the very same copies came back, not just
  // equal values.
  EXPECT_EQ(r->materials(), own);
  EXPECT_EQ(r->material(), own[0]);
}

TEST_F(RenderMaterialTest, ClonesMakeTheirOwnInstances) {
  auto cloth = Material::Create("Standard", "Cloth");
  MeshRenderer* a = MakeRenderer("a", cloth);
  auto mine = a->material();
  mine->SetColor(Color::green());
  auto* copy = Instantiate(a->gameObject())->GetComponent<MeshRenderer>();
  EXPECT_EQ(copy->sharedMaterial(), mine) << "the clone draws as the original did";
  // The clone shares the material but does not count as its owner, so its first call makes a
  // further copy, taken from the green one.
  auto theirs = copy->material();
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(theirs->color(), Color::green());
}

TEST_F(RenderMaterialTest, MaterialsOutliveTheScene) {
  std::shared_ptr<Material> kept;
  {
    MeshRenderer* r = MakeRenderer("r", Material::Create("Standard", "Kept"));
    kept = r->material();
    kept->SetFloat("_Glossiness", 0.25f);
  }
  // Reset ends the scene, so the renderer pointer is confined to the block above; the shared
  // pointer alone keeps the material usable.
  Engine::Get().Reset();
  EXPECT_EQ(kept->name, "Kept (Instance)");
  EXPECT_FLOAT_EQ(kept->GetFloat("_Glossiness"), 0.25f);
}

TEST_F(RenderMaterialTest, PropertiesComeFromTheShaderOrTheMaterial) {
  // This shader declares no _Color, which is why HasProperty denies it below, and its nonzero
  // default for _Sat can be told from a plain missing value.
  Shader::Register("Custom/HsvUI", {Shader::TextureProperty("_MainTex"), Shader::FloatProperty("_Hue", 0),
                                    Shader::FloatProperty("_Sat", 1), Shader::FloatProperty("_Val", 1)});
  auto eye = Material::Create(Shader::Find("Custom/HsvUI"));
  EXPECT_TRUE(eye->HasProperty("_Hue"));
  EXPECT_FALSE(eye->HasProperty("_Color"));
  EXPECT_FLOAT_EQ(eye->GetFloat("_Sat"), 1.0f) << "the shader's default";
  eye->SetFloat("_Hue", 0.3f);
  EXPECT_FLOAT_EQ(eye->GetFloat("_Hue"), 0.3f);

  auto sky = Material::Create("Skybox/6 Sided");
  EXPECT_TRUE(sky->HasProperty("_Tint"));
  sky->SetColor("_Tint", Color::FromRGB255(200, 180, 160));
  EXPECT_EQ(sky->GetColor("_Tint"), Color::FromRGB255(200, 180, 160));

  auto standard = Material::Create("Standard");
  EXPECT_EQ(standard->color(), Color::white());
  EXPECT_EQ(standard->renderQueue(), 2000);
  standard->SetRenderQueue(3000);
  EXPECT_EQ(standard->renderQueue(), 3000);
  EXPECT_EQ(standard->mainTextureOffset(), Vector2(0, 0));
  EXPECT_EQ(standard->GetTextureScale("_MainTex"), Vector2(1, 1));
  standard->SetTextureOffset("_MainTex", {0.25f, 0.5f});
  // The main texture accessors and the calls naming _MainTex reach the same stored value.
  EXPECT_EQ(standard->mainTextureOffset(), Vector2(0.25f, 0.5f));
  standard->SetInt("_Mode", 2);
  EXPECT_EQ(standard->GetInt("_Mode"), 2);

  // Copying takes the current values, after which the two are independent: zeroing the copy's
  // offset leaves the original at (0.25, 0.5).
  Material copy(*standard);
  EXPECT_EQ(copy.mainTextureOffset(), Vector2(0.25f, 0.5f));
  copy.SetMainTextureOffset({0, 0});
  EXPECT_EQ(standard->mainTextureOffset(), Vector2(0.25f, 0.5f));
}

TEST_F(RenderMaterialTest, MissingShadersAndPropertiesAreLoggedWithSafeDefaults) {
  // Must exist before the lookups below, whose messages it collects.
  LogCapture log;
  EXPECT_EQ(Shader::Find("No/Such"), nullptr);
  EXPECT_TRUE(log.Contains("No/Such"));
  // The failed lookup passes a null shader, and the material falls back to the default one.
  Material m(Shader::Find("No/Such"));
  EXPECT_EQ(m.shader(), Shader::Default());
  EXPECT_EQ(m.GetColor("_Nothing"), Color::clear());
  EXPECT_TRUE(log.Contains("_Nothing"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Nothing"), 0.0f);
  // Setting a property the shader lacks still stores it.
  m.SetColor("_Extra", Color::cyan());
  EXPECT_TRUE(m.HasProperty("_Extra"));
  EXPECT_EQ(m.GetColor("_Extra"), Color::cyan());
}

}  // namespace

/*
 * Checks that a surface effect is put together field by field from up to three rows: the one for
 * the surface and the item type, the one for the surface alone, and the default. The rows are
 * static state of SurfaceEffects, so the fixture clears them after each test.
 */
#include <memory>

#include "packages/controller/PrimaryItemType.h"
#include "packages/controller/SurfaceEffects.h"
#include "tests/support/Support.h"

using namespace packages::controller;
using engine::GameObject;

namespace {

class SurfaceEffectsTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    SurfaceEffects::Clear();
    EngineTest::TearDown();
  }
};

TEST_F(SurfaceEffectsTest, EachFieldComesFromTheNarrowestRowThatHasIt) {
  PrimaryItemType pistol(501, "Pistol");
  PrimaryItemType rifle(502, "Rifle");
  auto* defaultDecal = GameObject::Create("BulletHole");
  auto* defaultSpark = GameObject::Create("Spark");
  auto* woodDecal = GameObject::Create("WoodHole");
  auto* woodDust = GameObject::Create("WoodDust");
  auto* pistolWoodDecal = GameObject::Create("SmallWoodHole");

  SurfaceEffects::SetDefault({defaultDecal, nullptr, defaultSpark, "hit_default"});
  SurfaceEffects::Set("Wood", nullptr, {woodDecal, woodDust, nullptr, "hit_wood"});
  // A null pointer or an empty string means the row has no value for that field, so the pistol's
  // Wood row gives just the decal.
  SurfaceEffects::Set("Wood", &pistol, {pistolWoodDecal, nullptr, nullptr, ""});

  SurfaceEffect e = SurfaceEffects::Lookup("Wood", &pistol);
  EXPECT_EQ(e.m_Decal.get(), pistolWoodDecal);
  EXPECT_EQ(e.m_Dust.get(), woodDust);
  EXPECT_EQ(e.m_Spark.get(), defaultSpark);
  EXPECT_EQ(e.m_Sound, "hit_wood");

  EXPECT_EQ(SurfaceEffects::GetDecal("Wood", &rifle), woodDecal);
  EXPECT_EQ(SurfaceEffects::GetDecal("Metal", &pistol), defaultDecal);
  EXPECT_EQ(SurfaceEffects::GetDust("Metal", &pistol), nullptr);
  EXPECT_EQ(SurfaceEffects::GetSound("Metal", nullptr), "hit_default");
}

}  // namespace

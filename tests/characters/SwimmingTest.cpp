// Swimming and diving in the town: the HUD's mode flags for the player only,
// the swimming-lesson trophy, splashes near the player, and the underwater fog.
#include <gtest/gtest.h>

#include "characters/DiveAbility.h"
#include "characters/SwimAbility.h"
#include "characters/TownUnderwaterEffect.h"
#include "characters/WaterVolume.h"
#include "core/SoundManager.h"
#include "engine/render/Render.h"
#include "tests/characters/FightFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using fight_test::Body;
using game::SystemManager;

// Puts characters with swim and dive abilities into trigger boxes of water and checks what they
// leave behind: static mode flags on SystemManager, the fog component's surface height, a splash
// sound and a trophy's Clear flag. SetUp adds the sound, fog and trophy objects to the fight
// fixture; the water tests then make bodies with Player or MakeBody, add water with Pool and
// advance with Steps. Player also registers its body with sm, which is what sets the player apart
// from an NPC here. The mode flags are static and keep their value between steps, so the tests
// clear them by hand before each check that depends on a fresh change.
class SwimmingTest : public fight_test::FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    sound = GameObject::Create("SoundManager")->AddComponent<game::SoundManager>();
    // Playing finds a sound by this clip name. The list is filled before BuildIndexes runs, so the
    // indexes can include the clip.
    sound->seClips = {engine::AudioClip::Create("Splash", 1.0f)};
    sound->BuildIndexes();
    GameObject* cam = GameObject::Create("Main Camera");
    fog = cam->AddComponent<game::TownUnderwaterEffect>();
    // Added at the end of the list, because the lesson test reads its trophy with back().
    trophies->trophys.push_back({game::SwimAbility::kTrophySwimLesson, false, false, false});
  }
  void TearDown() override {
    // Fog is a global render setting, not part of a scene object, so a test that leaves it on
    // would pass it to the next one.
    engine::RenderSettings::fog = false;
    FightTest::TearDown();
  }
  // Water 3 m deep over the ground around (x, z).
  game::WaterVolume* Pool(float x, float z, float fogHeight, bool dontSwim = false) {
    GameObject* go = GameObject::Create("Pool");
    go->SetLayer(engine::LayerMask::NameToLayer("Water"));
    // A centre at y = 1.5 and a height of 3 make the box reach from y = 0 to y = 3, so a body with
    // its feet on the ground stands in it.
    go->transform()->SetPosition({x, 1.5f, z});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({10, 3, 10});
    auto* w = go->AddComponent<game::WaterVolume>();
    w->FogHeight = fogHeight;
    w->FogDistance = fogHeight + 5;
    w->DontSwim = dontSwim;
    return w;
  }
  Body Player(const std::string& name, const Vector3& feet) {
    Body b = MakeBody({.name = name, .id = 8, .tag = "Player", .sex = 1, .feet = feet});
    sm->m_Character = b.go;
    sm->m_CharacterStatus = b.status;
    return b;
  }
  void Track(const Vector3& at) { sm->cPos = at; }
  // A source counts when it exists, is playing and has a clip, tested in that order so that an
  // empty handle or a source without a clip is passed over before its name is read.
  bool Playing(const std::string& name) {
    for (auto& h : sound->seSources)
      if (auto* s = h.get(); s && s->isPlaying() && s->clip() && s->clip()->name == name) return true;
    return false;
  }
  game::SoundManager* sound = nullptr;
  game::TownUnderwaterEffect* fog = nullptr;
};

TEST_F(SwimmingTest, ThePlayerSwimsAndDivesWithTheHudFlagsAndAnNpcLeavesThemAlone) {
  Body player = Player("Player", {0, 0, 0});
  Body npc = MakeBody({.name = "Swimmer", .feet = {60, 0, 0}});
  Track({0, 0, 0});
  Pool(0, 0, 3.0f);
  // The pool was added around a body already standing there; the contact is found and the swim
  // begins while these steps run.
  Steps(3);
  // The entry restarts the swim; the main loop consumes that hand-over flag each frame.
  SystemManager::SwimModeCancel = false;
  auto* swim = player.controller->GetAbility<game::SwimAbility>();
  auto* dive = player.controller->GetAbility<game::DiveAbility>();
  ASSERT_TRUE(swim && dive);
  EXPECT_TRUE(swim->IsActive());
  EXPECT_TRUE(SystemManager::SwimModeNow);
  EXPECT_TRUE(Playing("Splash")) << "the player's splash";
  EXPECT_FLOAT_EQ(fog->m_WaterSurfaceHeight, 3.0f);

  // Silences the player's splash, or the check after the second pool could find that one still
  // playing.
  sound->StopSe();
  // Height 9 differs from the player's 3, so a fog update caused by the NPC's water would show in
  // the next height check.
  Pool(60, 0, 9.0f);
  Steps(3);
  EXPECT_TRUE(npc.controller->GetAbility<game::SwimAbility>()->IsActive()) << "the NPC swims";
  EXPECT_FALSE(Playing("Splash")) << "60 m away: no splash heard";
  EXPECT_FLOAT_EQ(fog->m_WaterSurfaceHeight, 3.0f) << "an NPC's water leaves the player's fog";
  // SwimModeCancel is false at this point, so it stays false below only if the NPC's stop does not
  // raise it.
  npc.controller->GetAbility<game::SwimAbility>()->StopAbility(true);
  EXPECT_TRUE(SystemManager::SwimModeNow) << "an NPC leaving the water keeps the player's swim mode";
  EXPECT_FALSE(SystemManager::SwimModeCancel);
  npc.controller->TryStartAbility(npc.controller->GetAbility<game::SwimAbility>());
  auto* npcDive = npc.controller->GetAbility<game::DiveAbility>();
  // The dive may be refused, and it is stopped only if it began. The flags must be unchanged in
  // both cases.
  if (npc.controller->TryStartAbility(npcDive)) npcDive->StopAbility(true);
  EXPECT_FALSE(SystemManager::DiveModeNow);
  EXPECT_FALSE(SystemManager::SwimModeCancel) << "an NPC's dive is not the HUD's";

  ASSERT_TRUE(player.controller->TryStartAbility(dive));
  EXPECT_TRUE(SystemManager::DiveModeNow);
  dive->StopAbility(true);
  EXPECT_FALSE(SystemManager::DiveModeNow);
  EXPECT_TRUE(SystemManager::SwimModeCancel);
  // The end of the dive has just raised the flag; it is lowered as the main loop would do before
  // the swim resumes.
  SystemManager::SwimModeCancel = false;
  Steps(2);
  ASSERT_TRUE(swim->IsActive()) << "the swim takes over after the dive";
  // Cleared once more so that the final true can come only from stopping the swim, not from its
  // restart during the steps.
  SystemManager::SwimModeCancel = false;
  swim->StopAbility(true);
  EXPECT_FALSE(SystemManager::SwimModeNow);
  EXPECT_TRUE(SystemManager::SwimModeCancel);
}

// Starts the ability directly, without water, since the trophy depends on the body's name and the
// place. "Player" on SchoolOut and "PlayerSwim" on Yuhodo leave it unset; "Player_swim" on
// SchoolOut sets it.
TEST_F(SwimmingTest, TheSwimLessonTrophyNeedsASwimsuitBodyOnTheSchoolGround) {
  struct Case {
    const char* name;
    SystemManager::PlaceID place;
    bool clear;
  };
  for (Case c : {Case{"Player", SystemManager::PlaceID::SchoolOut, false},
                 Case{"PlayerSwim", SystemManager::PlaceID::Yuhodo, false},
                 Case{"Player_swim", SystemManager::PlaceID::SchoolOut, true}}) {
    SCOPED_TRACE(c.name);
    // The three passes share one trophy, so a value set by an earlier pass must not count for the
    // next.
    trophies->trophys.back().Clear = false;
    Body p = Player(c.name, {0, 0, 0});
    sm->m_CharaPlace = c.place;
    auto* swim = p.controller->GetAbility<game::SwimAbility>();
    swim->StartAbility();
    EXPECT_EQ(trophies->trophys.back().Clear, c.clear);
    swim->StopAbility(true);
    // The step lets the destruction finish before the next pass builds another player with the
    // same id.
    engine::Destroy(p.go);
    Steps(1);
  }
}

TEST_F(SwimmingTest, AWaterThatOnlySplashesNeverStartsSwimming) {
  Body player = Player("Player", {0, 0, 0});
  Track({0, 0, 0});
  // A height no pool here uses, so any write from the water would replace it visibly.
  fog->SetHeight(-1);
  // Not on the water layer: the swim does not take it for water.
  Pool(0, 0, 3.0f, true)->gameObject()->SetLayer(0);
  Steps(3);
  EXPECT_FALSE(player.controller->GetAbility<game::SwimAbility>()->IsActive());
  EXPECT_TRUE(Playing("Splash"));
  EXPECT_FLOAT_EQ(fog->m_WaterSurfaceHeight, -1) << "the fog settings stay";
}

TEST_F(SwimmingTest, LeavingTheUnderwaterViewAtMidnightKeepsTheMidnightFog) {
  // Set before the component is added, so this is the colour in force when the effect first meets
  // the fog settings; its blue of 0.2 is expected back later.
  engine::RenderSettings::fogColor = engine::Color{0.1f, 0.1f, 0.2f, 1};
  GameObject* cam = GameObject::Create("Cam2");
  auto* effect = cam->AddComponent<game::TownUnderwaterEffect>();
  effect->EnableEffect(true);
  EXPECT_TRUE(engine::RenderSettings::fog);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance, effect->FogEndDistance);
  sm->isMidnightOn = true;
  effect->EnableEffect(false);
  EXPECT_TRUE(engine::RenderSettings::fog);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance, 70.0f);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogColor.b, 0.2f) << "the default colour back";
  // The same on and off again without midnight: now the fog goes out altogether instead of falling
  // back to the end distance of 70.
  sm->isMidnightOn = false;
  effect->EnableEffect(true);
  effect->EnableEffect(false);
  EXPECT_FALSE(engine::RenderSettings::fog);
}

}  // namespace

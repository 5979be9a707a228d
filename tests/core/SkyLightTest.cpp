// The sky bands' extra switches, the dusk and midnight lamp rounds, the dawn
// reset, and the chimes' edges.
#include <gtest/gtest.h>

#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::SystemManager;

namespace {

// The manager is disabled, so its own frame update does not move the clock or check the bands. A
// lamp round that a check has started still goes on with each Step, and the tests count the lamps
// between frames.
class SkyLightTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  game::SaveGameManager* save = nullptr;
  std::vector<GameObject*> night, midnight;
  GameObject* wheel = nullptr;
  std::vector<engine::NavMeshObstacle*> ways;

  void SetUp() override {
    EngineTest::SetUp();
    // Fog is a static setting, so it is cleared before and after each test; a foggy test would
    // otherwise decide the next one's result.
    engine::RenderSettings::fog = false;
    save = GameObject::Create("SaveGameManager")->AddComponent<game::SaveGameManager>();
    GameObject* smObj = GameObject::Create("SystemManager");
    sm = smObj->AddComponent<SystemManager>();
    sm->SetEnabled(false);  // the steps run by hand
    auto* sun = GameObject::Create("Sun")->AddComponent<engine::Light>();
    sm->m_light = sun;
    for (int i = 0; i < 3; ++i) {
      night.push_back(GameObject::Create("Night" + std::to_string(i)));
      midnight.push_back(GameObject::Create("Midnight" + std::to_string(i)));
      // All lamps start dark, so Lit counts only those that a round has lit.
      night.back()->SetActive(false);
      midnight.back()->SetActive(false);
      sm->Lights_Night.emplace_back(night.back());
      sm->Lights_Midnight.emplace_back(midnight.back());
    }
    wheel = GameObject::Create("YuenchiKanranLight");
    wheel->SetActive(false);
    sm->YuenchiKanranLight = wheel;
    for (int i = 0; i < 3; ++i) {
      ways.push_back(GameObject::Create("Way" + std::to_string(i))->AddComponent<engine::NavMeshObstacle>());
      sm->NavMeshObstacleAfterSchool.emplace_back(ways.back());
    }
    Step(1);
  }
  void TearDown() override {
    engine::RenderSettings::fog = false;
    EngineTest::TearDown();
  }
  int Lit(const std::vector<GameObject*>& v) {
    int n = 0;
    for (GameObject* g : v) n += g->activeSelf();
    return n;
  }
  // Sets the clock and runs one band check, with no frame passing. What holds right after this
  // call was done by the check itself.
  void At(float t) {
    sm->GameTime = t;
    sm->LightBandCheck();
  }
};

}  // namespace

TEST_F(SkyLightTest, DuskLightsTheWheelAndThenOneStreetLampAFrame) {
  At(64801);  // 18:00
  EXPECT_EQ(sm->skyboxID, 4);
  EXPECT_TRUE(wheel->activeSelf());
  EXPECT_FALSE(ways[0]->enabled());
  EXPECT_FALSE(ways[1]->enabled());
  EXPECT_TRUE(ways[2]->enabled());  // only the first two
  // The first lamp lights inside the check; each later one takes a frame of its own, giving 1, 2,
  // then 3.
  EXPECT_EQ(Lit(night), 1);
  Step(1);
  EXPECT_EQ(Lit(night), 2);
  Step(3);
  EXPECT_EQ(Lit(night), 3);
  // Three street lamps and the wheel make 4.
  EXPECT_EQ(sm->LampsOnCount(), 4);
  EXPECT_EQ(Lit(midnight), 0);
  EXPECT_FALSE(engine::RenderSettings::fog);
}

TEST_F(SkyLightTest, TheDuskRoundStopsWhenTheWheelGoesOut) {
  At(64801);
  // The round looks at the wheel before it goes on, so the one lamp lit by the check stays the
  // only one.
  wheel->SetActive(false);
  Step(3);
  EXPECT_EQ(Lit(night), 1);
}

TEST_F(SkyLightTest, MidnightLampsThenTheBlackFogWithTheOption) {
  // 72001 is one second past 20:00.
  At(72001);
  EXPECT_TRUE(sm->isMidnightOn);  // at once, before the first lamp's frame ends
  EXPECT_EQ(Lit(midnight), 1);
  EXPECT_FALSE(engine::RenderSettings::fog);
  Step(3);
  EXPECT_EQ(Lit(midnight), 3);
  // The fog comes only after the last lamp of the round, so it was still off right after the
  // check.
  EXPECT_TRUE(engine::RenderSettings::fog);
  EXPECT_EQ(engine::RenderSettings::fogEndDistance, 70);
  // A second check does not start it again.
  At(72100);
  Step(2);
  EXPECT_EQ(Lit(midnight), 3);
}

TEST_F(SkyLightTest, MidnightRoundReachingDaytimeEndsWithoutFog) {
  At(72001);
  // 30000 is 08:20. No band check follows, so it is the running round that must notice the time
  // and stop, leaving one lamp and no fog.
  sm->GameTime = 30000;
  Step(4);
  EXPECT_EQ(Lit(midnight), 1);
  EXPECT_FALSE(engine::RenderSettings::fog);
}

TEST_F(SkyLightTest, WithoutTheOptionNothingLightsAtMidnight) {
  // The option holds back the whole round, lamps and flag included, and not just the fog.
  save->MidnightFog = false;
  At(72001);
  Step(4);
  EXPECT_FALSE(sm->isMidnightOn);
  EXPECT_EQ(Lit(midnight), 0);
  EXPECT_FALSE(engine::RenderSettings::fog);
}

TEST_F(SkyLightTest, DawnPutsEveryLampOutAndLiftsTheFog) {
  At(68401);  // band 5, then midnight
  At(72001);
  // Enough frames for the three midnight lamps and the fog after them, which the assertion below
  // needs.
  Step(5);
  // Wheel and street lamps are switched on by hand, so a count of 0 later shows that dawn put them
  // out.
  wheel->SetActive(true);
  for (GameObject* g : night) g->SetActive(true);
  GameObject* carButton = GameObject::Create("CarLight");
  sm->CF2_CarLight = carButton;
  ASSERT_TRUE(engine::RenderSettings::fog);
  At(3600);  // 01:00: no band, nothing changes
  EXPECT_EQ(sm->skyboxID, 5);
  EXPECT_TRUE(engine::RenderSettings::fog);
  // One second past 04:00. Dawn uses the same sky and light colour as 18:00, hence band 4 and
  // ColorLight1800.
  At(14401);
  EXPECT_EQ(sm->skyboxID, 4);
  EXPECT_EQ(sm->LampsOnCount(), 0);
  EXPECT_FALSE(carButton->activeSelf());
  EXPECT_FALSE(engine::RenderSettings::fog);
  EXPECT_FALSE(sm->isMidnightOn);
  EXPECT_TRUE(sm->LightChange);
  EXPECT_EQ(sm->LightChangeColor, sm->ColorLight1800);
}

TEST_F(SkyLightTest, ChimesRingOncePerMinuteTextAndTheLastClosesTheSideWays) {
  // Returns the new chime flag, or -2 when the check left it alone. A chime that set the flag to
  // the value it already had would also read as -2.
  auto ring = [&](const char* line) {
    const int before = sm->chimeFlag;
    sm->TimeStr = line;
    sm->ChimeCheck();
    return sm->chimeFlag != before ? sm->chimeFlag : -2;
  };
  EXPECT_EQ(ring("Day 1 - 08:35"), -2);
  sm->TimeStr = "";
  EXPECT_EQ(ring("Day 1 - 08:40"), 1);
  // The same minute's text is checked again and must stay silent.
  EXPECT_EQ(ring("Day 1 - 08:40"), -2);
  // The obstacles are switched off first, so the 15:00 chime has something to change; it touches
  // only the first two.
  for (auto* w : ways) w->SetEnabled(false);
  EXPECT_EQ(ring("Day 1 - 15:00"), 11);
  EXPECT_TRUE(ways[0]->enabled() && ways[1]->enabled());
  EXPECT_FALSE(ways[2]->enabled());
  // The flag goes back from 11 to 0, so a chime may have a lower number than the one before it.
  EXPECT_EQ(ring("Day 2 - 08:30"), 0);  // the next morning rings again
}

/*
 * Builds a SystemManager in an otherwise bare world and checks its place lookup, squared player
 * distance, starting values and car speed panel, mostly by calling it without running a frame. One
 * test does step frames, to show the manager switching itself off when it finds no follow camera.
 * The later tests cover UniFPSCounter, first its rounding as a plain function and then its timing
 * over stepped frames. The counter hands its rate on through the static SystemManager::NowFPS, so
 * it runs here without a SystemManager component.
 */
#include <gtest/gtest.h>

#include "core/SystemManager.h"
#include "core/UniFPSCounter.h"
#include "engine/ui/Text.h"
#include "tests/support/Support.h"

using game::SystemManager;
using game::UniFPSCounter;
using Place = SystemManager::PlaceID;
using testing_support::EngineTest;

namespace {

class SystemManagerRecordTest : public EngineTest {
 protected:
  SystemManager* sm = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    sm = engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>();
  }
};

TEST_F(SystemManagerRecordTest, NowPlaceBoundsAreExclusiveAndTheFirstBoxWins) {
  struct Case {
    float x, z;
    Place expect;
  } cases[] = {
      // Inside SchoolIn, which lies inside SchoolOut too.
      {80, 95, Place::SchoolIn},
      // On each SchoolIn edge: the enclosing SchoolOut.
      {20.03f, 95, Place::SchoolOut}, {143.36f, 95, Place::SchoolOut},
      {80, 87.97f, Place::SchoolOut}, {80, 103.3f, Place::SchoolOut},
      {43, 160, Place::SchoolGym}, {28.9f, 160, Place::SchoolOut}, {43, 194.1f, Place::SchoolOut},
      {100, 250, Place::SchoolGround}, {17, 250, Place::SchoolOut}, {228, 250, Place::SchoolOut},
      // The ground's lower edge falls into the baseball ground; their overlap is the ground's.
      {150, 206, Place::SchoolBaseBall}, {150, 208, Place::SchoolGround}, {150, 210, Place::SchoolGround},
      {139, 150, Place::SchoolOut}, {150, 116, Place::SchoolOut},
      {100, 12.3f, Place::Jutaku}, {100, 335.18f, Place::None}, {16.53f, 50, Place::None},
      {231.3f, 50, Place::None},
      {300, 100, Place::Yuhodo}, {254.4f, 100, Place::None}, {457.7f, 100, Place::None},
      {300, 18.1f, Place::None}, {300, 326.4f, Place::None},
      {0, -100, Place::Jutaku}, {-46.2f, -100, Place::None}, {259.5f, -100, Place::None},
      {0, -268.2f, Place::None}, {0, 15.6f, Place::None}, {100, 15.6f, Place::SchoolOut},
      {-100, -100, Place::Yuenchi}, {-276, -100, Place::None}, {-60.9f, -100, Place::None},
      {-100, -235, Place::None}, {-100, -6.4f, Place::None},
      {1000, 1000, Place::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sm->NowPlace({c.x, 0, c.z}), c.expect) << c.x << ", " << c.z;
  // The height is not looked at, and the last position asked is kept.
  EXPECT_EQ(sm->NowPlace({80, 500, 95}), Place::SchoolIn);
  EXPECT_EQ(sm->NowPlace({80, -50, 95}), Place::SchoolIn);
  // The height is stored although it plays no part in the answer, and -50 instead of 500 shows
  // that a later call overwrites the earlier one.
  EXPECT_FLOAT_EQ(sm->mx, 80);
  EXPECT_FLOAT_EQ(sm->my, -50);
  EXPECT_FLOAT_EQ(sm->mz, 95);
}

// The grid reaches past the outermost edges in the table above. A step of 2.5 is exact in float,
// so the loops visit 313 x 261 points without drift, and ASSERT stops at the first hit.
TEST_F(SystemManagerRecordTest, NowPlaceNeverAnswersSchoolClub) {
  for (float x = -300; x <= 480; x += 2.5f)
    for (float z = -300; z <= 350; z += 2.5f) ASSERT_NE(sm->NowPlace({x, 0, z}), Place::SchoolClub);
}

// The offset (3, 4, 0) gives 9 + 16 = 25, not 5, so a caller has to compare the result with a
// squared limit.
TEST_F(SystemManagerRecordTest, DistanceToThePlayerIsSquared) {
  sm->cPos = {1, 2, 3};
  EXPECT_FLOAT_EQ(sm->GetDistancePlayer({4, 6, 3}), 25);
  EXPECT_FLOAT_EQ(sm->GetDistancePlayer({1, 2, 3}), 0);
}

// Read before the first frame. 26500 s is 07:21:40, and at speed 15 half a real second moves the
// clock by 7.5 s. Week day 1 is Monday, since 0 is Sunday, and a choice of -1 means no answer yet.
TEST_F(SystemManagerRecordTest, InitialRecordAndCreation) {
  EXPECT_FLOAT_EQ(sm->GameTime, 26500);
  EXPECT_FLOAT_EQ(sm->GameTimeSpeed, 15);
  EXPECT_EQ(sm->week, 1);
  EXPECT_EQ(sm->chimeFlag, -1);
  EXPECT_EQ(sm->m_CharaNum, 1);
  EXPECT_FLOAT_EQ(sm->TalkSphereSize, 0.3f);
  EXPECT_FLOAT_EQ(sm->TalkTimeLimit, 20);
  EXPECT_EQ(sm->ChoiceSentakusi, -1);
  EXPECT_TRUE(sm->isMovingB);
  EXPECT_EQ(sm->DoorAnimeObj.size(), 20u);
  EXPECT_EQ(sm->m_SkinnedMeshRenderers.size(), 20u);
  EXPECT_EQ(sm->m_CharacterFileName.size(), 6u);
  EXPECT_EQ(sm->Obj_SchlKyukeijoMoto.size(), 3u);
  EXPECT_TRUE(sm->Mesh_GymDoor_isActive);
  EXPECT_EQ(sm->SkyboxColor0700, engine::Color::FromRGB255(127, 131, 135));
  EXPECT_EQ(sm->ColorLight1630, engine::Color::FromRGB255(230, 153, 124));
  EXPECT_EQ(SystemManager::Instance.get(), sm);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(SystemManagerRecordTest, WithoutAFollowCameraTheManagerStaysIdleButHearsLowMemory) {
  // Has to exist before the first Step, because the message is logged during that frame.
  testing_support::LogCapture log;
  Step(1);
  EXPECT_FALSE(sm->enabled());
  EXPECT_TRUE(log.Contains("no follow camera"));
  const float t = sm->GameTime;
  Step(3);
  EXPECT_FLOAT_EQ(sm->GameTime, t);
  EXPECT_FALSE(sm->isLowMemory);
  // The low memory notice arrives although the component is disabled, so it does not depend on the
  // main loop running.
  engine::Application::NotifyLowMemory();
  EXPECT_TRUE(sm->isLowMemory);
}

TEST_F(SystemManagerRecordTest, CarSpeedPanel) {
  engine::GameObject* panel = engine::GameObject::Create("CanvasCarSpeed");
  auto* text = engine::GameObject::Create("CarSpeedText")->AddComponent<engine::Text>();
  // A stale reading, so that the "0" below proves that opening the panel resets the text.
  text->text = "87";
  sm->m_CanvasCarSpeed = panel;
  sm->m_CanvasCarSpeedText = text;
  sm->ShowCarSpeed(true);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(sm->DriveModeNow);
  EXPECT_EQ(text->text, "0");
  sm->ShowCarSpeed(false);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(sm->DriveModeNow);
}

// The halves used here are exact in binary: 9 / 4 = 2.25 becomes 2.3, where rounding to even would
// give 2.2. Zero seconds must yield 0 and not a division by zero.
TEST(UniFPSCounterRate, RoundsToOneDecimalHalvesAwayFromZero) {
  struct Case {
    int frames;
    float seconds;
    double expect;
  } cases[] = {
      {9, 0.5625f, 16.0}, {9, 4.0f, 2.3},   // 2.25
      {1, 4.0f, 0.3},                        // 0.25: not to even
      {7, 4.0f, 1.8},                        // 1.75
      {3, 4.0f, 0.8},                        // 0.75
      {2, 3.0f, 0.7},                        // 0.666...
      {0, 0.6f, 0.0}, {5, 0.0f, 0.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(UniFPSCounter::RoundRate(c.frames, c.seconds), c.expect);
}

class UniFPSCounterTest : public EngineTest {};

TEST_F(UniFPSCounterTest, PublishesTheRateAfterHalfASecondAndShowsItTruncated) {
  auto* go = engine::GameObject::Create("SystemManager");
  auto* counter = go->AddComponent<UniFPSCounter>();
  auto* text = engine::GameObject::Create("FPS")->AddComponent<engine::Text>();
  counter->m_text = text;
  // A marker value: it is still there after eight frames only if nothing has been published.
  SystemManager::NowFPS = 10;
  // 1/16 s frames: the eighth ends exactly at 0.5 s, which is not yet past it.
  Step(8, 0.0625f);
  EXPECT_DOUBLE_EQ(SystemManager::NowFPS, 10);
  // The ninth frame brings the window to 0.5625 s, past the limit, and 9 / 0.5625 = 16.
  Step(1, 0.0625f);
  EXPECT_DOUBLE_EQ(counter->frameRate, 16.0);
  EXPECT_DOUBLE_EQ(SystemManager::NowFPS, 16.0);
  EXPECT_EQ(text->text, " 16");
  EXPECT_EQ(counter->frameCount, 0);
  // 30 frames a second while the game is paused still count (real time).
  engine::Time::SetTimeScale(0);
  // 16 frames make 0.48 s and the 17th makes 0.51 s, so each run of 17 fills one window: 17 / 0.51
  // = 33.33, kept as 33.3 and shown as 33.
  Step(17, 0.03f);
  EXPECT_NEAR(counter->frameRate, 33.3, 1e-9);
  EXPECT_EQ(text->text, " 33");
  counter->ON = false;
  Step(17, 0.03f);
  EXPECT_FALSE(text->enabled());
  counter->ON = true;
  Step(17, 0.03f);
  EXPECT_TRUE(text->enabled());
  // The monitor keeps the manager's object across scene changes.
  EXPECT_TRUE(go->isPersistent());
  engine::Time::SetTimeScale(1);
}

}  // namespace

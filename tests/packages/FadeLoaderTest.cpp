/*
 * Steps a screen fade frame by frame and checks when the scene changes. A load request raises
 * alpha from 0 to 1 over the given seconds, the new scene comes in on the frame that reaches 1,
 * and alpha then falls back to 0 at the same pace. The fade's state is static and shared by the
 * whole program, so the tests ask FadeLoader itself for phase and alpha, and use marker objects to
 * see which scene is alive.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "packages/fade/FadeLoader.h"
#include "tests/support/Support.h"

namespace {

using packages::fade::FadeLoader;
using Phase = packages::fade::FadeLoader::Phase;

class FadeLoaderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* name : {"FadeFrom", "FadeTo", "FadeThird"}) {
      std::string n = name;
      // The name is captured by value because n ends with each turn of the loop, while the scene
      // is built later.
      engine::SceneManager::Register(n, [n] { engine::GameObject::Create(n + "Marker"); });
    }
    engine::SceneManager::LoadSceneNow("FadeFrom");
  }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
  // Ten frames make one second, so frame counts in the tests read directly as tenths of a second.
  static constexpr float kDt = 0.1f;
};

TEST_F(FadeLoaderTest, LoadsOnlyOnceTheFadeIsOverThenFadesBackIn) {
  for (float scale : {1.0f, 0.0f}) {  // also while the game is paused
    SCOPED_TRACE(scale);
    // The pass before ended in FadeTo, so the second one has to go back to the start.
    engine::SceneManager::LoadSceneNow("FadeFrom");
    engine::Time::SetTimeScale(scale);
    ASSERT_TRUE(FadeLoader::Load("FadeTo", 1.0f, engine::Color(1, 1, 1)));
    EXPECT_EQ(FadeLoader::phase(), Phase::FadingOut);
    // Nine frames bring alpha to 0.9 and the old scene still stands. The tenth reaches 1, loads,
    // and already reports FadingIn at full alpha.
    Step(9, kDt);
    EXPECT_EQ(Scene(), "FadeFrom");
    EXPECT_NE(engine::GameObject::Find("FadeFromMarker"), nullptr);
    EXPECT_NEAR(FadeLoader::alpha(), 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(FadeLoader::color().r, 1.0f);
    Step(1, kDt);
    EXPECT_EQ(Scene(), "FadeTo");
    EXPECT_EQ(engine::GameObject::Find("FadeFromMarker"), nullptr);
    EXPECT_NE(engine::GameObject::Find("FadeToMarker"), nullptr);
    EXPECT_FLOAT_EQ(FadeLoader::alpha(), 1.0f);
    EXPECT_EQ(FadeLoader::phase(), Phase::FadingIn);
    Step(5, kDt);
    EXPECT_NEAR(FadeLoader::alpha(), 0.5f, 1e-4f);
    Step(5, kDt);
    EXPECT_FLOAT_EQ(FadeLoader::alpha(), 0.0f);
    EXPECT_EQ(FadeLoader::phase(), Phase::Idle);
    EXPECT_FALSE(FadeLoader::isFading());
    EXPECT_EQ(Scene(), "FadeTo");
  }
}

TEST_F(FadeLoaderTest, TheRequestFrameDoesNotCount) {
  // Asked during a frame's work, the fade starts counting with the next frame.
  engine::GameObject* go = engine::GameObject::Create("Button");
  struct Asker : engine::Behaviour {
    bool asked = false;
    void Update() override {
      if (!asked) FadeLoader::Load("FadeTo", 0.5f);
      asked = true;
    }
  };
  // The button outlives the scene change, and its asked flag with it, so no second request is made
  // in the new scene.
  engine::DontDestroyOnLoad(go);
  go->AddComponent<Asker>();
  Step(1, kDt);
  // The frame that asked adds nothing to alpha. A fade of 0.5 s then needs five more frames, and
  // the load comes on the fifth.
  EXPECT_FLOAT_EQ(FadeLoader::alpha(), 0.0f);
  Step(4, kDt);
  EXPECT_EQ(Scene(), "FadeFrom");
  Step(1, kDt);
  EXPECT_EQ(Scene(), "FadeTo");
}

TEST_F(FadeLoaderTest, RefusesUnknownScenesAndASecondFadeOut) {
  testing_support::LogCapture log;
  EXPECT_FALSE(FadeLoader::Load("NoSuchScene", 1.0f));
  EXPECT_TRUE(log.Contains("NoSuchScene"));
  EXPECT_FALSE(FadeLoader::isFading());

  ASSERT_TRUE(FadeLoader::Load("FadeTo", 1.0f));
  Step(3, kDt);
  // The refused call must leave both the target and the pace alone: 3 + 7 frames still complete
  // the first fade of 1 s.
  EXPECT_FALSE(FadeLoader::Load("FadeThird", 0.1f));  // a double tap changes nothing
  Step(7, kDt);
  EXPECT_EQ(Scene(), "FadeTo");
}

TEST_F(FadeLoaderTest, ARequestWhileFadingInTurnsRound) {
  // A scene that moves straight on in its first frame (the loading scene).
  ASSERT_TRUE(FadeLoader::Load("FadeTo", 0.5f));
  Step(5, kDt);
  ASSERT_EQ(Scene(), "FadeTo");
  Step(2, kDt);
  // At 0.5 s for the full range each frame takes off 0.2, so two frames lead from 1 to 0.6.
  EXPECT_NEAR(FadeLoader::alpha(), 0.6f, 1e-4f);
  ASSERT_TRUE(FadeLoader::Load("FadeThird", 0.1f));
  EXPECT_EQ(FadeLoader::sceneName(), "FadeThird");
  Step(3, kDt);  // 0.6 back up to 1 at 10 per second takes 0.04 s: one frame
  EXPECT_EQ(Scene(), "FadeThird");
  Step(2, kDt);
  EXPECT_FLOAT_EQ(FadeLoader::alpha(), 0.0f);
}

TEST_F(FadeLoaderTest, NoSecondsLoadsAtTheEndOfTheFrame) {
  // With no fade time the request still waits for the next frame's end, and the fade is idle again
  // right after the load.
  ASSERT_TRUE(FadeLoader::Load("FadeTo", 0.0f));
  EXPECT_EQ(Scene(), "FadeFrom");
  Step(1, kDt);
  EXPECT_EQ(Scene(), "FadeTo");
  EXPECT_FALSE(FadeLoader::isFading());
  EXPECT_FLOAT_EQ(FadeLoader::alpha(), 0.0f);
}

TEST_F(FadeLoaderTest, ResetClearsTheFade) {
  ASSERT_TRUE(FadeLoader::Load("FadeTo", 1.0f));
  Step(4, kDt);
  // The reset comes with alpha at about 0.4 and the load still pending; both the phase and alpha
  // must go back to rest.
  engine::Engine::Get().Reset();
  EXPECT_FALSE(FadeLoader::isFading());
  EXPECT_FLOAT_EQ(FadeLoader::alpha(), 0.0f);
}

}  // namespace

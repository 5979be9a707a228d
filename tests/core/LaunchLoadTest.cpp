// The loading screen: progress shown as progress / 0.9, "Load Complete", two
// more frames, then the town replaces it.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "core/LaunchLoad.h"
#include "core/Localize.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/Support.h"

using engine::GameObject;

namespace {

class LaunchLoadTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A light stand-in for the town: this test is about the loading screen.
    engine::SceneManager::Register(game::LaunchLoad::TownScene, [] { GameObject::Create("StubTown"); });
    // The factory runs at LoadSceneNow, not here, so a test that loads the scene again gets new
    // objects and the members below are refilled.
    engine::SceneManager::Register("LaunchTest", [this] {
      GameObject* ui = GameObject::Create("LoadUI");
      slider = ui->AddComponent<engine::Slider>();
      GameObject* textObj = GameObject::Create("NowLoadText");
      text = textObj->AddComponent<engine::Text>();
      ja = GameObject::Create("Ja");
      en = GameObject::Create("En");
      auto* launch = GameObject::Create("LaunchLoad")->AddComponent<game::LaunchLoad>();
      launch->loadUI = ui;
      launch->slider = slider;
      launch->NowLoadText = text;
      launch->LocalizeText = {ja, en};
      // The bar's object starts hidden, so a test that finds it active knows that LaunchLoad
      // itself showed it.
      ui->SetActive(false);
    });
  }
  void TearDown() override {
    EngineTest::TearDown();
    content::RegisterTownScene();  // the real town back for the other tests
  }
  // Handles, not raw pointers, because these objects go when the town replaces their scene; a
  // handle then tests false instead of dangling.
  engine::Handle<engine::Slider> slider;
  engine::Handle<engine::Text> text;
  engine::Handle<GameObject> ja, en;
};

std::string Scene() { return engine::SceneManager::GetActiveScene().name; }

TEST_F(LaunchLoadTest, SliderFollowsProgressOverNineTenthsThenTwoFramesBeforeTheTown) {
  engine::SceneManager::LoadSceneNow("LaunchTest");
  std::vector<float> shown;
  int completeFrame = -1, townFrame = -1;
  for (int frame = 0; frame < 20 && townFrame < 0; ++frame) {
    Step(1);
    // The scene is checked before the widgets are read, since the slider and the text are gone
    // once the town is active.
    if (Scene() == game::LaunchLoad::TownScene) {
      townFrame = frame;
      break;
    }
    ASSERT_TRUE(slider);
    // A value is recorded when it differs from the last one, so frames that repeat a progress
    // collapse and three distinct values remain.
    if (shown.empty() || shown.back() != slider->value()) shown.push_back(slider->value());
    if (completeFrame < 0 && text->text == "Load Complete") completeFrame = frame;
  }
  // The load reports 0, 0.45, 0.9: the bar shows 0, 0.5 and reaches 1 at 0.9.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_FLOAT_EQ(shown[0], 0.0f);
  EXPECT_FLOAT_EQ(shown[1], 0.5f);
  EXPECT_FLOAT_EQ(shown[2], 1.0f);
  ASSERT_GE(completeFrame, 0) << "\"Load Complete\" was shown";
  ASSERT_GE(townFrame, 0) << "the town came in";
  // Frames completeFrame and completeFrame + 1 still show the loading screen; the
  // one after allows activation and the town replaces it at its end.
  EXPECT_EQ(townFrame, completeFrame + 2);
}

TEST_F(LaunchLoadTest, ActivationIsHeldUntilTheWaitIsOver) {
  engine::SceneManager::LoadSceneNow("LaunchTest");
  auto* launch = engine::FindObjectOfType<game::LaunchLoad>();
  ASSERT_NE(launch, nullptr);
  Step(1);
  ASSERT_TRUE(launch->async);
  // Each pass checks that activation is still held before it steps on. The bound of 5 ends the
  // loop if the text does not appear.
  for (int frame = 0; frame < 5 && text->text != "Load Complete"; ++frame) {
    EXPECT_FALSE(launch->async->allowSceneActivation);
    Step(1);
  }
  EXPECT_EQ(launch->z, 1);
  EXPECT_FALSE(launch->async->allowSceneActivation);
  EXPECT_FLOAT_EQ(launch->async->progress, 0.9f) << "held at 0.9";
  // The operation is kept in a local because the last step replaces the scene that holds launch,
  // and launch must not be read after that.
  auto async = launch->async;
  Step(1);
  EXPECT_EQ(Scene(), "LaunchTest");
  EXPECT_FALSE(async->allowSceneActivation);
  // This step both allows the activation and completes it: the flag, isDone and the new active
  // scene are all seen after the same frame.
  Step(1);
  EXPECT_TRUE(async->allowSceneActivation);
  EXPECT_TRUE(async->isDone);
  EXPECT_EQ(Scene(), game::LaunchLoad::TownScene);
}

TEST_F(LaunchLoadTest, ShowsTheLoadScreenAndTheTextOfTheLanguage) {
  struct Case {
    const char* language;
    bool ja, en;
  } cases[] = {{"Japanese", true, false}, {"English", false, true}, {"French", false, true}};
  for (const Case& c : cases) {
    // Drops the persistent Localize of the case before, which would otherwise still be the
    // instance when the next one is created.
    engine::Engine::Get().Reset();
    GameObject* locObj = GameObject::Create("Localize");
    // Without this the Localize would go with the old scene when LaunchTest is loaded.
    engine::DontDestroyOnLoad(locObj);
    auto* loc = locObj->AddComponent<game::Localize>();
    // The language is set before the scene loads, so it is in place when LaunchLoad picks which
    // text to show.
    loc->CurrentLanguage = c.language;
    engine::SceneManager::LoadSceneNow("LaunchTest");
    Step(1);
    EXPECT_EQ(ja->activeSelf(), c.ja) << c.language;
    EXPECT_EQ(en->activeSelf(), c.en) << c.language;
    EXPECT_TRUE(slider->gameObject()->activeSelf()) << "the load screen is shown";
  }
}

}  // namespace

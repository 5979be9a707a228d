// The title's gift and start-of-game video panels, as the title builds them.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "core/RuntimeInitializer.h"
#include "core/SettingManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/UI.h"
#include "interface/ButtonSetting.h"
#include "interface/CanvasPlayVideoAd.h"
#include "interface/GiftBtn.h"
#include "tests/support/Support.h"

using engine::GameObject;

namespace {

// Opens the title scene, presses its buttons by name and checks what is shown and what is stored.
// A relaunch is played by loading the scene again while the preferences stay, and a new day by
// changing the number that the gift's day hook returns.
class AdRewardTitleTest : public testing_support::EngineTest {
 protected:
  int today = 40;
  void SetUp() override {
    EngineTest::SetUp();
    // Values left by an earlier run would keep the first OpenTitle from counting as a first
    // launch.
    for (const char* k : {game::GiftBtn::KeyFirstLoad, game::GiftBtn::KeyFirstDay, game::GiftBtn::KeyPermit,
                          game::GiftBtn::KeyClaimed})
      engine::Prefs::DeleteKey(k);
    engine::SaveStore::Default().DeleteKey("Started");
    // Captures the fixture rather than a number, so a later assignment to today takes effect
    // without setting the hook again.
    game::GiftBtn::DayOfYear = [this] { return today; };
    // A static switch that outlives the fixture, so TearDown turns it back on for other tests.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    game::RuntimeInitializer::InitializeBeforeSceneLoad();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // The title as a launch of the game shows it; the device settings carry over.
  void OpenTitle() {
    engine::SceneManager::LoadSceneNow("Title");
    Step(2);
  }
  // Shown or hidden, by name.
  static GameObject* Get(const std::string& name) {
    // Asks for hidden objects too, as the tests also check panels that are closed. Skipping
    // objects being destroyed keeps a panel of the previous title from being found after a reload.
    for (GameObject* go : engine::Engine::Get().Objects(true))
      if (go->name == name && !go->isDestroying()) return go;
    ADD_FAILURE() << "no " << name;
    return nullptr;
  }
  static void Press(const std::string& name) {
    GameObject* go = Get(name);
    ASSERT_NE(go, nullptr);
    // Get also finds hidden buttons, so this makes sure the button is one that a player could
    // press.
    ASSERT_TRUE(go->activeInHierarchy()) << name;
    ASSERT_TRUE(go->GetComponent<engine::Button>()->Click()) << name;
  }
};

TEST_F(AdRewardTitleTest, TheGiftComesFromTheTitleOnTheNextDayOnly) {
  OpenTitle();
  GameObject* panel = Get("GiftPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeSelf()) << "the first launch shows the gift panel";
  Press("GetRewardButton");
  EXPECT_EQ(engine::Prefs::GetInt(game::GiftBtn::KeyPermit, 0), 0) << "not on the first day";
  EXPECT_TRUE(Get("GiftButton")->activeSelf());

  // Changed before the reload, so the new title runs wholly on day 41, one after the first launch
  // on day 40.
  today = 41;
  OpenTitle();
  EXPECT_FALSE(Get("GiftPanel")->activeSelf());
  Press("GiftButton");
  Press("GetRewardButton");
  EXPECT_EQ(engine::Prefs::GetInt(game::GiftBtn::KeyPermit, 0), 1);
  EXPECT_FALSE(Get("GiftButton")->activeSelf());

  OpenTitle();
  EXPECT_FALSE(Get("GiftButton")->activeSelf()) << "gone for good once claimed";
}

TEST_F(AdRewardTitleTest, TheFirstNewGameAsksForTheLookControlAndMarksTheStart) {
  OpenTitle();
  game::SettingManager* settings = game::SettingManager::Instance.get();
  ASSERT_NE(settings, nullptr);
  auto* buttons = Get("TitleManager")->GetComponent<game::ButtonSetting>();
  ASSERT_NE(buttons, nullptr);
  // Called directly on the component, in place of the title button that would lead here.
  buttons->Button_ShowCanvasVideoAd(0);
  EXPECT_TRUE(Get("CanvasPlayVideoAd")->activeSelf());
  Press("ButtonJoystickJoy");
  EXPECT_TRUE(settings->JoystickON);
  EXPECT_FALSE(Get("CanvasJoystick")->activeSelf());
  Press("ButtonPlayAdsWindowOnStart");
  EXPECT_TRUE(settings->Started);
  EXPECT_TRUE(settings->JoystickSetFlag);
  // The default is false and SetUp deleted the key, so true can only come from a write made during
  // this test.
  EXPECT_TRUE(engine::SaveStore::Default().Load<bool>("Started", false));
}

}  // namespace

// Rewards in the real town: the revival after death and the character unlock
// of the game menu, each paid only by a watched video that was asked for.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "core/RuntimeInitializer.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/ui/UI.h"
#include "interface/AdStandIn.h"
#include "interface/ButtonSetting.h"
#include "interface/CanvasAdsUnlockManager.h"
#include "interface/CanvasPlayVideoAd.h"
#include "interface/TavrinSdk.h"
#include "packages/controller/Health.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::AdStandIn;
using game::SystemManager;

namespace {

class AdRewardTownTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    // These tests only use panels, health and saved flags, so the mesh build is left out; TearDown
    // restores the switch.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    game::RuntimeInitializer::InitializeBeforeSceneLoad();
    // The bridge the title brings and keeps.
    GameObject::Create("TavrinSdk")->AddComponent<game::TavrinSdk>();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(3, 1.0f / 30);
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
  }
  void TearDown() override {
    // The time scale is global, so a test that stops halfway with time paused must not slow the
    // next one.
    engine::Time::SetTimeScale(1);
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  static void Press(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    ASSERT_TRUE(go->GetComponent<engine::Button>()->Click()) << name;
  }
  // A button of the game menu (the town's menu holds no locked-character buttons: one is made there).
  game::ButtonSetting* Menu() {
    // Made on first use and kept, so repeated calls in a test share one button instead of adding
    // more to the canvas.
    if (!menuButton_) {
      engine::GameObject* b = engine::GameObject::Create("ButtonUnlockChara");
      b->transform()->SetParent(sm->m_CanvasGameSetting->transform(), false);
      menuButton_ = b->AddComponent<game::ButtonSetting>();
    }
    return menuButton_;
  }
  game::ButtonSetting* menuButton_ = nullptr;
};

TEST_F(AdRewardTownTest, AWatchedVideoRevivesTheDeadPlayerOnlyAfterItWasAskedFor) {
  auto* health = sm->m_Character->GetComponent<packages::controller::Health>();
  ASSERT_NE(health, nullptr);
  // Health is set directly, then the settings are opened and closed; after that the revival panel
  // must be up and the player's controls hidden.
  health->SetCurrentHealth(0);
  sm->ShowGameSetting();
  sm->SettingBack();
  game::CanvasPlayVideoAd* panel = game::CanvasPlayVideoAd::Instance.get();
  ASSERT_NE(panel, nullptr) << "the town has its revival panel";
  ASSERT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(sm->m_CanvasUserController->activeSelf());

  EXPECT_EQ(AdStandIn::ReportWatchedVideo(), AdStandIn::Report::NoRequest);
  // Gives a wrongly accepted report two frames to act; checked at once, the health could still be
  // zero merely because nothing had run yet.
  Step(2);
  EXPECT_LE(health->currentHealth(), 0) << "a report nobody asked for revives nobody";
  EXPECT_TRUE(panel->gameObject()->activeSelf());

  // Pressing play only registers the request. The revival comes with the report, so the panel has
  // to stay open in between.
  Press("ButtonPlayMovieAndRespawn");
  EXPECT_TRUE(panel->gameObject()->activeSelf()) << "the panel waits for the video";
  EXPECT_EQ(AdStandIn::ReportWatchedVideo(), AdStandIn::Report::Granted);
  Step(2);
  EXPECT_GT(health->currentHealth(), 0);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(sm->m_CanvasUserController->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // The granted report used up the request, so a repeat finds none waiting.
  EXPECT_EQ(AdStandIn::ReportWatchedVideo(), AdStandIn::Report::NoRequest) << "one video, one revival";
}

TEST_F(AdRewardTownTest, AWatchedVideoUnlocksTheAskedCharacterOnceAndSavesIt) {
  game::SaveGameManager* save = game::SaveGameManager::Instance.get();
  ASSERT_NE(save, nullptr);
  game::CanvasAdsUnlockManager* panel = game::CanvasAdsUnlockManager::TownInstance.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->gameObject()->activeSelf());
  // Character 2 must start locked, or the unlock below would prove nothing.
  ASSERT_FALSE(save->Unlock_Chara[2]);

  // Out of range, or already unlocked: no panel.
  for (int cnum : {-1, 6, 0}) Menu()->ButtonShowUnlockCharaChange(cnum);
  // The flags have six entries, 0 to 5, so -1 and 6 fall just outside either end, while 0 is valid
  // but already unlocked.
  EXPECT_FALSE(panel->gameObject()->activeSelf());

  Menu()->ButtonShowUnlockCharaChange(2);
  ASSERT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->Unlocktype, game::CanvasAdsUnlockManager::Type::CharaChange);
  EXPECT_EQ(panel->UnlockNum, 2);
  // An open panel is not yet a request; only its play button makes one.
  EXPECT_EQ(AdStandIn::ReportWatchedVideo(), AdStandIn::Report::NoRequest);
  EXPECT_FALSE(save->Unlock_Chara[2]);

  Press("ButtonPlayMovieAndUnLock");
  EXPECT_EQ(AdStandIn::ReportWatchedVideo(), AdStandIn::Report::Granted);
  EXPECT_TRUE(save->Unlock_Chara[2]);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(AdStandIn::Count("showBanner(1)"), 1);
  EXPECT_EQ(AdStandIn::ReportWatchedVideo(), AdStandIn::Report::NoRequest);
  // Entries 0 and 1 were unlocked from the start, 2 is the new one, and 3 to 5 must stay locked.
  const std::array<bool, 6> want{true, true, true, false, false, false};
  EXPECT_EQ(save->Unlock_Chara, want) << "only the asked character";
  // Cleared in memory first, so that the load can bring back true only from the save.
  save->Unlock_Chara[2] = false;
  save->LoadUnlockChara();
  EXPECT_TRUE(save->Unlock_Chara[2]) << "saved";

  // Asked for, then the panel closed before the video was reported: nothing.
  Menu()->ButtonShowUnlockCharaChange(3);
  Press("ButtonPlayMovieAndUnLock");
  Press("ButtonCloseUnlock");
  // Closing the panel withdraws the request made by the play button, so the late report finds none
  // and character 3 stays locked.
  EXPECT_EQ(AdStandIn::ReportWatchedVideo(), AdStandIn::Report::NoRequest);
  EXPECT_FALSE(save->Unlock_Chara[3]);
}

}  // namespace

// The long-speech character's answer to the Talk press, through the town manager.
#include <gtest/gtest.h>

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/ui/UI.h"
#include "packages/controller/EventHandler.h"
#include "people/ChatLongSetting.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::SystemManager;

namespace {

class ChatLongTest : public testing_support::EngineTest {
 protected:
  // The time scale is global to the engine and the test sets it to 0. Restoring it here, even
  // after a failed check, keeps later tests from running paused.
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    EngineTest::TearDown();
  }
};

TEST_F(ChatLongTest, TheFirstTalkGivesTheGameBackWhileTheSpeechPanelIsMissing) {
  GameObject* player = GameObject::Create("PlayerGirl");
  player->SetTag("Player");
  auto* status = player->AddComponent<game::CharacterStatus>();
  bool inputAllowed = true;
  packages::controller::EventHandler::RegisterEvent<bool>(player, "OnAllowGameplayInput",
                                                          [&](bool allow) { inputAllowed = allow; });
  auto* trophies = GameObject::Create("TrophyManager")->AddComponent<game::TrophyManager>();
  // All flags start false, so a true MissionCheck(44) later can only come from the talk.
  trophies->trophys.push_back({44, false, false, false});
  GameObject* controls = GameObject::Create("CanvasUserController");
  controls->AddComponent<engine::Canvas>();
  auto* sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
  sm->m_Character = player;
  sm->m_CharacterStatus = status;
  sm->m_CanvasUserController = controls;
  GameObject* velour = GameObject::Create("Velour Ostrin");
  velour->AddComponent<game::ChatLongSetting>();
  // This link names the person the talk is with; ShowTalk gets no argument.
  status->GiveChara = velour;

  // The Talk press pauses, then the manager opens the talk.
  engine::Time::SetTimeScale(0);
  // No speech panel exists in this scene, so nothing could later close the talk and end the pause.
  // ShowTalk itself therefore has to bring back the time scale, the controls and the input.
  sm->ShowTalk();
  EXPECT_TRUE(trophies->MissionCheck(44)) << "she has been found";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "the game goes on";
  EXPECT_TRUE(controls->activeSelf()) << "the controls come back";
  EXPECT_TRUE(inputAllowed);
  EXPECT_FALSE(sm->isWaitingSentaku);
}

}  // namespace

// The 31-frame event dispatch: lesson notices by window and character, the
// daily reset's tiredness reset, the sushi shop's hours, nothing while paused.
#include <gtest/gtest.h>

#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/ui/Text.h"
#include "places/SusiyaManager.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::SystemManager;

namespace {

class EventDispatchTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  GameObject* banner = nullptr;
  engine::Text* text = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    sm->SetEnabled(false);
    banner = GameObject::Create("EventNotice");
    text = banner->AddComponent<engine::Text>();
    banner->SetActive(false);
    sm->m_CanvasEventNotice = banner;
    sm->m_EventNoticeText = text;
  }
  // The notices shown or waiting, oldest first; clears them.
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    if (banner->activeSelf()) out.push_back(text->text);
    for (const auto& t : sm->EventNoticeTxt) out.push_back(t);
    banner->SetActive(false);
    text->text.clear();
    sm->EventNoticeTxt.clear();
    return out;
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    EngineTest::TearDown();
  }
  // One check of the counter value at that time.
  void Check(int value, float time) {
    sm->GameTime = time;
    SystemManager::FrameCnt = value;
    sm->EventShowCheck();
  }
};

}  // namespace

TEST_F(EventDispatchTest, EachCharacterGetsItsOwnLessonNoticeOncePerWindow) {
  struct Case {
    float time;
    int chara;
    const char* notice;  // "" none
  };
  const Case cases[] = {
      {31199, 0, ""},
      {31200, 0, "家庭科の授業\n8:40-9:30"},
      {31229, 1, "国語の授業\n8:40-9:30"},
      {31230, 1, ""},
      {34800, 0, "ＰＣの授業\n9:40-10:30"},
      {38400, 1, "マラソンの授業\n10:40-11:30"},
      {42010, 1, "バレエの授業\n11:40-12:30"},
      {47400, 0, "マラソンの授業\n13:10-14:00"},
      {51599, 1, "ＰＣの授業\n14:10-15:00"},
      {51600, 0, ""},
  };
  for (const Case& c : cases) {
    // A fresh town each time: the flags are never cleared within one.
    sm->Notice_Jugyou_PC = sm->Notice_Jugyou_Kokugo = sm->Notice_Jugyou_Kateika_Ankou = sm->Notice_Jugyou_Eigo =
        sm->Notice_Jugyou_Taiiku_Marathon = sm->Notice_Jugyou_Taiiku_Ballet = false;
    sm->m_CharaNum = c.chara;
    Check(11, c.time);
    Check(11, c.time);  // the flag holds it to one
    Check(10, c.time);  // another value does no lesson work
    const auto shown = Notices();
    const std::vector<std::string> expected = *c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{};
    EXPECT_EQ(shown, expected) << c.time << " chara " << c.chara;
  }
}

TEST_F(EventDispatchTest, ALessonAlreadyAnnouncedOrClearedGetsNoNotice) {
  auto* trophies = GameObject::Create("TrophyManager")->AddComponent<game::TrophyManager>();
  trophies->trophys.push_back({2, true, false, false});  // Kokugo cleared
  sm->m_CharaNum = 1;
  Check(11, 31200);
  EXPECT_TRUE(Notices().empty());
  EXPECT_FALSE(sm->Notice_Jugyou_Kokugo);
  // The girl hears of English at 09:40; the flag is shared, so the boy's
  // English at 11:40 is not announced again.
  Check(11, 34800);
  EXPECT_EQ(Notices().size(), 1u);
  EXPECT_TRUE(sm->Notice_Jugyou_Eigo);
  sm->m_CharaNum = 0;
  Check(11, 42000);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(EventDispatchTest, NothingIsCheckedWhileTheGameIsPaused) {
  auto* shop = GameObject::Create("Susiya")->AddComponent<game::SusiyaManager>();
  game::SusiyaManager::Instance = shop;
  int resets = 0;
  SystemManager::ResetTired = [&](GameObject*) { ++resets; };
  sm->ChangeCharacter = {GameObject::Create("Boy"), GameObject::Create("Girl")};
  sm->m_CharaNum = 0;
  sm->week = 2;
  sm->weekb = 1;
  engine::Time::SetTimeScale(0);
  Check(11, 31200);
  Check(8, 31200);
  Check(7, 40000);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(resets, 0);
  EXPECT_FALSE(shop->Open);
  engine::Time::SetTimeScale(1);
  Check(7, 40000);
  EXPECT_TRUE(shop->Open);
  game::SusiyaManager::Instance.reset();
}

TEST_F(EventDispatchTest, TheDailyResetRestsEveryBodyOnceADay) {
  std::vector<std::string> rested;
  SystemManager::ResetTired = [&](GameObject* go) { rested.push_back(go->name); };
  GameObject* gone = GameObject::Create("Gone");
  sm->ChangeCharacter = {GameObject::Create("Boy"), gone, GameObject::Create("Girl")};
  engine::DestroyImmediate(gone);
  sm->week = 1;
  sm->weekb = 1;
  sm->SaisenNG = true;
  Check(8, 40000);
  EXPECT_TRUE(rested.empty());
  EXPECT_TRUE(sm->SaisenNG);
  sm->week = 2;
  Check(8, 40000);
  Check(8, 40000);
  EXPECT_EQ(rested, (std::vector<std::string>{"Boy", "Girl"}));
  EXPECT_FALSE(sm->SaisenNG);
  EXPECT_EQ(sm->weekb, 2);
}

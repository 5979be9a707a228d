// The small services of the town manager the main loop leans on: the clock,
// messages, money, choices and the list of animating doors.
#include <gtest/gtest.h>

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/ui/Text.h"
#include "places/DoorOpen.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::CharacterStatus;
using game::DoorOpen;
using game::SystemManager;
using testing_support::EngineTest;

namespace {

class SystemManagerServicesTest : public EngineTest {
 protected:
  SystemManager* sm = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
  }
  DoorOpen* Door(const std::string& name) {
    return GameObject::Create(name)->AddComponent<DoorOpen>();
  }
  std::vector<DoorOpen*> Slots() const {
    std::vector<DoorOpen*> out;
    for (auto& h : sm->DoorAnimeObj) out.push_back(h.get());
    return out;
  }
};

TEST_F(SystemManagerServicesTest, ClockRollsOverAtMidnight) {
  struct Case {
    float start, dt;
    int week;
    float expectTime;
    int expectDay, expectWeek;
  } cases[] = {
      {86398.5f, 0.2f, 6, 1.5f, 1, 0},  // Saturday night becomes Sunday, 1.5 s in
      {86399, 1.0f / 15, 3, 86400, 0, 3},      // exactly 86400 is not past midnight yet
      {1000, 0.5f, 1, 1007.5f, 0, 1},
  };
  for (const Case& c : cases) {
    sm->GameTime = c.start;
    sm->day = 0;
    sm->week = c.week;
    sm->ClockStep(c.dt);
    EXPECT_NEAR(sm->GameTime, c.expectTime, 1e-2) << c.start;
    EXPECT_EQ(sm->day, c.expectDay) << c.start;
    EXPECT_EQ(sm->week, c.expectWeek) << c.start;
  }
  // Paused: no frame time, no clock.
  sm->GameTime = 5000;
  sm->ClockStep(0);
  EXPECT_FLOAT_EQ(sm->GameTime, 5000);
}

TEST_F(SystemManagerServicesTest, ClockLineShowsDayTimeAndMoney) {
  auto* text = GameObject::Create("TimeText")->AddComponent<engine::Text>();
  sm->m_CanvasTimeText = text;
  sm->TimeTextRedraw();
  EXPECT_EQ(text->text, "Day 1 - 07:21 ￥ 0");
  auto* status = GameObject::Create("Girl")->AddComponent<CharacterStatus>();
  sm->m_CharacterStatus = status;
  sm->day = 11;
  sm->GameTime = 5 * 3600 + 7 * 60 + 59.9f;
  status->Money = -50;
  sm->TimeTextRedraw();
  EXPECT_EQ(sm->TimeStr, "Day 12 - 05:07 ￥ -50");
  EXPECT_EQ(text->text, sm->TimeStr);
}

TEST_F(SystemManagerServicesTest, MessagesKeepTheFourNewestLines) {
  auto* panel = GameObject::Create("Message");
  auto* text = GameObject::Create("MessageText")->AddComponent<engine::Text>();
  panel->SetActive(false);
  sm->m_Message = panel;
  sm->m_MessageText = text;
  const float expectTime[] = {3, 6, 9, 12, 12};
  for (int i = 0; i < 5; ++i) {
    sm->MessageAdd("m" + std::to_string(i + 1));
    EXPECT_FLOAT_EQ(sm->mesTime, expectTime[i]);
  }
  EXPECT_EQ(sm->messtr, (std::vector<std::string>{"m2", "m3", "m4", "m5"}));
  EXPECT_EQ(text->text, "m2\nm3\nm4\nm5\n");
  // The timer shows the panel, stands still while paused and hides it when spent.
  sm->MessageTimerStep(0);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(sm->mesTime, 12);
  sm->MessageTimerStep(11.5f);
  EXPECT_TRUE(panel->activeSelf());
  sm->MessageTimerStep(0.5f);
  EXPECT_FALSE(panel->activeSelf());
  // While a settings screen is up only the last message waits.
  auto* settings = GameObject::Create("CanvasGameSetting");
  sm->m_CanvasGameSetting = settings;
  sm->MessageAdd("held 1");
  sm->MessageAdd("held 2");
  EXPECT_EQ(sm->messtrAfter, "held 2");
  EXPECT_EQ(sm->messtr.back(), "m5");
}

TEST_F(SystemManagerServicesTest, MoneyIsCappedButHasNoFloor) {
  auto* body = GameObject::Create("PlayerGirl");
  auto* status = body->AddComponent<CharacterStatus>();
  sm->m_Character = body;
  sm->m_CharacterStatus = status;
  struct Case {
    int start, amount, expect;
  } cases[] = {
      {999999998, 5, 999999999}, {999999999, 1, 999999999}, {50, -100, -50},
      {2000000000, 2000000000, 999999999},  // no wrap before the cap
      {500, 300, 800},
  };
  for (const Case& c : cases) {
    status->Money = c.start;
    SystemManager::FrameCnt = 17;
    sm->MoneyAddPay(c.amount, false);
    EXPECT_EQ(status->Money, c.expect) << c.start << " + " << c.amount;
    EXPECT_EQ(SystemManager::FrameCnt, 0) << "the money line is redrawn next frame";
  }
  // A message only for the player's own body, and only with the till sound.
  sm->MoneyAddPay(300, true);
  EXPECT_TRUE(sm->messtr.empty());
  sm->MoneyAddPay(-100, true, body);
  ASSERT_EQ(sm->messtr.size(), 1u);
  EXPECT_EQ(sm->messtr.back(), " - ￥100");
  sm->MoneyAddPay(300, true, body);
  EXPECT_EQ(sm->messtr.back(), "Got Yen1300Got Yen2") << "the keys stand in without a localisation";
}

TEST_F(SystemManagerServicesTest, ChoiceListPausesAndTheMainLoopClosesItOnTheAnswer) {
  auto* command = GameObject::Create("CanvasCommand");
  command->SetActive(false);
  sm->m_CanvasCommand = command;
  sm->ShowSentakusi("", {"yes", "no"}, nullptr, nullptr, 0);
  EXPECT_TRUE(sm->isWaitingSentaku);
  EXPECT_EQ(sm->ChoiceSentakusi, -1);
  EXPECT_TRUE(command->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  sm->ChoiceSentakusi = 2;
  sm->HideSentakusi();
  EXPECT_FALSE(sm->isWaitingSentaku);
  EXPECT_FALSE(command->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(sm->ChoiceSentakusi, 2) << "the opener reads the answer after the close";
}

TEST_F(SystemManagerServicesTest, DoorListAddsOnceUpToTheFirstEmptySlot) {
  DoorOpen* a = Door("A");
  DoorOpen* b = Door("B");
  sm->DoorAnimeObjSet(a);
  sm->DoorAnimeObjSet(a);
  sm->DoorAnimeObjSet(b);
  EXPECT_EQ(Slots()[0], a);
  EXPECT_EQ(Slots()[1], b);
  EXPECT_EQ(Slots()[2], nullptr);
  // Behind a gap the scan never reaches the door: it is listed a second time.
  sm->DoorAnimeObj[0].reset();
  sm->DoorAnimeObjSet(b);
  EXPECT_EQ(Slots()[0], b);
  EXPECT_EQ(Slots()[1], b);
  // Twenty other doors fill the list: a new one is not taken.
  for (auto& slot : sm->DoorAnimeObj) slot = Door("Other");
  DoorOpen* late = Door("Late");
  sm->DoorAnimeObjSet(late);
  for (DoorOpen* d : Slots()) EXPECT_NE(d, late);
}

TEST_F(SystemManagerServicesTest, DoorListRemovalMovesOneDoorForward) {
  DoorOpen* a = Door("A");
  DoorOpen* b = Door("B");
  DoorOpen* c = Door("C");
  for (DoorOpen* d : {a, b, c}) sm->DoorAnimeObjSet(d);
  sm->DoorAnimeObjDestory(a);
  EXPECT_EQ(Slots()[0], b);
  EXPECT_EQ(Slots()[1], nullptr);
  EXPECT_EQ(Slots()[2], c);
  // A door that is not listed changes nothing.
  sm->DoorAnimeObjDestory(Door("Stranger"));
  EXPECT_EQ(Slots()[2], c);
  // Removing the second door too brings the third to the front.
  sm->DoorAnimeObjDestory(b);
  EXPECT_EQ(Slots()[0], c);
  EXPECT_EQ(Slots()[2], nullptr);
  // The null check closes one gap per call, the first one with a door after it.
  sm->DoorAnimeObj[0].reset();
  sm->DoorAnimeObj[3] = a;
  sm->DoorAnimeObj[5] = b;
  sm->DoorAnimeObjNullCheck();
  EXPECT_EQ(Slots()[0], a);
  EXPECT_EQ(Slots()[3], nullptr);
  EXPECT_EQ(Slots()[5], b);
  sm->DoorAnimeObjNullCheck();
  EXPECT_EQ(Slots()[1], b);
  EXPECT_EQ(Slots()[5], nullptr);
  // A destroyed door reads as an empty slot.
  engine::DestroyImmediate(a->gameObject());
  sm->DoorAnimeObjNullCheck();
  EXPECT_EQ(Slots()[0], b);
}

}  // namespace

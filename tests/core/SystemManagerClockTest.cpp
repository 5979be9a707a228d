// The game clock: a week of midnights, the clock and money line, and the two
// jumps forward with the timetables' catch-up flags.
#include <gtest/gtest.h>

#include <limits>

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/ui/Text.h"
#include "interface/CanvasInfoManager.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::CharacterStatus;
using game::SystemManager;

namespace {

// The tests call the clock's steps by hand and run no frames, so game time moves only by the
// amounts they pass in.
class SystemManagerClockTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
  }
  void TearDown() override {
    EngineTest::TearDown();
  }
  // Seconds since midnight, the unit of GameTime: At(7, 0, 30) is 25230.
  static float At(int h, int m, float s = 0) { return static_cast<float>(h * 3600 + m * 60) + s; }
};

TEST_F(SystemManagerClockTest, AWeekOfMidnightsBringsTheWeekdayRound) {
  // Monday morning; each step is an hour of game time (240 real seconds).
  sm->GameTime = At(7, 0, 30);
  sm->week = 1;
  sm->day = 4;
  std::vector<int> weekdays;
  for (int hour = 0; hour < 7 * 24; ++hour) {
    // The weekday before the step is kept, so only changes are collected; that gives one entry per
    // midnight.
    const int before = sm->week;
    // 240 real seconds at 15 game seconds each are 3600, one hour.
    sm->ClockStep(240);
    ASSERT_GE(sm->GameTime, 0);
    ASSERT_LT(sm->GameTime, SystemManager::kDayLength);
    if (sm->week != before) weekdays.push_back(sm->week);
  }
  // Weekdays run from 0, Sunday, to 6, Saturday, so the list passes through 0 and ends on Monday
  // again.
  EXPECT_EQ(weekdays, (std::vector<int>{2, 3, 4, 5, 6, 0, 1}));
  EXPECT_EQ(sm->day, 4 + 7);
  // 168 whole hours bring the clock back to its starting time, so no seconds may be lost at a
  // midnight.
  EXPECT_FLOAT_EQ(sm->GameTime, At(7, 0, 30));
}

TEST_F(SystemManagerClockTest, TheSpeedIsFifteenGameSecondsPerRealSecond) {
  sm->GameTime = At(23, 59);
  sm->week = 6;
  // Eight real seconds in frames of 1/30 s: two game minutes, past midnight into Sunday.
  for (int i = 0; i < 240; ++i) sm->ClockStep(1.0f / 30);
  EXPECT_NEAR(sm->GameTime, 60, 0.05f);
  EXPECT_EQ(sm->day, 1);
  EXPECT_EQ(sm->week, 0);
}

TEST_F(SystemManagerClockTest, ClockLineFormat) {
  auto* text = GameObject::Create("TimeText")->AddComponent<engine::Text>();
  sm->m_CanvasTimeText = text;
  auto* status = GameObject::Create("Girl")->AddComponent<CharacterStatus>();
  sm->m_CharacterStatus = status;
  // The day is counted from 0 and shown from 1. Seconds are cut off, not rounded: 09:05:59.9 still
  // reads 09:05.
  struct Case {
    float time;
    int day, money;
    const char* line;
  } cases[] = {
      {0, 0, 0, "Day 1 - 00:00 ￥ 0"},
      {At(9, 5, 59.9f), 2, 999999999, "Day 3 - 09:05 ￥ 999999999"},
      {At(23, 59, 59.9f), 99, -50, "Day 100 - 23:59 ￥ -50"},
      {At(0, 0, 59.9f), 0, -999999999, "Day 1 - 00:00 ￥ -999999999"},
      {At(10, 0), 1234, 7, "Day 1235 - 10:00 ￥ 7"},
  };
  for (const Case& c : cases) {
    sm->GameTime = c.time;
    sm->day = c.day;
    status->Money = c.money;
    sm->TimeTextRedraw();
    EXPECT_EQ(sm->TimeStr, c.line);
    EXPECT_EQ(text->text, c.line);
  }
  // Money changes reach the line through the next rebuild.
  status->Money = 999999990;
  // The sum would be 1000000090, but money stops at 999999999.
  sm->MoneyAddPay(100, false);
  EXPECT_EQ(SystemManager::FrameCnt, 0);
  sm->TimeTextRedraw();
  EXPECT_EQ(text->text, "Day 1235 - 10:00 ￥ 999999999");
}

TEST_F(SystemManagerClockTest, NextTimeGoesToTheNextStop) {
  // The stops are a timetable, not full hours: 07:30 leads to 08:40 and 11:40 to 12:30. A time
  // that is itself a stop moves on to the next one, and from 23:00 on the next stop is midnight of
  // the following day.
  struct Case {
    float from, to;
    int dayAfter, weekAfter;
  } cases[] = {
      {At(0, 0), At(1, 0), 0, 6},
      {At(5, 59, 59), At(6, 0), 0, 6},
      {At(6, 0), At(7, 30), 0, 6},  // no stop at 07:00
      {At(6, 30), At(7, 30), 0, 6},
      {At(7, 30), At(8, 40), 0, 6},
      {At(8, 40), At(9, 40), 0, 6},
      {At(11, 40), At(12, 30), 0, 6},
      {At(12, 30), At(13, 10), 0, 6},
      {At(14, 10), At(15, 0), 0, 6},
      {At(16, 0), At(17, 0), 0, 6},
      {At(22, 59), At(23, 0), 0, 6},
      {At(23, 0), 0, 1, 0},  // Saturday night into Sunday
      {At(23, 30), 0, 1, 0},
  };
  for (const Case& c : cases) {
    sm->GameTime = c.from;
    // Day and weekday are set again for each row, because the rows that cross midnight change
    // both.
    sm->day = 0;
    sm->week = 6;
    sm->NextTime();
    EXPECT_FLOAT_EQ(sm->GameTime, c.to) << c.from;
    EXPECT_EQ(sm->day, c.dayAfter) << c.from;
    EXPECT_EQ(sm->week, c.weekAfter) << c.from;
  }
}

TEST_F(SystemManagerClockTest, AJumpRaisesEveryCatchUpFlagAndTheProcessingIndicator) {
  GameObject* infoObj = GameObject::Create("CanvasInfo");
  auto* info = infoObj->AddComponent<game::CanvasInfoManager>();
  GameObject* indicator = GameObject::Create("MessageProcessing");
  indicator->SetActive(false);
  info->MessageProcessing = indicator;

  // One flag is already up, and the jump must leave it up rather than flip it.
  sm->AItimeUpdate[17] = true;
  sm->AItime_UpdateFlagON();
  for (size_t i = 0; i < sm->AItimeUpdate.size(); ++i) EXPECT_TRUE(sm->AItimeUpdate[i]) << i;
  EXPECT_EQ(sm->AItimeUpdate.size(), 150u);
  EXPECT_TRUE(indicator->activeSelf());
  EXPECT_FLOAT_EQ(sm->mesProcessTime, 3);
  // The indicator goes when its 3 s are spent.
  sm->MessageTimerStep(2.9f);
  EXPECT_TRUE(indicator->activeSelf());
  // After 2.9 of the 3 seconds 0.1 is left, so this step goes past the end and hides the
  // indicator.
  sm->MessageTimerStep(0.2f);
  EXPECT_FALSE(indicator->activeSelf());
}

TEST_F(SystemManagerClockTest, TimePlusLeavesTheDayRollToTheNextStep) {
  sm->GameTime = At(23, 59, 30);
  sm->week = 6;
  // Any value but 0, so the 0 checked below must come from the jump.
  SystemManager::FrameCnt = 12;
  sm->TimePlus();
  // 86370 + 59 = 86429, which is past the day's 86400 seconds. TimePlus leaves it there, and the
  // day stays 0 until a clock step runs.
  EXPECT_FLOAT_EQ(sm->GameTime, 86429);
  EXPECT_EQ(sm->day, 0);
  EXPECT_EQ(SystemManager::FrameCnt, 0);
  EXPECT_TRUE(sm->AItimeUpdate[0]);
  EXPECT_TRUE(sm->AItimeUpdate[149]);
  sm->ClockStep(1.0f / 30);
  // The step adds 15 / 30 = 0.5 and takes off one day: 86429.5 - 86400 = 29.5.
  EXPECT_NEAR(sm->GameTime, 29.5f, 1e-2);
  EXPECT_EQ(sm->day, 1);
  EXPECT_EQ(sm->week, 0);
}

}  // namespace

TEST_F(SystemManagerClockTest, TheDayCountStopsAtTheTopInsteadOfWrapping) {
  // Two below the largest int: the first midnight reaches the top, the second must leave it
  // unchanged. The top is one below the largest int because the clock line shows day + 1, which
  // would overflow otherwise.
  sm->day = std::numeric_limits<int>::max() - 2;
  sm->GameTime = At(23, 59, 59);
  sm->ClockStep(1);  // 15 game seconds: past midnight
  EXPECT_EQ(sm->day, std::numeric_limits<int>::max() - 1);
  sm->GameTime = At(23, 30);
  sm->NextTime();
  EXPECT_EQ(sm->day, std::numeric_limits<int>::max() - 1);
  sm->TimeTextRedraw();
  // rfind with position 0 returns 0 only if the line starts with this text, so the money after it
  // does not matter. The time shows 00:00: the clock still jumps when the day can't rise.
  EXPECT_EQ(sm->TimeStr.rfind("Day 2147483647 - 00:00", 0), 0u) << sm->TimeStr;
}

// Named hooks: an unconnected one does nothing, returns a default and logs its
// name once; a reset forgets both the connection and the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/core/Hook.h"
#include "tests/support/Support.h"

namespace {

class CoreHookTest : public testing_support::EngineTest {};

// The three signatures cover the three ways an unconnected call can fall back: an int result
// becomes 0, an optional becomes nullopt, and a void call leaves its reference argument as it was.
engine::Hook<int(int)> gTwice{"Test.Twice"};
engine::Hook<std::optional<bool>()> gSeat{"Test.Seat"};
engine::Hook<void(int&)> gBump{"Test.Bump"};

TEST_F(CoreHookTest, AnUnconnectedHookReturnsADefaultAndLogsItsNameOnce) {
  testing_support::LogCapture log;
  EXPECT_FALSE(gTwice);
  EXPECT_EQ(gTwice(4), 0);
  // Called a second time so that the count of 1 below shows repeated calls adding no further line.
  EXPECT_EQ(gTwice(5), 0);
  EXPECT_EQ(gSeat(), std::nullopt);
  int n = 1;
  gBump(n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(log.Count("hook Test.Twice is not connected"), 1);
  EXPECT_EQ(log.Count("hook Test.Seat is not connected"), 1);
  EXPECT_EQ(log.Count("hook Test.Bump is not connected"), 1);
}

TEST_F(CoreHookTest, AConnectedHookCallsThroughUntilDisconnectedOrReset) {
  testing_support::LogCapture log;
  gTwice = [](int v) { return v * 2; };
  gBump = [](int& v) { ++v; };
  EXPECT_TRUE(gTwice);
  EXPECT_EQ(gTwice(4), 8);
  int n = 1;
  gBump(n);
  EXPECT_EQ(n, 2);
  // Assigning nullptr disconnects this one hook; the call after it leaves n at 2.
  gBump = nullptr;
  gBump(n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(log.Count("Test.Twice"), 0);
  EXPECT_EQ(log.Count("hook Test.Bump is not connected"), 1);

  // A reset drops every connection and reports a missing one again.
  engine::Engine::Get().Reset();
  EXPECT_FALSE(gTwice);
  EXPECT_EQ(gTwice(4), 0);
  gBump(n);
  // The capture spans the reset, so the total is 2: one line after the nullptr assignment and one
  // after the reset.
  EXPECT_EQ(log.Count("hook Test.Bump is not connected"), 2);
}

TEST_F(CoreHookTest, EveryHookIsListedByName) {
  // The list may hold other hooks too, so each name is searched for.
  const auto& all = engine::Hooks();
  for (const char* name : {"Test.Twice", "Test.Seat", "Test.Bump"})
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const engine::HookBase* h) {
      return std::string(h->name()) == name;
    })) << name;
}

TEST_F(CoreHookTest, RequiredHandsBackTheObjectOrLogsTheMissingOneOnce) {
  testing_support::LogCapture log;
  int value = 3;
  int* none = nullptr;
  EXPECT_EQ(engine::Required(&value, "Test.Value"), &value);
  EXPECT_EQ(engine::Required(none, "Test.Manager"), nullptr);
  // Both null calls use the same name and must share one log line.
  EXPECT_EQ(engine::Required(none, "Test.Manager"), nullptr);
  EXPECT_EQ(log.Count("Test.Value"), 0);
  EXPECT_EQ(log.Count("Test.Manager is nothing"), 1);
}

}  // namespace

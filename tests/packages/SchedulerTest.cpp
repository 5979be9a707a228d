/*
 * Schedules callbacks, steps time by 0.1 s and counts what fires, so delays are checked in whole
 * steps. Schedule is static and works through one shared scheduler, which Instance reads and
 * Ensure returns for the tests that switch it off. A pending call ends by firing, by Cancel or by
 * the loss of its owner; switching the scheduler off keeps it with its remaining time.
 */
#include <string>
#include <vector>

#include "packages/controller/Scheduler.h"
#include "tests/support/Support.h"

using packages::controller::ScheduledEvent;
using packages::controller::Scheduler;

namespace {

class SchedulerTest : public testing_support::EngineTest {
 protected:
  static constexpr float kDt = 0.1f;
};

TEST_F(SchedulerTest, FiresAfterItsDelayInDueOrder) {
  std::vector<std::string> fired;
  Scheduler::Schedule(0.5f, [&] { fired.push_back("late"); });
  Scheduler::Schedule(0.2f, [&] { fired.push_back("early"); });
  Step(1, kDt);
  EXPECT_TRUE(fired.empty());
  // Now at 0.3 s, past 0.2 but short of 0.5; the last three steps reach 0.6 s. Checks keep a step
  // away from the due times, so float rounding cannot tip them.
  Step(2, kDt);
  EXPECT_EQ(fired, std::vector<std::string>{"early"});
  Step(3, kDt);
  EXPECT_EQ(fired, (std::vector<std::string>{"early", "late"}));
}

TEST_F(SchedulerTest, CancelDropsTheCallAndClearsTheHandle) {
  int calls = 0;
  ScheduledEvent e = Scheduler::Schedule(0.2f, [&] { ++calls; });
  // Adds 10 where the other adds 1, so the total tells which call ran: 10 means this one alone.
  ScheduledEvent other = Scheduler::Schedule(0.2f, [&] { calls += 10; });
  EXPECT_TRUE(Scheduler::IsPending(e));
  Scheduler::Cancel(e);
  EXPECT_FALSE(e.valid());
  EXPECT_FALSE(Scheduler::IsPending(e));
  Scheduler::Cancel(e);  // twice is harmless
  Step(5, kDt);
  EXPECT_EQ(calls, 10);
  EXPECT_FALSE(Scheduler::IsPending(other));  // fired
}

TEST_F(SchedulerTest, DisabledSchedulerPausesAndResumesWithTheTimeLeft) {
  int calls = 0;
  ScheduledEvent e = Scheduler::Schedule(0.5f, [&] { ++calls; });
  Step(3, kDt);  // 0.3 s gone
  // 0.3 s of 0.5 s is used up, so 0.2 s must be left after the 2 s spent switched off.
  Scheduler::Ensure()->SetEnabled(false);
  Step(20, kDt);
  EXPECT_EQ(calls, 0);
  EXPECT_NEAR(Scheduler::TimeRemaining(e), 0.2f, 1e-4f);
  Scheduler::Ensure()->SetEnabled(true);
  Step(1, kDt);
  EXPECT_EQ(calls, 0);
  Step(2, kDt);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, InactiveObjectPausesToo) {
  int calls = 0;
  Scheduler::Schedule(0.1f, [&] { ++calls; });
  Scheduler::Ensure()->gameObject()->SetActive(false);
  Step(5, kDt);
  EXPECT_EQ(calls, 0);
  Scheduler::Ensure()->gameObject()->SetActive(true);
  Step(2, kDt);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, CallScheduledFromACallWaitsForTheNextUpdate) {
  std::vector<int> fired;
  Scheduler::Schedule(0.0f, [&] {
    fired.push_back(1);
    // A zero delay is due at once. If it ran in the same pass, a callback that schedules itself
    // again could keep that pass going for ever.
    Scheduler::Schedule(0.0f, [&] { fired.push_back(2); });
  });
  Step(1, kDt);
  EXPECT_EQ(fired, std::vector<int>{1});
  Step(1, kDt);
  EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST_F(SchedulerTest, CallOfADestroyedOwnerIsDropped) {
  auto* owner = engine::GameObject::Create("Owner");
  int calls = 0;
  // The third argument ties the call to an object; once that object is gone the call is dropped,
  // though its delay runs out.
  Scheduler::Schedule(0.2f, [&] { ++calls; }, owner);
  engine::DestroyImmediate(owner);
  Step(5, kDt);
  EXPECT_EQ(calls, 0);
}

TEST_F(SchedulerTest, RestartKeepsPendingCalls) {
  // Switching the scheduler off and on again (a body swap does this) loses nothing.
  int calls = 0;
  Scheduler::Schedule(0.3f, [&] { ++calls; });
  Scheduler::Ensure()->SetEnabled(false);
  Scheduler::Ensure()->SetEnabled(true);
  Step(4, kDt);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, FirstSchedulerKeepsTheSlotAndANewOneIsMadeAfterItGoes) {
  int calls = 0;
  Scheduler::Schedule(0.1f, [&] { ++calls; });
  Scheduler* first = Scheduler::Instance.get();
  ASSERT_NE(first, nullptr);
  // Held by a handle because the duplicate destroys itself during the next step. Until then two
  // schedulers exist, and Instance must stay with the first, which holds the pending call.
  engine::Handle<Scheduler> second = engine::GameObject::Create("Second")->AddComponent<Scheduler>();
  EXPECT_EQ(Scheduler::Instance.get(), first);
  Step(1, kDt);  // the duplicate removes itself
  EXPECT_EQ(second.get(), nullptr);
  EXPECT_EQ(Scheduler::Instance.get(), first);
  Step(5, kDt);
  EXPECT_EQ(calls, 1);

  engine::DestroyImmediate(first->gameObject());
  EXPECT_EQ(Scheduler::Instance.get(), nullptr);
  // With the slot empty, Schedule has to make a new scheduler by itself; the count then goes from
  // 1 to 2.
  Scheduler::Schedule(0.0f, [&] { ++calls; });
  ASSERT_NE(Scheduler::Instance.get(), nullptr);
  Step(2, kDt);
  EXPECT_EQ(calls, 2);
}

}  // namespace

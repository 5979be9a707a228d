/*
 * Steps the engine with chosen frame lengths and checks what scaled and real time do to fixed
 * steps, delayed calls by name, messages and coroutines. A test typically adds one of the small
 * behaviours below to a fresh object, moves time on with Step or RunFor, then compares the
 * counters or the trace it left. Pausing means a time scale of zero: Update and NextFrame waits go
 * on, while Invoke and WaitForSeconds stand still.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class FixedCounter : public Behaviour {
 public:
  int fixed = 0;
  int updates = 0;
  float fixedDt = 0;
  void FixedUpdate() override {
    ++fixed;
    // Inside a fixed step deltaTime gives the step length, so this records 0.02 even when the
    // frame itself lasts 0.05 s.
    fixedDt = Time::deltaTime();
  }
  void Update() override { ++updates; }
};

class Invoker : public Behaviour {
 public:
  int pings = 0;
  int repeats = 0;
  int arg = 0;
  void Ping() { ++pings; }
  void Repeat() { ++repeats; }
  void TakeInt(int v) { arg = v; }
  // Invoke and SendMessage find methods by the strings added here, so a string has to match what
  // the tests pass.
  static void RegisterMethods(MethodTable& m) {
    m.Add("Ping", &Invoker::Ping);
    m.Add("Repeat", &Invoker::Repeat);
    m.Add("TakeInt", &Invoker::TakeInt);
  }
};

class DerivedInvoker : public Invoker {
 public:
  int own = 0;
  void Own() { ++own; }
  static void RegisterMethods(MethodTable& m) {
    // This static function hides the base's, so the inherited names must be added by hand; without
    // this call "Ping" and "TakeInt" would not be known on a DerivedInvoker.
    Invoker::RegisterMethods(m);
    m.Add("Own", &DerivedInvoker::Own);
  }
};

class RoutineHost : public Behaviour {
 public:
  int frames = 0;
  int timed = 0;
  int real = 0;
  bool flag = false;
  int untilHits = 0;
  std::vector<std::string> trace;

  Routine CountFrames() {
    while (true) {
      ++frames;
      co_await NextFrame{};
    }
  }
  Routine Timed() {
    co_await WaitForSeconds{1.0f};
    ++timed;
  }
  Routine Real() {
    co_await WaitForSecondsRealtime{1.0f};
    ++real;
  }
  Routine Until() {
    co_await WaitUntil{[this] { return flag; }};
    ++untilHits;
  }
  Routine Child() {
    trace.push_back("child-start");
    co_await NextFrame{};
    co_await NextFrame{};
    trace.push_back("child-end");
  }
  // Starting the child runs it to its first wait before the parent suspends, which is why
  // "child-start" is already in the trace when StartCoroutine(Parent()) returns.
  Routine Parent() {
    trace.push_back("parent-start");
    co_await StartCoroutine(Child());
    trace.push_back("parent-end");
  }
};

class SelfDestroyer : public Behaviour {
 public:
  Routine DestroyOwnObjectThenFail() {
    // Kept in a local, which lives in the coroutine's own frame. Once DestroyImmediate returns,
    // this component is gone, so nothing after it may touch a member.
    GameObject* go = gameObject();
    co_await NextFrame{};
    DestroyImmediate(go);
    throw std::runtime_error("failed after its owner went");
  }
};

}  // namespace

using CoreTime = EngineTest;

TEST_F(CoreTime, FixedStepsOwedByScaledTimeNoneAtScaleZero) {
  auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
  Step(1, 0.05f);  // 0.05 s owes two steps of 0.02
  EXPECT_EQ(c->fixed, 2);
  EXPECT_FLOAT_EQ(c->fixedDt, 0.02f);
  // The first frame used 0.04 of its 0.05 s; the 0.01 left over carries on and makes 0.06 here,
  // which is three more steps.
  Step(1, 0.05f);  // 0.10 total: five steps
  EXPECT_EQ(c->fixed, 5);
  Time::SetTimeScale(0);
  Step(10, 0.05f);
  EXPECT_EQ(c->fixed, 5);
  // Update is not held back by the pause: two frames before it and ten during it.
  EXPECT_EQ(c->updates, 12);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  Time::SetTimeScale(2);
  Step(1, 0.05f);  // 0.1 scaled: five more
  EXPECT_EQ(c->fixed, 10);
}

TEST_F(CoreTime, DeltaTimeCappedAndRealTimeRunsWhilePaused) {
  Step(1, 1.0f);
  // A one-second frame is cut to a third of a second of game time, while the real clock below
  // still counts it whole: 1.0 + 0.5 = 1.5.
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6);
  Time::SetTimeScale(0);
  Step(1, 0.5f);
  EXPECT_NEAR(Time::time(), 1.0f / 3.0f, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.5f, 1e-6);
  EXPECT_EQ(Time::frameCount(), 2u);
}

TEST_F(CoreTime, InvokeInScaledTimeStandsStillWhenPaused) {
  auto* inv = GameObject::Create("i")->AddComponent<Invoker>();
  inv->Invoke("Ping", 0.5f);
  EXPECT_TRUE(inv->IsInvoking("Ping"));
  Time::SetTimeScale(0);
  RunFor(2.0f, 0.1f);
  EXPECT_EQ(inv->pings, 0);
  Time::SetTimeScale(1);
  // The two paused seconds count for nothing, so the 0.5 s delay is still whole here: not due
  // after 0.4 s, due within the next 0.2 s.
  RunFor(0.4f, 0.1f);
  EXPECT_EQ(inv->pings, 0);
  RunFor(0.2f, 0.1f);
  EXPECT_EQ(inv->pings, 1);
  EXPECT_FALSE(inv->IsInvoking());
}

TEST_F(CoreTime, InvokeRepeatingAndCancel) {
  auto* inv = GameObject::Create("i")->AddComponent<Invoker>();
  inv->InvokeRepeating("Repeat", 0.0f, 0.25f);
  RunFor(1.0f, 0.05f);
  // Calls fall due at 0, 0.25, 0.5, 0.75 and 1.0 s. Summed float steps may land just short of the
  // last one, so four or five are both right.
  EXPECT_GE(inv->repeats, 4);
  EXPECT_LE(inv->repeats, 5);
  inv->CancelInvoke("Repeat");
  int before = inv->repeats;
  RunFor(1.0f, 0.05f);
  EXPECT_EQ(inv->repeats, before);
}

TEST_F(CoreTime, InvokeFiresOnDisabledAndInactiveButDiesWithComponent) {
  auto* go = GameObject::Create("i");
  auto* inv = go->AddComponent<Invoker>();
  inv->Invoke("Ping", 0.1f);
  inv->SetEnabled(false);
  go->SetActive(false);
  RunFor(0.3f, 0.05f);
  EXPECT_EQ(inv->pings, 1);

  auto* go2 = GameObject::Create("j");
  auto* inv2 = go2->AddComponent<Invoker>();
  inv2->Invoke("Ping", 0.2f);
  // The call is still pending when its object is destroyed. From here on inv2 may dangle, so the
  // test reads nothing through it.
  Destroy(go2);
  RunFor(0.5f, 0.05f);  // no call on a destroyed component (ASan would catch it)
  SUCCEED();
}

TEST_F(CoreTime, UnknownInvokeNameIsLogged) {
  LogCapture log;
  auto* inv = GameObject::Create("i")->AddComponent<Invoker>();
  inv->Invoke("NoSuchMethod", 0.1f);
  EXPECT_TRUE(log.Contains("NoSuchMethod"));
  // A name that is not in the method table is refused at once and leaves nothing pending.
  EXPECT_FALSE(inv->IsInvoking());
}

TEST_F(CoreTime, SendMessageByNameWithArgumentAndInheritedMethods) {
  auto* go = GameObject::Create("m");
  auto* d = go->AddComponent<DerivedInvoker>();
  EXPECT_TRUE(go->SendMessage("TakeInt", 7));
  EXPECT_EQ(d->arg, 7);
  EXPECT_TRUE(go->SendMessage("Own"));
  EXPECT_TRUE(go->SendMessage("Ping"));
  EXPECT_EQ(d->own, 1);
  EXPECT_EQ(d->pings, 1);
  EXPECT_FALSE(go->SendMessage("Missing"));
  LogCapture log;
  go->SendMessage("Missing", {}, SendMessageOptions::RequireReceiver);
  EXPECT_TRUE(log.Contains("Missing"));
  // An inactive object receives no messages, even for a method it has.
  go->SetActive(false);
  EXPECT_FALSE(go->SendMessage("Ping"));
}

TEST_F(CoreTime, NextFrameRoutinesRunAtScaleZeroTimedWaitsDoNot) {
  auto* h = GameObject::Create("h")->AddComponent<RoutineHost>();
  h->StartCoroutine(h->CountFrames());
  EXPECT_EQ(h->frames, 1);  // ran at once to its first wait
  h->StartCoroutine(h->Timed());
  h->StartCoroutine(h->Real());
  Time::SetTimeScale(0);
  RunFor(1.5f, 0.1f);
  // One run at the start plus fifteen frames of 0.1 s, none of them stopped by the zero scale.
  EXPECT_EQ(h->frames, 16);
  EXPECT_EQ(h->timed, 0);
  EXPECT_EQ(h->real, 1);
  Time::SetTimeScale(1);
  RunFor(1.05f, 0.1f);
  EXPECT_EQ(h->timed, 1);
}

TEST_F(CoreTime, WaitUntilAndNestedRoutine) {
  auto* h = GameObject::Create("h")->AddComponent<RoutineHost>();
  h->StartCoroutine(h->Until());
  Step(3);
  EXPECT_EQ(h->untilHits, 0);
  h->flag = true;
  Step(1);
  EXPECT_EQ(h->untilHits, 1);

  h->StartCoroutine(h->Parent());
  EXPECT_EQ(h->trace, (std::vector<std::string>{"parent-start", "child-start"}));
  Step(2);
  // The child's two NextFrame waits take two frames. The parent wakes a frame after the child
  // ends, not in the same one, hence the extra Step before "parent-end".
  EXPECT_EQ(h->trace.back(), "child-end");
  Step(1);
  EXPECT_EQ(h->trace.back(), "parent-end");
}

TEST_F(CoreTime, RoutinesStopOnDeactivateAndRefuseToStartWhenInactive) {
  auto* go = GameObject::Create("h");
  auto* h = go->AddComponent<RoutineHost>();
  h->StartCoroutine(h->CountFrames());
  Step(2);
  EXPECT_EQ(h->frames, 3);
  go->SetActive(false);
  go->SetActive(true);
  Step(3);
  // Deactivating ends a routine for good rather than pausing it: the count stays at 3 (one at the
  // start, two frames) after the object is active again.
  EXPECT_EQ(h->frames, 3);
  go->SetActive(false);
  LogCapture log;
  auto handle = h->StartCoroutine(h->CountFrames());
  EXPECT_FALSE(handle);
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(CoreTime, DisablingComponentKeepsRoutinesRunning) {
  auto* h = GameObject::Create("h")->AddComponent<RoutineHost>();
  auto r = h->StartCoroutine(h->CountFrames());
  // Unlike deactivating the object, disabling the component leaves its routines alone; it takes
  // StopCoroutine to end this one.
  h->SetEnabled(false);
  Step(2);
  EXPECT_EQ(h->frames, 3);
  h->StopCoroutine(r);
  Step(2);
  EXPECT_EQ(h->frames, 3);
  EXPECT_FALSE(r.running());
}

TEST_F(CoreTime, RoutineThatDestroysItsOwnerAndFailsIsLoggedWithoutReachingTheOwner) {
  auto* go = GameObject::Create("doomed");
  auto* c = go->AddComponent<SelfDestroyer>();
  c->StartCoroutine(c->DestroyOwnObjectThenFail());
  LogCapture log;
  // The routine wakes in this frame, destroys its owner and throws. The engine has to log the
  // exception without going through the component that no longer exists.
  Step(1);
  EXPECT_TRUE(log.Contains("failed after its owner went"));
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);
}

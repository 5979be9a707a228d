/*
 * Drives the animator through small controllers built in code and checks states, blends,
 * parameters, events and clocks. The fixture gives one body a two-layer controller, and a logging
 * component on that body receives the animation events by method name together with the time of
 * their arrival. A test asks for a state or sets a parameter, then runs frames, since requests
 * take effect in the animator's next update, and afterwards reads the state info or the log.
 * Expected times follow from the clip lengths and a frame of 1/60 s, and normalized time is
 * seconds divided by the state's length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animation.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

// Records the animation events it receives, with the time they came.
class EventLog : public Behaviour {
 public:
  // One received event. The arguments that an event does not carry keep their defaults.
  struct Call {
    std::string method;
    float time;
    int intArg = 0;
    float floatArg = 0;
    std::string textArg;
  };
  std::vector<Call> calls;
  int Count(const std::string& m) const {
    int n = 0;
    for (auto& c : calls) n += c.method == m;
    return n;
  }
  // Stamps the call with the scaled game time, so a pause at time scale 0 does not shift the
  // recorded times.
  void Add(const std::string& m, int i = 0, float f = 0, const std::string& s = {}) {
    calls.push_back({m, Time::time(), i, f, s});
  }
  void OnEnd() { Add("OnEnd"); }
  void Hit(int v) { Add("Hit", v); }
  void Push(float f) { Add("Push", 0, f); }
  void Say(std::string s) { Add("Say", 0, 0, s); }
  void Tick() { Add("Tick"); }
  // Events name their method as text, so a method is reachable for a clip only through this table.
  static void RegisterMethods(MethodTable& m) {
    m.Add("OnEnd", &EventLog::OnEnd);
    m.Add("Hit", &EventLog::Hit);
    m.Add("Push", &EventLog::Push);
    m.Add("Say", &EventLog::Say);
    m.Add("Tick", &EventLog::Tick);
  }
};

// Counts state callbacks; one instance per animator.
class StateCounter : public StateMachineBehaviour {
 public:
  int enters = 0, updates = 0, exits = 0;
  std::string lastExit;
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++enters; }
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
  // Keeps the name of the state being left, so a test can tell which one ended.
  void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
    ++exits;
    lastExit = info.name;
  }
};

class AnimatorTest : public EngineTest {
 protected:
  // Builds the clips first, since the states refer to them by name, and the controller before the
  // animator that receives it. Idle is added first on both layers and is the state in which they
  // start.
  void SetUp() override {
    EngineTest::SetUp();
    AnimationClip::Create("t_idle", 2.0f, true);
    auto wave = AnimationClip::Create("t_wave", 1.0f, false);
    // The mark lies exactly on the end of the one-second clip, so it tells when the state has run
    // its length.
    wave->AddEvent(1.0f, "OnEnd");
    auto run = AnimationClip::Create("t_run", 0.8f, true);
    run->AddEvent(0.4f, "Tick");
    auto punch = AnimationClip::Create("t_punch", 1.0f, false);
    // The three marks cover an int, a float and a text argument at 0.5, 0.7 and 0.9 s, far enough
    // apart to be stepped over one by one.
    punch->AddEvent(0.5f, "Hit", 7);
    punch->AddEvent(0.7f, "Push", 2.5f);
    punch->AddEvent(0.9f, "Say", std::string("ouch"));
    AnimationClip::Create("t_jump", 0.5f, false);

    ctrl = AnimatorController::Create("t_body");
    ctrl->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
    ctrl->AddParameter("Moving", AnimatorControllerParameterType::Bool);
    ctrl->AddParameter("Mode", AnimatorControllerParameterType::Int);
    ctrl->AddParameter("Speed", AnimatorControllerParameterType::Float);
    int base = ctrl->AddLayer("Base Layer");
    ctrl->AddState(base, "Idle", "t_idle");
    ctrl->AddState(base, "Wave", "t_wave");
    ctrl->AddState(base, "Run", "t_run");
    ctrl->AddState(base, "Punch", "t_punch");
    // The dot puts Jump into a sub machine called Air, so the state answers to a longer and a
    // shorter name.
    ctrl->AddState(base, "Air.Jump", "t_jump");
    AnimatorStateTransition toJump;
    toJump.duration = 0;
    toJump.conditions = {{AnimatorConditionMode::If, "Jump"}};
    EXPECT_TRUE(ctrl->AddTransition(base, "Any State", "Air.Jump", toJump));
    AnimatorStateTransition land;
    land.hasExitTime = true;
    // Exit time is a fraction of the state: 1.0 means after the full 0.5 s of the jump. With no
    // condition set, time alone brings the body back to Idle.
    land.exitTime = 1.0f;
    land.duration = 0;
    EXPECT_TRUE(ctrl->AddTransition(base, "Air.Jump", "Idle", land));
    int upper = ctrl->AddLayer("Upper Body", 0.5f);
    ctrl->AddState(upper, "Idle", "t_idle");
    ctrl->AddState(upper, "Punch", "t_punch");

    body = GameObject::Create("Body");
    log = body->AddComponent<EventLog>();
    anim = body->AddComponent<Animator>();
    anim->SetRuntimeAnimatorController(ctrl);
  }

  std::shared_ptr<AnimatorController> ctrl;
  GameObject* body = nullptr;
  EventLog* log = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateOfEachLayer) {
  EXPECT_EQ(anim->layerCount(), 2);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("Idle"));
  EXPECT_EQ(anim->GetLayerIndex("Upper Body"), 1);
  EXPECT_EQ(anim->GetLayerIndex("Nope"), -1);
  EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.5f);
  // Weights are clamped, so 2.0 is stored as 1.0.
  anim->SetLayerWeight(1, 2.0f);
  EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 1.0f);
  anim->SetLayerWeight(0, 0.0f);
  EXPECT_FLOAT_EQ(anim->GetLayerWeight(0), 1.0f) << "the base layer always plays in full";
}

TEST_F(AnimatorTest, EndEventArrivesAfterTheStateLengthAndNeverAtTimeScaleZero) {
  anim->Play("Wave", 0, 0.0f);
  RunFor(0.9f);
  EXPECT_EQ(log->Count("OnEnd"), 0);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Wave"));

  Time::SetTimeScale(0);
  float before = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
  // Five seconds at scale 0 must move neither the state nor the events, even with the end mark
  // only 0.1 s away.
  RunFor(5.0f);
  EXPECT_EQ(log->Count("OnEnd"), 0);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, before);

  Time::SetTimeScale(1);
  // 0.9 s played before the pause plus 0.15 s make 1.05 s, just past the mark at 1.0. The recorded
  // time may be off by two frames.
  RunFor(0.15f);
  ASSERT_EQ(log->Count("OnEnd"), 1);
  EXPECT_NEAR(log->calls[0].time, 1.0f, 1.0f / 30.0f);
  RunFor(2.0f);
  EXPECT_EQ(log->Count("OnEnd"), 1) << "a clip that does not loop ends once";
  EXPECT_GT(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) << "normalized time runs on past the end";
}

TEST_F(AnimatorTest, NamedEventsCallMethodsWithTheirArgumentsAtTheirTimes) {
  anim->Play("Punch", 0, 0.0f);
  RunFor(0.45f);
  EXPECT_TRUE(log->calls.empty());
  // Takes the state from 0.45 to 0.55 s, across the first mark only. The 0.5 s that follow reach
  // 1.05 s and cross the other two.
  RunFor(0.1f);
  ASSERT_EQ(log->calls.size(), 1u);
  EXPECT_EQ(log->calls[0].method, "Hit");
  EXPECT_EQ(log->calls[0].intArg, 7);
  EXPECT_NEAR(log->calls[0].time, 0.5f, 1.0f / 30.0f);
  RunFor(0.5f);
  ASSERT_EQ(log->calls.size(), 3u);
  EXPECT_EQ(log->calls[1].method, "Push");
  EXPECT_FLOAT_EQ(log->calls[1].floatArg, 2.5f);
  EXPECT_EQ(log->calls[2].method, "Say");
  EXPECT_EQ(log->calls[2].textArg, "ouch");
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOnEveryPass) {
  anim->Play("Run", 0, 0.0f);
  RunFor(2.0f);  // 0.8 s clip, event at 0.4: passes at 0.4, 1.2, 2.0
  // The third pass falls on the very end of the run, so rounding of the frame times decides
  // whether it is counted.
  EXPECT_GE(log->Count("Tick"), 2);
  EXPECT_LE(log->Count("Tick"), 3);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f / 0.8f, 0.05f);
}

// Both layers cross the same mark in the same frame, and the receiver must still be called a
// single time.
TEST_F(AnimatorTest, SameClipOnTwoLayersFiresItsEventsOnce) {
  anim->Play("Punch", 0, 0.0f);
  anim->Play("Punch", 1, 0.0f);
  RunFor(1.2f);
  EXPECT_EQ(log->Count("Hit"), 1);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("Punch"));
}

TEST_F(AnimatorTest, CrossFadeBlendsThenSettles) {
  Step(1);
  // The blend length is a fraction of the current state, not seconds: 0.5 of a 2 s state gives a
  // blend of 1 s.
  anim->CrossFade("Run", 0.5f);  // half of Idle's 2 s
  EXPECT_FALSE(anim->IsInTransition(0)) << "requests take effect at the animator's next update";
  Step(1);
  EXPECT_TRUE(anim->IsInTransition(0));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(anim->GetNextAnimatorStateInfo(0).IsName("Run"));
  // About 0.92 s of the 1 s blend have passed here, and about 1.12 s after the next run. Until the
  // end, the old state stays the current one and the target is the next one.
  RunFor(0.9f);
  EXPECT_TRUE(anim->IsInTransition(0));
  RunFor(0.2f);
  EXPECT_FALSE(anim->IsInTransition(0));
  AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Run"));
  EXPECT_TRUE(info.IsName("Base Layer.Run"));
  EXPECT_FALSE(info.IsName("Idle"));
  EXPECT_TRUE(info.loop);
  EXPECT_FLOAT_EQ(info.length, 0.8f);
  // The target's clock starts with the blend and not at its end, so 1.1 s of an 0.8 s clip give
  // about 1.375.
  EXPECT_NEAR(info.normalizedTime, 1.1f / 0.8f, 0.05f);
  // With no blend running there is no next state, and its info has a hash of 0.
  EXPECT_EQ(anim->GetNextAnimatorStateInfo(0).fullPathHash, 0);
}

TEST_F(AnimatorTest, CrossFadeInFixedTimeUsesSecondsAndAnOffset) {
  // The blend lasts 0.25 s and the state starts 0.6 s in. Punch is 1 s long, so after one frame
  // its normalized time is 0.6 + 1/60.
  anim->CrossFadeInFixedTime("Punch", 0.25f, 0, 0.6f);
  Step(1);
  EXPECT_NEAR(anim->GetNextAnimatorStateInfo(0).normalizedTime, 0.6f + 1.0f / 60.0f, 1e-3f);
  RunFor(0.3f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Punch"));
  // Starting past a mark skips its event; the later ones still come.
  EXPECT_EQ(log->Count("Hit"), 0);
  EXPECT_EQ(log->Count("Push"), 1);
}

TEST_F(AnimatorTest, CrossFadeToThePlayingStateLeavesItAlone) {
  anim->Play("Run", 0, 0.0f);
  RunFor(0.5f);
  float t = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
  anim->CrossFade("Run", 0.2f);
  Step(1);
  EXPECT_FALSE(anim->IsInTransition(0));
  EXPECT_GT(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
}

TEST_F(AnimatorTest, PlayWithoutATimeKeepsAPlayingStateAndWithATimeRestartsIt) {
  anim->Play("Run", 0, 0.0f);
  RunFor(0.5f);
  anim->Play("Run");
  Step(1);
  // 0.5 s of an 0.8 s clip is already 0.625, so a value above 0.5 shows that the state went on. A
  // restart would have left about 0.02.
  EXPECT_GT(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  anim->Play("Run", 0, 0.25f);
  Step(1);
  // The restart is at 0.25, and the frame just run adds (1/60) / 0.8, about 0.021.
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f + (1.0f / 60.0f) / 0.8f, 1e-3f);
}

TEST_F(AnimatorTest, SubMachineStatesAnswerToFullAndShortNames) {
  anim->Play("Air.Jump");
  Step(1);
  AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Air.Jump"));
  EXPECT_TRUE(info.IsName("Jump"));
  EXPECT_TRUE(info.IsName("Base Layer.Air.Jump"));
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Jump"));
  EXPECT_TRUE(anim->HasState(0, Animator::StringToHash("Base Layer.Air.Jump")));
  // States belong to a layer, and Air.Jump was added to the base layer only.
  EXPECT_FALSE(anim->HasState(1, "Air.Jump"));
}

TEST_F(AnimatorTest, TriggerStartsAnAnyStateTransitionAndIsUsedUp) {
  RunFor(0.5f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  anim->SetTrigger("Jump");
  // A trigger can be read like a bool while it is waiting to be used.
  EXPECT_TRUE(anim->GetBool("Jump"));
  Step(1);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Air.Jump"));
  EXPECT_FALSE(anim->GetBool("Jump")) << "the transition consumed the trigger";
  // The jump ends on its exit time and goes back to Idle without re-entering.
  RunFor(0.6f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // A trigger reset before the update does nothing.
  anim->SetTrigger("Jump");
  anim->ResetTrigger("Jump");
  Step(3);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Each row builds a controller with the states A and B and one condition on P, sets P, and looks
// whether the animator has moved to B.
TEST(AnimatorConditionTest, ParameterConditionsDriveTransitions) {
  struct Case {
    const char* name;
    AnimatorControllerParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    float setTo;
    bool expectMove;
  };
  using T = AnimatorControllerParameterType;
  using M = AnimatorConditionMode;
  // Greater is strict: 0.5 against a threshold of 0.5 does not move. The value to set is a float
  // in each row and is converted to the parameter's type below.
  const Case cases[] = {
      {"bool If true", T::Bool, M::If, 0, 1, true},       {"bool If false", T::Bool, M::If, 0, 0, false},
      {"bool IfNot false", T::Bool, M::IfNot, 0, 0, true}, {"int Equals 3", T::Int, M::Equals, 3, 3, true},
      {"int Equals 2", T::Int, M::Equals, 3, 2, false},    {"int NotEqual", T::Int, M::NotEqual, 3, 2, true},
      {"int Greater", T::Int, M::Greater, 3, 4, true},     {"float Greater", T::Float, M::Greater, 0.5f, 0.5f, false},
      {"float Less", T::Float, M::Less, 0.5f, 0.25f, true},
  };
  AnimationClip::Create("tc_a", 1.0f, true);
  AnimationClip::Create("tc_b", 1.0f, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a fixture the engine has to be reset by hand, so that no animator of the row before
    // is ticked along. The last reset after the loop does the same for later tests.
    Engine::Get().Reset();
    auto ctrl = AnimatorController::Create(std::string("tc_") + c.name);
    ctrl->AddParameter("P", c.type);
    ctrl->AddLayer("Base Layer");
    ctrl->AddState(0, "A", "tc_a");
    ctrl->AddState(0, "B", "tc_b");
    AnimatorStateTransition t;
    // Without a blend the move is finished at once, so three ticks are enough to see B as the
    // current state.
    t.duration = 0;
    t.conditions = {{c.mode, "P", c.threshold}};
    ASSERT_TRUE(ctrl->AddTransition(0, "A", "B", t));
    auto* a = GameObject::Create("x")->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(ctrl);
    if (c.type == T::Bool) a->SetBool("P", c.setTo != 0);
    if (c.type == T::Int) a->SetInteger("P", static_cast<int>(c.setTo));
    if (c.type == T::Float) a->SetFloat("P", c.setTo);
    for (int i = 0; i < 3; ++i) Engine::Get().Tick(1.0f / 60.0f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("B"), c.expectMove);
  }
  Engine::Get().Reset();
}

TEST_F(AnimatorTest, StateBehavioursSeeEnterUpdateAndExitPerAnimator) {
  auto c2 = AnimatorController::Create("t_behaviours");
  c2->AddLayer("Base Layer");
  c2->AddState(0, "Idle", "t_idle");
  c2->AddState(0, "Wave", "t_wave");
  // The behaviour is added to the shared controller, yet both animators must get an instance of
  // their own; otherwise the counts would mix.
  ASSERT_TRUE(c2->AddBehaviour<StateCounter>(0, "Wave"));
  anim->SetRuntimeAnimatorController(c2);
  auto* other = GameObject::Create("Other")->AddComponent<Animator>();
  other->SetRuntimeAnimatorController(c2);

  StateCounter* mine = anim->GetBehaviour<StateCounter>();
  StateCounter* theirs = other->GetBehaviour<StateCounter>();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  EXPECT_NE(mine, theirs);

  anim->Play("Wave");
  Step(1);
  // Entering and the first update fall in the same frame, so both counters stand at 1 after a
  // single step.
  EXPECT_EQ(mine->enters, 1);
  EXPECT_EQ(mine->updates, 1);
  RunFor(0.5f);
  EXPECT_GT(mine->updates, 20);
  EXPECT_EQ(mine->exits, 0);
  anim->CrossFadeInFixedTime("Idle", 0.2f);
  // Half of the 0.2 s blend. The exit callback comes only after the further 0.2 s below, once the
  // blend is over.
  RunFor(0.1f);
  EXPECT_EQ(mine->exits, 0) << "the state is left when the blend ends";
  RunFor(0.2f);
  EXPECT_EQ(mine->exits, 1);
  EXPECT_EQ(mine->lastExit, "Wave");
  EXPECT_EQ(theirs->enters, 0);
}

TEST_F(AnimatorTest, UnknownStateIsLoggedOnceAndIgnored) {
  LogCapture logs;
  anim->Play("NoSuchState");
  anim->CrossFade("NoSuchState", 0.1f);
  anim->Play("NoSuchState", 0);
  Step(1);
  // Three requests for the same unknown name, through two different calls, give one message, so a
  // call repeated each frame does not flood the log.
  EXPECT_EQ(logs.Count("NoSuchState"), 1);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  anim->SetFloat("NoSuchParam", 1.0f);
  anim->SetFloat("NoSuchParam", 2.0f);
  EXPECT_EQ(logs.Count("NoSuchParam"), 1);
  // The name exists but the type differs, which is reported with a message of its own.
  anim->SetInteger("Moving", 1);  // a bool parameter
  EXPECT_EQ(logs.Count("another type"), 1);
}

TEST_F(AnimatorTest, EventWithoutAReceiverIsLoggedOnce) {
  LogCapture logs;
  auto clip = AnimationClip::Create("t_orphan", 0.2f, true);
  clip->AddEvent(0.1f, "NobodyListens");
  auto c = AnimatorController::Create("t_orphan");
  c->AddLayer("Base Layer");
  c->AddState(0, "Loop", "t_orphan");
  anim->SetRuntimeAnimatorController(c);
  // The 0.2 s clip passes its mark about five times in this second, but the missing receiver is
  // reported once.
  RunFor(1.0f);
  EXPECT_EQ(logs.Count("NobodyListens"), 1);
}

TEST_F(AnimatorTest, DisablingDropsStateAndParametersUnlessKept) {
  anim->SetBool("Moving", true);
  anim->Play("Run", 0, 0.0f);
  Step(2);
  anim->SetEnabled(false);
  RunFor(0.5f);
  anim->SetEnabled(true);
  // Read without running a frame: the default state and the cleared parameters are in place as
  // soon as the animator is enabled.
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FALSE(anim->GetBool("Moving"));

  anim->keepAnimatorStateOnDisable = true;
  anim->SetBool("Moving", true);
  anim->Play("Run", 0, 0.0f);
  Step(2);
  // This time the whole object is switched off and not just the animator, and the kept state must
  // survive that too.
  body->SetActive(false);
  RunFor(0.5f);
  body->SetActive(true);
  AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Run"));
  // Only the two frames before switching off count: 2/60 s of an 0.8 s clip, about 0.042.
  EXPECT_NEAR(info.normalizedTime, (2.0f / 60.0f) / 0.8f, 1e-3f) << "no time passes while disabled";
  EXPECT_TRUE(anim->GetBool("Moving"));
}

TEST_F(AnimatorTest, UpdateModesChooseTheClock) {
  anim->updateMode = AnimatorUpdateMode::AnimatePhysics;
  anim->Play("Run", 0, 0.0f);
  RunFor(0.5f);
  // Advanced in whole 0.02 s physics steps.
  float n = anim->GetCurrentAnimatorStateInfo(0).normalizedTime * 0.8f;
  // Adding 1e-4 keeps a value a hair below a multiple of 0.02 from giving a remainder of nearly
  // 0.02. An exact multiple then leaves about 1e-4, within the tolerance.
  EXPECT_NEAR(std::fmod(n + 1e-4f, 0.02f), 0.0f, 2e-4f);
  EXPECT_NEAR(n, 0.5f, 0.03f);

  Time::SetTimeScale(0);
  anim->updateMode = AnimatorUpdateMode::Normal;
  float before = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
  // The time scale is still 0, so the movement measured below can come only from the unscaled
  // clock: 0.4 s of 0.8 s, or 0.5.
  anim->updateMode = AnimatorUpdateMode::UnscaledTime;
  RunFor(0.4f);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime - before, 0.4f / 0.8f, 0.01f);
}

TEST_F(AnimatorTest, SpeedScalesStateTime) {
  anim->speed = 2.0f;
  anim->Play("Wave", 0, 0.0f);
  // At double speed 0.55 s count as 1.1 s, which is past the end mark at 1.0.
  RunFor(0.55f);
  EXPECT_EQ(log->Count("OnEnd"), 1);
  anim->speed = 0.0f;
  float n = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, n);
}

TEST_F(AnimatorTest, CullCompletelyStopsWhileUnseen) {
  anim->cullingMode = AnimatorCullingMode::CullCompletely;
  anim->Play("Run", 0, 0.0f);
  Step(1);
  anim->OnBecameInvisible();
  float n = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
  // One second would carry Run past its mark at 0.4 s, so the missing Tick shows that events stop
  // together with the clock.
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, n);
  EXPECT_EQ(log->Count("Tick"), 0);
  anim->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
  RunFor(0.5f);
  EXPECT_GT(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, n) << "only complete culling stops the clock";

  anim->cullingMode = AnimatorCullingMode::CullCompletely;
  // The animator was last told that it is invisible. The query says otherwise and wins, so the
  // clock runs again. It is static and is therefore removed at the end.
  Animator::SetVisibilityQuery([](const Animator&) { return true; });
  n = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
  Step(1);
  EXPECT_GT(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, n);
  Animator::SetVisibilityQuery(nullptr);
}

// Plays another state from inside an animation event, then switches itself off.
class EventReactor : public Behaviour {
 public:
  int ends = 0;
  // Runs in the middle of the animator's own update, so both the state and the enabled flag change
  // while the event is being delivered.
  void OnEnd() {
    ++ends;
    auto* a = GetComponent<Animator>();
    a->Play("Idle");
    a->SetEnabled(false);
  }
  static void RegisterMethods(MethodTable& m) { m.Add("OnEnd", &EventReactor::OnEnd); }
};

TEST_F(AnimatorTest, EventsMayPlayAndDisableTheirOwnAnimator) {
  auto* reactor = body->AddComponent<EventReactor>();
  anim->Play("Wave", 0, 0.0f);
  RunFor(1.2f);
  EXPECT_EQ(reactor->ends, 1);
  EXPECT_FALSE(anim->enabled());
  // A disabled animator leaves the system's list, even when it is switched off during an update.
  EXPECT_EQ(AnimationSystem::Get().animatorCount(), 0u);
  anim->SetEnabled(true);
  // Frames run again after the event, to show that the animator still works once it is enabled: it
  // stands in Idle and not in Wave.
  RunFor(0.2f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, CloneRunsItsOwnStates) {
  anim->Play("Run", 0, 0.0f);
  RunFor(0.5f);
  GameObject* copy = Instantiate(body);
  auto* a2 = copy->GetComponent<Animator>();
  ASSERT_NE(a2, nullptr);
  // The copy shares the controller but not the progress: the original is in Run while the copy
  // starts in Idle.
  EXPECT_EQ(a2->runtimeAnimatorController(), ctrl);
  EXPECT_TRUE(a2->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(AnimationSystem::Get().animatorCount(), 2u);
  Destroy(copy);
  // The destroyed copy is expected to be gone from the system after one more frame.
  Step(1);
  EXPECT_EQ(AnimationSystem::Get().animatorCount(), 1u);
}

TEST_F(AnimatorTest, DampedFloatApproachesItsTarget) {
  anim->SetFloat("Speed", 0.0f);
  // Thirty calls of 1/60 s make 0.5 s, five times the damping time of 0.1 s. That brings the value
  // close to 1 without reaching it. The elapsed time is passed in, so no frame needs to run.
  for (int i = 0; i < 30; ++i) anim->SetFloat("Speed", 1.0f, 0.1f, 1.0f / 60.0f);
  float v = anim->GetFloat("Speed");
  EXPECT_GT(v, 0.9f);
  EXPECT_LT(v, 1.0f);
}

TEST_F(AnimatorTest, SwappingControllersStartsFromTheNewDefaults) {
  anim->Play("Run", 0, 0.0f);
  Step(1);
  auto other = AnimatorController::Create("t_swap");
  // The default of 1 makes the bool start as true, which proves that the parameters come from the
  // new controller as well.
  other->AddParameter("Open", AnimatorControllerParameterType::Bool, 1);
  other->AddLayer("Base Layer");
  other->AddState(0, "Shut", "t_idle");
  anim->SetRuntimeAnimatorController(other);
  EXPECT_EQ(anim->layerCount(), 1);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Shut"));
  EXPECT_TRUE(anim->GetBool("Open"));
  // Without a controller there are no layers, and asking for a state gives an empty info with a
  // hash of 0. The step at the end makes sure that an update copes with this too.
  anim->SetRuntimeAnimatorController(nullptr);
  EXPECT_EQ(anim->layerCount(), 0);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
  Step(1);
}

}  // namespace

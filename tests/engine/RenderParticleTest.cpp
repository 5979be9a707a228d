/*
 * Drives particle systems through simulated time and checks the states they report: emitting,
 * playing, paused, stopped, alive. Tests build each system with Make, move the clock in small
 * steps with RunFor, then read the flags. The expected times come from two settings: duration
 * bounds emission when the system does not loop, and startLifetime says how long emitted particles
 * stay out afterwards.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Render.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class RenderParticleTest : public EngineTest {
 protected:
  // Settings go in before the system wakes, as a scene builder sets them.
  ParticleSystem* Make(const std::string& name, bool loop, float duration, float lifetime,
                       Transform* parent = nullptr) {
    // The deferral ends when Make returns, so the caller gets a system that has already woken with
    // these settings; the first test expects it to be playing at once.
    DeferredAwakeScope scope;
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.loop = loop;
    ps->main.duration = duration;
    ps->main.startLifetime = lifetime;
    return ps;
  }
  // Checks near an expected change stay at least two steps (0.1 s) away from it, so rounding in
  // the summed steps cannot flip a result.
  static constexpr float kDt = 0.05f;
};

TEST_F(RenderParticleTest, NonLoopingDiesAfterDurationPlusLifetime) {
  ParticleSystem* ps = Make("spark", false, 1.0f, 0.5f);
  EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
  RunFor(0.9f, kDt);
  EXPECT_TRUE(ps->isEmitting());
  RunFor(0.2f, kDt);  // 1.1 s: emission over, particles still out
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  RunFor(0.3f, kDt);  // 1.4 s
  EXPECT_TRUE(ps->IsAlive());
  RunFor(0.2f, kDt);  // 1.6 s
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderParticleTest, StopLetsParticlesFinishUnlessCleared) {
  ParticleSystem* ps = Make("smoke", true, 1.0f, 2.0f);
  RunFor(5.0f, kDt);
  EXPECT_TRUE(ps->IsAlive()) << "a loop lives on";
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  // The last particles left just before Stop and live 2 s: still out at 1.9 s, gone at 2.1 s.
  RunFor(1.9f, kDt);
  EXPECT_TRUE(ps->IsAlive());
  RunFor(0.2f, kDt);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  EXPECT_TRUE(ps->isEmitting());
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_TRUE(ps->isStopped());

  ps->Play();
  RunFor(0.5f, kDt);
  ps->Clear();
  EXPECT_TRUE(ps->IsAlive()) << "clearing a playing system keeps it emitting";
  ps->Stop();
  ps->Clear();
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(RenderParticleTest, TimeIsScaledAndPauseHolds) {
  ParticleSystem* ps = Make("fire", false, 1.0f, 0.5f);
  Time::SetTimeScale(0.0f);
  RunFor(5.0f, kDt);
  EXPECT_TRUE(ps->isEmitting()) << "no scaled time has passed";
  EXPECT_FLOAT_EQ(ps->time(), 0.0f);

  ParticleSystem* ui = Make("ui", false, 1.0f, 0.5f);
  ui->main.useUnscaledTime = true;
  RunFor(2.0f, kDt);
  EXPECT_FALSE(ui->IsAlive());

  Time::SetTimeScale(1.0f);
  RunFor(0.5f, kDt);
  EXPECT_NEAR(ps->time(), 0.5f, 1e-4f);
  ps->Pause();
  RunFor(3.0f, kDt);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_NEAR(ps->time(), 0.5f, 1e-4f);
  ps->Play();
  // Play resumes at 0.5 s, so 1.1 s more reaches 1.6 s, past the end at 1.5 s. A restart from zero
  // would still have particles out.
  RunFor(1.1f, kDt);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(RenderParticleTest, ChildrenFollowWhenAsked) {
  ParticleSystem* parent = Make("effect", true, 1.0f, 1.0f);
  ParticleSystem* child = Make("flame", true, 1.0f, 3.0f, parent->transform());
  parent->Stop(false);
  RunFor(1.5f, kDt);
  EXPECT_FALSE(parent->IsAlive(false));
  EXPECT_TRUE(parent->IsAlive()) << "the child still plays";
  parent->Stop();  // with children: the flame's particles get 3 s
  RunFor(2.9f, kDt);
  EXPECT_TRUE(child->IsAlive());
  RunFor(0.2f, kDt);
  EXPECT_FALSE(parent->IsAlive());
  parent->Play();
  EXPECT_TRUE(child->isEmitting());
}

TEST_F(RenderParticleTest, PlayOnAwakeRestartsOnReactivation) {
  ParticleSystem* loop = Make("halo", false, 1.0f, 0.5f);
  RunFor(3.0f, kDt);
  ASSERT_FALSE(loop->IsAlive());
  loop->gameObject()->SetActive(false);
  loop->gameObject()->SetActive(true);
  EXPECT_TRUE(loop->isEmitting());

  ParticleSystem* manual = Make("manual", true, 1.0f, 1.0f);
  manual->main.playOnAwake = false;
  // The system woke and began to play before playOnAwake was turned off, so it must be stopped and
  // emptied first for the reactivation to show the setting at work.
  manual->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  manual->gameObject()->SetActive(false);
  manual->gameObject()->SetActive(true);
  EXPECT_TRUE(manual->isStopped());
  manual->Emit(5);
  EXPECT_TRUE(manual->IsAlive());
  // The five particles live 1 s, and Emit does not start the loop again, so nothing is left after
  // 1.1 s.
  RunFor(1.1f, kDt);
  EXPECT_FALSE(manual->IsAlive());

  // A copy keeps the settings and starts afresh.
  auto* clone = Instantiate(manual->gameObject())->GetComponent<ParticleSystem>();
  EXPECT_FALSE(clone->main.playOnAwake);
  EXPECT_TRUE(clone->isStopped());
}

}  // namespace

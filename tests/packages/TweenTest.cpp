/*
 * Runs tweens and sequences on transforms, materials and a plain value, and checks the values and
 * callback counts at chosen times. The tweens are advanced by Step, through a manager shared by
 * all of them, while Tween and Sequence objects are handles that can still be asked or killed
 * after their tween is gone. Setters such as SetEase and SetLoops are chained before the first
 * Step, so they apply from the start. Many tests use a linear ease, which lets a midway value be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "packages/tween/DOTween.h"
#include "packages/tween/ShortcutExtensions.h"
#include "packages/tween/TweenManager.h"
#include "tests/support/Support.h"

namespace {

using namespace packages::tween;
using engine::GameObject;
using engine::Vector3;

class TweenTest : public testing_support::EngineTest {
 protected:
  engine::Transform* MakeObject(const Vector3& pos = {}) {
    GameObject* go = GameObject::Create("Tweened");
    go->transform()->SetPosition(pos);
    return go->transform();
  }
  // Ten steps make one second, so a linear tween of one second covers a tenth of its way per step.
  static constexpr float kDt = 0.1f;
};

TEST_F(TweenTest, MoveReachesItsEndValueAfterTheDuration) {
  auto* t = MakeObject({0, 0, 0});
  Tween tw = DOMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Step(5, kDt);
  EXPECT_NEAR(t->position().x, 5.0f, 1e-3f);
  EXPECT_TRUE(tw.IsPlaying());
  Step(5, kDt);
  EXPECT_NEAR(t->position().x, 10.0f, 1e-4f);
  EXPECT_FALSE(tw.IsActive());  // auto-killed once complete
  Step(3, kDt);
  EXPECT_NEAR(t->position().x, 10.0f, 1e-4f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  auto* t = MakeObject();
  DOMove(t, {10, 0, 0}, 1.0f);
  Step(5, kDt);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75 of the way; a linear tween would be at 5.
  EXPECT_NEAR(t->position().x, 7.5f, 1e-3f);
}

TEST_F(TweenTest, OnCompleteFiresOnceAndOnlyAtTheEnd) {
  auto* t = MakeObject();
  int done = 0;
  DOScaleY(t, 2.0f, 0.5f).OnComplete([&] { ++done; });
  // Four steps are 0.4 s of the 0.5 s duration; the fifth completes it, and the ten after that
  // would show a repeated call.
  Step(4, kDt);
  EXPECT_EQ(done, 0);
  Step(1, kDt);
  EXPECT_EQ(done, 1);
  Step(10, kDt);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillStopsWithoutCompletingUnlessAsked) {
  auto* a = MakeObject();
  auto* b = MakeObject();
  int doneA = 0, doneB = 0, killedA = 0;
  Tween ta = DOMoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++doneA; }).OnKill([&] { ++killedA; });
  Tween tb = DOMoveX(b, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++doneB; });
  Step(3, kDt);
  ta.Kill();
  // Kill(true) jumps to the end value and calls OnComplete before it returns, with no Step in
  // between. The plain Kill above leaves its object where three steps took it, at 3, and calls
  // OnKill alone.
  tb.Kill(true);
  EXPECT_NEAR(a->position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(b->position().x, 10.0f, 1e-4f);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(killedA, 1);
  EXPECT_EQ(doneB, 1);
  Step(10, kDt);
  EXPECT_NEAR(a->position().x, 3.0f, 1e-3f);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  // Killing twice, or a default handle, does nothing.
  ta.Kill();
  Tween().Kill(true);
  EXPECT_EQ(killedA, 1);
}

TEST_F(TweenTest, KillByTargetOnlyTouchesThatTarget) {
  auto* a = MakeObject();
  auto* b = MakeObject();
  DOMoveX(a, 10.0f, 1.0f);
  DOScaleX(a, 3.0f, 1.0f);
  DOMoveX(b, 10.0f, 1.0f);
  // Returns the number of tweens killed: the move and the scale of a. No frame has run yet, so a
  // is still at its start when checked below.
  EXPECT_EQ(DOKill(a), 2);
  EXPECT_FALSE(DOTween::IsTweening(a));
  EXPECT_TRUE(DOTween::IsTweening(b));
  Step(10, kDt);
  EXPECT_FLOAT_EQ(a->position().x, 0.0f);
  EXPECT_NEAR(b->position().x, 10.0f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
  struct Case {
    LoopType type;
    float at15;   // x after 1.5 loops
    float atEnd;  // x after both loops
  };
  // Halfway through the second loop, Restart is at 5 on its way out again, Yoyo at 5 on its way
  // back, and Incremental at 10 + 5 = 15 because it adds each loop to the last. Restart and Yoyo
  // read the same there, so the value at the end tells them apart.
  const Case cases[] = {
      {LoopType::Restart, 5.0f, 10.0f}, {LoopType::Yoyo, 5.0f, 0.0f}, {LoopType::Incremental, 15.0f, 20.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto* t = MakeObject();
    int steps = 0, done = 0;
    DOMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
      ++done;
    });
    Step(15, kDt);
    EXPECT_NEAR(t->position().x, c.at15, 1e-3f);
    EXPECT_EQ(steps, 1);
    Step(5, kDt);
    EXPECT_NEAR(t->position().x, c.atEnd, 1e-3f);
    // The last loop counts as a step too, so the step callback runs twice and the completion
    // callback once.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  auto* t = MakeObject();
  int done = 0, steps = 0;
  Tween tw = DOLocalMoveY(t, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; }).OnStepComplete([&] {
    ++steps;
  });
  Step(100, kDt);
  EXPECT_EQ(done, 0);
  // 100 steps of 0.1 s are 10 s, or 20 loops of 0.5 s.
  EXPECT_EQ(steps, 20);
  EXPECT_TRUE(tw.IsPlaying());
  EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-3f);  // an even number of half swings
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItBegins) {
  auto* t = MakeObject();
  DOMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Step(3, kDt);
  EXPECT_FLOAT_EQ(t->position().x, 0.0f);
  t->SetPosition({4, 0, 0});  // moved while the tween waits
  Step(2, kDt);               // the delay is over: starts from 4
  Step(5, kDt);
  // Half of the way from 4 to 10 is 4 + 3 = 7. A start value taken when the tween was created
  // would give 5 instead.
  EXPECT_NEAR(t->position().x, 7.0f, 1e-3f);
  Step(5, kDt);
  EXPECT_NEAR(t->position().x, 10.0f, 1e-4f);
}

TEST_F(TweenTest, RelativeEndIsAChange) {
  auto* t = MakeObject({1, 2, 3});
  DOMove(t, {1, 0, 0}, 0.5f).SetRelative();
  Step(5, kDt);
  // The end value is added to the start, {1, 2, 3} + {1, 0, 0}; taken as absolute it would move
  // the object to {1, 0, 0}.
  EXPECT_TRUE(t->position() == Vector3(2, 2, 3));
}

TEST_F(TweenTest, DiesWithItsObjectWithoutCallbacks) {
  auto* t = MakeObject();
  int done = 0, killed = 0;
  Tween tw = DOMoveX(t, 10.0f, 1.0f).OnComplete([&] { ++done; }).OnKill([&] { ++killed; });
  // The sequence has no other tween than this one, so it has nothing left to play once the object
  // is destroyed, and the count of playing tweens below must reach 0.
  Sequence seq = DOTween::Sequence().Append(DOScale(t, 2.0f, 1.0f));
  Step(2, kDt);
  engine::Destroy(t->gameObject());
  Step(20, kDt);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(done, 0);
  EXPECT_EQ(killed, 0);
  EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
  tw.Kill(true);  // harmless on a dead tween
  seq.Kill(true);
}

TEST_F(TweenTest, LinkedTweenDiesWithTheLinkedObject) {
  GameObject* owner = GameObject::Create("Owner");
  float value = 0;
  int done = 0;
  // This tween works through a getter and a setter and is given no object of its own, so SetLink
  // is what ties its life to owner. The lambdas refer to locals of the test, which have to outlive
  // the tween.
  Tween tw = DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetLink(owner).OnComplete([&] {
    ++done;
  });
  Step(3, kDt);
  EXPECT_GT(value, 0.0f);
  engine::Destroy(owner);
  Step(1, kDt);
  // Read one step after the Destroy call, so the check is that the value stays still from then on,
  // not that it stops within the same frame.
  float frozen = value;
  Step(10, kDt);
  EXPECT_FLOAT_EQ(value, frozen);
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroUnlessIndependent) {
  auto* a = MakeObject();
  auto* b = MakeObject();
  engine::Time::SetTimeScale(0.0f);
  DOMoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear);
  // SetUpdate(true) makes the tween run on unscaled time: five steps take it halfway while the
  // time scale is 0.
  DOMoveX(b, 10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  Step(5, kDt);
  EXPECT_FLOAT_EQ(a->position().x, 0.0f);
  EXPECT_NEAR(b->position().x, 5.0f, 1e-3f);
  // Moving a paused tween's object by hand is not undone by the tween.
  a->SetPosition({3, 0, 0});
  Step(1, kDt);
  EXPECT_FLOAT_EQ(a->position().x, 3.0f);
}

TEST_F(TweenTest, ScaleAxisTweensRunSideBySide) {
  auto* t = MakeObject();
  Sequence seq = DOTween::Sequence();
  seq.Append(DOScaleY(t, 0.8f, 0.2f)).Join(DOScaleZ(t, 0.5f, 0.2f));
  Step(2, kDt);
  // Join starts the second tween together with the first. Each writes its own axis alone; if one
  // wrote the whole scale, it would undo the other's change, and x would not be sure to stay 1.
  EXPECT_TRUE(t->localScale() == Vector3(1.0f, 0.8f, 0.5f));
}

// The flame's weak loop: snap back, shrink, then shake for ever.
TEST_F(TweenTest, SequenceSnapsShrinksThenShakesEndlessly) {
  auto* flame = MakeObject();
  const Vector3 home{0, 1, 0};
  flame->SetLocalPosition({0.3f, 1.4f, 0});
  Sequence seq = DOTween::Sequence();
  seq.Append(DOLocalMove(flame, home, 0.0f));
  // The move before this takes no time, so both scale tweens start at 0 s and are done after two
  // steps of 0.1 s. The punch then follows at 0.2 s.
  seq.Append(DOScaleY(flame, 0.8f, 0.2f)).Join(DOScaleZ(flame, 0.8f, 0.2f));
  seq.Append(DOPunchPosition(flame, {0, 0.03f, 0}, 100.0f, 10, 1.0f).SetLoops(-1));
  Step(1, kDt);
  EXPECT_TRUE(flame->localPosition() == home);  // snapped at once
  Step(1, kDt);
  EXPECT_TRUE(flame->localScale() == Vector3(1.0f, 0.8f, 0.8f));
  float lowest = 10, highest = -10;
  // 40 frames of 0.025 s are one second of a punch that lasts 100 s, so the samples all come from
  // its first loop. The short frames catch more points of each swing.
  for (int i = 0; i < 40; ++i) {
    Step(1, 0.025f);
    Vector3 p = flame->localPosition();
    EXPECT_NEAR(p.x, home.x, 1e-5f);
    EXPECT_NEAR(p.z, home.z, 1e-5f);
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
  }
  // It shakes both ways around home, never past the punch.
  EXPECT_GT(highest, home.y + 0.02f);
  EXPECT_LT(lowest, home.y - 0.02f);
  // The extra 0.0001 over the punch of 0.03 leaves room for rounding.
  EXPECT_LE(highest, home.y + 0.0301f);
  EXPECT_GE(lowest, home.y - 0.0301f);
  EXPECT_TRUE(seq.IsPlaying());
  seq.Kill();
  // Kill without an argument leaves the object wherever the shake had it, which need not be home.
  Vector3 held = flame->localPosition();
  Step(5, kDt);
  EXPECT_TRUE(flame->localPosition() == held);
}

// The flame's stop: a nested tween's completion kills its own sequence.
TEST_F(TweenTest, NestedCompletionMayKillItsSequence) {
  auto* flame = MakeObject();
  // Declared before it is filled because the callback captures this variable by reference: by the
  // time it runs, the variable holds the sequence to kill.
  Sequence seq;
  int gone = 0;
  seq = DOTween::Sequence();
  seq.Append(DOLocalMove(flame, {0, 0.1f, 0}, 0.4f).OnComplete([&] {
    ++gone;
    seq.Kill();
  }));
  seq.Join(DOScaleZ(flame, 0.72f, 0.2f));
  // The interval moves the sequence's own end to 1.4 s, well after the nested move ends at 0.4 s.
  // The sequence is thus still unfinished when it is killed, and seqDone must stay 0.
  seq.AppendInterval(1.0f);
  int seqDone = 0;
  seq.OnComplete([&] { ++seqDone; });
  Step(3, kDt);
  EXPECT_EQ(gone, 0);
  EXPECT_NEAR(flame->localScale().z, 0.72f, 1e-4f);
  Step(1, kDt);
  EXPECT_EQ(gone, 1);
  EXPECT_FALSE(seq.IsActive());
  Step(20, kDt);
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(seqDone, 0);
}

TEST_F(TweenTest, SequenceCallbacksAndRestartLoopsRewind) {
  auto* t = MakeObject();
  std::vector<std::string> log;
  Sequence seq = DOTween::Sequence();
  seq.AppendCallback([&] { log.push_back("start"); });
  seq.Append(DOMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear));
  seq.Append(DOMoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear));
  seq.AppendCallback([&] { log.push_back("end"); });
  seq.SetLoops(2).OnComplete([&] { log.push_back("done"); });
  Step(7, kDt);  // 0.7 s: second move 0.2 s in
  // The second move starts where the first ended, at 1, and has done 0.2 of its 0.5 s: 1 + 2 * 0.4
  // = 1.8.
  EXPECT_NEAR(t->position().x, 1.8f, 1e-3f);
  Step(5, kDt);  // 1.2 s: second loop, first move 0.2 s in from the start again
  EXPECT_NEAR(t->position().x, 0.4f, 1e-3f);
  Step(10, kDt);
  EXPECT_NEAR(t->position().x, 3.0f, 1e-4f);
  // The callbacks inside the sequence run once per loop, while the sequence's own OnComplete runs
  // once, after the last loop.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end", "start", "end", "done"}));
}

TEST_F(TweenTest, RestartLoopPutsLaterTweensBackToTheirStart) {
  auto* t = MakeObject();
  Sequence seq = DOTween::Sequence();
  seq.Append(DOMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear));
  seq.Append(DOScaleY(t, 2.0f, 0.5f).SetEase(Ease::Linear));
  seq.SetLoops(-1);
  Step(9, kDt);
  // At 0.9 s the scale tween is 0.4 s into its 0.5 s, so the scale is 1 + 0.8. In the next loop
  // the move runs first and does not touch the scale, so the rewind itself has to put it back to
  // 1.
  EXPECT_NEAR(t->localScale().y, 1.8f, 1e-3f);
  Step(3, kDt);  // 1.2 s: the second loop's first tween; the scale is back at its start
  EXPECT_NEAR(t->localScale().y, 1.0f, 1e-4f);
  EXPECT_NEAR(t->position().x, 0.4f, 1e-3f);
}

TEST_F(TweenTest, YoyoSequencePlaysBackToTheStart) {
  auto* t = MakeObject();
  Sequence seq = DOTween::Sequence();
  seq.Append(DOMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear));
  seq.Append(DOMoveY(t, 2.0f, 0.5f).SetEase(Ease::Linear));
  seq.SetLoops(2, LoopType::Yoyo);
  Step(10, kDt);
  EXPECT_TRUE(t->position() == Vector3(2, 2, 0));
  Step(7, kDt);  // back through the y move and 0.2 s into the x move
  EXPECT_NEAR(t->position().y, 0.0f, 1e-4f);
  // The way back plays the tweens in reverse order: 0.5 s undo the y move, then 0.2 of 0.5 s take
  // x from 2 to 2 - 2 * 0.4 = 1.2.
  EXPECT_NEAR(t->position().x, 1.2f, 1e-3f);
  Step(3, kDt);
  EXPECT_TRUE(t->position() == Vector3(0, 0, 0));
}

TEST_F(TweenTest, ATweenInASequenceCannotJoinAnother) {
  testing_support::LogCapture log;
  auto* t = MakeObject();
  Tween move = DOMoveX(t, 1.0f, 1.0f);
  Sequence a = DOTween::Sequence().Append(move);
  Sequence b = DOTween::Sequence().Append(move);
  EXPECT_TRUE(log.Contains("already in a sequence"));
  // The refused Append adds nothing, so b stays empty with a length of 0, and a keeps the tween
  // with its full second.
  EXPECT_EQ(b.Duration(), 0.0f);
  EXPECT_EQ(a.Duration(), 1.0f);
}

TEST_F(TweenTest, RotationTakesTheShortWayOrTheLongWay) {
  auto* a = MakeObject();
  auto* b = MakeObject();
  DORotate(a, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);  // short way: -90
  DORotate(b, {0, 270, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Step(5, kDt);
  // Halfway, the short way has turned -45 degrees and the long way 135. At the end -90 and 270 are
  // the same rotation, so only the midway check can tell the two modes apart.
  EXPECT_NEAR(engine::Quaternion::Angle(a->rotation(), engine::Quaternion::Euler(0, -45, 0)), 0.0f, 0.05f);
  EXPECT_NEAR(engine::Quaternion::Angle(b->rotation(), engine::Quaternion::Euler(0, 135, 0)), 0.0f, 0.05f);
  Step(5, kDt);
  EXPECT_NEAR(engine::Quaternion::Angle(a->rotation(), engine::Quaternion::Euler(0, 270, 0)), 0.0f, 0.05f);
  EXPECT_NEAR(engine::Quaternion::Angle(b->rotation(), engine::Quaternion::Euler(0, 270, 0)), 0.0f, 0.05f);
}

TEST_F(TweenTest, IncrementalRotationKeepsTurningLoopAfterLoop) {
  auto* t = MakeObject();
  DORotate(t, {0, 90, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  // Calling the manager directly covers many loops in one call, without running a frame for each
  // part of them. 1.5 loops of 90 degrees are 135.
  TweenManager::Get().Step(1.5, 1.5);
  EXPECT_NEAR(engine::Quaternion::Angle(t->rotation(), engine::Quaternion::Euler(0, 135, 0)), 0.0f, 0.05f);
  // 401.5 quarter turns: 135 degrees round, long after the first few hundred loops.
  TweenManager::Get().Step(400.0, 400.0);
  EXPECT_NEAR(engine::Quaternion::Angle(t->rotation(), engine::Quaternion::Euler(0, 135, 0)), 0.0f, 0.05f);
  TweenManager::Get().Step(0.25, 0.25);
  // A quarter of a loop adds 22.5 degrees to the 135, so small steps still count after hundreds of
  // loops.
  EXPECT_NEAR(engine::Quaternion::Angle(t->rotation(), engine::Quaternion::Euler(0, 157.5f, 0)), 0.0f, 0.05f);
}

TEST_F(TweenTest, MaterialColourTweenAndItsEndWithTheMaterial) {
  auto sky = engine::Material::Create("Skybox/6 Sided");
  auto glass = engine::Material::Create("Standard");
  sky->SetColor("_Tint", engine::Color(0, 0, 0, 1));
  glass->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1));
  DOColor(sky, engine::Color(1, 0.5f, 0, 1), "_Tint", 1.0f).SetEase(Ease::Linear);
  DOFade(glass, 0.0f, 1.0f).SetEase(Ease::Linear);
  Step(5, kDt);
  engine::Color tint = sky->GetColor("_Tint");
  EXPECT_NEAR(tint.r, 0.5f, 1e-3f);
  EXPECT_NEAR(tint.g, 0.25f, 1e-3f);
  engine::Color c = glass->color();
  EXPECT_NEAR(c.a, 0.5f, 1e-3f);
  EXPECT_NEAR(c.b, 0.6f, 1e-5f);  // a fade leaves the colour alone
  // One tween is found for each material, and removing it clears the way for the next part, where
  // a single tween is left on sky.
  EXPECT_EQ(DOKill(sky), 1);
  EXPECT_EQ(DOKill(glass), 1);
  std::weak_ptr<engine::Material> weak = sky;
  DOColor(sky, engine::Color::white(), "_Tint", 1.0f);
  // This drops the one shared pointer the test holds. The tween must notice at a later step that
  // its material is gone and end itself.
  sky.reset();
  EXPECT_TRUE(weak.expired());  // the tween does not keep the material alive
  Step(5, kDt);
  EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
}

TEST_F(TweenTest, RestartAfterCompletionWithAutoKillOff) {
  auto* t = MakeObject();
  int done = 0;
  Tween tw = DOMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++done; });
  Step(6, kDt);
  // With auto-kill off, a finished tween stays active, and that is what lets Restart use it again.
  EXPECT_TRUE(tw.IsComplete());
  EXPECT_TRUE(tw.IsActive());
  tw.Restart();
  // Restart puts the object back at its start value at once, before any further step.
  EXPECT_NEAR(t->position().x, 0.0f, 1e-5f);
  Step(5, kDt);
  EXPECT_NEAR(t->position().x, 2.0f, 1e-4f);
  EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, ResetDropsEveryTweenWithoutCallbacks) {
  auto* t = MakeObject();
  int killed = 0;
  Tween tw = DOMoveX(t, 2.0f, 5.0f).OnKill([&] { ++killed; });
  Step(1, kDt);
  engine::Engine::Get().Reset();
  // The handle outlives the reset and reports its tween as gone. Unlike Kill, the reset does not
  // call OnKill.
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(killed, 0);
  Step(3, kDt);
}

}  // namespace

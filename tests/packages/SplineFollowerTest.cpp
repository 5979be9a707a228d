/*
 * Moves objects along a straight 10 m path in steps of 0.1 s, so expected places are speed times
 * time. A SplineFollower sets off as soon as it is stepped, while a SplineMove waits for StartMove
 * and may first walk to the path. Both report the ends through events, which take either a
 * function or a component with a method name. Distance is measured in metres, but percent gives
 * the same share to each segment whatever its length, so the two differ on this path of 4 m and 6
 * m segments.
 */
#include <gtest/gtest.h>

#include <vector>

#include "packages/spline/PathContainer.h"
#include "packages/spline/SplineFollower.h"
#include "packages/spline/SplineMove.h"
#include "tests/support/Support.h"

namespace {

using namespace packages::spline;
using engine::GameObject;
using engine::Vector3;

// Counts calls made by name, as a scene binding would.
class RideEvents : public engine::Behaviour {
 public:
  int stops = 0;
  // Starts at -1 so that a call that did not arrive cannot be mistaken for the argument 7 used
  // below.
  int lastArg = -1;
  void OnJetCoasterStop() { ++stops; }
  void JReset(int num) { lastArg = num; }
  // Gives the methods the names under which the string bindings below look them up.
  static void RegisterMethods(engine::MethodTable& m) {
    m.Add("OnJetCoasterStop", &RideEvents::OnJetCoasterStop);
    m.Add("JReset", &RideEvents::JReset);
  }
};

class SplineFollowerTest : public testing_support::EngineTest {
 protected:
  // A straight 10 m path along +x, at `origin`.
  PathContainer* MakeLine(const std::string& name = "Line", const Vector3& origin = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(origin);
    auto* p = go->AddComponent<PathContainer>();
    p->spline.SetType(Spline::Type::Linear);
    // Points are local to the container's transform. The unequal segments put percent 0.5 at x =
    // 4, not x = 5, so code that confuses percent with distance fails here.
    p->spline.SetPoints(std::vector<Vector3>{{0, 0, 0}, {4, 0, 0}, {10, 0, 0}});
    return p;
  }
  // Works for the follower and the mover. The mover tests pass null and hand over the path later
  // with SetPath.
  template <class T>
  T* MakeRider(PathContainer* path) {
    GameObject* go = GameObject::Create("Rider");
    auto* f = go->AddComponent<T>();
    f->spline = path;
    return f;
  }
  static constexpr float kDt = 0.1f;
};

TEST_F(SplineFollowerTest, ReachesTheEndOnceAndStops) {
  auto* path = MakeLine();
  auto* f = MakeRider<SplineFollower>(path);
  f->followSpeed = 2.0f;
  int ends = 0;
  f->onEndReached.AddListener([&] { ++ends; });
  Step(1, kDt);  // starts at percent 0 and moves 0.2 m
  EXPECT_NEAR(f->transform()->position().x, 0.2f, 1e-4f);
  Step(48, kDt);  // 4.9 s
  EXPECT_NEAR(f->distance(), 9.8f, 1e-3f);
  EXPECT_EQ(ends, 0);
  // These two steps reach 5.1 s, or 10.2 m without an end. The follower must be held at exactly 10
  // m, and later steps must not report the end again.
  Step(2, kDt);
  EXPECT_EQ(ends, 1);
  EXPECT_DOUBLE_EQ(f->percent(), 1.0);
  EXPECT_TRUE(f->transform()->position() == Vector3(10, 0, 0));
  Step(10, kDt);
  EXPECT_EQ(ends, 1);
  // Turned round, it leaves the end and reaches the beginning.
  int begins = 0;
  f->onBeginningReached.AddListener([&] { ++begins; });
  // A negative speed travels backward: 21 steps at 5 m/s are 10.5 m, enough to cover the 10 m to
  // the start.
  f->followSpeed = -5.0f;
  Step(21, kDt);
  EXPECT_EQ(begins, 1);
  EXPECT_DOUBLE_EQ(f->percent(), 0.0);
  // Facing the way it travels.
  EXPECT_TRUE(f->transform()->forward() == Vector3(-1, 0, 0));
}

TEST_F(SplineFollowerTest, LoopWrapsRoundAndReportsEachLap) {
  auto* path = MakeLine();
  auto* f = MakeRider<SplineFollower>(path);
  f->followSpeed = 4.0f;
  f->wrapMode = SplineFollower::Wrap::Loop;
  int ends = 0;
  f->onEndReached.AddListener([&] { ++ends; });
  Step(30, kDt);  // 12 m on a 10 m path
  EXPECT_EQ(ends, 1);
  // The overshoot carries into the next lap, 12 - 10 = 2 m, instead of being cut off at the end.
  EXPECT_NEAR(f->distance(), 2.0f, 1e-3f);
  EXPECT_NEAR(f->transform()->position().x, 2.0f, 1e-3f);
  Step(25, kDt);  // 22 m
  EXPECT_EQ(ends, 2);
  // Backward laps report the beginning.
  int begins = 0;
  f->onBeginningReached.AddListener([&] { ++begins; });
  f->followSpeed = -4.0f;
  // From 2 m, 4 m backward gives -2, which wraps to 10 - 2 = 8 m.
  Step(10, kDt);  // 2 m - 4 m
  EXPECT_EQ(begins, 1);
  EXPECT_NEAR(f->distance(), 8.0f, 1e-3f);
}

TEST_F(SplineFollowerTest, PingPongTurnsBackAtEachEnd) {
  auto* path = MakeLine();
  auto* f = MakeRider<SplineFollower>(path);
  f->followSpeed = 4.0f;
  f->wrapMode = SplineFollower::Wrap::PingPong;
  int ends = 0, begins = 0;
  f->onEndReached.AddListener([&] { ++ends; });
  f->onBeginningReached.AddListener([&] { ++begins; });
  Step(30, kDt);  // 12 m: 10 out, 2 back
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(f->distance(), 8.0f, 1e-3f);
  // The turn flips the sign of followSpeed itself, so code that reads or sets the field while
  // riding must expect either sign.
  EXPECT_LT(f->followSpeed, 0.0f);
  Step(25, kDt);  // 22 m: back at the start and 2 m out again
  EXPECT_EQ(begins, 1);
  EXPECT_NEAR(f->distance(), 2.0f, 1e-3f);
  EXPECT_GT(f->followSpeed, 0.0f);
}

TEST_F(SplineFollowerTest, MotionOptionsAndOffset) {
  auto* path = MakeLine();
  auto* f = MakeRider<SplineFollower>(path);
  // With follow off, time no longer moves the rider, but SetPercent and SetDistance still place it
  // at once, without a step.
  f->follow = false;
  f->motion.offset = {1, 0.5f, 0};  // right and up of the path
  f->SetPercent(0.5);               // the second of the two segments begins: x = 4
  // Facing +x, right is -z in this left-handed frame.
  EXPECT_TRUE(f->transform()->position() == Vector3(4, 0.5f, -1));
  // Progress still changes with this off; the transform just keeps the position it was given, here
  // y = 9.
  f->motion.applyPosition = false;
  f->transform()->SetPosition({0, 9, 0});
  f->SetDistance(8.0f);
  EXPECT_TRUE(f->transform()->position() == Vector3(0, 9, 0));
  EXPECT_NEAR(f->percent(), 5.0 / 6.0, 1e-6);  // 4 m into the 6 m segment
  Step(5, kDt);
  EXPECT_NEAR(f->percent(), 5.0 / 6.0, 1e-6);  // not following
}

TEST_F(SplineFollowerTest, PathFollowsItsTransform) {
  auto* path = MakeLine("Moved", {0, 0, 5});
  EXPECT_TRUE(path->EvaluatePosition(1.0) == Vector3(10, 0, 5));
  path->transform()->SetPosition({0, 3, 0});
  path->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  // A yaw of 90 degrees turns local +x to world -z, so the end (10, 0, 0) lands at (0, 0, -10),
  // plus the height of 3.
  EXPECT_TRUE(path->EvaluatePosition(1.0) == Vector3(0, 3, -10));
  path->transform()->SetLocalScale({2, 2, 2});
  // Length is measured in world units, so a scale of 2 turns 10 m into 20 m.
  EXPECT_NEAR(path->CalculateLength(), 20.0f, 1e-4f);
  // World points now at 0, -8 and -20 along z: -10 is 2 m into the second segment.
  EXPECT_NEAR(path->Project({0, 3, -10}), 0.5 + 0.5 * 2.0 / 12.0, 1e-5);
}

TEST_F(SplineFollowerTest, PathsAreFoundByName) {
  auto* a = MakeLine("SchoolIN1");
  MakeLine("Other");
  EXPECT_EQ(PathContainer::Find("SchoolIN1"), a);
  EXPECT_EQ(PathContainer::Find("Nowhere"), nullptr);
  engine::Destroy(a->gameObject());
  // Destroy takes effect by the end of this step; after it the name must no longer find the
  // container.
  Step(1);
  EXPECT_EQ(PathContainer::Find("SchoolIN1"), nullptr);
  // Children laid out as waypoints.
  GameObject* w = GameObject::Create("Waypoints");
  w->transform()->SetPosition({100, 0, 0});
  for (Vector3 at : {Vector3(0, 0, 0), Vector3(3, 0, 0), Vector3(3, 0, 4)}) {
    GameObject* c = GameObject::Create("wp");
    // False keeps local values as they are, so the waypoints are laid out relative to the parent
    // at x = 100. The path is 3 + 4 = 7 m long and ends at world x = 103.
    c->transform()->SetParent(w->transform(), false);
    c->transform()->SetLocalPosition(at);
  }
  auto* p = w->AddComponent<PathContainer>();
  p->spline.SetType(Spline::Type::Linear);
  p->SetPointsFromChildren();
  EXPECT_EQ(p->spline.pointCount(), 3);
  EXPECT_NEAR(p->CalculateLength(), 7.0f, 1e-4f);
  EXPECT_TRUE(p->EvaluatePosition(1.0) == Vector3(103, 0, 4));
}

TEST_F(SplineFollowerTest, MoverWalksOntoThePathThenRunsItOnce) {
  auto* path = MakeLine("Coaster", {0, 0, 0});
  auto* events = GameObject::Create("Events")->AddComponent<RideEvents>();
  auto* m = MakeRider<SplineMove>(nullptr);
  // Stands 3 m from the start of the path, so at 3 m/s the walk takes 10 steps and the 10 m ride a
  // little over 33 more.
  m->transform()->SetPosition({0, 0, -3});
  m->SetPath(path);
  m->speed = 3.0f;
  m->moveToPath = true;
  m->loopType = SplineMove::LoopType::None;
  m->onEndReached.AddListener(events, "OnJetCoasterStop");
  Step(5, kDt);
  EXPECT_FALSE(m->isMoving());  // nothing until StartMove
  EXPECT_TRUE(m->transform()->position() == Vector3(0, 0, -3));
  m->StartMove();
  EXPECT_TRUE(m->isMovingToPath());
  Step(5, kDt);  // 1.5 m of the 3 m walk
  EXPECT_TRUE(m->transform()->position() == Vector3(0, 0, -1.5f));
  EXPECT_TRUE(m->transform()->forward() == Vector3(0, 0, 1));
  Step(5, kDt);
  EXPECT_FALSE(m->isMovingToPath());
  EXPECT_TRUE(m->transform()->position() == Vector3(0, 0, 0));
  Step(33, kDt);  // 9.9 m along
  EXPECT_EQ(events->stops, 0);
  // Takes the ride from 9.9 m to beyond 10 m, so the bound method is called once and the mover
  // stops.
  Step(2, kDt);
  EXPECT_EQ(events->stops, 1);
  EXPECT_FALSE(m->isMoving());
  Step(10, kDt);
  EXPECT_EQ(events->stops, 1);
  // Started again without the walk, it jumps to the start.
  m->moveToPath = false;
  m->StartMove();
  EXPECT_TRUE(m->transform()->position() == Vector3(0, 0, 0));
}

TEST_F(SplineFollowerTest, MoverStopsWhereItIsAndDisabledItStandsStill) {
  auto* path = MakeLine();
  auto* m = MakeRider<SplineMove>(nullptr);
  m->SetPath(path);
  m->speed = 2.0f;
  m->loopType = SplineMove::LoopType::Loop;
  m->StartMove();
  Step(10, kDt);
  EXPECT_NEAR(m->distance(), 2.0f, 1e-3f);
  m->Stop();
  Step(10, kDt);
  EXPECT_NEAR(m->distance(), 2.0f, 1e-3f);
  // Starts again from the beginning, which is why the disabled mover reads 0 m below and not the 2
  // m where it stopped.
  m->StartMove();
  m->SetEnabled(false);
  Step(10, kDt);
  EXPECT_NEAR(m->distance(), 0.0f, 1e-3f);
  m->SetEnabled(true);
  m->ChangeSpeed(4.0f);
  Step(30, kDt);  // 12 m round a 10 m loop
  EXPECT_NEAR(m->distance(), 2.0f, 1e-3f);
  EXPECT_TRUE(m->isMoving());
  m->Pause();
  Step(5, kDt);
  EXPECT_NEAR(m->distance(), 2.0f, 1e-3f);
  m->Resume();
  // Resume goes on from the held 2 m: 0.5 s at 4 m/s adds 2 m.
  Step(5, kDt);
  EXPECT_NEAR(m->distance(), 4.0f, 1e-3f);
}

TEST_F(SplineFollowerTest, MoverWithoutPathLogsAndStays) {
  testing_support::LogCapture log;
  auto* m = MakeRider<SplineMove>(nullptr);
  m->StartMove();
  EXPECT_TRUE(log.Contains("no path"));
  EXPECT_FALSE(m->isMoving());
  // Stepping on without a path must do no harm either.
  Step(3, kDt);
}

TEST_F(SplineFollowerTest, MethodBindingsSurviveCloningAndDeadTargets) {
  auto* path = MakeLine();
  GameObject* car = GameObject::Create("Car");
  auto* events = car->AddComponent<RideEvents>();
  auto* m = car->AddComponent<SplineMove>();
  m->SetPath(path);
  m->speed = 20.0f;
  // The target sits on the same object as the mover, so cloning the car has to point the binding
  // at the clone's own RideEvents.
  m->onEndReached.AddListener(events, "JReset", 7);
  int runtime = 0;
  m->onEndReached.AddListener([&] { ++runtime; });
  GameObject* clone = engine::Instantiate(car);
  auto* cm = clone->GetComponent<SplineMove>();
  auto* ce = clone->GetComponent<RideEvents>();
  EXPECT_EQ(cm->onEndReached.listenerCount(), 1);  // the function listener stays with the original
  cm->StartMove();
  m->StartMove();
  Step(6, kDt);
  EXPECT_EQ(ce->lastArg, 7);  // the clone calls its own copy
  EXPECT_EQ(events->lastArg, 7);
  // Both movers reached their ends, yet the function ran once, because it was not copied to the
  // clone.
  EXPECT_EQ(runtime, 1);
  // A destroyed target is skipped.
  engine::Destroy(ce);
  Step(1);
  // Rides to the end again with a binding whose target is gone. Getting through the steps is the
  // whole check.
  cm->StartMove();
  Step(6, kDt);
  SUCCEED();
}

}  // namespace

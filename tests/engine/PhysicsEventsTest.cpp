// Trigger and collision callbacks after each step.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "tests/engine/PhysicsFixture.h"

namespace physics_test {
namespace {

// Logs every physics callback it receives; can deactivate an object when a
// trigger is entered.
class Recorder : public Behaviour {
 public:
  std::vector<std::string> log;
  Collision lastEnter;
  std::vector<Vector3> enterPositions;
  GameObject* deactivateOnEnter = nullptr;

  void OnTriggerEnter(Collider* o) override {
    log.push_back("TriggerEnter:" + o->gameObject()->name);
    enterPositions.push_back(transform()->position());
    if (deactivateOnEnter) deactivateOnEnter->SetActive(false);
  }
  void OnTriggerStay(Collider* o) override { log.push_back("TriggerStay:" + o->gameObject()->name); }
  void OnTriggerExit(Collider* o) override { log.push_back("TriggerExit:" + o->gameObject()->name); }
  void OnCollisionEnter(const Collision& c) override {
    log.push_back("CollisionEnter:" + c.collider->gameObject()->name);
    lastEnter = c;
  }
  void OnCollisionStay(const Collision& c) override { log.push_back("CollisionStay:" + c.collider->gameObject()->name); }
  void OnCollisionExit(const Collision& c) override { log.push_back("CollisionExit:" + c.collider->gameObject()->name); }

  // The log with runs of the same entry folded into one.
  std::vector<std::string> Runs() const {
    std::vector<std::string> out;
    for (auto& l : log)
      if (out.empty() || out.back() != l) out.push_back(l);
    return out;
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

using Log = std::vector<std::string>;

class PhysicsEventsTest : public PhysicsTest {
 protected:
  // A ball floating (no gravity) at `pos`, with a recorder.
  GameObject* Floater(const std::string& name, const Vector3& pos, float radius = 0.25f) {
    GameObject* go = Ball(name, pos, radius);
    Rigidbody* rb = Body(go);
    rb->SetUseGravity(false);
    go->AddComponent<Recorder>();
    return go;
  }
  GameObject* Zone(const Vector3& pos = {0, 0, 0}) {
    GameObject* z = Box("Zone", pos, {2, 2, 2}, 0, true);
    z->AddComponent<Recorder>();
    return z;
  }
  static Recorder* Rec(GameObject* go) { return go->GetComponent<Recorder>(); }
};

TEST_F(PhysicsEventsTest, BodyPassingThroughATriggerGetsEnterStayExitInOrder) {
  GameObject* zone = Zone();
  GameObject* ball = Floater("Ball", {-3, 0, 0});
  ball->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
  Seconds(1.4f);
  EXPECT_EQ(Rec(ball)->Runs(), (Log{"TriggerEnter:Zone", "TriggerStay:Zone", "TriggerExit:Zone"}));
  EXPECT_EQ(Rec(zone)->Runs(), (Log{"TriggerEnter:Ball", "TriggerStay:Ball", "TriggerExit:Ball"}));
  // Inside for (2 + 0.5) m at 5 m/s: 25 steps; entered in the step that
  // brought it in (0.1 m per step).
  EXPECT_NEAR(Rec(ball)->Count("TriggerStay:Zone"), 24, 1);
  ASSERT_EQ(Rec(ball)->enterPositions.size(), 1u);
  EXPECT_GT(Rec(ball)->enterPositions[0].x, -1.25f);
  EXPECT_LT(Rec(ball)->enterPositions[0].x, -1.25f + 0.11f);
  EXPECT_EQ(Rec(ball)->Count("TriggerEnter:Zone"), 1);
}

TEST_F(PhysicsEventsTest, TriggerEventsNeedABodyOnOneSideKinematicWillDo) {
  GameObject* zone = Zone();
  GameObject* wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
  wall->AddComponent<Recorder>();
  Steps(3);
  EXPECT_TRUE(Rec(zone)->log.empty());
  Rigidbody* rb = Body(wall);
  rb->SetIsKinematic(true);
  Steps(2);
  EXPECT_EQ(Rec(zone)->Runs(), (Log{"TriggerEnter:Wall", "TriggerStay:Wall"}));
  EXPECT_EQ(Rec(wall)->Runs(), (Log{"TriggerEnter:Zone", "TriggerStay:Zone"}));
  // Removing the body makes the pair static: the next step ends it.
  DestroyImmediate(rb);
  Steps(2);
  EXPECT_EQ(Rec(zone)->Runs().back(), "TriggerExit:Wall");
}

// The step leaves the boxes of kinematic bodies and triggers alone: moving them
// by their Transform must still carry their boxes along.
TEST_F(PhysicsEventsTest, KinematicBodiesAndTriggersMovedByTheGameMeetWhereTheyAreNow) {
  GameObject* zone = Zone();
  GameObject* wall = Box("Wall", {6, 0, 0}, {1, 1, 1});
  wall->AddComponent<Recorder>();
  Body(wall)->SetIsKinematic(true);
  Steps(3);
  EXPECT_TRUE(Rec(zone)->log.empty());
  wall->transform()->SetPosition({0.5f, 0, 0});
  Steps(2);
  EXPECT_EQ(Rec(zone)->Runs(), (Log{"TriggerEnter:Wall", "TriggerStay:Wall"}));
  wall->transform()->SetPosition({-6, 0, 0});
  Steps(2);
  EXPECT_EQ(Rec(zone)->Runs().back(), "TriggerExit:Wall");
  // Now the zone goes to the wall.
  Rec(zone)->log.clear();
  zone->transform()->SetPosition({-6.5f, 0, 0});
  Steps(2);
  EXPECT_EQ(Rec(zone)->Runs(), (Log{"TriggerEnter:Wall", "TriggerStay:Wall"}));
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({-6, 5, 0}, Vector3::down(), hit, 10.0f, ~0, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider ? hit.collider->gameObject() : nullptr, wall);
}

TEST_F(PhysicsEventsTest, DeactivatedInsideATriggerSendsExitToTheOtherSide) {
  GameObject* zone = Zone();
  GameObject* ball = Floater("Ball", {0, 0, 0});
  Steps(3);
  ball->SetActive(false);
  // At once, not at the next step: the ball's collider is gone from the world.
  EXPECT_EQ(Rec(zone)->Runs(), (Log{"TriggerEnter:Ball", "TriggerStay:Ball", "TriggerExit:Ball"}));
  EXPECT_EQ(Rec(ball)->Runs(), (Log{"TriggerEnter:Zone", "TriggerStay:Zone"}));
  Steps(3);
  EXPECT_EQ(Rec(zone)->log.back(), "TriggerExit:Ball");
  ball->SetActive(true);
  Steps(1);
  EXPECT_EQ(Rec(zone)->log.back(), "TriggerEnter:Ball");
  EXPECT_EQ(Rec(ball)->log.back(), "TriggerEnter:Zone");
}

TEST_F(PhysicsEventsTest, DeactivatingTheTriggerTellsTheBodyInside) {
  GameObject* zone = Zone();
  GameObject* ball = Floater("Ball", {0, 0, 0});
  Steps(2);
  zone->SetActive(false);
  EXPECT_EQ(Rec(ball)->Runs(), (Log{"TriggerEnter:Zone", "TriggerStay:Zone", "TriggerExit:Zone"}));
  EXPECT_EQ(Rec(zone)->Count("TriggerExit:Ball"), 0);
}

TEST_F(PhysicsEventsTest, DestroyedInsideATriggerSendsExit) {
  GameObject* zone = Zone();
  GameObject* a = Floater("A", {0, 0, 0});
  Floater("B", {0.5f, 0, 0});
  Steps(2);
  Destroy(a);
  Steps(1);  // destroyed at the end of the frame
  EXPECT_EQ(Rec(zone)->Count("TriggerExit:A"), 1);
  EXPECT_EQ(Rec(zone)->Count("TriggerExit:B"), 0);
  GameObject* b = GameObject::Find("B");
  DestroyImmediate(b);
  EXPECT_EQ(Rec(zone)->Count("TriggerExit:B"), 1);
  Steps(2);
  EXPECT_EQ(Rec(zone)->Count("TriggerExit:A"), 1);
}

TEST_F(PhysicsEventsTest, DisablingAColliderInsideSendsExitToBothSides) {
  GameObject* zone = Zone();
  GameObject* ball = Floater("Ball", {0, 0, 0});
  Steps(2);
  ball->GetComponent<SphereCollider>()->SetEnabled(false);
  EXPECT_EQ(Rec(zone)->log.back(), "TriggerExit:Ball");
  EXPECT_EQ(Rec(ball)->log.back(), "TriggerExit:Zone");
  Steps(2);
  EXPECT_EQ(Rec(zone)->Count("TriggerExit:Ball"), 1);
  ball->GetComponent<SphereCollider>()->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(Rec(zone)->log.back(), "TriggerEnter:Ball");
}

// A kinematic body is placed, not pushed: what it meets sees the speed it was
// moved at, and a warp is not a speed.
TEST_F(PhysicsEventsTest, AKinematicBodyPlacedEachStepHitsAtTheSpeedItMoves) {
  struct Case {
    const char* what;
    float stepDown;  // metres per 0.02 s step
    float expectedY;  // the ball sees the box come at it
  };
  const Case cases[] = {{"lowered 0.1 m a step", 0.1f, -5.0f}, {"lowered 0.05 m a step", 0.05f, -2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* ball = Box("Ball", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    Body(ball, 1)->SetUseGravity(false);
    ball->AddComponent<Recorder>();
    GameObject* plate = Box("Plate", {0, 3, 0}, {2, 0.2f, 2});
    Body(plate)->SetIsKinematic(true);
    Steps(3);
    for (int i = 0; i < 40 && Rec(ball)->Count("CollisionEnter:Plate") == 0; ++i) {
      plate->transform()->SetPosition(plate->transform()->position() - Vector3{0, c.stepDown, 0});
      Steps(1);
    }
    ASSERT_EQ(Rec(ball)->Count("CollisionEnter:Plate"), 1);
    EXPECT_NEAR(Rec(ball)->lastEnter.relativeVelocity.y, c.expectedY, 0.05f * std::fabs(c.expectedY));
    engine::DestroyImmediate(ball);
    engine::DestroyImmediate(plate);
  }
  // Warped onto the crate from 50 m away: no speed.
  GameObject* ball = Box("Ball", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
  Body(ball, 1)->SetUseGravity(false);
  ball->AddComponent<Recorder>();
  GameObject* plate = Box("Plate", {50, 1.3f, 0}, {2, 0.2f, 2});
  Body(plate)->SetIsKinematic(true);
  Steps(2);
  plate->transform()->SetPosition({0, 1.3f, 0});
  Steps(1);
  ASSERT_EQ(Rec(ball)->Count("CollisionEnter:Plate"), 1);
  EXPECT_LT(Rec(ball)->lastEnter.relativeVelocity.magnitude(), 0.5f);
}

TEST_F(PhysicsEventsTest, BallLandingReportsContactsFromBothSides) {
  GameObject* ground = Ground();
  ground->AddComponent<Recorder>();
  GameObject* ball = Ball("Ball", {0, 1.25f, 0}, 0.25f);
  Rigidbody* rb = Body(ball, 2);
  ball->AddComponent<Recorder>();
  Seconds(1.0f);
  Recorder* rBall = Rec(ball);
  Recorder* rGround = Rec(ground);
  ASSERT_EQ(rBall->Count("CollisionEnter:Ground"), 1);
  EXPECT_EQ(rBall->Runs(), (Log{"CollisionEnter:Ground", "CollisionStay:Ground"}));
  EXPECT_EQ(rGround->Runs(), (Log{"CollisionEnter:Ball", "CollisionStay:Ball"}));

  const Collision& c = rBall->lastEnter;
  EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider>());
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.gameObject(), ground);
  ASSERT_GE(c.contactCount(), 1);
  EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.02f);
  EXPECT_NEAR(c.GetContact(0).point.x, 0.0f, 0.02f);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);  // away from the ground
  EXPECT_EQ(c.GetContact(0).thisCollider, ball->GetComponent<SphereCollider>());
  // Fell 1 m: hit at about sqrt(2 g h) = 4.4 m/s; the ground comes up at it.
  EXPECT_NEAR(c.relativeVelocity.y, 4.43f, 0.25f);
  EXPECT_GT(c.impulse.y, 0.0f);

  const Collision& g = rGround->lastEnter;
  EXPECT_EQ(g.collider, ball->GetComponent<SphereCollider>());
  EXPECT_EQ(g.rigidbody, rb);
  EXPECT_EQ(g.gameObject(), ball);
  ASSERT_GE(g.contactCount(), 1);
  EXPECT_NEAR(g.GetContact(0).normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(g.relativeVelocity.y, -4.43f, 0.25f);
  EXPECT_NEAR(g.impulse.y, -c.impulse.y, 1e-4f);

  // Lifted off: both sides hear the end.
  rb->SetPosition({0, 3, 0});
  Steps(1);
  EXPECT_EQ(rBall->log.back(), "CollisionExit:Ground");
  EXPECT_EQ(rGround->log.back(), "CollisionExit:Ball");
}

TEST_F(PhysicsEventsTest, CallbacksReachDisabledComponentsButNotInactiveObjects) {
  GameObject* zone = Zone();
  Rec(zone)->SetEnabled(false);
  GameObject* ball = Floater("Ball", {0, 0, 0});
  Steps(1);
  EXPECT_EQ(Rec(zone)->log, (Log{"TriggerEnter:Ball"}));
  EXPECT_EQ(Rec(ball)->log, (Log{"TriggerEnter:Zone"}));

  // Each side deactivates the other when it hears of the pair; whichever side
  // hears first, the other (now inactive) hears nothing.
  GameObject* zone2 = Zone({20, 0, 0});
  zone2->name = "Zone2";
  GameObject* ball2 = Floater("Ball2", {20, 0, 0});
  Rec(zone2)->deactivateOnEnter = ball2;
  Rec(ball2)->deactivateOnEnter = zone2;
  Steps(1);
  int heard = static_cast<int>(!Rec(zone2)->log.empty()) + static_cast<int>(!Rec(ball2)->log.empty());
  EXPECT_EQ(heard, 1);
  Recorder* first = Rec(zone2)->log.empty() ? Rec(ball2) : Rec(zone2);
  Recorder* second = first == Rec(zone2) ? Rec(ball2) : Rec(zone2);
  EXPECT_FALSE(second->gameObject()->activeInHierarchy());
  EXPECT_TRUE(second->log.empty());
  // The first side heard the other leave as soon as it went.
  ASSERT_EQ(first->log.size(), 2u);
  EXPECT_EQ(first->log[0].rfind("TriggerEnter:", 0), 0u);
  EXPECT_EQ(first->log[1].rfind("TriggerExit:", 0), 0u);
}

TEST_F(PhysicsEventsTest, ChildColliderEventsReachTheBodyObjectToo) {
  GameObject* ground = Ground();
  ground->AddComponent<Recorder>();
  GameObject* root = GameObject::Create("Root");
  root->transform()->SetPosition({0, 1, 0});
  Rigidbody* rb = Body(root, 5);
  root->AddComponent<Recorder>();
  GameObject* foot = Box("Foot", {0, 0.5f, 0}, {0.5f, 0.2f, 0.5f});
  foot->transform()->SetParent(root->transform());
  foot->AddComponent<Recorder>();
  GameObject* sensor = Box("Sensor", {0, 0.8f, 0}, {0.2f, 0.2f, 0.2f}, 0, true);
  sensor->transform()->SetParent(root->transform());
  sensor->AddComponent<Recorder>();
  GameObject* zone = Zone({0, 0.5f, 0});
  zone->GetComponent<BoxCollider>()->SetSize({4, 1, 4});

  Seconds(1.0f);
  EXPECT_EQ(Rec(root)->Count("CollisionEnter:Ground"), 1);
  EXPECT_EQ(Rec(foot)->Count("CollisionEnter:Ground"), 1);
  EXPECT_EQ(Rec(sensor)->Count("CollisionEnter:Ground"), 0);
  const Collision& g = Rec(ground)->lastEnter;
  EXPECT_EQ(g.collider, foot->GetComponent<BoxCollider>());
  EXPECT_EQ(g.rigidbody, rb);
  EXPECT_EQ(g.gameObject(), root);
  EXPECT_EQ(g.transform(), root->transform());
  // The foot box and the sensor both entered the zone; the root hears both.
  EXPECT_EQ(Rec(root)->Count("TriggerEnter:Zone"), 2);
  EXPECT_EQ(Rec(sensor)->Count("TriggerEnter:Zone"), 1);
  EXPECT_EQ(Rec(zone)->Count("TriggerEnter:Foot"), 1);
  EXPECT_EQ(Rec(zone)->Count("TriggerEnter:Sensor"), 1);
  // The body's own trigger never reports its own colliders.
  EXPECT_EQ(Rec(sensor)->Count("TriggerEnter:Foot"), 0);
  // The ground trigger-test: a static trigger and the static ground never pair.
  EXPECT_EQ(Rec(zone)->Count("TriggerEnter:Ground"), 0);
}

TEST_F(PhysicsEventsTest, KinematicBodiesCollideOnlyWithDynamicOnes) {
  GameObject* wall = Box("Wall", {0, 0, 0}, {1, 4, 4});
  wall->AddComponent<Recorder>();
  GameObject* pusher = Box("Pusher", {-1.5f, 0, 0}, {1, 1, 1});
  Rigidbody* kin = Body(pusher);
  kin->SetIsKinematic(true);
  pusher->AddComponent<Recorder>();
  GameObject* crate = Box("Crate", {3, 0, 0}, {1, 1, 1});
  Body(crate)->SetUseGravity(false);
  crate->AddComponent<Recorder>();
  // Kinematic into static: passes through, silently.
  for (int i = 0; i < 30; ++i) {
    pusher->transform()->SetPosition({-1.5f + 0.1f * static_cast<float>(i + 1), 0, 0});
    Steps(1);
  }
  EXPECT_TRUE(Rec(wall)->log.empty());
  EXPECT_TRUE(Rec(pusher)->log.empty());
  // Into the dynamic crate: it is pushed along and both hear of it.
  for (int i = 0; i < 20; ++i) {
    pusher->transform()->SetPosition(pusher->transform()->position() + Vector3(0.1f, 0, 0));
    Steps(1);
  }
  EXPECT_GE(Rec(crate)->Count("CollisionEnter:Pusher"), 1);
  EXPECT_GE(Rec(pusher)->Count("CollisionEnter:Crate"), 1);
  EXPECT_GT(crate->transform()->position().x, 3.5f);
  EXPECT_GT(crate->GetComponent<Rigidbody>()->velocity().x, 1.0f);
}

// A trigger pair that keeps its poses keeps its last answer; a new shape or a
// collider moved on its body must be tested again. The ball sits off the
// zone's corner, where the boxes around both overlap at every radius used here
// but the shapes touch only at the larger one (corner 0.87 m from the centre).
TEST_F(PhysicsEventsTest, RestingTriggerPairsNoticeShapeAndOffsetChanges) {
  struct Case {
    const char* name;
    float radius;
    std::function<void(GameObject*)> change;
    Log after;  // the zone's log after the change, runs folded
  };
  const std::vector<Case> cases = {
      {"nothing changes", 0.95f, [](GameObject*) {}, Log{"TriggerStay:Ball"}},
      {"shrinks off the corner", 0.95f, [](GameObject* b) { b->GetComponent<SphereCollider>()->SetRadius(0.7f); },
       Log{"TriggerStay:Ball", "TriggerExit:Ball"}},
      {"grows onto the corner", 0.7f, [](GameObject* b) { b->GetComponent<SphereCollider>()->SetRadius(0.95f); },
       Log{"TriggerEnter:Ball", "TriggerStay:Ball"}},
      {"collider slides off on its body", 0.95f,
       [](GameObject* b) { b->GetComponent<SphereCollider>()->SetCenter({0.3f, 0.3f, 0.3f}); },
       Log{"TriggerStay:Ball", "TriggerExit:Ball"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* zone = Zone();
    GameObject* ball = Ball("Ball", {1.5f, 1.5f, 1.5f}, c.radius);
    Body(ball)->SetIsKinematic(true);
    Steps(3);
    Rec(zone)->log.clear();
    Steps(2);
    c.change(ball);
    Steps(3);
    EXPECT_EQ(Rec(zone)->Runs(), c.after);
    DestroyImmediate(ball);
    DestroyImmediate(zone);
    Steps(1);
  }
}

// Pairs with a trigger get no contact points in the step; a collider switched
// between trigger and solid must still hold up, or let through, what meets it.
TEST_F(PhysicsEventsTest, AColliderSwitchedBetweenTriggerAndSolidChangesHowABodyMeetsIt) {
  struct Case {
    const char* name;
    bool triggerFirst;
    Log ballLog;   // the ball's log, runs folded
    bool restsOn;  // the ball ends resting on the box
  };
  const std::vector<Case> cases = {
      {"trigger turned solid under a falling ball", true, Log{"CollisionEnter:Box", "CollisionStay:Box"}, true},
      {"solid turned trigger under a resting ball", false,
       Log{"CollisionEnter:Box", "CollisionStay:Box", "CollisionExit:Box", "TriggerEnter:Box", "TriggerStay:Box",
           "TriggerExit:Box"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* box = Box("Box", {0, 0, 0}, {2, 1, 2}, 0, c.triggerFirst);
    GameObject* ball = Ball("Ball", {0, 1.5f, 0}, 0.25f);
    Body(ball);
    ball->AddComponent<Recorder>();
    if (c.triggerFirst) box->GetComponent<BoxCollider>()->SetIsTrigger(false);
    Seconds(1.0f);
    if (!c.triggerFirst) box->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Seconds(1.5f);
    EXPECT_EQ(Rec(ball)->Runs(), c.ballLog);
    const float y = ball->transform()->position().y;
    if (c.restsOn) {
      EXPECT_NEAR(y, 0.75f, 0.02f);
    } else {
      EXPECT_LT(y, -1.0f);
    }
    DestroyImmediate(ball);
    DestroyImmediate(box);
    Steps(1);
  }
}

// Hears only the ends of touches.
class Exits : public Behaviour {
 public:
  std::vector<std::string> log;
  void OnTriggerExit(Collider* o) override { log.push_back("TriggerExit:" + o->gameObject()->name); }
  void OnCollisionExit(const Collision& c) override { log.push_back("CollisionExit:" + c.collider->gameObject()->name); }
};
// Every callback, inherited.
class LateRecorder : public Recorder {};

// Events go only to components whose class handles them; one added while a
// pair lasts hears it from the next step, disabled or not, and a class with
// only the exits still gets them.
TEST_F(PhysicsEventsTest, EventsReachTheComponentsThatHandleThemWhenEverTheyWereAdded) {
  struct Detected {
    const char* name;
    uint32_t bits, want;
  };
  constexpr uint32_t kPhysics = kHasTriggerEnter | kHasTriggerStay | kHasTriggerExit | kHasCollisionEnter |
                                kHasCollisionStay | kHasCollisionExit;
  for (const Detected& d : {Detected{"Exits", ClassRegistry::Get<Exits>().callbacks, kHasTriggerExit | kHasCollisionExit},
                            Detected{"LateRecorder", ClassRegistry::Get<LateRecorder>().callbacks, kPhysics},
                            Detected{"Rigidbody", ClassRegistry::Get<Rigidbody>().callbacks, 0u}}) {
    EXPECT_EQ(d.bits & kPhysics, d.want) << d.name;
  }

  struct Case {
    const char* name;
    bool trigger;
    Log late;  // the component added during the touch, runs folded
    Log exits;
  };
  const std::vector<Case> cases = {
      {"trigger", true, Log{"TriggerStay:Ball", "TriggerExit:Ball"}, Log{"TriggerExit:Ball"}},
      {"collision", false, Log{"CollisionStay:Ball", "CollisionExit:Ball"}, Log{"CollisionExit:Ball"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No receiver on the box at first; the ball rests on it, or floats in it.
    GameObject* box = Box("Box", {0, -0.5f, 0}, {2, 1, 2}, 0, c.trigger);
    GameObject* ball = Ball("Ball", {0, c.trigger ? -0.5f : 0.25f, 0}, 0.25f);
    Rigidbody* rb = Body(ball);
    rb->SetUseGravity(!c.trigger);
    Steps(3);
    auto* late = box->AddComponent<LateRecorder>();
    auto* exits = box->AddComponent<Exits>();
    exits->SetEnabled(false);
    Steps(2);
    rb->SetUseGravity(false);
    rb->SetPosition({0, 5, 0});
    Steps(2);
    EXPECT_EQ(late->Runs(), c.late);
    EXPECT_EQ(exits->log, c.exits);
    DestroyImmediate(ball);
    DestroyImmediate(box);
    Steps(1);
  }
}

// Spheres against spheres and boxes are measured where they stand, the box's
// turn included: near a turned box's corner, and inside its axis-aligned bounds
// but off its faces.
TEST_F(PhysicsEventsTest, SpheresMeetTurnedBoxesAndSpheresOnlyWhereTheyTouch) {
  struct Case {
    const char* name;
    bool sphereZone;  // else a 2 m cube turned 45 degrees about y
    Vector3 at;       // the ball's centre (radius 0.25)
    bool inside;
    bool triggerBall = false;  // two triggers meet by the same measure
  };
  const std::vector<Case> cases = {
      {"by the turned corner", false, {1.6f, 0, 0}, true},
      {"past the turned corner", false, {1.7f, 0, 0}, false},
      {"off a turned face, within its bounds", false, {1.0f, 0, 1.0f}, false},
      {"onto a turned face", false, {0.8f, 0, 0.8f}, true},
      {"deep inside the box", false, {0.1f, 0.2f, -0.3f}, true},
      {"a trigger ball inside the box", false, {0.1f, 0.2f, -0.3f}, true, true},
      {"a trigger ball off a turned face", false, {1.0f, 0, 1.0f}, false, true},
      {"overlapping the sphere", true, {0, 1.2f, 0}, true},
      {"apart from the sphere", true, {0, 1.3f, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* zone = c.sphereZone ? Ball("Zone", {0, 0, 0}, 1.0f, 0, true) : Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    zone->transform()->SetRotation(Quaternion::Euler(0, c.sphereZone ? 0.0f : 45.0f, 0));
    zone->AddComponent<Recorder>();
    GameObject* ball = Ball("Ball", c.at, 0.25f, 0, c.triggerBall);
    Body(ball)->SetIsKinematic(true);
    Steps(2);
    EXPECT_EQ(Rec(zone)->Count("TriggerEnter:Ball"), c.inside ? 1 : 0);
    DestroyImmediate(ball);
    DestroyImmediate(zone);
    Steps(1);
  }
}

// Boxes meet a box zone by their exact shapes (turned ones too, within the
// zone's bounds but off its faces), and so do bodies of two boxes, capsules
// and other box zones, solid or trigger, resting or kinematic.
TEST_F(PhysicsEventsTest, BoxZonesMeetBoxesCapsulesAndOtherZones) {
  struct Case {
    const char* name;
    Vector3 at;  // the visitor's centre; the zone is a 2 m cube at the origin
    bool trigger;
    bool kinematic;  // else dynamic, without gravity
    bool twoBoxes;   // a body of two child boxes
    bool capsule;
    bool inside;
    float zoneYaw = 0;  // degrees about y
    Vector3 turn{};     // the visitor's Euler angles
  };
  const std::vector<Case> cases = {
      {"kinematic box inside", {0.5f, 0, 0}, false, true, false, false, true},
      {"kinematic box apart", {2.0f, 0, 0}, false, true, false, false, false},
      {"floating box over the edge", {1.2f, 0.3f, 0}, false, false, false, false, true},
      {"body of two boxes, one inside", {2.0f, 0, 0}, false, true, true, false, true},
      {"capsule inside", {0, 0.5f, 0.5f}, false, true, false, true, true},
      {"box zone on a kinematic body", {0.9f, 0, 0.9f}, true, true, false, false, true},
      {"box zone on a body, apart", {0, 2.0f, 0}, true, true, false, false, false},
      {"onto a turned zone's face", {0.85f, 0, 0.85f}, false, true, false, false, true, 45},
      {"off a turned zone's face, within its bounds", {1.0f, 0, 1.0f}, false, true, false, false, false, 45},
      {"a zone, turned, onto a turned zone's edge", {0.6f, 1.25f, 0.9f}, true, true, false, false, true, 45,
       {30, 20, 45}},
      {"a box, turned, off a turned zone's edge", {0.95f, 1.15f, 0.95f}, false, true, false, false, false, 45,
       {45, 0, 45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* zone = Zone();
    zone->transform()->SetRotation(Quaternion::Euler(0, c.zoneYaw, 0));
    GameObject* v = GameObject::Create("Visitor");
    v->transform()->SetPositionAndRotation(c.at, Quaternion::Euler(c.turn.x, c.turn.y, c.turn.z));
    Collider* shape = nullptr;
    if (c.capsule) {
      auto* cap = v->AddComponent<CapsuleCollider>();
      cap->SetRadius(0.3f);
      cap->SetHeight(1.6f);
      shape = cap;
    } else {
      auto* box = v->AddComponent<BoxCollider>();
      box->SetSize({0.5f, 0.5f, 0.5f});
      shape = box;
    }
    shape->SetIsTrigger(c.trigger);
    if (c.twoBoxes) {
      GameObject* part = GameObject::Create("Part");
      part->transform()->SetParent(v->transform(), false);
      part->transform()->SetLocalPosition({-1.3f, 0, 0});
      part->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    }
    Rigidbody* rb = Body(v);
    rb->SetUseGravity(false);
    rb->SetIsKinematic(c.kinematic);
    Steps(3);
    const std::string entered = c.twoBoxes ? "TriggerEnter:Part" : "TriggerEnter:Visitor";
    EXPECT_EQ(Rec(zone)->Count(entered), c.inside ? 1 : 0);
    EXPECT_EQ(Rec(zone)->Count("TriggerStay:" + std::string(c.twoBoxes ? "Part" : "Visitor")), c.inside ? 2 : 0);
    DestroyImmediate(v);
    DestroyImmediate(zone);
    Steps(1);
  }
}

// Bodies the game moves now and then (once a frame, with steps in between, or
// after a long rest) meet a zone exactly while they overlap it.
TEST_F(PhysicsEventsTest, BodiesMovedEveryFewStepsMeetAZoneWhileTheyOverlapIt) {
  for (int gap : {1, 2, 3, 4, 7, 20}) {
    SCOPED_TRACE("moved every " + std::to_string(gap) + " steps");
    GameObject* zone = Zone();
    GameObject* walker = Box("Walker", {-4, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(walker)->SetIsKinematic(true);
    Steps(gap);
    for (float x = -3.5f; x <= 4.0f; x += 0.5f) {
      walker->transform()->SetPosition({x, 0, 0});
      Steps(gap);
      const bool inside = std::fabs(x) < 1.2f;
      const Log& log = Rec(zone)->log;
      const std::string last = log.empty() ? "" : log.back();
      EXPECT_EQ(last == "TriggerEnter:Walker" || last == "TriggerStay:Walker", inside) << "at x " << x;
    }
    EXPECT_EQ(Rec(zone)->Count("TriggerEnter:Walker"), 1);
    EXPECT_EQ(Rec(zone)->Count("TriggerExit:Walker"), 1);
    DestroyImmediate(walker);
    DestroyImmediate(zone);
    Steps(1);
  }
}

// A resting static zone the game moves or puts on another layer, long after
// it was placed, is met where and as it is now.
TEST_F(PhysicsEventsTest, MovingOrRelayeringARestingZoneIsSeenByTheNextStep) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> change;
    Log after;  // the zone's log after the change, runs folded
  };
  const std::vector<Case> cases = {
      {"left alone", [](GameObject*) {}, Log{"TriggerStay:Visitor"}},
      {"moved away", [](GameObject* z) { z->transform()->SetPosition({10, 0, 0}); },
       Log{"TriggerStay:Visitor", "TriggerExit:Visitor"}},
      {"moved by its parent", [](GameObject* z) { z->transform()->parent()->SetPosition({0, 10, 0}); },
       Log{"TriggerStay:Visitor", "TriggerExit:Visitor"}},
      {"put on a layer the visitor ignores", [](GameObject* z) { z->SetLayer(9); },
       Log{"TriggerStay:Visitor", "TriggerExit:Visitor"}},
  };
  Physics::IgnoreLayerCollision(0, 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* holder = GameObject::Create("Holder");
    GameObject* zone = Zone();
    zone->transform()->SetParent(holder->transform(), false);
    GameObject* visitor = Ball("Visitor", {0.5f, 0, 0}, 0.25f);
    Body(visitor)->SetIsKinematic(true);
    Steps(20);
    Rec(zone)->log.clear();
    Steps(1);
    c.change(zone);
    Steps(2);
    EXPECT_EQ(Rec(zone)->Runs(), c.after);
    DestroyImmediate(visitor);
    DestroyImmediate(holder);
    Steps(1);
  }
}

// Visitors of several shapes hop between two zones and the open, stand still
// for a while, or switch their collider off, in a fixed pseudo-random order:
// each zone hears of each visitor exactly what the visitor's own history says,
// step by step, while pairs come and go around it.
TEST_F(PhysicsEventsTest, VisitorsComingAndGoingAreHeardOnTheStepTheyChange) {
  GameObject* zoneA = Box("ZoneA", {0, 0, 0}, {2, 2, 2}, 0, true);
  GameObject* zoneB = Box("ZoneB", {6, 0, 0}, {2, 2, 2}, 0, true);
  zoneA->AddComponent<Recorder>();
  zoneB->AddComponent<Recorder>();
  // Spots well clear of the zones' faces: in A, in B, or in neither. The
  // ones off a zone's edge overlap its bounding box but not the zone.
  struct Spot {
    Vector3 at;
    int zone;  // 0: none, 1: A, 2: B
  };
  const Spot spots[] = {{{0, 0, 0}, 1},         {{0.4f, 0.3f, 0}, 1},     {{6, 0, 0}, 2},   {{5.6f, 0, -0.3f}, 2},
                        {{1.17f, 0, 1.17f}, 0}, {{7.17f, 0, -1.17f}, 0}, {{3, 0, 0}, 0},   {{-4, 0, 0}, 0},
                        {{3, 5, 0}, 0}};
  std::vector<GameObject*> visitors;
  for (int i = 0; i < 3; ++i) visitors.push_back(Ball("Ball" + std::to_string(i), {-4, 0, 0}, 0.2f));
  for (int i = 0; i < 2; ++i) {
    GameObject* go = GameObject::Create("Capsule" + std::to_string(i));
    go->transform()->SetPosition({-4, 0, 0});
    auto* c = go->AddComponent<CapsuleCollider>();
    c->SetRadius(0.2f);
    c->SetHeight(0.6f);
    visitors.push_back(go);
  }
  for (int i = 0; i < 2; ++i) visitors.push_back(Box("Crate" + std::to_string(i), {-4, 0, 0}, {0.3f, 0.3f, 0.3f}));
  for (GameObject* v : visitors) Body(v)->SetIsKinematic(true);
  Steps(1);

  std::map<std::string, Log> expectA, expectB;
  std::vector<int> was(visitors.size(), 0);
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (int step = 0; step < 120; ++step) {
    for (size_t i = 0; i < visitors.size(); ++i) {
      GameObject* v = visitors[i];
      Collider* c = v->GetComponent<Collider>();
      const uint32_t roll = next(10);
      if (roll < 5) {
        // Stays where it is.
      } else if (roll < 9) {
        v->transform()->SetPosition(spots[next(std::size(spots))].at);
      } else {
        c->SetEnabled(!c->enabled());
      }
      int now = 0;
      if (c->enabled())
        for (const Spot& s : spots)
          if (s.at == v->transform()->position()) now = s.zone;
      for (int z = 1; z <= 2; ++z) {
        Log& log = (z == 1 ? expectA : expectB)[v->name];
        const std::string& name = v->name;
        if (was[i] == z && now != z) log.push_back("TriggerExit:" + name);
        if (was[i] != z && now == z) log.push_back("TriggerEnter:" + name);
        if (was[i] == z && now == z) log.push_back("TriggerStay:" + name);
      }
      was[i] = now;
    }
    Steps(1);
  }
  for (GameObject* zone : {zoneA, zoneB}) {
    for (GameObject* v : visitors) {
      SCOPED_TRACE(zone->name + " and " + v->name);
      Log heard;
      for (const std::string& l : Rec(zone)->log)
        if (l.substr(l.find(':') + 1) == v->name) heard.push_back(l);
      const Log& expected = (zone == zoneA ? expectA : expectB)[v->name];
      EXPECT_FALSE(expected.empty());
      EXPECT_EQ(heard, expected);
    }
  }
}

// Two visitors enter a zone on the same step and each switches the other off
// on entering: the one switched off first is told to leave and hears no more
// of the zone, and the zone hears nothing more of it that step.
TEST_F(PhysicsEventsTest, AVisitorSwitchedOffByAnEarlierCallbackOfTheSameStepHearsNoMore) {
  GameObject* zone = Zone();
  GameObject* a = Ball("A", {-5, 0, 0}, 0.25f);
  GameObject* b = Ball("B", {5, 0, 0}, 0.25f);
  for (GameObject* v : {a, b}) {
    Body(v)->SetIsKinematic(true);
    v->AddComponent<Recorder>();
  }
  Rec(a)->deactivateOnEnter = b;
  Rec(b)->deactivateOnEnter = a;
  Steps(2);
  a->transform()->SetPosition({-0.3f, 0, 0});
  b->transform()->SetPosition({0.3f, 0, 0});
  Steps(1);
  // Exactly one is left standing in the zone.
  ASSERT_NE(a->activeSelf(), b->activeSelf());
  GameObject* kept = a->activeSelf() ? a : b;
  GameObject* off = kept == a ? b : a;
  EXPECT_EQ(Rec(kept)->log, Log{"TriggerEnter:Zone"});
  EXPECT_TRUE(Rec(off)->log.empty());
  Log aboutOff;
  for (const std::string& l : Rec(zone)->log)
    if (l.substr(l.find(':') + 1) == off->name) aboutOff.push_back(l);
  EXPECT_EQ(aboutOff, Log{"TriggerExit:" + off->name});
  EXPECT_EQ(Rec(zone)->Count("TriggerEnter:" + kept->name), 1);
  Steps(2);
  EXPECT_EQ(Rec(zone)->Count("TriggerStay:" + kept->name), 2);
  EXPECT_EQ(Rec(zone)->Count("TriggerEnter:" + off->name), 0);
}

// Most steps find the same pairs as the step before: zones each holding a
// resting visitor, crates resting on the ground. One pair at a time then ends,
// begins, or both at once, wherever it stands among the others: that pair is
// heard of on the step it changes, and every other one goes on staying.
TEST_F(PhysicsEventsTest, OnePairChangingAmongRestingOnesIsHeardOnTheStepItChanges) {
  constexpr int kPlaces = 4;
  Ground();
  std::vector<GameObject*> zones, visitors, crates;
  auto zoneAt = [](int i) { return Vector3(6.0f * static_cast<float>(i), 2, 0); };
  auto crateAt = [](int i) { return Vector3(6.0f * static_cast<float>(i), 0.25f, 3); };
  for (int i = 0; i < kPlaces; ++i) {
    const std::string n = std::to_string(i);
    zones.push_back(Box("Zone" + n, zoneAt(i), {2, 2, 2}, 0, true));
    zones.back()->AddComponent<Recorder>();
    visitors.push_back(Ball("Visitor" + n, zoneAt(i), 0.25f));
    Body(visitors.back())->SetIsKinematic(true);
    crates.push_back(Box("Crate" + n, crateAt(i), {0.5f, 0.5f, 0.5f}));
    Body(crates.back());
    crates.back()->AddComponent<Recorder>();
  }
  GameObject* newcomer = Ball("Newcomer", {-6, 2, 0}, 0.25f);
  Body(newcomer)->SetIsKinematic(true);
  Steps(60);  // the crates settle

  std::vector<GameObject*> listeners = zones;
  listeners.insert(listeners.end(), crates.begin(), crates.end());
  // The step's callbacks for each listener, sorted (the order among pairs is
  // the engine's own).
  using Heard = std::map<std::string, Log>;
  auto step = [&]() {
    for (GameObject* l : listeners) Rec(l)->log.clear();
    Steps(1);
    Heard heard;
    for (GameObject* l : listeners) {
      Log log = Rec(l)->log;
      std::sort(log.begin(), log.end());
      heard[l->name] = log;
    }
    return heard;
  };
  // All resting: each zone hears its visitor stay, each crate the ground.
  auto resting = [&]() {
    Heard h;
    for (int i = 0; i < kPlaces; ++i) {
      h[zones[i]->name] = {"TriggerStay:" + visitors[i]->name};
      h[crates[i]->name] = {"CollisionStay:Ground"};
    }
    return h;
  };
  auto settle = [&]() {
    for (int i = 0; i < kPlaces; ++i) visitors[i]->transform()->SetPosition(zoneAt(i));
    newcomer->transform()->SetPosition({-6, 2, 0});
    Steps(3);
  };
  for (int k = 0; k < 3; ++k) EXPECT_EQ(step(), resting()) << "resting step " << k;

  struct Case {
    const char* name;
    // Changes place `i` before the step; returns what that step is heard as,
    // from the resting one.
    std::function<void(int i, Heard& expect)> change;
  };
  const std::vector<Case> cases = {
      {"the visitor leaves",
       [&](int i, Heard& e) {
         visitors[i]->transform()->SetPosition(zoneAt(i) + Vector3(0, 0, -10));
         e[zones[i]->name] = {"TriggerExit:" + visitors[i]->name};
       }},
      {"a newcomer joins the visitor",
       [&](int i, Heard& e) {
         newcomer->transform()->SetPosition(zoneAt(i) + Vector3(0.5f, 0, 0));
         e[zones[i]->name] = {"TriggerEnter:Newcomer", "TriggerStay:" + visitors[i]->name};
       }},
      {"the visitor leaves as a newcomer comes",
       [&](int i, Heard& e) {
         visitors[i]->transform()->SetPosition(zoneAt(i) + Vector3(0, 0, -10));
         newcomer->transform()->SetPosition(zoneAt(i) + Vector3(0.5f, 0, 0));
         e[zones[i]->name] = {"TriggerEnter:Newcomer", "TriggerExit:" + visitors[i]->name};
       }},
      {"the visitor moves to the next zone",
       [&](int i, Heard& e) {
         const int j = (i + 1) % kPlaces;
         visitors[i]->transform()->SetPosition(zoneAt(j) + Vector3(0, 0, 0.5f));
         e[zones[i]->name] = {"TriggerExit:" + visitors[i]->name};
         Log both = {"TriggerEnter:" + visitors[i]->name, "TriggerStay:" + visitors[j]->name};
         std::sort(both.begin(), both.end());
         e[zones[j]->name] = both;
       }},
      {"the crate is lifted off the ground",
       [&](int i, Heard& e) {
         crates[i]->transform()->SetPosition(crateAt(i) + Vector3(0, 3, 0));
         e[crates[i]->name] = {"CollisionExit:Ground"};
       }},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < kPlaces; ++i) {
      SCOPED_TRACE(std::string(c.name) + " at place " + std::to_string(i));
      settle();
      ASSERT_EQ(step(), resting());
      Heard expect = resting();
      c.change(i, expect);
      EXPECT_EQ(step(), expect);
      // Back as it was: the changed pairs end or begin again, once.
      crates[i]->transform()->SetPosition(crateAt(i));
      settle();
      EXPECT_EQ(step(), resting());
    }
  }
}

// A pair nobody listens to is passed over; it is heard again from the step
// after a listener comes to either object of a side, or the collider moves
// under a body whose object listens.
TEST_F(PhysicsEventsTest, AQuietPairIsHeardOnceSomeoneListens) {
  struct Case {
    const char* name;
    // Returns the object whose recorder must hear the zone from now on.
    std::function<GameObject*(GameObject* probe, GameObject* quietRoot, GameObject* loudRoot)> change;
  };
  const std::vector<Case> cases = {
      {"a listener on the collider's object",
       [](GameObject* probe, GameObject*, GameObject*) {
         probe->AddComponent<Recorder>();
         return probe;
       }},
      {"a listener on its body's object",
       [](GameObject*, GameObject* quietRoot, GameObject*) {
         quietRoot->AddComponent<Recorder>();
         return quietRoot;
       }},
      {"the collider moved under a body that listens",
       [](GameObject* probe, GameObject*, GameObject* loudRoot) {
         probe->transform()->SetParent(loudRoot->transform());
         return loudRoot;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    GameObject* quietRoot = GameObject::Create("QuietRoot");
    Body(quietRoot)->SetIsKinematic(true);
    GameObject* loudRoot = GameObject::Create("LoudRoot");
    loudRoot->transform()->SetPosition({0.2f, 0, 0});
    Body(loudRoot)->SetIsKinematic(true);
    loudRoot->AddComponent<Recorder>();
    GameObject* probe = Ball("Probe", {0.3f, 0, 0}, 0.25f);
    probe->transform()->SetParent(quietRoot->transform());
    Steps(5);
    EXPECT_TRUE(Rec(loudRoot)->log.empty());
    GameObject* listener = c.change(probe, quietRoot, loudRoot);
    Steps(3);
    EXPECT_EQ(Rec(listener)->Runs(), Log{"TriggerStay:Zone"});
    EXPECT_EQ(Rec(listener)->Count("TriggerStay:Zone"), 3);
    probe->transform()->SetParent(nullptr);
    probe->transform()->SetPosition({5, 0, 0});
    Steps(1);
    if (listener != probe) {
      EXPECT_EQ(Rec(listener)->log.back(), "TriggerStay:Zone") << "no longer its body's";
    } else {
      EXPECT_EQ(Rec(listener)->log.back(), "TriggerExit:Zone");
    }
    for (GameObject* go : {zone, probe, quietRoot, loudRoot}) DestroyImmediate(go);
    Steps(1);
  }
}

// The step and the event pass tell triggers by their Bullet objects alone:
// each object in the world reads as a trigger exactly while its collider is
// one, through switches either way, alone or on a body.
TEST_F(PhysicsEventsTest, EachObjectInTheWorldIsATriggerExactlyWhileItsColliderIsOne) {
  GameObject* loose = Box("Loose", {0, 0, 0}, {1, 1, 1});
  GameObject* zone = Box("Zone", {3, 0, 0}, {1, 1, 1}, 0, true);
  GameObject* root = Box("Root", {6, 0, 0}, {1, 1, 1});
  Body(root)->SetIsKinematic(true);
  GameObject* sensor = Box("Sensor", {6, 1, 0}, {0.5f, 0.5f, 0.5f}, 0, true);
  sensor->transform()->SetParent(root->transform());
  auto check = [](const char* when) {
    const btCollisionObjectArray& objects = PhysicsWorld::Get().world()->getCollisionObjectArray();
    int triggers = 0;
    for (int i = 0; i < objects.size(); ++i) {
      const btCollisionObject* o = objects[i];
      const auto* rec =
          o->getUserIndex() == kObjectCollider ? static_cast<const ColliderRecord*>(o->getUserPointer()) : nullptr;
      const bool trigger = rec && rec->kind == ColliderRecord::Kind::Trigger;
      EXPECT_EQ(physics_internal::IsTriggerObject(o), trigger) << when << ", object " << i;
      triggers += trigger;
    }
    return triggers;
  };
  Steps(1);
  EXPECT_EQ(check("as made"), 2);
  const std::vector<Collider*> colliders = {loose->GetComponent<Collider>(), zone->GetComponent<Collider>(),
                                            root->GetComponent<Collider>(), sensor->GetComponent<Collider>()};
  for (Collider* c : colliders) c->SetIsTrigger(!c->isTrigger());
  Steps(1);
  EXPECT_EQ(check("switched"), 2);
  for (Collider* c : colliders) c->SetIsTrigger(true);
  Steps(1);
  EXPECT_EQ(check("all triggers"), 4);
  for (Collider* c : colliders) c->SetIsTrigger(false);
  Steps(1);
  EXPECT_EQ(check("none"), 0);
}

}  // namespace
}  // namespace physics_test

// Rigid bodies: falling, resting, sleeping, forces, constraints, layers,
// compounds, materials and copies.
#include <array>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/PhysicsFixture.h"

namespace physics_test {
namespace {

// What a table case does between two steps, and the step's length.
struct Between {
  const char* what;
  std::function<void()> act;
  float dt;
};

class PhysicsBodyTest : public PhysicsTest {
 protected:
  // The Bullet body behind a Rigidbody.
  static btRigidBody* BulletOf(const Rigidbody* rb) {
    btDiscreteDynamicsWorld* world = PhysicsWorld::Get().world();
    for (int i = 0; i < world->getNumCollisionObjects(); ++i) {
      btCollisionObject* o = world->getCollisionObjectArray()[i];
      if (o->getUserIndex() == kObjectBody && static_cast<BodyRecord*>(o->getUserPointer())->rb == rb)
        return btRigidBody::upcast(o);
    }
    return nullptr;
  }
  static std::array<float, 12> Bits(const btTransform& t) {
    const btMatrix3x3& m = t.getBasis();
    return {t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z(), m[0].x(), m[0].y(), m[0].z(),
            m[1].x(),          m[1].y(),          m[1].z(),          m[2].x(), m[2].y(), m[2].z()};
  }
  static GameObject* Capsule(const std::string& name, const Vector3& pos, int direction, float radius,
                             float height) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* c = go->AddComponent<CapsuleCollider>();
    c->SetRadius(radius);
    c->SetHeight(height);
    c->SetDirection(direction);
    return go;
  }
};

class CollisionCounter : public Behaviour {
 public:
  int enters = 0;
  int triggers = 0;
  void OnCollisionEnter(const Collision&) override { ++enters; }
  void OnTriggerEnter(Collider*) override { ++triggers; }
};

TEST_F(PhysicsBodyTest, CapsuleFallsLandsAndSleeps) {
  Ground();
  // Standing, rotation frozen as characters have it.
  GameObject* capsule = Capsule("Capsule", {0, 3, 0}, 1, 0.3f, 1.8f);
  Rigidbody* rb = Body(capsule, 70);
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation);

  Seconds(0.4f);
  // Free fall so far: 3 - g t^2 / 2 at t = 0.4.
  EXPECT_NEAR(capsule->transform()->position().y, 3 - 0.5f * 9.81f * 0.16f, 0.05f);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_LT(rb->velocity().y, -3.5f);

  Seconds(1.0f);
  EXPECT_NEAR(capsule->transform()->position().y, 0.9f, 0.01f);
  EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.01f);
  EXPECT_NEAR(capsule->transform()->position().x, 0.0f, 1e-3f);
  EXPECT_EQ(capsule->transform()->rotation(), Quaternion::identity());

  Seconds(1.5f);
  EXPECT_TRUE(rb->IsSleeping());
  Vector3 rest = capsule->transform()->position();
  Seconds(1.0f);
  EXPECT_EQ(capsule->transform()->position().y, rest.y);
  EXPECT_EQ(capsule->transform()->position().x, rest.x);

  // A push wakes it.
  rb->AddForce({0, 0, 700}, ForceMode::Impulse);
  EXPECT_FALSE(rb->IsSleeping());
  Seconds(0.2f);
  EXPECT_GT(capsule->transform()->position().z, 0.5f);

  // Lying on its side along Z, it lands on its radius.
  GameObject* lying = Capsule("Lying", {5, 3, 0}, 2, 0.3f, 1.8f);
  Body(lying, 70);
  Seconds(1.5f);
  EXPECT_NEAR(lying->transform()->position().y, 0.3f, 0.01f);
}

TEST_F(PhysicsBodyTest, IgnoredLayerPairsPassThroughEachOther) {
  GameObject* ground = Ground();
  ground->SetLayer(9);
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));

  GameObject* ghost = Ball("Ghost", {0, 1, 0}, 0.25f, 8);
  Body(ghost);
  auto* ghostHits = ghost->AddComponent<CollisionCounter>();
  GameObject* solid = Ball("Solid", {2, 1, 0}, 0.25f, 0);
  Body(solid);
  auto* solidHits = solid->AddComponent<CollisionCounter>();
  Seconds(1.0f);
  EXPECT_LT(ghost->transform()->position().y, -1.0f);
  EXPECT_EQ(ghostHits->enters, 0);
  EXPECT_NEAR(solid->transform()->position().y, 0.25f, 0.01f);
  EXPECT_EQ(solidHits->enters, 1);

  // Changing the matrix under a resting body lets it drop.
  Physics::IgnoreLayerCollision(0, 9);
  Seconds(0.5f);
  EXPECT_LT(solid->transform()->position().y, 0.0f);

  // And back: a new ball on layer 8 lands.
  Physics::IgnoreLayerCollision(8, 9, false);
  GameObject* late = Ball("Late", {5, 1, 0}, 0.25f, 8);
  Body(late);
  Seconds(1.0f);
  EXPECT_NEAR(late->transform()->position().y, 0.25f, 0.01f);
  // Triggers on ignored layers do not fire either.
  Physics::IgnoreLayerCollision(8, 10);
  GameObject* zone = Box("Zone", {5, 0.25f, 0}, {2, 2, 2}, 10, true);
  auto* zoneHits = zone->AddComponent<CollisionCounter>();
  Seconds(0.2f);
  EXPECT_EQ(zoneHits->triggers, 0);
  // Queries do not go by the matrix.
  EXPECT_EQ(Physics::OverlapSphere({5, 0.25f, 0}, 0.1f, 1 << 10).size(), 1u);
}

TEST_F(PhysicsBodyTest, IgnoreCollisionLetsOnePairThrough) {
  GameObject* ground = Ground();
  GameObject* a = Ball("A", {0, 1, 0}, 0.25f);
  Body(a);
  GameObject* b = Ball("B", {2, 1, 0}, 0.25f);
  Body(b);
  Physics::IgnoreCollision(a->GetComponent<Collider>(), ground->GetComponent<Collider>());
  EXPECT_TRUE(Physics::GetIgnoreCollision(ground->GetComponent<Collider>(), a->GetComponent<Collider>()));
  Seconds(1.0f);
  EXPECT_LT(a->transform()->position().y, -1.0f);
  EXPECT_NEAR(b->transform()->position().y, 0.25f, 0.01f);
  // Destroying a collider drops its ignore pairs (a later collider at the
  // same address must not inherit them); only the address is compared here.
  Collider* gone = a->GetComponent<Collider>();
  DestroyImmediate(a);
  EXPECT_FALSE(Physics::GetIgnoreCollision(ground->GetComponent<Collider>(), gone));
}

// Ignore pairs among many colliders, made, dropped and lost with a destroyed
// collider: every pair answers as the pairs set so far say.
TEST_F(PhysicsBodyTest, IgnorePairsAnswerForEveryPairAsSet) {
  std::vector<GameObject*> balls;
  for (int i = 0; i < 40; ++i)
    balls.push_back(Ball("B" + std::to_string(i), {2.0f * static_cast<float>(i), 1, 0}, 0.25f));
  auto col = [&](size_t i) { return balls[i]->GetComponent<Collider>(); };
  std::set<std::pair<size_t, size_t>> expected;
  auto set = [&](size_t i, size_t j, bool ignore) {
    Physics::IgnoreCollision(col(i), col(j), ignore);
    if (ignore) {
      expected.insert({std::min(i, j), std::max(i, j)});
    } else {
      expected.erase({std::min(i, j), std::max(i, j)});
    }
  };
  size_t gone = balls.size();
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    for (size_t i = 0; i < balls.size(); ++i)
      for (size_t j = i + 1; j < balls.size(); ++j) {
        if (i == gone || j == gone) continue;
        EXPECT_EQ(Physics::GetIgnoreCollision(col(i), col(j)), expected.count({i, j}) > 0) << i << " " << j;
        EXPECT_EQ(Physics::GetIgnoreCollision(col(j), col(i)), expected.count({i, j}) > 0) << j << " " << i;
      }
  };
  check("none");
  for (size_t i = 0; i + 7 < balls.size(); i += 3) {
    set(i, i + 1, true);
    set(i + 7, i, true);
  }
  check("made");
  for (size_t i = 0; i + 7 < balls.size(); i += 6) set(i, i + 1, false);
  set(3, 10, false);
  check("some dropped");
  // A destroyed collider's pairs go; the others stay.
  gone = 9;
  DestroyImmediate(balls[gone]);
  std::erase_if(expected, [&](const auto& p) { return p.first == gone || p.second == gone; });
  check("one destroyed");
}

TEST_F(PhysicsBodyTest, KinematicBodyFollowsItsTransformAndDynamicOneWritesBack) {
  GameObject* platform = Box("Platform", {0, 0, 0}, {2, 0.2f, 2});
  Rigidbody* kin = Body(platform);
  kin->SetIsKinematic(true);
  Steps(1);
  platform->transform()->SetPosition({0, 1, 0});
  // Queries see it at once.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1.1f, 1e-3f);
  // Moving it each step gives it a velocity to push with.
  for (int i = 0; i < 10; ++i) {
    platform->transform()->SetPosition(platform->transform()->position() + Vector3(0.1f, 0, 0));
    Steps(1);
  }
  EXPECT_NEAR(kin->velocity().x, 5.0f, 0.05f);
  EXPECT_NEAR(platform->transform()->position().x, 1.0f, 1e-5f);  // never moved by the world

  // A dynamic body writes its pose back; moving its Transform teleports it
  // and keeps its velocity.
  GameObject* ball = Ball("Ball", {10, 10, 0}, 0.25f);
  Rigidbody* rb = Body(ball);
  rb->SetUseGravity(false);
  rb->SetVelocity({1, 0, 0});
  Seconds(1.0f);
  EXPECT_NEAR(ball->transform()->position().x, 11.0f, 1e-3f);
  ball->transform()->SetPosition({20, 10, 0});
  Seconds(0.5f);
  EXPECT_NEAR(ball->transform()->position().x, 20.5f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
  rb->SetPosition({30, 10, 0});
  EXPECT_EQ(ball->transform()->position(), Vector3(30, 10, 0));
}

// A step gives a kinematic body the velocities of its move since the last
// step, from the two poses and the step's length alone; a body left at rest
// is not worked out again when nothing of that changed. Whatever happens
// between steps, the velocities after each are those of the two poses.
TEST_F(PhysicsBodyTest, KinematicVelocitiesComeFromTheirTwoPosesEveryStep) {
  GameObject* lift = Box("Lift", {3, 1, 2}, {2, 0.2f, 2});
  Rigidbody* kin = Body(lift);
  kin->SetIsKinematic(true);
  Steps(1);
  PhysicsWorld& w = PhysicsWorld::Get();
  btRigidBody* body = BulletOf(kin);
  ASSERT_NE(body, nullptr);
  const Between cases[] = {
      {"nothing", [] {}, 0.02f},
      {"nothing again", [] {}, 0.02f},
      {"a velocity set", [&] { kin->SetVelocity({5, 0, 0}); }, 0.02f},
      {"an angular velocity set", [&] { kin->SetAngularVelocity({0, 3, 0}); }, 0.02f},
      {"a shorter step", [] {}, 0.01f},
      {"moved away and back", [&] {
         lift->transform()->SetPosition({9, 1, 2});
         Physics::Raycast({9, 5, 2}, {0, -1, 0}, 10.0f);
         lift->transform()->SetPosition({3, 1, 2});
       }, 0.01f},
      {"turned", [&] { lift->transform()->SetRotation(Quaternion::Euler(17, 40, 63)); }, 0.01f},
      {"at rest after the turn", [] {}, 0.01f},
      {"at rest again", [] {}, 0.01f},
      {"at rest, a longer step", [] {}, 0.02f},
      {"moved up", [&] { lift->transform()->SetPosition({3, 1.5f, 2}); }, 0.02f},
      {"at rest after the move", [] {}, 0.02f},
      {"a velocity set at rest", [&] { kin->SetVelocity({0, 0, -2}); }, 0.02f},
  };
  for (const Between& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    // A query brings the body to its Transform as the step would.
    Physics::Raycast({0, 50, 0}, {0, -1, 0}, 1.0f);
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(body->getInterpolationWorldTransform(), body->getWorldTransform(), c.dt,
                                       linear, angular);
    w.FixedStep(c.dt);
    auto xyz = [](const btVector3& v) { return std::array<float, 3>{v.x(), v.y(), v.z()}; };
    EXPECT_EQ(xyz(body->getLinearVelocity()), xyz(linear));
    EXPECT_EQ(xyz(body->getAngularVelocity()), xyz(angular));
    EXPECT_EQ(xyz(body->getInterpolationLinearVelocity()), xyz(linear));
    EXPECT_EQ(xyz(body->getInterpolationAngularVelocity()), xyz(angular));
  }
  EXPECT_EQ(kin->velocity(), Vector3(0, 0, 0));
  EXPECT_EQ(kin->angularVelocity().sqrMagnitude(), 0.0f);
}

// Every step predicts each dynamic body's next pose from its pose and
// velocities, asleep or not; a resting body keeps its last prediction only
// while all of that is unchanged. Whatever changes between steps, a sleeping
// body's prediction is the one worked out afresh.
TEST_F(PhysicsBodyTest, SleepingBodiesPredictFromTheirPoseAndVelocitiesEveryStep) {
  Ground();
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  crate->transform()->SetRotation(Quaternion::Euler(0, 25, 0));
  Rigidbody* rb = Body(crate);
  Seconds(2.0f);
  ASSERT_TRUE(rb->IsSleeping());
  PhysicsWorld& w = PhysicsWorld::Get();
  btRigidBody* body = BulletOf(rb);
  ASSERT_NE(body, nullptr);
  const Between cases[] = {
      {"nothing", [] {}, 0.02f},
      {"nothing again", [] {}, 0.02f},
      {"a drift", [&] { body->setLinearVelocity(btVector3(0, 0, 0.05f)); }, 0.02f},
      {"after the drift", [] {}, 0.02f},
      {"a spin", [&] { body->setAngularVelocity(btVector3(0, 0.05f, 0)); }, 0.02f},
      {"a shift", [&] {
         btTransform t = body->getWorldTransform();
         t.getOrigin() += btVector3(0.001f, 0, 0);
         body->setWorldTransform(t);
       }, 0.02f},
      {"its prediction overwritten", [&] { body->setInterpolationWorldTransform(btTransform::getIdentity()); },
       0.02f},
      {"a shorter step", [&] { body->setAngularVelocity(btVector3(0, 0.05f, 0)); }, 0.01f},
      {"a shorter step again", [&] { body->setAngularVelocity(btVector3(0, 0.05f, 0)); }, 0.01f},
      {"damped", [&] {
         body->setDamping(0.5f, 0.5f);
         body->setLinearVelocity(btVector3(0.05f, 0, 0));
       }, 0.02f},
      {"undamped again", [&] {
         body->setDamping(0, 0);
         body->setLinearVelocity(btVector3(0.05f, 0, 0));
       }, 0.02f},
  };
  for (const Between& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    Physics::Raycast({0, 50, 0}, {0, -1, 0}, 1.0f);
    btRigidBody copy(*body);
    copy.applyDamping(c.dt);
    btTransform expected;
    copy.predictIntegratedTransform(c.dt, expected);
    w.FixedStep(c.dt);
    ASSERT_EQ(body->getActivationState(), ISLAND_SLEEPING);
    EXPECT_EQ(Bits(body->getInterpolationWorldTransform()), Bits(expected));
  }
}

// Swept contacts stay with the bodies that ask for them: a fast small ball
// tunnels through a thin wall unless it has a swept-motion threshold, and
// with one its contact with the wall is made before the step reaches it.
TEST_F(PhysicsBodyTest, BodiesWithASweptMotionThresholdStillGetSweptContacts) {
  for (bool swept : {false, true}) {
    SCOPED_TRACE(swept ? "swept" : "plain");
    GameObject* wall = Box("Wall", {5, 10, 0}, {0.05f, 4, 4});
    GameObject* ball = Ball("Ball", {0, 10, 0}, 0.05f);
    Rigidbody* rb = Body(ball);
    rb->SetUseGravity(false);
    rb->SetVelocity({150, 0, 0});
    Steps(1);
    btRigidBody* body = BulletOf(rb);
    ASSERT_NE(body, nullptr);
    if (swept) {
      body->setCcdMotionThreshold(0.01f);
      body->setCcdSweptSphereRadius(0.04f);
    }
    Steps(1);
    if (swept) {
      // Stopped at the wall, and the contact swept out ahead already took
      // speed off in the step that reached it.
      EXPECT_LT(ball->transform()->position().x, 5.0f);
      EXPECT_LT(rb->velocity().x, 140.0f);
      Steps(4);
      EXPECT_LT(ball->transform()->position().x, 5.0f);
    } else {
      EXPECT_GT(ball->transform()->position().x, 5.0f);
    }
    DestroyImmediate(ball);
    DestroyImmediate(wall);
  }
}

TEST_F(PhysicsBodyTest, MovePositionCarriesAKinematicBodyThroughTheStep) {
  GameObject* door = Box("Door", {0, 0.5f, 0}, {0.2f, 1, 2});
  Rigidbody* kin = Body(door);
  kin->SetIsKinematic(true);
  GameObject* crate = Box("Crate", {1, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
  Body(crate)->SetUseGravity(false);
  Steps(1);
  for (int i = 1; i <= 10; ++i) {
    kin->MovePosition({0.1f * static_cast<float>(i), 0.5f, 0});
    EXPECT_NEAR(door->transform()->position().x, 0.1f * static_cast<float>(i - 1), 1e-5f);
    Steps(1);
  }
  EXPECT_NEAR(door->transform()->position().x, 1.0f, 1e-5f);
  EXPECT_GT(crate->transform()->position().x, 1.3f);
  kin->MoveRotation(Quaternion::Euler(0, 90, 0));
  Steps(1);
  EXPECT_EQ(door->transform()->rotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(PhysicsBodyTest, ConstraintsFreezeTheChosenAxes) {
  GameObject* a = Box("A", {0, 5, 0}, {1, 1, 1});
  Rigidbody* ra = Body(a);
  ra->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  ra->AddForce({10, 0, 0}, ForceMode::VelocityChange);
  ra->AddTorque({0, 10, 0}, ForceMode::VelocityChange);
  Seconds(0.5f);
  EXPECT_NEAR(a->transform()->position().y, 5.0f, 1e-5f);
  EXPECT_NEAR(a->transform()->position().x, 5.0f, 1e-3f);
  EXPECT_EQ(a->transform()->rotation(), Quaternion::identity());
  EXPECT_TRUE(ra->freezeRotation());

  // FreezeAll: nothing the world does moves it, but its Transform may be set.
  GameObject* b = Box("B", {10, 5, 0}, {1, 1, 1});
  Rigidbody* rbb = Body(b);
  rbb->SetConstraints(RigidbodyConstraints::FreezeAll);
  rbb->SetVelocity({3, 3, 3});
  Seconds(0.5f);
  EXPECT_EQ(b->transform()->position(), Vector3(10, 5, 0));
  b->transform()->SetPosition({12, 6, 0});
  Seconds(0.2f);
  EXPECT_EQ(b->transform()->position(), Vector3(12, 6, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({12, 20, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 6.5f, 1e-3f);
  // Unfrozen, it falls again.
  rbb->SetConstraints(RigidbodyConstraints::None);
  Seconds(0.3f);
  EXPECT_LT(b->transform()->position().y, 5.8f);
}

TEST_F(PhysicsBodyTest, ForceModesScaleAsDocumented) {
  struct Case {
    ForceMode mode;
    float dv;  // after one step of a (4, 0, 0) push on 2 kg
  };
  const Case cases[] = {{ForceMode::Force, 4.0f / 2 * 0.02f},
                        {ForceMode::Acceleration, 4.0f * 0.02f},
                        {ForceMode::Impulse, 4.0f / 2},
                        {ForceMode::VelocityChange, 4.0f}};
  float x = 0;
  for (const Case& c : cases) {
    GameObject* go = Ball("B", {x, 10, 0}, 0.25f);
    x += 5;
    Rigidbody* rb = Body(go, 2);
    rb->SetUseGravity(false);
    rb->AddForce({4, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.dv, 1e-4f) << static_cast<int>(c.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.dv, 1e-4f) << "a push lasts one step";
  }
  // Off-centre forces turn the body; AddTorque turns it about the axis.
  GameObject* s = Ball("S", {50, 10, 0}, 0.5f);
  Rigidbody* rs = Body(s);
  rs->SetUseGravity(false);
  rs->AddForceAtPosition({0, 0, 1}, {51, 10, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(rs->velocity().z, 1.0f, 1e-4f);
  EXPECT_LT(rs->angularVelocity().y, -0.5f);  // +Z push on the +X side turns it about -Y
  rs->SetAngularVelocity({0, 0, 0});
  rs->AddTorque({0, 0.1f, 0}, ForceMode::Impulse);
  Steps(1);
  // Solid sphere, 1 kg, r 0.5: I = 0.1.
  EXPECT_NEAR(rs->angularVelocity().y, 1.0f, 0.05f);
  EXPECT_NEAR(rs->inertiaTensor().y, 0.1f, 0.005f);
}

// A force or torque added while dynamic and left when the body turns
// kinematic is dropped by the kinematic step, never applied later; one added
// once it is dynamic again is applied.
TEST_F(PhysicsBodyTest, ForcesLeftWhenABodyTurnsKinematicAreDropped) {
  struct Case {
    int kinematicSteps;
    bool torque;
  };
  const Case cases[] = {{1, false}, {1, true}, {3, false}, {3, true}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kinematicSteps << " steps, torque " << c.torque);
    GameObject* go = Ball("B", {x, 10, 0}, 0.25f);
    x += 5;
    Rigidbody* rb = Body(go, 2);
    rb->SetUseGravity(false);
    // Once kinematic before, with nothing to drop then.
    rb->SetIsKinematic(true);
    Steps(1);
    rb->SetIsKinematic(false);
    Steps(1);
    if (c.torque) {
      rb->AddTorque({0, 3, 0});
    } else {
      rb->AddForce({4, 0, 0});
    }
    rb->SetIsKinematic(true);
    Steps(c.kinematicSteps);
    rb->SetIsKinematic(false);
    Steps(2);
    EXPECT_EQ(rb->velocity().sqrMagnitude(), 0.0f);
    EXPECT_EQ(rb->angularVelocity().sqrMagnitude(), 0.0f);
    rb->AddForce({4, 0, 0});
    rb->AddTorque({0, 3, 0});
    Steps(1);
    EXPECT_GT(rb->velocity().x, 0.01f);
    EXPECT_GT(rb->angularVelocity().y, 0.01f);
  }
}

TEST_F(PhysicsBodyTest, ExplosionPushesAwayFadingWithDistance) {
  Physics::SetGravity({0, 0, 0});
  GameObject* nearOne = Ball("Near", {1.25f, 0, 0}, 0.25f);
  Rigidbody* rn = Body(nearOne);
  GameObject* farOne = Ball("Far", {0, 0, 3.25f}, 0.25f);
  Rigidbody* rf = Body(farOne);
  GameObject* outside = Ball("Outside", {-6.25f, 0, 0}, 0.25f);
  Rigidbody* ro = Body(outside);
  for (Rigidbody* rb : {rn, rf, ro}) rb->AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::VelocityChange);
  Steps(1);
  // Measured to the nearest surface: 1 m and 3 m away of 5.
  EXPECT_NEAR(rn->velocity().x, 10 * (1 - 1.0f / 5), 1e-3f);
  EXPECT_NEAR(rf->velocity().z, 10 * (1 - 3.0f / 5), 1e-3f);
  EXPECT_EQ(ro->velocity(), Vector3::zero());
  // The upwards modifier lifts: the centre drops by as much as the body is away.
  rn->SetVelocity({0, 0, 0});
  float away = rn->worldCenterOfMass().x;
  rn->AddExplosionForce(10, {0, 0, 0}, 0, away, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(rn->velocity().x, rn->velocity().y, 1e-3f);
}

TEST_F(PhysicsBodyTest, DragSlowsBodies) {
  GameObject* go = Ball("B", {0, 10, 0}, 0.25f);
  Rigidbody* rb = Body(go);
  rb->SetUseGravity(false);
  rb->drag = 1.0f;
  rb->SetVelocity({10, 0, 0});
  Seconds(1.0f);
  EXPECT_NEAR(rb->velocity().x, 10.0f / std::pow(1.02f, 50.0f), 0.01f);
}

TEST_F(PhysicsBodyTest, SleepHoldsABodyUntilWokenUp) {
  GameObject* go = Ball("B", {0, 10, 0}, 0.25f);
  Rigidbody* rb = Body(go);
  Steps(1);
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  Seconds(0.5f);
  EXPECT_NEAR(go->transform()->position().y, 10.0f, 0.01f);
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  Seconds(0.5f);
  EXPECT_LT(go->transform()->position().y, 9.0f);
}

// Bodies touching each other wake and sleep together; the statics they rest
// on join no two of them.
TEST_F(PhysicsBodyTest, OnlyTouchingBodiesWakeTogether) {
  Ground();
  Box("Deck", {6, 0.25f, 0}, {3, 0.5f, 3});
  GameObject* bottom = Box("Bottom", {0, 0.5f, 0}, {1, 1, 1});
  GameObject* top = Box("Top", {0, 1.5f, 0}, {1, 1, 1});
  GameObject* apart = Box("Apart", {3, 0.5f, 0}, {1, 1, 1});
  GameObject* onDeck = Box("OnDeck", {6, 1.0f, 0}, {1, 1, 1});
  GameObject* late = Box("Late", {-3, 0.5f, 0}, {1, 1, 1});
  std::vector<Rigidbody*> bodies = {Body(bottom), Body(top), Body(apart), Body(onDeck)};
  Seconds(3);
  // A body joining the world later takes its own place in the islands.
  bodies.push_back(Body(late));
  Seconds(3);
  for (Rigidbody* rb : bodies) {
    SCOPED_TRACE(rb->gameObject()->name);
    EXPECT_TRUE(rb->IsSleeping());
  }
  EXPECT_NEAR(top->transform()->position().y, 1.5f, 0.05f);
  EXPECT_NEAR(late->transform()->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(onDeck->transform()->position().y, 1.0f, 0.05f);

  struct Case {
    Rigidbody* woken;
    std::vector<bool> awake;  // bottom, top, apart, onDeck, late
  };
  const std::vector<Case> cases = {
      {bodies[1], {true, true, false, false, false}},
      {bodies[2], {false, false, true, false, false}},
      {bodies[3], {false, false, false, true, false}},
      {bodies[4], {false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("woken: " + c.woken->gameObject()->name);
    c.woken->WakeUp();
    Steps(2);
    for (size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(!bodies[i]->IsSleeping(), c.awake[i]) << i;
    Seconds(3);
    for (Rigidbody* rb : bodies) EXPECT_TRUE(rb->IsSleeping()) << rb->gameObject()->name;
  }
}

// Bodies and colliders that come and go change the world's object list; the
// islands follow: removed bodies are gone from them, new ones join, and only
// the bodies touching a woken one wake with it (the first stack, which lost
// its bottom box, is left out).
TEST_F(PhysicsBodyTest, IslandsFollowBodiesAndCollidersThatComeAndGo) {
  Ground();
  GameObject* spare = Box("Spare", {-8, 0.5f, 0}, {1, 1, 1});
  std::vector<GameObject*> stacks;
  // Stack i: two bodies at x = 3 i, bottom then top.
  auto addStack = [&](int i) {
    const float x = 3.0f * static_cast<float>(i);
    for (float y : {0.5f, 1.5f}) {
      GameObject* box = Box((y < 1 ? "Bottom" : "Top") + std::to_string(i), {x, y, 0}, {1, 1, 1});
      Body(box);
      stacks.push_back(box);
    }
  };
  for (int i = 0; i < 4; ++i) addStack(i);
  Seconds(3);
  // A static and the first stack's bottom box go, a new stack comes.
  DestroyImmediate(spare);
  DestroyImmediate(stacks[0]);
  for (int i = 4; i < 6; ++i) addStack(i);
  Seconds(4);
  for (size_t woken = 2; woken < stacks.size(); woken += 3) {
    SCOPED_TRACE(stacks[woken]->name);
    for (size_t i = 2; i < stacks.size(); ++i)
      ASSERT_TRUE(stacks[i]->GetComponent<Rigidbody>()->IsSleeping()) << stacks[i]->name;
    stacks[woken]->GetComponent<Rigidbody>()->WakeUp();
    Steps(2);
    for (size_t i = 2; i < stacks.size(); ++i) {
      const bool sameStack = i / 2 == woken / 2;
      EXPECT_EQ(!stacks[i]->GetComponent<Rigidbody>()->IsSleeping(), sameStack) << stacks[i]->name;
    }
    Seconds(3);
  }
}

class ExitCounter : public Behaviour {
 public:
  int exits = 0;
  void OnTriggerExit(Collider*) override { ++exits; }
  void OnCollisionExit(const Collision&) override { ++exits; }
};

// A collider long at rest that is put on a layer its partner ignores lets go
// of it by the next step, wherever the collider sits.
TEST_F(PhysicsBodyTest, RelayeringARestingColliderIsSeenByTheNextStep) {
  struct Case {
    const char* name;
    // Builds the pair; returns the object to put on layer 9 and the one that counts exits.
    std::function<std::pair<GameObject*, GameObject*>()> build;
  };
  const std::vector<Case> cases = {
      {"static block under a ball",
       [] {
         GameObject* block = Box("Block", {0, -0.5f, 0}, {4, 1, 4});
         GameObject* ball = Ball("Ball", {0, 0.25f, 0}, 0.25f);
         Body(ball);
         return std::make_pair(block, ball);
       }},
      {"child collider of a kinematic body under a ball",
       [] {
         GameObject* root = GameObject::Create("Root");
         Body(root)->SetIsKinematic(true);
         GameObject* part = Box("Part", {0, -0.5f, 0}, {4, 1, 4});
         part->transform()->SetParent(root->transform(), true);
         GameObject* ball = Ball("Ball", {0, 0.25f, 0}, 0.25f);
         Body(ball);
         return std::make_pair(part, ball);
       }},
      {"the ball itself",
       [] {
         Box("Block", {0, -0.5f, 0}, {4, 1, 4});
         GameObject* ball = Ball("Ball", {0, 0.25f, 0}, 0.25f);
         Body(ball);
         return std::make_pair(ball, ball);
       }},
      {"loose zone around a kinematic ball",
       [] {
         GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
         GameObject* ball = Ball("Ball", {0, 0, 0}, 0.25f);
         Body(ball)->SetIsKinematic(true);
         return std::make_pair(zone, ball);
       }},
      {"zone on a kinematic body around a static block",
       [] {
         GameObject* root = GameObject::Create("Root");
         Body(root)->SetIsKinematic(true);
         GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
         zone->transform()->SetParent(root->transform(), true);
         GameObject* block = Box("Block", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
         return std::make_pair(zone, block);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Physics::IgnoreLayerCollision(0, 9, true);
    auto [moved, counter] = c.build();
    auto* exits = counter->AddComponent<ExitCounter>();
    Seconds(2);
    EXPECT_EQ(exits->exits, 0);
    moved->SetLayer(9);
    Steps(1);
    EXPECT_EQ(exits->exits, 1);
    Engine::Get().Reset();
    RestoreSettings();
  }
}

class ZoneCounter : public Behaviour {
 public:
  int enters = 0, exits = 0;
  void OnTriggerEnter(Collider*) override { ++enters; }
  void OnTriggerExit(Collider*) override { ++exits; }
};

// A collider (or one of its parents) moved under a body or out from under it
// joins or leaves that body by the next step: a zone meets only colliders
// with a body.
TEST_F(PhysicsBodyTest, CollidersReparentedUnderOrAwayFromABodyFollowTheirNewPlace) {
  struct Case {
    const char* name;
    bool startsOnBody;
    std::function<void(GameObject* box, GameObject* holder, GameObject* root)> change;
  };
  const std::vector<Case> cases = {
      {"box put under the body", false,
       [](GameObject* box, GameObject*, GameObject* root) { box->transform()->SetParent(root->transform(), true); }},
      {"box's holder put under the body", false,
       [](GameObject*, GameObject* holder, GameObject* root) {
         holder->transform()->SetParent(root->transform(), true);
       }},
      {"box taken from the body", true,
       [](GameObject* box, GameObject*, GameObject*) { box->transform()->SetParent(nullptr, true); }},
      {"box's holder taken from the body", true,
       [](GameObject*, GameObject* holder, GameObject*) { holder->transform()->SetParent(nullptr, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto* counter = zone->AddComponent<ZoneCounter>();
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPosition({5, 0, 0});
    Body(root)->SetIsKinematic(true);
    GameObject* holder = GameObject::Create("Holder");
    GameObject* box = Box("Box", {0.25f, 0, 0}, {0.5f, 0.5f, 0.5f});
    box->transform()->SetParent(holder->transform(), true);
    if (c.startsOnBody) holder->transform()->SetParent(root->transform(), true);
    // Moved about for a while first, so the box has been looked at before.
    for (int i = 0; i < 20; ++i) {
      box->transform()->SetPosition({0.25f + 0.01f * static_cast<float>(i % 2), 0, 0});
      Steps(1);
    }
    EXPECT_EQ(counter->enters, c.startsOnBody ? 1 : 0);
    EXPECT_EQ(counter->exits, 0);
    c.change(box, holder, root);
    Steps(2);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->exits, c.startsOnBody ? 1 : 0);
    Engine::Get().Reset();
  }
}

TEST_F(PhysicsBodyTest, CollidersOnChildrenFormTheBody) {
  Ground();
  GameObject* root = GameObject::Create("Root");
  root->transform()->SetPosition({0, 3, 0});
  Rigidbody* rb = Body(root, 10);
  // A big box on the right and a small one on the left: the centre of mass
  // leans right, by volume.
  GameObject* right = Box("Right", {1, 3, 0}, {1, 1, 1});
  GameObject* left = Box("Left", {-1, 3, 0}, {0.5f, 0.5f, 0.5f});
  right->transform()->SetParent(root->transform());
  left->transform()->SetParent(root->transform());
  Steps(1);
  float vr = 1, vl = 0.125f;
  float comX = (vr - vl) / (vr + vl);
  EXPECT_NEAR(rb->centerOfMass().x, comX, 1e-3f);
  EXPECT_NEAR(rb->worldCenterOfMass().x, comX, 1e-3f);

  Seconds(3.0f);
  // The centre of mass is over the big box, so it lands on it and stays
  // level, the small box in the air (a centre at the root would tip it over).
  EXPECT_NEAR(right->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(left->transform()->position().y, 0.5f, 0.02f);
  EXPECT_LT(Quaternion::Angle(root->transform()->rotation(), Quaternion::identity()), 1.0f);

  // Taking a child away moves the centre of mass back.
  left->transform()->SetParent(nullptr);
  Steps(1);
  EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-3f);
  // A set centre of mass stays until reset.
  rb->SetCenterOfMass({0.5f, 0, 0});
  Steps(1);
  EXPECT_EQ(rb->centerOfMass(), Vector3(0.5f, 0, 0));
  rb->ResetCenterOfMass();
  EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, InertiaTensorIsComputedUntilSet) {
  GameObject* go = Box("Box", {0, 10, 0}, {1, 2, 3});
  Rigidbody* rb = Body(go, 12);
  Steps(1);
  // Solid box: I = m (b^2 + c^2) / 12.
  Vector3 i = rb->inertiaTensor();
  EXPECT_NEAR(i.x, 12 * (4 + 9) / 12.0f, 0.05f);
  EXPECT_NEAR(i.y, 12 * (1 + 9) / 12.0f, 0.05f);
  EXPECT_NEAR(i.z, 12 * (1 + 4) / 12.0f, 0.05f);
  rb->SetInertiaTensor({1, 1, 1});
  EXPECT_EQ(rb->inertiaTensor(), Vector3(1, 1, 1));
  rb->SetUseGravity(false);
  rb->AddTorque({0, 1, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(rb->angularVelocity().y, 1.0f, 1e-3f);
  rb->ResetInertiaTensor();
  EXPECT_NEAR(rb->inertiaTensor().y, 10.0f, 0.05f);
  rb->SetMass(24);
  EXPECT_NEAR(rb->inertiaTensor().y, 20.0f, 0.1f);
}

TEST_F(PhysicsBodyTest, DisabledOrRemovedBodyLeavesItsCollidersStatic) {
  GameObject* go = Box("Crate", {0, 5, 0}, {1, 1, 1});
  Rigidbody* rb = Body(go);
  Seconds(0.2f);
  float y = go->transform()->position().y;
  EXPECT_LT(y, 5.0f);
  rb->SetEnabled(false);
  Seconds(0.5f);
  EXPECT_EQ(go->transform()->position().y, y);
  EXPECT_EQ(go->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
  rb->SetEnabled(true);
  Seconds(0.2f);
  EXPECT_LT(go->transform()->position().y, y - 0.1f);
  // Adding a body to a static collider makes it move; destroying it stops it.
  GameObject* wall = Box("Wall", {5, 5, 0}, {1, 1, 1});
  Steps(1);
  Rigidbody* added = Body(wall);
  EXPECT_EQ(wall->GetComponent<Collider>()->attachedRigidbody(), added);
  Seconds(0.2f);
  EXPECT_LT(wall->transform()->position().y, 5.0f);
  DestroyImmediate(added);
  float wy = wall->transform()->position().y;
  Seconds(0.2f);
  EXPECT_EQ(wall->transform()->position().y, wy);
}

TEST_F(PhysicsBodyTest, BodyNeedsNoColliderOfItsOwn) {
  Ground();
  GameObject* go = GameObject::Create("Bare");
  go->transform()->SetPosition({0, 5, 0});
  Rigidbody* rb = Body(go, 3);
  Seconds(0.5f);
  EXPECT_NEAR(go->transform()->position().y, 5 - 0.5f * 9.81f * 0.25f, 0.05f);
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 3.0f));
  // A collider added on a child later becomes its shape; it lands on it.
  GameObject* foot = Ball("Foot", go->transform()->position() + Vector3(0, -0.5f, 0), 0.3f);
  foot->transform()->SetParent(go->transform());
  Seconds(2.0f);
  EXPECT_EQ(foot->GetComponent<Collider>()->attachedRigidbody(), rb);
  EXPECT_NEAR(foot->transform()->position().y, 0.3f, 0.01f);
  EXPECT_NEAR(go->transform()->position().y, 0.8f, 0.01f);
}

// A body with no collider keeps no box in the broadphase while it moves; once
// it gets a shape again it must be met where it is now, by queries, triggers
// and falling bodies, whether the shape comes back by enabling its collider
// or by a new one on a child, and whether a query or a step comes first.
TEST_F(PhysicsBodyTest, BodyMovedWithoutCollidersIsMetWhereItIsWhenItGetsOne) {
  struct Case {
    bool childCollider;  // else its own collider is enabled again
    bool queryFirst;
    bool kinematic;
  };
  const Case cases[] = {{false, true, true}, {false, false, true}, {true, true, true}, {true, false, true},
                        {false, true, false}};
  Physics::SetQueriesHitTriggers(false);  // the rays look for the walker alone
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "child " << c.childCollider << " query first " << c.queryFirst
                                    << " kinematic " << c.kinematic);
    GameObject* walker = Box("Walker", {0, 1, 0}, {1, 2, 1});
    Rigidbody* rb = Body(walker);
    rb->SetIsKinematic(c.kinematic);
    rb->SetUseGravity(false);
    auto* own = walker->GetComponent<BoxCollider>();
    GameObject* sensor = Box("Sensor", {40, 1, 30}, {4, 4, 4}, 0, true);
    auto* counter = sensor->AddComponent<CollisionCounter>();
    Steps(2);
    own->SetEnabled(false);
    // Out of sight it walks across the town, between steps and over many of them.
    for (int i = 1; i <= 50; ++i) {
      walker->transform()->SetPosition({0.8f * static_cast<float>(i), 1, 0.6f * static_cast<float>(i)});
      EXPECT_FALSE(Physics::Raycast({0.8f * static_cast<float>(i), 10, 0.6f * static_cast<float>(i)}, {0, -1, 0},
                                    20.0f));
      Steps(1);
    }
    EXPECT_EQ(counter->triggers, 0);
    if (c.childCollider) {
      GameObject* part = Box("Part", {40, 1, 30}, {1, 2, 1});
      part->transform()->SetParent(walker->transform());
    } else {
      own->SetEnabled(true);
    }
    if (c.queryFirst) {
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast({40, 10, 30}, {0, -1, 0}, hit, 20.0f));
      EXPECT_EQ(hit.rigidbody, rb);
      EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
      EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f));
    }
    Steps(1);
    EXPECT_EQ(counter->triggers, 1);
    GameObject* ball = Ball("Ball", {40, 4, 30}, 0.25f);
    Body(ball);
    Seconds(1.0f);
    if (c.kinematic) {
      EXPECT_NEAR(ball->transform()->position().y, 2.25f, 0.02f);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({40.3f, 10, 30}, {0, -1, 0}, hit, 20.0f));
    EXPECT_EQ(hit.rigidbody, rb);
    // With its shape back, its box follows it again.
    walker->transform()->SetPosition({46, 1, 30});
    ASSERT_TRUE(Physics::Raycast({46.3f, 10, 30}, {0, -1, 0}, hit, 20.0f));
    EXPECT_EQ(hit.rigidbody, rb);
    for (GameObject* go : {walker, sensor, ball}) DestroyImmediate(go);
    Steps(1);
  }
}

// A kinematic body with no collider of its own, moved between steps: its
// trigger is met by queries where it is now, the next step gives the body the
// speed of the move, and a body joined to it wakes as soon as a query looks.
TEST_F(PhysicsBodyTest, BareKinematicBodyMovedBetweenStepsKeepsItsTriggerJointAndSpeed) {
  for (bool joined : {false, true}) {
    SCOPED_TRACE(joined ? "joined" : "alone");
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->transform()->SetPosition({0, 3, 0});
    Rigidbody* rb = Body(carrier);
    rb->SetIsKinematic(true);
    GameObject* mark = Box("Mark", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, 0, true);
    mark->transform()->SetParent(carrier->transform());
    GameObject* sign = nullptr;
    Rigidbody* signBody = nullptr;
    if (joined) {
      sign = Box("Sign", {0, 2, 0}, {1, 0.5f, 0.1f});
      signBody = Body(sign, 5);
      sign->AddComponent<FixedJoint>()->connectedBody = rb;
    }
    Seconds(2.0f);
    if (joined) {
      ASSERT_TRUE(signBody->IsSleeping());
    }
    carrier->transform()->SetPosition({0.1f, 3, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.1f, 10, 0}, {0, -1, 0}, hit, 20.0f));
    EXPECT_EQ(hit.collider, mark->GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 3.25f, 1e-3f);
    if (joined) {
      EXPECT_FALSE(signBody->IsSleeping());
    }
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-3f);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-3f);
    DestroyImmediate(carrier);
    if (sign) DestroyImmediate(sign);
    Steps(1);
  }
}

TEST_F(PhysicsBodyTest, NestedBodiesEachFollowTheirOwnMotion) {
  Physics::SetGravity({0, 0, 0});
  GameObject* parent = Ball("Parent", {0, 0, 0}, 0.25f);
  Rigidbody* rp = Body(parent);
  GameObject* child = Ball("Child", {0, 2, 0}, 0.25f);
  child->transform()->SetParent(parent->transform());
  Rigidbody* rc = Body(child);
  rp->SetVelocity({1, 0, 0});
  rc->SetVelocity({0, 0, 1});
  parent->transform()->SetRotation(Quaternion::identity());
  Seconds(1.0f);
  EXPECT_NEAR(parent->transform()->position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(child->transform()->position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(child->transform()->position().z, 1.0f, 1e-3f);
  EXPECT_NEAR(child->transform()->position().y, 2.0f, 1e-3f);
  EXPECT_EQ(child->GetComponent<Collider>()->attachedRigidbody(), rc);
}

TEST_F(PhysicsBodyTest, MaterialsSetBounceAndFriction) {
  Ground();
  auto bouncy = std::make_shared<PhysicMaterial>("Bouncy");
  bouncy->bounciness = 1;
  bouncy->bounceCombine = PhysicMaterialCombine::Maximum;
  GameObject* ball = Ball("Ball", {0, 2.25f, 0}, 0.25f);
  ball->GetComponent<Collider>()->sharedMaterial = bouncy;
  Body(ball);
  float top = 0;
  Seconds(0.7f);  // down in about 0.64 s
  for (int i = 0; i < 40; ++i) {
    Steps(1);
    top = std::max(top, ball->transform()->position().y);
  }
  EXPECT_GT(top, 1.8f);  // back up near where it started

  auto slick = std::make_shared<PhysicMaterial>("Slick");
  slick->dynamicFriction = slick->staticFriction = 0;
  slick->frictionCombine = PhysicMaterialCombine::Minimum;
  auto grippy = std::make_shared<PhysicMaterial>("Grippy");
  grippy->dynamicFriction = grippy->staticFriction = 1;
  grippy->frictionCombine = PhysicMaterialCombine::Maximum;
  GameObject* a = Box("Slick", {10, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
  a->GetComponent<Collider>()->sharedMaterial = slick;
  Rigidbody* ra = Body(a);
  // Wide, so hard braking does not tip it.
  GameObject* b = Box("Grippy", {10, 0.25f, 5}, {1, 0.5f, 1});
  b->GetComponent<Collider>()->sharedMaterial = grippy;
  Rigidbody* rbb = Body(b);
  Steps(2);
  ra->SetVelocity({3, 0, 0});
  rbb->SetVelocity({3, 0, 0});
  Seconds(1.0f);
  EXPECT_NEAR(ra->velocity().x, 3.0f, 0.05f);
  EXPECT_NEAR(rbb->velocity().x, 0.0f, 0.01f);
  // Grip 1 (the max against the ground's 0.6): stops within v^2 / (2 g) = 0.46 m.
  EXPECT_LT(b->transform()->position().x, 10.5f);
  EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Average, 0.6f,
                                          PhysicMaterialCombine::Multiply),
                  0.12f);
  EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Average, 0.6f,
                                          PhysicMaterialCombine::Average),
                  0.4f);
}

TEST_F(PhysicsBodyTest, InstantiateCopiesSettingsButNotMotion) {
  GameObject* original = Box("Crate", {0, 10, 0}, {1, 2, 1});
  auto* box = original->GetComponent<BoxCollider>();
  box->SetCenter({0, 0.5f, 0});
  box->sharedMaterial = std::make_shared<PhysicMaterial>("Wood");
  Rigidbody* rb = Body(original, 7);
  rb->drag = 0.5f;
  rb->SetConstraints(RigidbodyConstraints::FreezeRotationX);
  rb->SetUseGravity(false);
  rb->SetVelocity({1, 0, 0});
  Steps(1);

  GameObject* clone = Instantiate(original, Vector3(20, 10, 0), Quaternion::identity());
  auto* cbox = clone->GetComponent<BoxCollider>();
  Rigidbody* crb = clone->GetComponent<Rigidbody>();
  ASSERT_NE(cbox, box);
  EXPECT_EQ(cbox->size(), Vector3(1, 2, 1));
  EXPECT_EQ(cbox->center(), Vector3(0, 0.5f, 0));
  EXPECT_EQ(cbox->sharedMaterial, box->sharedMaterial);
  EXPECT_EQ(crb->mass(), 7.0f);
  EXPECT_EQ(crb->drag, 0.5f);
  EXPECT_EQ(crb->constraints(), RigidbodyConstraints::FreezeRotationX);
  EXPECT_FALSE(crb->useGravity());
  EXPECT_EQ(crb->velocity(), Vector3::zero());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({20, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, cbox);
  EXPECT_EQ(hit.rigidbody, crb);
  EXPECT_NEAR(hit.point.y, 11.5f, 1e-3f);
  // Each moves on its own.
  Seconds(0.5f);
  EXPECT_GT(original->transform()->position().x, 0.3f);
  EXPECT_NEAR(clone->transform()->position().x, 20.0f, 1e-4f);
}

}  // namespace
}  // namespace physics_test

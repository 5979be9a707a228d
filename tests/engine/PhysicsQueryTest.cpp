// Ray, sphere and overlap queries against the collider scene.
#include <algorithm>
#include <functional>

#include "tests/engine/PhysicsFixture.h"

namespace physics_test {
namespace {

// Tolerance in metres for ray distances and hit coordinates. Sphere casts are compared with wider
// ones, 0.02 to 0.03.
constexpr float kEps = 2e-3f;

class PhysicsQueryTest : public PhysicsTest {
 protected:
  // Three walls across +Z on layers 0, 8 and 9; a wall on "Ignore Raycast"
  // (layer 2) nearer than all of them.
  void Walls() {
    // Each wall is 1 m thick, so a ray from the origin meets the faces at 4.5, 9.5 and 14.5, and
    // the layer 2 wall at 1.5.
    near_ = Box("Near", {0, 0, 5}, {4, 4, 1}, 0);
    mid_ = Box("Mid", {0, 0, 10}, {4, 4, 1}, 8);
    far_ = Box("Far", {0, 0, 15}, {4, 4, 1}, 9);
    ignored_ = Box("IgnoreRaycast", {0, 0, 2}, {4, 4, 1}, 2);
  }
  // Filled by Walls and not owned here. They go stale when the object is destroyed or the engine
  // is reset, so Walls has to run again before they are used after a reset.
  GameObject *near_ = nullptr, *mid_ = nullptr, *far_ = nullptr, *ignored_ = nullptr;
};

TEST_F(PhysicsQueryTest, RaycastHitsNearestColliderOfTheMaskedLayers) {
  Walls();
  struct Case {
    int mask;
    float maxDistance;
    const char* expect;  // nullptr: no hit
    float distance;
  };
  // The default mask leaves out layer 2, so Near wins although another wall stands in front of it.
  // The limits of 14.0 and 4.4 end just short of the faces at 14.5 and 4.5, and layer 5 holds no
  // collider.
  const Case cases[] = {
      {kDefaultRaycastLayers, Physics::kInfinity, "Near", 4.5f},
      {kAllLayers, Physics::kInfinity, "IgnoreRaycast", 1.5f},
      {(1 << 8) | (1 << 9), Physics::kInfinity, "Mid", 9.5f},
      {1 << 9, Physics::kInfinity, "Far", 14.5f},
      {1 << 9, 14.0f, nullptr, 0},
      {kDefaultRaycastLayers, 4.4f, nullptr, 0},
      {1 << 5, Physics::kInfinity, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " max " << c.maxDistance);
    RaycastHit hit;
    bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask);
    // The overload without a hit result must give the same answer as the one that fills it.
    EXPECT_EQ(any, Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask));
    if (!c.expect) {
      EXPECT_FALSE(any);
      continue;
    }
    ASSERT_TRUE(any);
    EXPECT_EQ(hit.gameObject()->name, c.expect);
    EXPECT_NEAR(hit.distance, c.distance, kEps);
    // The ray starts at the origin and runs along +Z, so the z of the hit point equals the
    // distance.
    EXPECT_NEAR(hit.point.z, c.distance, kEps);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The walls have no body, so the hit's transform is the collider's own. With a body it is the
    // body's, as the car test below shows.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform(), hit.collider->transform());
  }
}

TEST_F(PhysicsQueryTest, DirectionNeedNotBeNormalisedAndRayOverloadsAgree) {
  Walls();
  RaycastHit a, b;
  // The distance is in metres whatever the length of the direction: 4.5 here, not 4.5 / 7.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 7}, a));
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), b));
  EXPECT_NEAR(a.distance, 4.5f, kEps);
  EXPECT_EQ(a.collider, b.collider);
  // A zero direction cannot be normalised and counts as a miss, even with walls around.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(PhysicsQueryTest, TriggersAreHitOrSkippedAsAsked) {
  // The trigger's face is at 2.5 and the solid one's at 7.5, so the name of the hit tells whether
  // the trigger was skipped.
  GameObject* trigger = Box("Trigger", {0, 0, 3}, {4, 4, 1}, 0, true);
  Box("Solid", {0, 0, 8}, {4, 4, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, kAllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.gameObject(), trigger);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject()->name, "Solid");
  // UseGlobal follows the setting.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The fixture turns the global setting on before each test, so a call that names no trigger mode
  // hits the trigger first.
  EXPECT_EQ(hit.gameObject(), trigger);
  // This setting is global and outlives the scene; the fixture's TearDown turns it back on.
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Solid");
  // Sphere casts and overlaps use the same rule.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, hit, 100, kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject()->name, "Solid");
  // The sphere lies wholly within the trigger, which spans z 2.5 to 3.5, and far from the solid
  // box, so the result depends on the trigger mode alone.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3}, 0.2f, kAllLayers, QueryTriggerInteraction::Ignore).empty());
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 0.2f, kAllLayers, QueryTriggerInteraction::Collide).size(), 1u);
}

TEST_F(PhysicsQueryTest, RaycastAllReturnsEveryColliderNearestFirst) {
  Walls();
  // Cast from behind, the order differs from the order of creation (near, mid, far, ignored), so
  // the result has to be sorted by distance. The back faces are at 15.5 and 2.5, which gives 4.5
  // for the first hit and 17.5 for the last.
  auto hits = Physics::RaycastAll({0, 0, 20}, {0, 0, -1}, 100, kAllLayers);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].gameObject(), far_);
  EXPECT_EQ(hits[1].gameObject(), mid_);
  EXPECT_EQ(hits[2].gameObject(), near_);
  EXPECT_EQ(hits[3].gameObject(), ignored_);
  EXPECT_NEAR(hits[0].distance, 4.5f, kEps);
  EXPECT_NEAR(hits[3].distance, 17.5f, kEps);
  EXPECT_NEAR(hits[0].normal.z, 1.0f, 1e-3f);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 20}, {0, 0, -1}, 100, 1 << 8).size(), 1u);
}

TEST_F(PhysicsQueryTest, ARayStartingInsideAColliderDoesNotHitIt) {
  Walls();
  RaycastHit hit;
  // The start is the centre of the near wall, which spans z 4.5 to 5.5. Leaving through its back
  // face is no hit either, so the next wall is reported.
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit, 100, kAllLayers));
  EXPECT_EQ(hit.gameObject(), mid_);
  Ball("Ball", {0, 0, 30}, 1);
  // The same holds for a sphere: the ray leaves the ball from its centre and goes back to the far
  // wall.
  ASSERT_TRUE(Physics::Raycast({0, 0, 30}, {0, 0, -1}, hit, 100, kAllLayers));
  EXPECT_EQ(hit.gameObject(), far_);
}

TEST_F(PhysicsQueryTest, InactiveAndDisabledCollidersAreNotHit) {
  Walls();
  RaycastHit hit;
  // No step or sync runs between the changes in this test, so each one must reach the very next
  // query. Deactivating the object and disabling just the collider have the same effect on a ray.
  near_->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), mid_);
  near_->SetActive(true);
  near_->GetComponent<BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), mid_);
  near_->GetComponent<BoxCollider>()->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), near_);
  // The pointer in near_ is stale from here on and must not be used again.
  DestroyImmediate(near_);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), mid_);
}

TEST_F(PhysicsQueryTest, HitOnAChildOfABodyNamesTheChildAndTheBody) {
  // The car has a body but no collider of its own; its shape comes from the two children.
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition({0, 0, 10});
  Rigidbody* rb = Body(car, 100);
  rb->SetIsKinematic(true);
  // Both boxes are placed in world space before they get their parent, and keep that pose: the
  // front face stays at 9 - 0.5 = 8.5.
  GameObject* front = Box("Front", {0, 0, 9}, {2, 1, 1}, 8);
  GameObject* back = Box("Back", {0, 0, 11}, {2, 1, 1}, 9);
  front->transform()->SetParent(car->transform());
  back->transform()->SetParent(car->transform());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), front);
  EXPECT_EQ(hit.rigidbody, rb);
  // The hit's transform is the body's, while its gameObject is the child that carries the
  // collider.
  EXPECT_EQ(hit.transform(), car->transform());
  EXPECT_NEAR(hit.distance, 8.5f, kEps);
  // Per-child layers: mask out the front child, the back one is still there.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1 << 9));
  EXPECT_EQ(hit.gameObject(), back);
  EXPECT_NEAR(hit.distance, 10.5f, kEps);
  // Hits are counted per collider, so two children of one body give two results.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 2u);
}

TEST_F(PhysicsQueryTest, SphereCastFindsWhatTheRayMisses) {
  // A box off to the side of the ray, within the sphere's reach.
  Box("Side", {0.8f, 0, 5}, {1, 1, 1}, 0);
  Box("Far", {0, 0, 20}, {1, 1, 1}, 8);
  RaycastHit hit;
  // The side box spans x 0.3 to 1.3, so a ray along x = 0 passes 0.3 m beside it.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Far");
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Side");
  // It meets the box's near edge at x = 0.3: 0.4 m short of the face in z.
  // (Bullet rounds box edges by its 4 cm margin.)
  EXPECT_NEAR(hit.distance, 4.1f, 0.03f);
  // The normal points from the contact on the edge to the sphere's centre: (0 - 0.3, 4.1 - 4.5) /
  // 0.5 = (-0.6, -0.8).
  EXPECT_NEAR(hit.normal.x, -0.6f, 0.05f);
  EXPECT_NEAR(hit.normal.z, -0.8f, 0.05f);
  // The hit point is the contact on the box, while the distance is how far the centre travelled,
  // so 4.5 and 4.1 differ.
  EXPECT_NEAR(hit.point.z, 4.5f, 0.03f);
  // The mask leaves it out; a thinner sphere passes it.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100, 1 << 8));
  EXPECT_EQ(hit.gameObject()->name, "Far");
  // The face is at 19.5 and the sphere touches it when its centre is one radius short, at 19.0.
  EXPECT_NEAR(hit.distance, 19.0f, 0.02f);
  // A radius of 0.2 is less than the 0.3 m gap to the side box.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Far");
  // The limits 4.0 and 4.2 lie on either side of the contact distance of 4.1, so the limit applies
  // to the centre's travel, not to the sphere's front.
  EXPECT_FALSE(Physics::SphereCast(Ray({0, 0, 0}, {0, 0, 1}), 0.5f, 4.0f));
  EXPECT_TRUE(Physics::SphereCast(Ray({0, 0, 0}, {0, 0, 1}), 0.5f, 4.2f));
}

TEST_F(PhysicsQueryTest, SphereCastSkipsStartOverlapsWhichSphereCastAllReportsAtZero) {
  Box("Around", {0, 0, 0}, {1, 1, 1});
  Box("Ahead", {0, 0, 6}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "Ahead");
  // The face at 5.5 less the radius of 0.25. The box around the start is passed over, as with a
  // ray that starts inside a collider.
  EXPECT_NEAR(hit.distance, 5.25f, 0.02f);
  auto all = Physics::SphereCastAll({0, 0, 0}, 0.25f, {0, 0, 1});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject()->name, "Around");
  // An exact comparison, since an overlap at the start is reported with a plain zero and not a
  // computed distance.
  EXPECT_EQ(all[0].distance, 0.0f);
  // A start overlap has no surface that was met on the way, so its normal is the cast direction
  // reversed.
  EXPECT_NEAR(all[0].normal.z, -1.0f, 1e-4f);
  EXPECT_EQ(all[1].gameObject()->name, "Ahead");
}

TEST_F(PhysicsQueryTest, LinecastIsBlockedOnlyByWhatLiesBetween) {
  Box("Wall", {0, 0, 5}, {4, 4, 1});
  RaycastHit hit;
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, hit));
  EXPECT_NEAR(hit.point.z, 4.5f, kEps);
  // The wall spans z 4.5 to 5.5: this line ends before it and the next one starts behind it. The
  // last has the wall in its way but masks out its layer.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4}));
  EXPECT_FALSE(Physics::Linecast({0, 0, 6}, {0, 0, 10}));
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, 1 << 8));
}

TEST_F(PhysicsQueryTest, OverlapQueriesFindTouchingColliders) {
  Box("A", {0, 0, 0}, {1, 1, 1}, 0);
  Ball("B", {2, 0, 0}, 0.5f, 8);
  Box("C", {10, 0, 0}, {1, 1, 1}, 0);
  // Sorted names make the comparisons independent of the order in which an overlap query returns
  // its colliders.
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> n;
    for (auto* c : cs) n.push_back(c->gameObject()->name);
    std::sort(n.begin(), n.end());
    return n;
  };
  // The box's face at x = 0.5 and the ball's at x = 1.5 are both 0.5 m from the centre, so a
  // radius of 0.6 touches both and 0.4 neither.
  EXPECT_EQ(names(Physics::OverlapSphere({1, 0, 0}, 0.6f)), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(names(Physics::OverlapSphere({1, 0, 0}, 0.4f)), std::vector<std::string>{});
  EXPECT_EQ(names(Physics::OverlapSphere({1, 0, 0}, 0.6f, 1 << 8)), std::vector<std::string>{"B"});
  // A sphere well inside a box overlaps it.
  EXPECT_EQ(names(Physics::OverlapSphere({10, 0, 0}, 0.1f)), std::vector<std::string>{"C"});

  // Two colliders overlap but the buffer holds one: the result is the number written, not the
  // number found, and nothing goes past the end.
  Collider* buffer[1] = {nullptr};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({1, 0, 0}, 0.6f, buffer), 1);
  EXPECT_NE(buffer[0], nullptr);
  std::vector<Collider*> big(8, nullptr);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({1, 0, 0}, 0.6f, big), 2);

  // The size argument is in half extents: 5.2 reaches from x = -0.2 to 10.2 and so touches all
  // three. Taken as a full size it would span 2.4 to 7.6 and touch none.
  EXPECT_EQ(names(Physics::OverlapBox({5, 0, 0}, {5.2f, 0.1f, 0.1f})), (std::vector<std::string>{"A", "B", "C"}));
  // Turned 90 degrees, the long box runs along Z and touches only A.
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {5.2f, 0.1f, 0.1f}, Quaternion::Euler(0, 90, 0))),
            std::vector<std::string>{"A"});
  // The first centre is 0.4 m from the ball's, inside its radius of 0.5. The second sphere spans x
  // 4 to 6, clear of the ball's end at 2.5 and the box's start at 9.5.
  EXPECT_TRUE(Physics::CheckSphere({2, 0.4f, 0}, 0.2f));
  EXPECT_FALSE(Physics::CheckSphere({5, 0, 0}, 1.0f));
}

TEST_F(PhysicsQueryTest, StaticColliderFollowsItsTransform) {
  GameObject* wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
  Steps(1);
  wall->transform()->SetPosition({0, 0, 8});
  // A collider seen for the first time moving is picked up by the next step
  // (or SyncTransforms); from then on queries keep it in sync themselves.
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 7.5f, kEps);
  // No sync call follows this move, unlike the first one, so the query itself has to notice it.
  wall->transform()->SetPosition({0, 0, 12});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 11.5f, kEps);
  // Scale comes from the hierarchy.
  GameObject* parent = GameObject::Create("Parent");
  wall->transform()->SetParent(parent->transform());
  // The parent sits at the origin, so its z scale of 3 moves the wall's centre from 12 to 36 and
  // makes it 3 m thick: the face is at 36 - 1.5 = 34.5.
  parent->transform()->SetLocalScale({1, 1, 3});
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 12 * 3 - 1.5f, kEps);
  // Rotation too: turned 90 degrees about Y, its 4 m side faces the ray.
  wall->transform()->SetParent(nullptr);
  // Sets the scale explicitly, so that the rotation check doesn't depend on what the wall kept
  // when it left its scaled parent.
  wall->transform()->SetLocalScale({1, 1, 1});
  wall->transform()->SetPositionAndRotation({0, 0, 12}, Quaternion::Euler(0, 90, 0));
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The 4 m side now runs along Z, which puts the face at 12 - 2 = 10.
  EXPECT_NEAR(hit.distance, 10.0f, kEps);
}

// Queries between steps skip their sync while no transform has changed: each
// kind of move between two queries must still reach the next one.
TEST_F(PhysicsQueryTest, QueriesBetweenStepsSeeEveryMoveSinceTheLastQuery) {
  // The cart covers x -2 to 2 and the plate x 8 to 12, so the rays at x = 0 and x = 10 each watch
  // one of them.
  GameObject* cart = Box("Cart", {0, 0, 5}, {4, 4, 1});
  Body(cart)->SetIsKinematic(true);
  // The rig has neither body nor collider, so moving it changes the plate's world pose without
  // touching the plate's own transform.
  GameObject* rig = GameObject::Create("Rig");
  GameObject* plate = Box("Plate", {10, 0, 6}, {4, 4, 1});
  plate->transform()->SetParent(rig->transform());
  Steps(1);
  plate->transform()->SetPosition({10, 0, 7});
  Physics::SyncTransforms();  // the plate is now known to move
  // Returns -1 for a miss, which no real distance can equal.
  auto distance = [](float x) {
    RaycastHit hit;
    return Physics::Raycast({x, 0, 0}, {0, 0, 1}, hit) ? hit.distance : -1.0f;
  };
  const struct {
    const char* move;
    std::function<void()> apply;
    float cart, plate;  // distances to each after the move
  } cases[] = {
      {"nothing", [] {}, 4.5f, 6.5f},
      {"body", [&] { cart->transform()->SetPosition({0, 0, 8}); }, 7.5f, 6.5f},
      {"nothing again", [] {}, 7.5f, 6.5f},
      {"collider through its parent", [&] { rig->transform()->SetPosition({0, 0, 3}); }, 7.5f, 9.5f},
      {"body sideways into the other ray", [&] { cart->transform()->SetPosition({10, 0, 3}); }, -1.0f, 2.5f},
      {"both back", [&] {
         cart->transform()->SetPosition({0, 0, 5});
         rig->transform()->SetPosition({0, 0, 0});
       }, 4.5f, 6.5f},
  };
  // The moves build on each other, so the order of the cases matters: the cart put at z = 8 by the
  // second case still reads 7.5 in the third and fourth. In the sideways case it stands in front
  // of the plate and hides it, at 3 - 0.5 = 2.5.
  for (const auto& c : cases) {
    c.apply();
    EXPECT_NEAR(distance(0), c.cart, kEps) << c.move;
    EXPECT_NEAR(distance(10), c.plate, kEps) << c.move;
    // Asks again with nothing moved since, so a query that skips its sync must still give the same
    // answer.
    EXPECT_NEAR(distance(0), c.cart, kEps) << c.move << ", asked twice";
  }
  // Many small moves, each asked about: the ray follows the body all the way.
  for (int i = 1; i <= 300; ++i) {
    // The wall is 4 m wide, so one ray is 0.1 m inside its left edge and the other 0.1 m past its
    // right edge. With moves of 0.1 m, a box two moves behind would fail both checks.
    const float x = -0.1f * static_cast<float>(i);
    cart->transform()->SetPosition({x, 0, 5});
    ASSERT_NEAR(distance(x - 1.9f), 4.5f, kEps) << "after " << i << " moves";
    ASSERT_LT(distance(x + 2.1f), 0.0f) << "after " << i << " moves";
  }
}

// Between steps a query looks again only at the boxes of what was synced
// since the last query; a step may have moved any of them.
TEST_F(PhysicsQueryTest, QueriesBetweenStepsSeeMovesOfBodiesTheirPartsAndMany) {
  constexpr int kCarts = 40;
  std::vector<GameObject*> carts;
  for (int i = 0; i < kCarts; ++i) {
    // The carts are 1 m wide and 3 m apart, so the lane at 3i + 1.5 between two neighbours starts
    // out empty.
    carts.push_back(Box("Cart" + std::to_string(i), {3.0f * static_cast<float>(i), 0, 5}, {1, 1, 1}));
    Body(carts.back())->SetIsKinematic(true);
  }
  // A body whose solid collider and trigger sit on children of their own.
  GameObject* truck = GameObject::Create("Truck");
  truck->transform()->SetPosition({-10, 0, 0});
  Body(truck)->SetIsKinematic(true);
  // Placed in world space and then parented, the bed ends up at local (0, 0, 5) and the sensor at
  // local (-10, 0, 5). The cases below move them by local position.
  GameObject* bed = Box("Bed", {-10, 0, 5}, {1, 1, 1});
  bed->transform()->SetParent(truck->transform());
  GameObject* sensor = Box("Sensor", {-20, 0, 5}, {1, 1, 1}, 0, true);
  sensor->transform()->SetParent(truck->transform());
  // One that only the steps move.
  GameObject* ball = Ball("Ball", {-30, 0, 5}, 0.5f);
  // Without gravity or velocity the ball stays in its lane until a case sets it moving.
  Body(ball)->SetUseGravity(false);
  Steps(1);
  auto along = [](float x) {
    RaycastHit hit;
    return Physics::Raycast({x, 0, 0}, {0, 0, 1}, hit) ? hit.distance : -1.0f;
  };
  auto cart = [&](int i) { return along(3.0f * static_cast<float>(i)); };
  // Checks the starting layout before any move, so a later failure points to the move and not to
  // the scene.
  for (int i = 0; i < kCarts; ++i) ASSERT_NEAR(cart(i), 4.5f, kEps) << i;
  // Each move is sideways into a lane no box lay across before, so a stale
  // box in the query trees would hide the object there.
  const struct {
    const char* move;
    std::function<void()> apply;
    std::vector<std::pair<float, float>> lanes;  // ray lane x -> distance after the move (-1: nothing)
  } cases[] = {
      {"one body", [&] { carts[3]->transform()->SetPosition({10.5f, 0, 8}); }, {{10.5f, 7.5f}, {9, -1}, {15, 4.5f}}},
      {"another body", [&] { carts[5]->transform()->SetPosition({16.5f, 0, 2}); },
       {{16.5f, 1.5f}, {15, -1}, {10.5f, 7.5f}}},
      {"more bodies than are looked at one by one", [&] {
         for (int i = 6; i < kCarts; ++i)
           carts[i]->transform()->SetPosition({3.0f * static_cast<float>(i) + 1.5f, 0, 9});
       }, {{19.5f, 8.5f}, {118.5f, 8.5f}, {117, -1}, {16.5f, 1.5f}}},
      {"a solid part alone", [&] { bed->transform()->SetLocalPosition({3, 0, 8}); }, {{-7, 7.5f}, {-10, -1}}},
      {"a trigger part alone", [&] { sensor->transform()->SetLocalPosition({-13, 0, 2}); }, {{-23, 1.5f}, {-20, -1}}},
      {"a step, then a body", [&] {
         ball->GetComponent<Rigidbody>()->SetVelocity({50, 0, 0});
         Steps(1);
         carts[3]->transform()->SetPosition({9, 0, 5});
       }, {{-29, 4.5f}, {-30.6f, -1}, {9, 4.5f}, {10.5f, -1}}},
      {"the whole body with its parts", [&] { truck->transform()->SetPosition({-4, 0, 0}); },
       {{-1, 7.5f}, {-17, 1.5f}, {-7, -1}, {-23, -1}}},
  };
  // The cases accumulate here too. The bed moved to local x = 3 is at -7 while the truck is at
  // -10, and at -1 once the truck goes to -4. The ball at 50 m/s covers 1 m in its one step of
  // 0.02 s, from -30 to -29.
  for (const auto& c : cases) {
    c.apply();
    // An empty lane reads -1, so one comparison serves for both hits and misses.
    for (const auto& [x, d] : c.lanes) EXPECT_NEAR(along(x), d, kEps) << c.move << ", lane " << x;
  }
  // Nothing else moved along.
  for (int i : {0, 1, 2, 4}) EXPECT_NEAR(cart(i), 4.5f, kEps) << i;
}

TEST_F(PhysicsQueryTest, ChangedShapeSettingsApplyToTheNextQuery) {
  GameObject* wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
  auto* box = wall->GetComponent<BoxCollider>();
  // The depth grows from 1 to 3 about the same centre, so the face comes forward to 5 - 1.5 = 3.5.
  // No step runs in this test; the query must pick up the new shape.
  box->SetSize({4, 4, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.5f, kEps);
  // The centre is an offset in the collider's local space: the box is now centred at z = 7, with
  // its face at 5.5.
  box->SetCenter({0, 0, 2});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 5.5f, kEps);
  box->SetIsTrigger(true);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggerInteraction::Ignore));
}

TEST_F(PhysicsQueryTest, CapsuleLiesAlongItsDirection) {
  GameObject* go = GameObject::Create("Capsule");
  auto* cap = go->AddComponent<CapsuleCollider>();
  cap->SetRadius(0.5f);
  // The height includes both round ends, so the top is at 2 and not at 2 + 0.5.
  cap->SetHeight(4);
  RaycastHit hit;
  // Along Y: 4 m tall, 0.5 m wide.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 2.0f, kEps);
  EXPECT_FALSE(Physics::Raycast({1.5f, 10, 0}, {0, -1, 0}));
  // Directions 0, 1 and 2 stand for X, Y and Z. The point 1.5 m along the axis is where the
  // straight part ends (2 - 0.5), so the top there is still a full radius up.
  cap->SetDirection(0);
  ASSERT_TRUE(Physics::Raycast({1.5f, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, kEps);
  cap->SetDirection(2);
  ASSERT_TRUE(Physics::Raycast({0, 10, 1.5f}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, kEps);
  EXPECT_FALSE(Physics::Raycast({1.5f, 10, 0}, {0, -1, 0}));
  testing_support::LogCapture log;
  // An index out of range is logged and becomes 1, the Y axis. The value before was 2, so it does
  // not simply keep the old one.
  cap->SetDirection(5);
  EXPECT_EQ(cap->direction(), 1);
  EXPECT_TRUE(log.Contains("direction"));
}

TEST_F(PhysicsQueryTest, ClosestPointAndBoundsOfEachShape) {
  GameObject* b = Box("Box", {10, 0, 0}, {2, 2, 2});
  b->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  auto* box = b->GetComponent<BoxCollider>();
  GameObject* s = Ball("Ball", {0, 5, 0}, 1);
  // The scale is stretched along Y alone, yet the sphere stays round and grows to radius 3 in X as
  // well.
  s->transform()->SetLocalScale({1, 3, 1});
  auto* ball = s->GetComponent<SphereCollider>();
  GameObject* c = GameObject::Create("Capsule");
  auto* cap = c->AddComponent<CapsuleCollider>();
  cap->SetCenter({0, 1, 0});
  cap->SetHeight(3);
  cap->SetRadius(0.5f);

  // Inside: the point itself.
  EXPECT_EQ(box->ClosestPoint({10.2f, 0, 0}), Vector3(10.2f, 0, 0));
  // The box's corner points along -X after the turn.
  Vector3 p = box->ClosestPoint({0, 0, 0});
  // The half diagonal of a 2 m square is the square root of 2, so the nearest corner is at about
  // 10 - 1.414 = 8.586.
  EXPECT_NEAR(p.x, 10 - std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-4f);
  Bounds bb = box->bounds();
  // Bounds are aligned to the world axes and extents are half sizes, so the turn widens x from 1
  // to about 1.414 and leaves y at 1.
  EXPECT_NEAR(bb.extents.x, std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(bb.extents.y, 1, 1e-4f);
  // A sphere's radius takes the largest scale.
  EXPECT_NEAR(Vector3::Distance(ball->ClosestPoint({10, 5, 0}), {3, 5, 0}), 0, 1e-4f);
  EXPECT_NEAR(ball->bounds().extents.x, 3, 1e-4f);
  // Capsule: segment from y=0.5 to 1.5 (centre 1, half height 1.5, radius 0.5).
  EXPECT_NEAR(Vector3::Distance(cap->ClosestPoint({0, 10, 0}), {0, 2.5f, 0}), 0, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(cap->ClosestPoint({5, 1, 0}), {0.5f, 1, 0}), 0, 1e-4f);
  EXPECT_NEAR(cap->bounds().center.y, 1, 1e-4f);
  // Centre 1 and half height 1.5 give a span from y = -0.5 to 2.5, round ends included.
  EXPECT_NEAR(cap->bounds().extents.y, 1.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, AllCollidersListsRegisteredOnesForTheNavMesh) {
  GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1});
  GameObject* b = Box("B", {5, 0, 0}, {1, 1, 1});
  GameObject* body = Box("Body", {9, 0, 0}, {1, 1, 1});
  Body(body);
  // An inactive object's collider drops out of the list, so two of the three boxes remain, in the
  // order they were made.
  b->SetActive(false);
  auto all = Physics::AllColliders();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->gameObject(), a);
  EXPECT_EQ(all[1]->gameObject(), body);
  auto statics = Physics::StaticColliders();
  // A collider with a body is not static, even though it hasn't moved.
  ASSERT_EQ(statics.size(), 1u);
  EXPECT_EQ(statics[0]->gameObject(), a);
  // Templates never register.
  Engine::Get().BeginTemplateBuild();
  Box("Template", {20, 0, 0}, {1, 1, 1});
  // Objects made between the two calls are templates, so the build has to be closed before any
  // test object is made again.
  Engine::Get().EndTemplateBuild();
  EXPECT_EQ(Physics::AllColliders().size(), 2u);
  EXPECT_FALSE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, 100, kAllLayers));
}

TEST_F(PhysicsQueryTest, EngineResetEmptiesTheWorldButKeepsTheSettings) {
  Walls();
  GameObject* ball = Ball("Ball", {0, 10, 0}, 1);
  Body(ball);
  // The two kinds of ignore rule differ in lifetime: the layer pair is a setting and survives the
  // reset, while the collider pair goes with its colliders.
  Physics::IgnoreLayerCollision(3, 4);
  Physics::IgnoreCollision(near_->GetComponent<Collider>(), mid_->GetComponent<Collider>());
  Steps(2);
  Engine::Get().Reset();
  EXPECT_TRUE(Physics::AllColliders().empty());
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 4));
  // A fresh scene works as before.
  Walls();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), near_);
  // These are new colliders with the same names and places as the old ones, and must not inherit
  // the ignored pair.
  EXPECT_FALSE(Physics::GetIgnoreCollision(near_->GetComponent<Collider>(), mid_->GetComponent<Collider>()));
  // The refilled world must also be able to step, not just answer queries.
  Steps(2);
}

}  // namespace
}  // namespace physics_test

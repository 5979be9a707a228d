// The segway course's pop-up bombs on the real town: thrown up from their
// points, they blast when the fuse has burnt down, hurting what stands close
// and going back to their pool.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "packages/controller/Health.h"
#include "packages/controller/ObjectPool.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "places/SyogaibutuBomb.h"
#include "characters/SegwayRide.h"
#include "vehicles/SegwayController.h"
#include "places/SyogaibutuManager.h"
#include "tests/support/Support.h"

namespace {

using engine::GameObject;
using engine::Vector3;
namespace pc = packages::controller;

// Waits given in seconds are divided by this and cut to whole frames: 0.6 s makes 18.
constexpr float kFrame = 1.0f / 30;

// Loads the whole town afresh for each test. The pointer in sm is borrowed from the singleton and
// serves that one test.
class CourseBombTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Has to come before the load, which is when the nav mesh would be built; the tests place
    // their bodies with SetPosition and ask for no path.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(2, kFrame);
    sm = game::SystemManager::Instance.get();
    // A fatal failure here makes gtest skip the test body, so the tests can use sm and its
    // character unchecked. TearDown still runs.
    ASSERT_TRUE(sm && sm->m_Character);
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The setting is static and outlives the fixture, so it is turned back on for tests that run
    // later in the same process.
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  game::SystemManager* sm = nullptr;
};

TEST_F(CourseBombTownTest, AVolleysBombsBlastAfterTheirFuseHurtingOnlyWhatStandsCloseAndGoBackToThePool) {
  game::SyogaibutuManager* course = game::SyogaibutuManager::Instance.get();
  ASSERT_NE(course, nullptr);
  ASSERT_TRUE(course->Bomb && course->Bomb->GetComponent<game::SyogaibutuBomb>()) << "the template carries the fuse";
  ASSERT_GE(course->BombPoint.size(), 7u);
  const Vector3 point = course->BombPoint[0]->position();
  auto* cc = sm->m_Character->GetComponent<pc::RigidbodyCharacterController>();
  cc->StopMovement();
  // Both bodies stand off the first bomb point along x, the player at 1.5 m and the bystander at 6
  // m, so distance is what separates the hurt one from the spared one.
  cc->SetPosition(point + Vector3{1.5f, 0.1f, 0});
  GameObject* bystander = content::MakeCharacterBody("Bystander", point + Vector3{6, 0.1f, 0}, 0, 70, 1,
                                                     engine::Color::gray(), "Character 1");
  Step(3, kFrame);
  auto* hurt = sm->m_Character->GetComponent<pc::Health>();
  auto* spared = bystander->GetComponent<pc::Health>();
  ASSERT_TRUE(hurt && spared);
  const float before = hurt->currentHealth(), other = spared->currentHealth();
  ASSERT_GT(before, 0);

  ASSERT_EQ(course->Checked, 0) << "the player's on the field";
  // A checkpoint passed: the volley comes with the next frame, the next one 3 s on.
  course->Checked = 1;
  // Zeroing the timer ties the volley to the next frame, so the fuse can be counted in steps from
  // there.
  course->bTimer = 0;
  Step(1, kFrame);
  ASSERT_EQ(course->BombsFired, 7);
  EXPECT_EQ(pc::ObjectPool::AvailableCount(course->Bomb.get()), 0) << "all seven out";
  // Two waits straddle the fuse: this one ends about 0.3 s before it burns down, the next about
  // 0.3 s after. The margin keeps frame rounding, and the frame already stepped, from deciding the
  // result.
  Step(static_cast<int>((game::SyogaibutuBomb::kFuse - 0.3f) / kFrame), kFrame);
  EXPECT_FLOAT_EQ(hurt->currentHealth(), before) << "the fuse is still burning";
  EXPECT_EQ(pc::ObjectPool::AvailableCount(course->Bomb.get()), 0);
  Step(static_cast<int>(0.6f / kFrame), kFrame);
  ASSERT_EQ(course->BombsFired, 7) << "the second volley is not due yet";
  EXPECT_LT(hurt->currentHealth(), before) << "blasted 1.5 m away";
  // The extra 1% is room for rounding; two full hits would take twice m_Damage and break the
  // bound.
  EXPECT_GE(hurt->currentHealth(), before - 1.01f * course->Bomb->GetComponent<game::SyogaibutuBomb>()->m_Damage)
      << "one bomb's damage, taken once";
  EXPECT_FLOAT_EQ(spared->currentHealth(), other) << "6 m away is out of reach";
  EXPECT_EQ(pc::ObjectPool::AvailableCount(course->Bomb.get()), 7) << "every bomb back in the pool";
}

TEST_F(CourseBombTownTest, ABlastBesideASegwayThrowsTheRiderOff) {
  game::SyogaibutuManager* course = game::SyogaibutuManager::Instance.get();
  ASSERT_TRUE(course && course->Bomb);
  GameObject* spot = GameObject::Find("Segway_0");
  ASSERT_NE(spot, nullptr);
  // The controller is searched for from the named spot downwards, inactive objects included.
  auto* segway = spot->GetComponentInChildren<game::SegwayController>(true);
  ASSERT_NE(segway, nullptr);
  auto* cc = sm->m_Character->GetComponent<pc::RigidbodyCharacterController>();
  cc->StopMovement();
  cc->SetPosition(segway->transform()->position() + Vector3{0, 0, -0.6f});
  Step(3, kFrame);
  auto* ride = cc->GetAbility<game::SegwayRide>();
  ASSERT_TRUE(ride && cc->TryStartAbility(ride));
  Step(3, kFrame);
  ASSERT_TRUE(ride->IsActive());
  // A bomb lit 2 m to the side of the rider.
  GameObject* bomb = pc::ObjectPool::Instantiate(course->Bomb.get(), segway->transform()->position() + Vector3{2, 0.3f, 0},
                                                 engine::Quaternion::identity());
  ASSERT_NE(bomb, nullptr);
  // Switched on by hand, so finding it inactive at the end shows a change made since.
  bomb->SetActive(true);
  bomb->GetComponent<game::SyogaibutuBomb>()->Throw(Vector3::zero(), Vector3::zero(), course->BombPoint[0]->gameObject());
  Step(static_cast<int>((game::SyogaibutuBomb::kFuse + 0.3f) / kFrame), kFrame);
  EXPECT_FALSE(bomb->activeSelf()) << "blasted";
  // The dismount is checked from both sides: the ability has stopped and the segway no longer
  // holds a rider.
  EXPECT_FALSE(ride->IsActive()) << "off the segway";
  EXPECT_EQ(segway->RidingCharacter.get(), nullptr);
}

}  // namespace

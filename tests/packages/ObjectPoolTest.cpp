/*
 * Follows a pooled object from Instantiate to Return and out again, then checks that the decal
 * limit runs on the same cycle. The pool files waiting objects under the template they were made
 * from, so the tests pass the template pointer whenever they ask what is available. DecalManager
 * is reached through static calls and its decals outlive a single call, so its test clears it
 * before and after and leaves a limit of 100.
 */
#include "packages/controller/DecalManager.h"
#include "packages/controller/ObjectPool.h"
#include "tests/support/Support.h"

using namespace packages::controller;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

class ObjectPoolTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    original = GameObject::Create("Shell");
  }
  GameObject* original = nullptr;
};

TEST_F(ObjectPoolTest, ReturnedObjectIsReusedAtTheNewPose) {
  GameObject* a = ObjectPool::Instantiate(original, {1, 0, 0}, Quaternion::identity());
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, original);
  EXPECT_TRUE(ObjectPool::IsPooled(a));
  EXPECT_EQ(ObjectPool::OriginalOf(a), original);

  // Return switches the object off and keeps it waiting under its template, so the count rises to
  // 1.
  ObjectPool::Return(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(ObjectPool::AvailableCount(original), 1);
  ObjectPool::Return(a);  // twice: still one waiting
  EXPECT_EQ(ObjectPool::AvailableCount(original), 1);

  auto* parent = GameObject::Create("Wall");
  // One object is waiting, so this call must give back the same pointer, switched on, moved and
  // put under the wall, which takes the count from 1 to 0.
  GameObject* b = ObjectPool::Instantiate(original, {0, 2, 3}, Quaternion::Euler(0, 90, 0), parent->transform());
  EXPECT_EQ(b, a);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(b->transform()->position(), Vector3(0, 2, 3));
  EXPECT_EQ(b->transform()->parent(), parent->transform());
  EXPECT_EQ(ObjectPool::AvailableCount(original), 0);

  GameObject* c = ObjectPool::Instantiate(original, {}, Quaternion::identity());
  EXPECT_NE(c, b);  // none waiting: a new one
}

TEST_F(ObjectPoolTest, TemplatesAreKeptApart) {
  auto* other = GameObject::Create("Spark");
  GameObject* shell = ObjectPool::Instantiate(original, {}, Quaternion::identity());
  ObjectPool::Return(shell);
  GameObject* spark = ObjectPool::Instantiate(other, {}, Quaternion::identity());
  EXPECT_NE(spark, shell);
  // The shell is still waiting under its own template, so the request for a spark did not use it
  // up.
  EXPECT_EQ(ObjectPool::Get(original), shell);
}

TEST_F(ObjectPoolTest, ObjectNotFromThePoolIsDestroyed) {
  auto* loose = GameObject::Create("Loose");
  // A raw pointer would dangle after the destroy; the handle reads null instead.
  engine::Handle<GameObject> h(loose);
  ObjectPool::Return(loose);
  Step(1);
  EXPECT_EQ(h.get(), nullptr);
}

TEST_F(ObjectPoolTest, DestroyedPooledObjectIsNotHandedOut) {
  GameObject* a = ObjectPool::Instantiate(original, {}, Quaternion::identity());
  ObjectPool::Return(a);
  // Destroyed while it waits in the pool. The check below asks for a live object and does not
  // compare pointers, since a new object may get the old address.
  engine::DestroyImmediate(a);
  GameObject* b = ObjectPool::Instantiate(original, {}, Quaternion::identity());
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(ObjectPoolTest, MissingTemplateIsLoggedNotMade) {
  testing_support::LogCapture log;
  EXPECT_EQ(ObjectPool::Instantiate(nullptr, {}, Quaternion::identity()), nullptr);
  EXPECT_TRUE(log.Contains("ObjectPool"));
}

TEST_F(ObjectPoolTest, DecalsBeyondTheLimitRecycleTheOldest) {
  DecalManager::Clear();
  DecalManager::SetMaxDecals(2);
  auto* wall = GameObject::Create("Wall");
  GameObject* d1 = DecalManager::Spawn(original, {0, 0, 1}, Quaternion::identity(), wall->transform());
  GameObject* d2 = DecalManager::Spawn(original, {0, 0, 2}, Quaternion::identity());
  EXPECT_EQ(d1->transform()->parent(), wall->transform());
  EXPECT_EQ(DecalManager::count(), 2);
  GameObject* d3 = DecalManager::Spawn(original, {0, 0, 3}, Quaternion::identity());
  // The first one went back to the pool and came out again as the newest.
  EXPECT_EQ(d3, d1);
  EXPECT_EQ(d3->transform()->position(), Vector3(0, 0, 3));
  // The recycled decal hung on the wall before. This Spawn named no parent, so the old one must be
  // dropped.
  EXPECT_EQ(d3->transform()->parent(), nullptr);
  EXPECT_TRUE(d2->activeSelf());
  EXPECT_EQ(DecalManager::count(), 2);
  DecalManager::SetMaxDecals(100);
  DecalManager::Clear();
}

}  // namespace

// The broadphase's pair list after each step: every two boxes that overlap
// and may pair are listed, and no pair whose boxes have parted, whatever moved
// when.
#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <utility>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/PhysicsFixture.h"

namespace physics_test {
namespace {

using ObjectPair = std::pair<const btCollisionObject*, const btCollisionObject*>;

ObjectPair Ordered(const btCollisionObject* a, const btCollisionObject* b) {
  return a < b ? ObjectPair{a, b} : ObjectPair{b, a};
}

const btDbvtVolume& LeafBox(const btCollisionObject* o) {
  return static_cast<const btDbvtProxy*>(o->getBroadphaseHandle())->leaf->volume;
}

class PhysicsPairsTest : public PhysicsTest {
 protected:
  // The pairs Bullet holds, and those a full look over every box would find.
  static void Compare(int step) {
    PhysicsWorld& w = PhysicsWorld::Get();
    btDiscreteDynamicsWorld* world = w.world();
    btOverlappingPairCache* cache = world->getBroadphase()->getOverlappingPairCache();
    std::set<ObjectPair> held;
    for (int i = 0; i < cache->getNumOverlappingPairs(); ++i) {
      const btBroadphasePair& p = cache->getOverlappingPairArray()[i];
      held.insert(Ordered(static_cast<const btCollisionObject*>(p.m_pProxy0->m_clientObject),
                          static_cast<const btCollisionObject*>(p.m_pProxy1->m_clientObject)));
    }
    // Listed pairs that may not pair (the rule changed since) stay until the
    // boxes part, as Bullet keeps them.
    std::set<ObjectPair> expected, overlapping;
    const btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      for (int j = i + 1; j < objects.size(); ++j) {
        const btCollisionObject* a = objects[i];
        const btCollisionObject* b = objects[j];
        if (!Intersect(LeafBox(a), LeafBox(b))) continue;
        overlapping.insert(Ordered(a, b));
        if (w.ShouldPair(a, b)) expected.insert(Ordered(a, b));
      }
    }
    std::vector<ObjectPair> missing, stale;
    std::set_difference(expected.begin(), expected.end(), held.begin(), held.end(), std::back_inserter(missing));
    std::set_difference(held.begin(), held.end(), overlapping.begin(), overlapping.end(), std::back_inserter(stale));
    EXPECT_TRUE(missing.empty()) << missing.size() << " overlapping pairs not listed after step " << step;
    EXPECT_TRUE(stale.empty()) << stale.size() << " parted pairs still listed after step " << step;
  }
};

// A crowd of boxes on a small floor: resting statics and zones, kinematic
// bodies the game places now and then (some every step, some every few steps,
// some that stop for good), floating dynamic bodies, zones that are moved,
// objects removed and added, and layer changes.
TEST_F(PhysicsPairsTest, PairListMatchesAFullLookAfterEveryStep) {
  Physics::IgnoreLayerCollision(0, 9);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-4.0f, 4.0f);
  std::uniform_real_distribution<float> size(0.3f, 1.6f);
  auto place = [&] { return Vector3{pos(rng), pos(rng) * 0.25f, pos(rng)}; };
  auto extent = [&] { return Vector3{size(rng), size(rng), size(rng)}; };

  std::vector<GameObject*> statics, zones, movers, floaters;
  for (int i = 0; i < 24; ++i) statics.push_back(Box("Static", place(), extent()));
  for (int i = 0; i < 8; ++i) zones.push_back(Box("Zone", place(), extent(), 0, true));
  for (int i = 0; i < 12; ++i) {
    GameObject* go = Box("Mover", place(), extent(), 0, i % 3 == 0);
    Body(go)->SetIsKinematic(true);
    movers.push_back(go);
  }
  for (int i = 0; i < 6; ++i) {
    GameObject* go = Ball("Floater", place(), 0.4f);
    Rigidbody* rb = Body(go);
    rb->SetUseGravity(false);
    floaters.push_back(go);
  }

  for (int step = 0; step < 240; ++step) {
    for (size_t i = 0; i < movers.size(); ++i) {
      // Mover i is placed every (i % 4 + 1) steps; the last two stop after step 60.
      if (i + 2 >= movers.size() && step > 60) continue;
      if (step % static_cast<int>(i % 4 + 1) != 0) continue;
      Transform* t = movers[i]->transform();
      const float a = 0.05f * static_cast<float>(step) + static_cast<float>(i);
      t->SetPosition({3.5f * std::cos(a), t->position().y, 3.5f * std::sin(a * 0.7f)});
    }
    for (GameObject* f : floaters) {
      if (step % 40 == 0) {
        f->GetComponent<Rigidbody>()->SetVelocity({pos(rng) * 0.5f, 0, pos(rng) * 0.5f});
      }
      Transform* t = f->transform();
      Vector3 p = t->position();
      if (std::fabs(p.x) > 5 || std::fabs(p.z) > 5) t->SetPosition({0, p.y, 0});
    }
    if (step % 30 == 15) zones[static_cast<size_t>(step / 30) % zones.size()]->transform()->SetPosition(place());
    if (step == 90) movers[3]->SetLayer(9);
    if (step == 150) movers[3]->SetLayer(0);
    if (step == 100) {
      DestroyImmediate(movers[5]);
      movers.erase(movers.begin() + 5);
      DestroyImmediate(statics[0]);
      statics.erase(statics.begin());
    }
    if (step == 120) {
      statics.push_back(Box("Late static", place(), extent()));
      GameObject* go = Box("Late mover", place(), extent());
      Body(go)->SetIsKinematic(true);
      movers.push_back(go);
    }
    if (step == 180) floaters[0]->GetComponent<Rigidbody>()->SetIsKinematic(true);
    if (step == 200) floaters[0]->GetComponent<Rigidbody>()->SetIsKinematic(false);
    Steps(1);
    Compare(step);
    if (HasFailure()) break;
  }
}

// Overlapping boxes that do not move but come to pair (or stop pairing)
// through a change of kind, layer, ignore pair or trigger setting.
TEST_F(PhysicsPairsTest, PairRuleChangesOfBoxesThatStayPutAreSeen) {
  struct Case {
    const char* name;
    std::function<void(GameObject* block, GameObject* box)> before, change;
  };
  const std::vector<Case> cases = {
      {"kinematic made dynamic", [](GameObject*, GameObject* box) { box->GetComponent<Rigidbody>()->SetIsKinematic(true); },
       [](GameObject*, GameObject* box) { box->GetComponent<Rigidbody>()->SetIsKinematic(false); }},
      {"dynamic made kinematic", [](GameObject*, GameObject*) {},
       [](GameObject*, GameObject* box) { box->GetComponent<Rigidbody>()->SetIsKinematic(true); }},
      {"moved to a layer the block ignores", [](GameObject*, GameObject*) {},
       [](GameObject*, GameObject* box) { box->SetLayer(9); }},
      {"moved back from an ignored layer", [](GameObject*, GameObject* box) { box->SetLayer(9); },
       [](GameObject*, GameObject* box) { box->SetLayer(0); }},
      {"layers made to collide", [](GameObject*, GameObject* box) { box->SetLayer(9); },
       [](GameObject*, GameObject*) { Physics::IgnoreLayerCollision(0, 9, false); }},
      {"ignore pair lifted",
       [](GameObject* block, GameObject* box) {
         Physics::IgnoreCollision(block->GetComponent<Collider>(), box->GetComponent<Collider>(), true);
       },
       [](GameObject* block, GameObject* box) {
         Physics::IgnoreCollision(block->GetComponent<Collider>(), box->GetComponent<Collider>(), false);
       }},
      {"block made a trigger", [](GameObject*, GameObject* box) { box->GetComponent<Rigidbody>()->SetIsKinematic(true); },
       [](GameObject* block, GameObject*) { block->GetComponent<Collider>()->SetIsTrigger(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Physics::IgnoreLayerCollision(0, 9, true);
    Physics::SetGravity({0, 0, 0});
    GameObject* block = Box("Block", {0, 0, 0}, {2, 2, 2});
    GameObject* box = Box("Box", {0.5f, 0.5f, 0}, {1, 1, 1});
    Body(box);
    c.before(block, box);
    Steps(10);
    Compare(0);
    c.change(block, box);
    Steps(1);
    Compare(1);
    Steps(5);
    Compare(6);
    DestroyImmediate(box);
    DestroyImmediate(block);
    Steps(1);
    RestoreSettings();
  }
}

}  // namespace
}  // namespace physics_test

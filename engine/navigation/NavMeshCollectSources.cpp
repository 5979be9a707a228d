// The scene side of the navmesh build: static colliders become build sources.
#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// The modifier in charge of a collider: its own object's, else the nearest
// ancestor's that applies to children.
const NavMeshModifier* ModifierFor(const GameObject* go) {
  for (const Transform* t = go->transform(); t; t = t->parent()) {
    const NavMeshModifier* m = t->gameObject()->GetComponent<NavMeshModifier>();
    if (m && m->enabled() && (t == go->transform() || m->applyToChildren)) return m;
  }
  return nullptr;
}

// Agents and dynamic obstacles carry colliders the mesh must not be cut by.
bool OnMovingThing(const GameObject* go) {
  for (const Transform* t = go->transform(); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<NavMeshAgent>() || t->gameObject()->GetComponent<NavMeshObstacle>())
      return true;
  }
  return false;
}

}  // namespace

std::vector<NavMeshBuildSource> NavMesh::CollectSources() {
  std::vector<NavMeshBuildSource> out;
  for (Collider* c : Physics::StaticColliders()) {
    if (!c || c->isTrigger() || !c->enabled()) continue;
    GameObject* go = c->gameObject();
    if (!go || go->isTemplate() || !go->activeInHierarchy() || OnMovingThing(go)) continue;
    const NavMeshModifier* mod = ModifierFor(go);
    if (mod && mod->ignoreFromBuild) continue;

    NavMeshBuildSource src;
    src.kind = mod && mod->walkable ? NavMeshSourceKind::Walkable : NavMeshSourceKind::Obstacle;
    if (mod && (mod->area < 0 || mod->area > 15)) {
      Debug::LogWarning("NavMeshModifier on '" + go->name + "' has area " + std::to_string(mod->area) +
                        " outside 0..15; using 0");
    }
    src.area = mod ? std::clamp(mod->area, 0, 15) : 0;

    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
      src.transform = c->transform()->localToWorldMatrix() * TRS(box->center(), Quaternion::identity(), Vector3::one());
      src.size = Vector3(std::fabs(box->size().x), std::fabs(box->size().y), std::fabs(box->size().z));
    } else if (dynamic_cast<SphereCollider*>(c) || dynamic_cast<CapsuleCollider*>(c)) {
      // Round shapes go in as their world bounds: posts and trees block a little more, never less.
      const Bounds b = c->bounds();
      src.transform = TRS(b.center, Quaternion::identity(), Vector3::one());
      src.size = b.size();
    } else {
      continue;  // wheels and shapes the mesh cannot use
    }
    out.push_back(std::move(src));
  }
  return out;
}

}  // namespace engine

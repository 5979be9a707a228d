/*
 * Lends this object's physics material to colliders while they touch it. Each loan is recorded in
 * lent_ with the material to return, and both the end of contact and the destruction of this
 * object go through GiveBack.
 */
#include "vehicles/ColliderToFrictionLess.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

void ColliderToFrictionLess::Awake() {
  if (auto* own = GetComponent<engine::Collider>()) pmate = own->sharedMaterial;
}

void ColliderToFrictionLess::OnCollisionEnter(const engine::Collision& c) {
  engine::Collider* other = c.collider;
  if (!other) return;
  // One record per collider: a second one would save the lent material as the collider's own, and
  // the real one would be lost.
  for (const Lent& l : lent_)
    if (l.collider.get() == other) return;  // already wearing it
  lent_.push_back({other, other->sharedMaterial});
  other->sharedMaterial = pmate;
}

void ColliderToFrictionLess::GiveBack(engine::Collider* c) {
  auto it = std::find_if(lent_.begin(), lent_.end(), [&](const Lent& l) { return l.collider.get() == c; });
  if (it == lent_.end()) return;
  // Only when nobody else changed it in the meantime.
  if (c->sharedMaterial == pmate) c->sharedMaterial = it->own;
  lent_.erase(it);
}

void ColliderToFrictionLess::OnCollisionExit(const engine::Collision& c) {
  if (c.collider) GiveBack(c.collider);
}

void ColliderToFrictionLess::OnDestroy() {
  // Each pass removes one record, through GiveBack for a live collider or directly for one already
  // destroyed, so the loop ends.
  while (!lent_.empty()) {
    if (engine::Collider* c = lent_.back().collider.get()) {
      GiveBack(c);
    } else {
      lent_.pop_back();
    }
  }
}

int ColliderToFrictionLess::Held() const {
  // Records of destroyed colliders stay in the list but are not counted.
  return static_cast<int>(std::count_if(lent_.begin(), lent_.end(), [](const Lent& l) { return l.collider; }));
}

}  // namespace game

/*
 * Swings bone chains with a small position-based spring. YureManager gathers the bones and
 * colliders beneath it, then steps its bones each LateUpdate; each YureBone remembers the last two
 * tip positions, moves the tip, keeps it at bone length, pushes it from colliders and turns the
 * bone toward it. Turning ON off resets the rotations and disables the manager.
 */
#include "characters/YureManager.h"

#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace game {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

void Collect(Transform* t, YureManager& m) {
  // A parent's bones enter the list before its children's, so LateUpdate turns a parent before a
  // child reads its own world position.
  for (YureBone* b : t->gameObject()->GetComponents<YureBone>()) m.springBones.emplace_back(b);
  for (YureCollider* c : t->gameObject()->GetComponents<YureCollider>()) m.colliders.emplace_back(c);
  for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), m);
}

}  // namespace

void YureManager::Awake() {
  Collect(transform(), *this);
  SystemManager::RegisterSwayManager(this, false);
}

void YureManager::LateUpdate() {
  if (!ON) {
    StopYure();
    return;
  }
  // A manager placed higher up also collects these bones; the check leaves each bone to its
  // nearest manager so it is not stepped twice a frame.
  for (const auto& h : springBones)
    if (YureBone* b = h.get(); b && b->manager.get() == this) b->UpdateSpring();
}

void YureManager::StopYure() {
  for (const auto& h : springBones)
    if (YureBone* b = h.get()) b->Reset();
  SetEnabled(false);
}

bool YureManager::CheckDisable() const {
  for (const auto& b : springBones)
    if (!b) return false;
  return true;
}

void YureBone::Awake() {
  localRotation = transform()->localRotation();
  manager = GetComponentInParent<YureManager>();
  if (!manager) engine::Debug::LogError(gameObject()->name + " : YureManagerが見つかりません。");
  if (!child && transform()->childCount() > 0) child = transform()->GetChild(0);
}

void YureBone::Start() {
  Transform* c = child.get();
  if (!c) return;
  boneAxis = c->localPosition().normalized();
  springLength = Vector3::Distance(transform()->position(), c->position());
  currTipPos = prevTipPos = c->position();
}

void YureBone::ResizeBone(Vector3& tip) const {
  const Vector3 o = transform()->position();
  const Vector3 d = tip - o;
  const float len = d.magnitude();
  // A tip on the bone itself has no direction to keep: it stays.
  if (len > 1e-6f) tip = o + d * (springLength / len);
}

void YureBone::UpdateSpring() {
  if (!child || springLength <= 0) return;
  const Vector3 p = prevTipPos, c = currTipPos;
  prevTipPos = c;
  // Starts from the rest rotation, so stiffness pulls toward the rest pose instead of last frame's
  // swing.
  transform()->SetLocalRotation(localRotation);
  const Vector3 force = transform()->TransformDirection(boneAxis) * stiffnessForce + (p - c) * dragForce + springForce;
  // The tip carries on by its last step, less the drag: with dragForce 0.4, a step of 0.10 adds
  // 0.06 before the other forces.
  Vector3 tip = c * 2 - p + force;
  ResizeBone(tip);
  if (YureManager* m = manager.get())
    for (const auto& h : m->colliders) {
      YureCollider* col = h.get();
      if (!col) continue;
      const Vector3 q = col->transform()->position();
      const float d = Vector3::Distance(tip, q);
      const float reach = radius + col->radius;
      if (d <= reach) {
        tip = tip + (tip - q) * (1 - d / reach);
        ResizeBone(tip);
      }
    }
  currTipPos = tip;
  const Vector3 from = transform()->TransformDirection(boneAxis);
  const Vector3 to = tip - transform()->position();
  transform()->SetRotation(Quaternion::FromToRotation(from, to) * transform()->rotation());
}

void YureBone::Reset() { transform()->SetLocalRotation(localRotation); }

}  // namespace game

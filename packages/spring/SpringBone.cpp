/*
 * Simulates the child's world position and then turns the bone toward it. The rest rotation is
 * taken once in Awake(), while length and axis are measured in Start(), or on a later step if
 * there was no child yet. UpdateSpring() has no time factor, so forces act per call and the motion
 * depends on how often it is called.
 */
#include "packages/spring/SpringBone.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace packages::spring {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void SpringBone::Awake() {
  if (restTaken_) return;
  localRotation_ = transform()->localRotation();
  restTaken_ = true;
}

void SpringBone::Start() {
  if (!measured_) Measure();
}

Transform* SpringBone::Child() {
  if (!child && transform()->childCount() > 0) child = transform()->GetChild(0);
  return child.get();
}

bool SpringBone::Measure() {
  Transform* c = Child();
  if (!c) {
    if (!warned_) engine::Debug::LogWarning("SpringBone on " + gameObject()->name + ": no child bone to swing.");
    warned_ = true;
    return false;
  }
  if (boneAxis.sqrMagnitude() < 1e-12f) boneAxis = c->localPosition();
  boneAxis = boneAxis.normalized();
  if (boneAxis.sqrMagnitude() == 0) boneAxis = Vector3::down();
  springLength_ = Vector3::Distance(transform()->position(), c->position());
  // Equal tips mean the first step starts without velocity.
  currTipPos_ = prevTipPos_ = c->position();
  measured_ = true;
  return true;
}

void SpringBone::KeepLength(Vector3& tip, const Vector3& origin) const {
  Vector3 d = tip - origin;
  float m = d.magnitude();
  if (m > 1e-8f) tip = origin + d * (springLength_ / m);
}

void SpringBone::UpdateSpring(float dynamicRatio) {
  if (!measured_ && !Measure()) return;
  Transform* t = transform();
  const Quaternion posed = t->rotation();

  const Vector3 prev = prevTipPos_;
  const Vector3 curr = currTipPos_;
  prevTipPos_ = curr;

  // The rest pose must be in place before the force and the aim are computed, since both start
  // from the rest direction; the incoming rotation was saved above for the blend.
  t->SetLocalRotation(localRotation_);
  const Vector3 origin = t->position();
  // With dragForce 0.4 the tip keeps 0.6 of its last movement.
  Vector3 force = (t->rotation() * boneAxis) * stiffnessForce + (prev - curr) * dragForce + springForce;
  Vector3 tip = curr * 2.0f - prev + force;
  KeepLength(tip, origin);

  for (auto& h : colliders) {
    SpringCollider* col = h.get();
    if (!col || !col->isActiveAndEnabled()) continue;
    Vector3 centre = col->transform()->position();
    float reach = radius + col->radius;
    Vector3 away = tip - centre;
    float d = away.magnitude();
    if (d <= reach) {
      // Out to the sphere's surface along the line from its centre.
      if (d > 1e-8f) tip = centre + away * (reach / d);
      KeepLength(tip, origin);
    }
  }
  currTipPos_ = tip;

  Quaternion aim = Quaternion::FromToRotation(t->rotation() * boneAxis, tip - origin);
  Quaternion swayed = aim * t->rotation();
  // The blend affects only the bone's rotation; the stored tip is the fully swayed one.
  t->SetRotation(dynamicRatio >= 1.0f ? swayed : Quaternion::Slerp(posed, swayed, dynamicRatio));
}

void SpringBone::Reset() {
  if (restTaken_) transform()->SetLocalRotation(localRotation_);
}

}  // namespace packages::spring

#include "packages/controller/CharacterIK.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "packages/controller/Ability.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// An ankle this high over the body's feet or lower is planted; above twice
// this the foot is swinging and left as the animation has it.
constexpr float kPlanted = 0.12f;

// Bends the leg hip-knee-ankle so the ankle reaches `target` (as near as the
// leg's length allows); the foot keeps its turn in the world.
void ReachWithLeg(Transform* hip, Transform* knee, Transform* ankle, const Vector3& target, const Vector3& bodyForward) {
  const Quaternion footTurn = ankle->rotation();
  const Vector3 h = hip->position(), k = knee->position(), a = ankle->position();
  const float upper = Vector3::Distance(h, k), lower = Vector3::Distance(k, a);
  if (upper < 1e-4f || lower < 1e-4f) return;
  const float reach = std::clamp(Vector3::Distance(h, target), std::abs(upper - lower) + 1e-3f, upper + lower - 1e-3f);
  // The knee's inner angle that puts the ankle `reach` from the hip.
  const float cosKnee = std::clamp((upper * upper + lower * lower - reach * reach) / (2 * upper * lower), -1.0f, 1.0f);
  const float knee0 = std::acos(cosKnee);
  // In the leg's plane: e1 from the knee to the hip, e2 across toward the
  // ankle (behind the knee for a straight leg, as knees bend forward).
  const Vector3 e1 = (h - k).normalized();
  Vector3 across = (a - k) - e1 * Vector3::Dot(a - k, e1);
  if (across.magnitude() < 1e-3f) across = bodyForward * -1.0f;
  const Vector3 e2 = across.normalized();
  const Vector3 shin = (e1 * std::cos(knee0) + e2 * std::sin(knee0)) * lower;
  knee->SetRotation(Quaternion::FromToRotation(a - k, shin) * knee->rotation());
  // Then the whole leg turns at the hip toward the target.
  const Vector3 now = ankle->position();
  hip->SetRotation(Quaternion::FromToRotation(now - h, target - h) * hip->rotation());
  ankle->SetRotation(footTurn);
}

}  // namespace

bool CharacterIK::LayerAllowed(int layer) const {
  const auto* cc = GetComponent<RigidbodyCharacterController>();
  if (!cc) return true;
  for (Ability* a : cc->m_Abilities)
    if (a && a->IsActive() && !a->CanUseIK(layer)) return false;
  return true;
}

void CharacterIK::LateUpdate() {
  const float last[2] = {m_FootOffset[0], m_FootOffset[1]};
  m_FootOffset[0] = m_FootOffset[1] = 0;
  if (m_FootWeight <= 0) return;
  // The animator first: a culled body skips the walk over its abilities.
  auto* anim = GetComponent<engine::Animator>();
  if (!anim || !anim->enabled() || !anim->isHuman() || !LayerAllowed(0)) return;
  Transform* body = transform();
  const Vector3 feet = body->position();
  if (const engine::Camera* cam = engine::Camera::main();
      cam && (cam->transform()->position() - feet).sqrMagnitude() > m_MaxCameraDistance * m_MaxCameraDistance)
    return;
  const int mask = engine::kDefaultRaycastLayers & ~(1 << gameObject()->layer());
  const HumanBodyBones legs[2][3] = {
      {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot},
      {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot}};
  for (int side = 0; side < 2; ++side) {
    Transform* hip = anim->GetBoneTransform(legs[side][0]);
    Transform* knee = anim->GetBoneTransform(legs[side][1]);
    Transform* ankle = anim->GetBoneTransform(legs[side][2]);
    if (!hip || !knee || !ankle) continue;
    if (last[side] != 0 && hip->localRotation() == m_LeftHip[side] && knee->localRotation() == m_LeftKnee[side]) {
      m_FootOffset[side] = last[side];  // still as bent
      continue;
    }
    const Vector3 a = ankle->position();
    const float planted = std::clamp(2.0f - (a.y - feet.y) / kPlanted, 0.0f, 1.0f);
    if (planted <= 0) continue;
    // The ground under the foot: the nearest surface not of this body.
    const Vector3 from{a.x, feet.y + m_MaxStep + 0.05f, a.z};
    float ground = 0;
    bool found = false;
    const float reach = 2 * m_MaxStep + 0.1f;
    // Straight down, the highest point is the nearest: when the nearest hit is
    // not of this body it is the answer, else every hit is looked at.
    engine::RaycastHit nearest;
    if (engine::Physics::Raycast(from, Vector3::down(), nearest, reach, mask, engine::QueryTriggerInteraction::Ignore)) {
      if (!(nearest.transform() && nearest.transform()->IsChildOf(body))) {
        ground = nearest.point.y;
        found = true;
      } else {
        for (const engine::RaycastHit& hit :
             engine::Physics::RaycastAll(from, Vector3::down(), reach, mask, engine::QueryTriggerInteraction::Ignore)) {
          if (hit.transform() && hit.transform()->IsChildOf(body)) continue;
          if (!found || hit.point.y > ground) ground = hit.point.y;
          found = true;
        }
      }
    }
    if (!found) continue;
    const float step = ground - feet.y;
    if (std::abs(step) > m_MaxStep || std::abs(step) < 1e-3f) continue;
    const float lift = step * planted * std::clamp(m_FootWeight, 0.0f, 1.0f);
    ReachWithLeg(hip, knee, ankle, a + Vector3{0, lift, 0}, body->forward());
    m_FootOffset[side] = ankle->position().y - a.y;
    m_LeftHip[side] = hip->localRotation();
    m_LeftKnee[side] = knee->localRotation();
  }
}

}  // namespace packages::controller

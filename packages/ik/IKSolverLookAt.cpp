/*
 * Aims bones by rotating each in world space until its baked axis points toward IKPosition, scaled
 * by weights and limited by a clamp. Initiate must succeed first, because it records the axes and
 * default rotations that the other steps rely on. In each solve the spine turns from the first
 * bone on, then the head, then the eyes, so every part is measured from the pose the earlier ones
 * left. Restoring the defaults between solves is up to the caller.
 */
#include "packages/ik/IKSolverLookAt.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace packages::ik {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void IKSolverLookAt::Bake(LookAtBone& bone, const Vector3& rootForward) {
  Transform* t = bone.transform.get();
  if (!t) return;
  // Expresses the root's forward in the bone's own space, so rotation times axis gives that
  // forward back. With the root facing +Z and the bone rotated 90 degrees about Y, the axis is
  // (-1, 0, 0).
  bone.axis = (Quaternion::Inverse(t->rotation()) * rootForward).normalized();
  // Normalizing a zero vector leaves no direction to aim with, so local forward stands in.
  if (bone.axis.sqrMagnitude() == 0) bone.axis = Vector3::forward();
  bone.defaultLocalRotation = t->localRotation();
}

void IKSolverLookAt::SetChain(const std::vector<Transform*>& spineBones, Transform* headBone,
                              const std::vector<Transform*>& eyeBones, Transform* rootTransform) {
  spine.clear();
  for (Transform* t : spineBones)
    if (t) spine.push_back(LookAtBone{t, {0, 0, 1}, t->localRotation()});
  // Resets the head even when no new one is given, so a bone from an earlier chain does not stay
  // in use.
  head = LookAtBone{};
  if (headBone) head.transform = headBone;
  eyes.clear();
  for (Transform* t : eyeBones)
    if (t) eyes.push_back(LookAtBone{t, {0, 0, 1}, t->localRotation()});
  Initiate(rootTransform);
}

void IKSolverLookAt::SetLookAtWeight(float weight, float body, float headW, float eyesW, float clamp, float clampHead,
                                     float clampEyes) {
  IKPositionWeight = engine::Mathf::Clamp01(weight);
  bodyWeight = engine::Mathf::Clamp01(body);
  headWeight = engine::Mathf::Clamp01(headW);
  eyesWeight = engine::Mathf::Clamp01(eyesW);
  clampWeight = engine::Mathf::Clamp01(clamp);
  clampWeightHead = engine::Mathf::Clamp01(clampHead);
  clampWeightEyes = engine::Mathf::Clamp01(clampEyes);
}

bool IKSolverLookAt::IsValid() const {
  if (head.IsValid()) return true;
  for (auto& b : spine)
    if (b.IsValid()) return true;
  for (auto& b : eyes)
    if (b.IsValid()) return true;
  return false;
}

void IKSolverLookAt::Initiate(Transform* rootTransform) {
  // Null keeps the root set earlier. Without any root the head's forward is used, and with neither
  // the solver stays uninitiated, so Update and FixTransforms do nothing.
  if (rootTransform) root = rootTransform;
  Transform* r = root.get();
  if (!r) r = head.transform.get();
  if (!r) {
    initiated_ = false;
    return;
  }
  // Axes come from the pose at this moment, so the bones should be facing the root's forward when
  // this runs. A head already turned aside would have that offset baked in.
  Vector3 f = r->forward();
  for (auto& b : spine) Bake(b, f);
  Bake(head, f);
  for (auto& b : eyes) Bake(b, f);
  initiated_ = true;
}

void IKSolverLookAt::FixTransforms() {
  if (!initiated_) return;
  for (auto& b : spine)
    if (Transform* t = b.transform.get()) t->SetLocalRotation(b.defaultLocalRotation);
  if (Transform* t = head.transform.get()) t->SetLocalRotation(head.defaultLocalRotation);
  for (auto& b : eyes)
    if (Transform* t = b.transform.get()) t->SetLocalRotation(b.defaultLocalRotation);
}

// Returns a unit direction for a unit forward. With clamp 0.5 and a target 135 degrees off, dot is
// 0.25 and f is 0.5; two sine passes raise f to about 0.9, so the result lies about 121 degrees
// round instead of 135.
Vector3 IKSolverLookAt::ClampedDirection(const Vector3& forward, const Vector3& toTarget, float clamp) const {
  Vector3 dir = toTarget.normalized();
  // Leaving here also keeps a zero clamp out of the division below.
  if (clamp <= 0) return dir;
  if (clamp >= 1) return forward;
  float dot = 1.0f - Vector3::Angle(forward, dir) / 180.0f;  // 1 ahead, 0 behind
  float f = engine::Mathf::Clamp01(dot / clamp);
  // Each pass keeps 0 and 1 fixed and lifts the values between, flattening the curve near 1 so
  // that the limit sets in gradually.
  for (int i = 0; i < std::clamp(clampSmoothing, 0, 4); ++i) f = std::sin(f * engine::Mathf::PI * 0.5f);
  if (f >= 1.0f) return dir;
  if (f <= 0.0f) return forward;
  return Vector3::Slerp(forward, dir, f).normalized();
}

void IKSolverLookAt::TurnBone(LookAtBone& bone, const Vector3& toTarget, float weight, float clamp) {
  Transform* t = bone.transform.get();
  // A target practically at the bone's position gives no usable direction, so the bone keeps its
  // pose.
  if (!t || weight <= 0 || toTarget.sqrMagnitude() < 1e-10f) return;
  Vector3 forward = bone.forward();
  Vector3 dir = ClampedDirection(forward, toTarget, clamp);
  Quaternion turn = Quaternion::FromToRotation(forward, dir);
  // The turn is a world-space rotation, so it multiplies from the left of the current one.
  // Slerping from identity takes only the weighted share of it.
  t->SetRotation(Quaternion::Slerp(Quaternion::identity(), turn, engine::Mathf::Clamp01(weight)) * t->rotation());
}

void IKSolverLookAt::Update() {
  if (!initiated_) return;
  // Read before the weight check, so IKPosition stays current at zero weight. If the target goes
  // away, the last position remains the aim.
  if (Transform* tt = target.get()) IKPosition = tt->position();
  const float w = engine::Mathf::Clamp01(IKPositionWeight);
  if (w <= 0) return;

  // The spine shares the body weight evenly: bone i takes body/n of the
  // original turn, which is its fraction of what the bones below left over.
  const float body = engine::Mathf::Clamp01(bodyWeight) * w;
  const size_t n = spine.size();
  if (body > 0 && n > 0) {
    // With body 0.6 and three bones, each is 0.2 and the weights passed on are 0.2, 0.25 and
    // 0.333. They leave 0.8, 0.6 and then 0.4 of the original turn, so 0.6 of it is done in total.
    // This assumes each bone carries the next and no clamp steps in.
    const float each = body / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
      Transform* t = spine[i].transform.get();
      if (!t) continue;
      float left = 1.0f - each * static_cast<float>(i);
      // The position is read inside the loop because turning a lower bone moves the ones it
      // carries.
      TurnBone(spine[i], IKPosition - t->position(), left > 0 ? each / left : 1.0f, clampWeight);
    }
  }
  if (Transform* h = head.transform.get()) {
    // The head's weight applies to the angle still left after the spine has turned, not to the
    // original one.
    TurnBone(head, IKPosition - h->position(), engine::Mathf::Clamp01(headWeight) * w, clampWeightHead);
  }
  const float eyesW = engine::Mathf::Clamp01(eyesWeight) * w;
  if (eyesW > 0) {
    for (auto& e : eyes)
      if (Transform* t = e.transform.get()) TurnBone(e, IKPosition - t->position(), eyesW, clampWeightEyes);
  }
}

}  // namespace packages::ik

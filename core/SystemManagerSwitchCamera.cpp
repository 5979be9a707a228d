// The camera modes events and dialogs use: the follow camera's named states, the
// fixed behind-the-back camera and the camera framing a target.
#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "interface/CameraLookAtTargetFreeze.h"
#include "packages/controller/CameraController.h"

namespace game {

namespace pc = packages::controller;

namespace {

engine::GameObject* MainCameraObject(const SystemManager& sm) {
  if (engine::Camera* cam = sm.m_Camera.get()) return cam->gameObject();
  if (pc::CameraController* follow = sm.m_CameraController.get()) return follow->gameObject();
  return nullptr;
}

// Null until CameraChangeLookatTarget has first added the component, so callers must test the
// result.
CameraLookAtTargetFreeze* Framer(const SystemManager& sm) {
  engine::GameObject* go = MainCameraObject(sm);
  return go ? go->GetComponent<CameraLookAtTargetFreeze>() : nullptr;
}

}  // namespace

void SystemManager::CameraChangeFreeFall() {
  if (pc::CameraController* cam = m_CameraController.get()) cam->ChangeState("FreeFall", true);
}

// Undoes CameraChangeLookatTarget. It does not touch the behind camera, which has its own way back
// in CameraResetFromBehind.
void SystemManager::CameraReset() {
  if (pc::CameraController* cam = m_CameraController.get()) cam->SetEnabled(true);
  if (CameraLookAtTargetFreeze* framer = Framer(*this)) {
    framer->target = {};
    framer->SetEnabled(false);
  }
}

void SystemManager::CameraChangeLookatTarget(engine::Transform* tfm, float speed, float zoomOffset) {
  // The framing is the same for every caller.
  (void)speed;
  (void)zoomOffset;
  // The follow controller is stopped before the framer starts, so that the two do not steer the
  // view together.
  if (pc::CameraController* cam = m_CameraController.get()) cam->SetEnabled(false);
  CameraLookAtTargetFreeze* framer = Framer(*this);
  if (!framer) {
    engine::GameObject* go = MainCameraObject(*this);
    if (!go) return;
    // Added on first use and then kept: CameraReset merely disables it, and later calls find it
    // again through Framer.
    framer = go->AddComponent<CameraLookAtTargetFreeze>();
  }
  framer->target = tfm;
  framer->Zoom_offset_y = 0.8f;
  framer->Zoom_offset_z = -0.5f;
  framer->speed = 0.8f;
  framer->SetEnabled(true);
}

void SystemManager::CameraChangeBehind(bool Zrotate) {
  engine::GameObject* body = m_Character.get();
  engine::GameObject* behind = m_CameraBehind.get();
  if (!body || !behind) return;
  engine::Transform* t = behind->transform();
  // Detached first, since it may still hang under a body from an earlier call. It is attached to
  // the current body only once placed and aimed, keeping its world pose, and from then on moves
  // with that body.
  t->SetParent(nullptr, true);
  t->SetPositionAndRotation(body->transform()->position() + engine::Vector3{0, 2, -3}, body->transform()->rotation());
  engine::Transform* head = nullptr;
  if (auto* anim = body->GetComponent<engine::Animator>()) head = anim->GetBoneTransform(engine::HumanBodyBones::Head);
  // Without an animator or a head bone the aim falls back to a point 1.5 above the body's
  // position.
  if (head)
    t->LookAt(head);
  else
    t->LookAt(body->transform()->position() + engine::Vector3{0, 1.5f, 0});
  t->SetParent(body->transform(), true);
  if (pc::CameraController* cam = m_CameraController.get()) cam->SetEnabled(false);
  // The two cameras swap tags as well as activity, so a search for "MainCamera" finds the one in
  // view.
  if (engine::Camera* cam = m_Camera.get()) {
    cam->SetEnabled(false);
    cam->gameObject()->SetTag("SubCamera");
  }
  behind->SetTag("MainCamera");
  // Read after attaching, so the angles are relative to the body; clearing z removes the tilt
  // against it.
  engine::Vector3 e = t->localEulerAngles();
  t->SetLocalEulerAngles({e.x, e.y, 0});
  behind->SetActive(true);
  CameraBehindZrotate = Zrotate;
}

void SystemManager::CameraResetFromBehind() {
  if (engine::GameObject* behind = m_CameraBehind.get()) {
    behind->SetActive(false);
    behind->transform()->SetParent(nullptr, true);
    behind->SetTag("SubCamera");
  }
  if (pc::CameraController* cam = m_CameraController.get()) cam->SetEnabled(true);
  if (engine::Camera* cam = m_Camera.get()) {
    cam->SetEnabled(true);
    cam->gameObject()->SetTag("MainCamera");
  }
  // CharaChange writes JetCoaster back after calling this, to remember that the body left behind
  // had this camera. Setting the mode any later would lose that.
  if (CharacterStatus* s = m_CharacterStatus.get()) s->m_CameraMode = CharacterStatus::CameraMode::Main;
}

// Unlike CameraReset, this keeps the framer's target and leaves the follow controller off.
void SystemManager::CameraOFF() {
  if (pc::CameraController* cam = m_CameraController.get()) cam->SetEnabled(false);
  if (CameraLookAtTargetFreeze* framer = Framer(*this)) framer->SetEnabled(false);
}

// The order matters: the behind and framing modes both switch the follow controller off, so
// testing it first would report them as "Off".
std::string SystemManager::CameraModeName() const {
  if (const engine::GameObject* behind = m_CameraBehind.get(); behind && behind->activeInHierarchy()) return "Behind";
  const pc::CameraController* cam = m_CameraController.get();
  if (const CameraLookAtTargetFreeze* framer = Framer(*this); framer && framer->enabled() && framer->target)
    return "LookAt";
  if (!cam || !cam->enabled()) return "Off";
  return cam->currentState().name;
}

}  // namespace game

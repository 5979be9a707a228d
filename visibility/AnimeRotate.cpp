/*
 * Turns scenery objects, either by a steadily advancing angle or by pointing them at the main
 * camera. AnimeRotate and BillBoardRotate advance a SpinState each physics step and then apply its
 * Rotation, while both billboards share BillBoard::Face.
 */
#include "visibility/AnimeRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

namespace game {

void TransformRotator::Start() { StartCoroutine(Turn()); }

engine::Routine TransformRotator::Turn() {
  // Time is kept as double and only the small difference is narrowed, so the turn stays smooth in
  // a long session.
  double last = engine::Time::time();
  for (;;) {
    const double now = engine::Time::time();
    transform()->Rotate(engine::Vector3::up(), rotateSpeed * static_cast<float>(now - last), engine::Space::Self);
    last = now;
    co_await engine::NextFrame{};
  }
}

void SpinState::Step(float dt) {
  // At speed 0.7 and a step of 0.02 s the angle grows by 0.7 * 0.02 * 130 = 1.82 degrees.
  Kaiten += speed * dt * 130;
  if (reverse) {
    if (Kaiten > RotateV) {
      // Clamping to the limit before flipping keeps the next step from finding the angle still
      // outside and flipping back.
      Kaiten = RotateV;
      speed = -speed;
    }
    if (Kaiten < -RotateV) {
      Kaiten = -RotateV;
      speed = -speed;
    }
  }
  if (loop) {
    // Subtracting keeps the overshoot: 360.5 becomes 0.6 with the default limit.
    if (Kaiten > RotateV) Kaiten -= RotateV;
    if (Kaiten < -RotateV) Kaiten += RotateV;
  }
}

engine::Quaternion SpinState::Rotation() const {
  if (Local) return engine::Quaternion::Euler(rtx + rotatex, rty + rotatey, rtz + rotatez);
  return engine::Quaternion::Euler(rtx + rotatex, 0, -90);
}

void AnimeRotate::Start() {
  const engine::Vector3 e = transform()->localEulerAngles();
  spin.rtx = e.x;
  spin.rty = e.y;
  spin.rtz = e.z;
  // The sign is applied once here; Step may flip it later when swinging.
  if (!plus) spin.speed = -spin.speed;
}

void AnimeRotate::FixedUpdate() {
  spin.Step(engine::Time::fixedDeltaTime());
  if (KaitenJiku == 2) spin.rotatez = spin.Kaiten;
  if (KaitenJiku == 1) spin.rotatey = spin.Kaiten;
  if (KaitenJiku == 0) spin.rotatex = spin.Kaiten;
  if (spin.Local)
    transform()->SetLocalRotation(spin.Rotation());
  else
    transform()->SetRotation(spin.Rotation());
}

void BillBoard::Face(engine::Transform* t, bool x, bool y, bool z) {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vector3 target = cam->transform()->position();
  const engine::Vector3 own = t->position();
  // Copying the object's own coordinate removes that axis from the direction. With only y fixed,
  // the object turns without tilting.
  if (x) target.x = own.x;
  if (y) target.y = own.y;
  if (z) target.z = own.z;
  // A camera straight above a y-fixed object leaves no direction to look along, so the old
  // rotation stays.
  if ((target - own).sqrMagnitude() > 1e-12f) t->LookAt(target);
}

void BillBoard::FixedUpdate() { Face(transform(), XFixed, YFixed, ZFixed); }

void BillBoardRotate::FixedUpdate() {
  spin.Step(engine::Time::fixedDeltaTime());
  spin.rotatey = spin.Kaiten;
  if (spin.Local)
    transform()->SetLocalRotation(spin.Rotation());
  else
    transform()->SetRotation(spin.Rotation());
  BillBoard::Face(transform(), XFixed, YFixed, ZFixed);
}

void CanvasObjRotate::Start() { myRectTfm = transform(); }

void CanvasObjRotate::Update() {
  const engine::Camera* cam = engine::Camera::main();
  engine::Transform* rect = myRectTfm.get();
  if (cam && rect) rect->LookAt(cam->transform());
}

}  // namespace game

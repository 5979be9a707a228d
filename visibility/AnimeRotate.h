#pragma once
// Small scenery animators: a steady spinner, a spinner or swinger about one
// axis, camera-facing billboards and a canvas element facing the camera. The
// billboards work only while their object is seen.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

namespace game {

// Turns about its own up axis at `rotateSpeed` degrees per second of game time.
class TransformRotator : public engine::Behaviour {
 public:
  float rotateSpeed = 0.2f;

  void Start() override;

 private:
  engine::Routine Turn();
};

// The angle stepping shared by the spinners.
struct SpinState {
  bool Local = true;
  float RotateV = 359.9f;
  bool loop = true;
  bool reverse = false;
  float Kaiten = 0;
  float speed = 0.7f;
  float rtx = 0, rty = 0, rtz = 0;
  float rotatex = 0, rotatey = 0, rotatez = 0;

  // One physics step of `dt` seconds: the angle advances, swings or wraps.
  void Step(float dt);
  engine::Quaternion Rotation() const;
};

class AnimeRotate : public engine::Behaviour {
 public:
  bool plus = true;
  int KaitenJiku = 1;  // 0 x, 1 y, 2 z
  SpinState spin;

  void Start() override;
  void FixedUpdate() override;
};

class BillBoard : public engine::Behaviour {
 public:
  bool XFixed = false, YFixed = true, ZFixed = false;

  void FixedUpdate() override;
  void OnBecameVisible() override { SetEnabled(true); }
  void OnBecameInvisible() override { SetEnabled(false); }
  // Turns `t` toward the main camera, each fixed axis keeping t's own coordinate.
  static void Face(engine::Transform* t, bool x, bool y, bool z);
};

// Spins about y, then faces the camera (which sets the final orientation).
class BillBoardRotate : public engine::Behaviour {
 public:
  bool XFixed = false, YFixed = true, ZFixed = false;
  SpinState spin;

  void FixedUpdate() override;
  void OnBecameVisible() override { SetEnabled(true); }
  void OnBecameInvisible() override { SetEnabled(false); }
};

// A canvas element that looks at the main camera.
class CanvasObjRotate : public engine::Behaviour {
 public:
  engine::Handle<engine::Transform> myRectTfm;

  void Start() override;
  void Update() override;
};

}  // namespace game

#pragma once
// The player's race car on a phone: `SendUIInput` shows the control panel the
// stored "InputType" asks for (1 tilt, 2 wheel and buttons) and writes the
// steering and throttle into the car driver every frame; `SteerWheelUI` is the
// on-screen wheel, turned by a finger up to +-270 degrees and springing back
// to straight when let go.
#include "engine/core/GameObject.h"

namespace engine {
class Graphic;
class PointerEventData;
class RectTransform;
}  // namespace engine

namespace game {

class AICarDriver;
class SteerWheelUI;

class SendUIInput : public engine::Behaviour {
 public:
  engine::Handle<AICarDriver> to;
  engine::Handle<SteerWheelUI> steerWheel;
  engine::Handle<engine::GameObject> UI_Tap_Acc;
  engine::Handle<engine::GameObject> UI_Steer_BTNS;
  float toY = 0;
  float yCounter = 0;

  void Start() override;
  void Update() override;
  void GiveDriver(AICarDriver* driver) { to = driver; }
  void SetInputY(float newY) { toY = newY; }
  void SetUIControls();
  void RefreshControls();
  float LerpY();
};

class SteerWheelUI : public engine::Behaviour {
 public:
  engine::Handle<engine::Graphic> UI_Element;
  engine::Handle<engine::RectTransform> rectT;
  engine::Vector2 centerPoint;
  float maximumSteeringAngle = 270;
  float wheelReleasedSpeed = 1000;
  float wheelAngle = 0;
  float wheelPrevAngle = 0;
  bool wheelBeingHeld = false;

  void Start() override;
  void Update() override;
  float GetClampedValue() const { return maximumSteeringAngle != 0 ? wheelAngle / maximumSteeringAngle : 0; }
  float GetAngle() const { return wheelAngle; }
  void InitEventsSystem();
  void UpdateRect();
  void PressEvent(const engine::Vector2& position);
  void DragEvent(const engine::Vector2& position);
  void ReleaseEvent(const engine::Vector2& position);
  // 0..180: the angle between screen up and the pointer seen from the centre.
  float PointerAngle(const engine::Vector2& position) const;
};

}  // namespace game

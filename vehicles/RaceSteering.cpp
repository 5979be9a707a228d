/*
 * Feeds touch and tilt into the car driver. Pointer events on the wheel's graphic change
 * wheelAngle, which SendUIInput reads as a fraction of full lock and passes on with a ramped
 * throttle. The panel shown follows the stored preference, while the input written follows the
 * driver's own controlType, so the two must agree for the visible panel to steer.
 */
#include "vehicles/RaceSteering.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "vehicles/AICarDriver.h"

namespace game {

using engine::Mathf;
using engine::Vector2;

void SendUIInput::Start() { SetUIControls(); }

void SendUIInput::SetUIControls() {
  const int type = engine::Prefs::GetInt("InputType", 0);
  if (type == 1 && UI_Tap_Acc.get()) UI_Tap_Acc->SetActive(true);
  if (type == 2 && UI_Steer_BTNS.get()) UI_Steer_BTNS->SetActive(true);
}

void SendUIInput::Update() { RefreshControls(); }

float SendUIInput::LerpY() {
  // The counter gains 5 per second: with toY = 1 and frames of 0.02 s, the first calls from a zero
  // counter return 0.1, 0.2, 0.3.
  if (yCounter < 1) yCounter = std::min(1.0f, yCounter + engine::Time::deltaTime() * 5);
  return Mathf::Clamp(Mathf::Lerp(0.0f, toY, yCounter), -1.0f, 1.0f);
}

void SendUIInput::RefreshControls() {
  AICarDriver* driver = to.get();
  if (!driver) return;
  switch (driver->controlType) {
    case AICarDriver::ControlTypes::UI_Tap_and_Acc_Control:
      driver->SetInputY(LerpY());
      // The factor brings full lock at a reading of about 0.67 instead of 1.
      driver->SetInputX(Mathf::Clamp(engine::Input::acceleration().x * 1.5f, -1.0f, 1.0f));
      break;
    case AICarDriver::ControlTypes::UI_SteerWheel_BTNS:
      if (SteerWheelUI* wheel = steerWheel.get()) driver->SetInputX(wheel->GetClampedValue());
      driver->SetInputY(LerpY());
      break;
    case AICarDriver::ControlTypes::Keyboard:
      break;
  }
}

void SteerWheelUI::Start() {
  if (!UI_Element.get()) UI_Element = GetComponent<engine::Graphic>();
  if (UI_Element.get()) rectT = UI_Element->gameObject()->GetComponent<engine::RectTransform>();
  InitEventsSystem();
  UpdateRect();
}

void SteerWheelUI::InitEventsSystem() {
  engine::Graphic* image = UI_Element.get();
  if (!image) return;
  auto* trigger = image->gameObject()->GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = image->gameObject()->AddComponent<engine::EventTrigger>();
  // The listeners hold a handle instead of a raw pointer, so an event that arrives after the wheel
  // is gone does nothing.
  engine::Handle<SteerWheelUI> self(this);
  trigger->AddListener(engine::EventTriggerType::PointerDown, [self](engine::PointerEventData& e) {
    if (SteerWheelUI* w = self.get()) w->PressEvent(e.position);
  });
  trigger->AddListener(engine::EventTriggerType::Drag, [self](engine::PointerEventData& e) {
    if (SteerWheelUI* w = self.get()) w->DragEvent(e.position);
  });
  trigger->AddListener(engine::EventTriggerType::PointerUp, [self](engine::PointerEventData& e) {
    if (SteerWheelUI* w = self.get()) w->ReleaseEvent(e.position);
  });
}

void SteerWheelUI::UpdateRect() {
  engine::RectTransform* r = rectT.get();
  if (!r) return;
  // Screen-space canvas: world units are screen pixels.
  engine::Vector3 c[4];
  r->GetWorldCorners(c);
  const float x = c[0].x, y = c[1].y, width = c[2].x - c[0].x, height = c[1].y - c[0].y;
  // Corners run bottom left, top left, top right: (100, 50), (100, 250), (300, 250) give the
  // centre (200, 150).
  centerPoint = {x + width * 0.5f, y - height * 0.5f};
}

float SteerWheelUI::PointerAngle(const Vector2& position) const {
  return Vector2::Angle(Vector2::up(), position - centerPoint);
}

void SteerWheelUI::PressEvent(const Vector2& position) {
  // Measured again at each touch: the wheel may have moved with the layout.
  UpdateRect();
  wheelBeingHeld = true;
  wheelPrevAngle = PointerAngle(position);
}

void SteerWheelUI::DragEvent(const Vector2& position) {
  const float a = PointerAngle(position);
  // PointerAngle is unsigned: turning clockwise it grows on the right half and shrinks on the
  // left, hence the flipped sign. 30 to 40 on the right and 40 to 30 on the left both add 10. Near
  // the centre a tiny move swings the angle widely, so it turns nothing there; wheelPrevAngle
  // still follows, so leaving the hub causes no jump.
  if (Vector2::Distance(position, centerPoint) > 20) {
    if (position.x > centerPoint.x)
      wheelAngle += a - wheelPrevAngle;
    else
      wheelAngle -= a - wheelPrevAngle;
  }
  wheelAngle = Mathf::Clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
  wheelPrevAngle = a;
}

void SteerWheelUI::ReleaseEvent(const Vector2& position) {
  DragEvent(position);
  wheelBeingHeld = false;
}

void SteerWheelUI::Update() {
  if (!wheelBeingHeld && !Mathf::Approximately(0, wheelAngle)) {
    const float step = wheelReleasedSpeed * engine::Time::deltaTime();
    // At 1000 degrees per second and 0.02 s frames, 50 goes to 30, 10, then 0: the last step lands
    // on straight instead of swinging past it.
    if (std::fabs(wheelAngle) > step)
      wheelAngle -= std::copysign(step, wheelAngle);
    else
      wheelAngle = 0;
  }
  // wheelAngle counts clockwise as positive, a z rotation counter-clockwise.
  if (engine::RectTransform* r = rectT.get()) r->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, -wheelAngle));
}

}  // namespace game

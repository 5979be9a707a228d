#pragma once
// An on-screen stick: a finger on it deflects it toward the finger, up to `radius`
// canvas units for full deflection (half its width when 0); lifting recentres it.
// Its x and y feed the named axes ("Horizontal" and "Vertical" by default).
#include <string>

#include "engine/core/Fresh.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"
#include "packages/touch/TouchControl.h"

namespace packages::touch {

class TouchStick : public TouchControl,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IDragHandler,
                   public engine::IInitializePotentialDragHandler {
 public:

  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float radius = 0.0f;
  // Deflections shorter than this read as 0.
  float deadZone = 0.0f;
  // Centres where the finger lands instead of at the stick's middle.
  bool dynamic = false;

  // -1..1 on each axis, at most length 1.
  engine::Vector2 value() const { return value_; }
  // Set by the script; stays until set again or released.
  void SetValue(const engine::Vector2& v);
  bool pressed() const { return finger_ != kNoFinger || !(value_ == engine::Vector2{}); }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override;
  void ReleaseControl() override;
  void EndFrame(float) override {}

 private:
  static constexpr int kNoFinger = -1000;
  void Follow(const engine::Vector2& screen);
  // A copy starts released.
  engine::detail::Fresh<engine::Vector2> value_;
  engine::detail::Fresh<engine::Vector2> centre_;
  engine::detail::Fresh<int> finger_ = kNoFinger;
};

}  // namespace packages::touch

#pragma once
// An on-screen pad for looking around: a finger dragged over it feeds its movement this
// frame (in canvas units, times `sensitivity`) into the named axes ("Mouse X" and
// "Mouse Y" by default). A still finger reads 0.
#include <string>

#include "engine/core/Fresh.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"
#include "packages/touch/TouchControl.h"

namespace packages::touch {

class TouchPad : public TouchControl,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler,
                 public engine::IInitializePotentialDragHandler {
 public:

  std::string horizontalAxis = "Mouse X";
  std::string verticalAxis = "Mouse Y";
  float sensitivity = 0.1f;

  // This frame's movement times the sensitivity.
  engine::Vector2 value() const { return scripted_ ? scriptedValue_.value : delta_.value * sensitivity; }
  // Set by the script: the same movement every frame until set again or released.
  void SetValue(const engine::Vector2& v);
  bool pressed() const { return finger_ != kNoFinger || scripted_.value; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override;
  void ReleaseControl() override;
  void EndFrame(float) override { delta_ = engine::Vector2{}; }

 private:
  static constexpr int kNoFinger = -1000;
  // A copy starts released.
  engine::detail::Fresh<engine::Vector2> delta_;
  engine::detail::Fresh<engine::Vector2> scriptedValue_;
  engine::detail::Fresh<bool> scripted_ = false;
  engine::detail::Fresh<int> finger_ = kNoFinger;
};

}  // namespace packages::touch

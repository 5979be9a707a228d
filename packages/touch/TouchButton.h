#pragma once
// An on-screen button. A press shows as down for exactly one frame, then as held, and its
// release as up for one frame; a press and release within one frame still show the down
// in that frame and the up in the next. In toggle mode each press flips it on or off.
#include <set>

#include "engine/core/Fresh.h"
#include "engine/ui/EventInterfaces.h"
#include "packages/touch/TouchControl.h"

namespace packages::touch {

class TouchButton : public TouchControl, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:

  bool pressed() const { return held_; }
  bool pressedThisFrame() const { return down_; }
  bool releasedThisFrame() const { return up_; }

  bool toggle() const { return toggle_; }
  // Leaving toggle mode releases a button that is toggled on.
  void SetToggle(bool on);

  // A finger (or the script) goes down / lifts.
  void Press();
  void Release();
  // Down now, up after the next frame.
  void Tap();
  // Down now, up once `seconds` of real time have passed.
  void Hold(float seconds);

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void ReleaseControl() override;
  void EndFrame(float unscaledDeltaTime) override;

 private:
  void SetOn(bool on);

  // A copy starts released; only the toggle setting is copied.
  engine::detail::Fresh<bool> held_ = false;
  engine::detail::Fresh<bool> down_ = false;
  engine::detail::Fresh<bool> up_ = false;
  engine::detail::Fresh<bool> releaseAfterFrame_ = false;
  engine::detail::Fresh<float> holdLeft_ = -1.0f;
  bool toggle_ = false;
  engine::detail::Fresh<std::set<int>> fingers_;
};

}  // namespace packages::touch

/*
 * Turns presses by fingers and scripts into a held state with one-frame down and up flags. Press,
 * Release, Tap and Hold all change the state through SetOn, and EndFrame then clears the flags,
 * carries out a waiting release and runs timed holds down, so it has to come after the frame's
 * queries.
 */
#include "packages/touch/TouchButton.h"

#include "engine/ui/PointerEventData.h"

namespace packages::touch {

void TouchButton::SetOn(bool on) {
  if (on) {
    // A new press cancels a release still waiting for the frame end, so press, release, press
    // within one frame stays held.
    releaseAfterFrame_ = false;
    if (!held_) {
      held_ = true;
      down_ = true;
    }
    return;
  }
  if (!held_) return;
  holdLeft_ = -1.0f;
  if (down_) {
    // No frame has ended since the press: let it be seen held first.
    releaseAfterFrame_ = true;
  } else {
    held_ = false;
    up_ = true;
  }
}

void TouchButton::SetToggle(bool on) {
  if (toggle_ == on) return;
  toggle_ = on;
  if (!on && fingers_.empty()) SetOn(false);
}

void TouchButton::Press() {
  holdLeft_ = -1.0f;
  if (toggle_) {
    // A waiting release counts as off, so a third toggle press within one frame keeps the button
    // on.
    SetOn(!held_ || releaseAfterFrame_);
  } else {
    SetOn(true);
  }
}

void TouchButton::Release() {
  holdLeft_ = -1.0f;
  if (!toggle_) SetOn(false);
}

void TouchButton::Tap() {
  Press();
  Release();
}

void TouchButton::Hold(float seconds) {
  Press();
  if (toggle_) return;
  if (seconds <= 0) {
    Release();
  } else {
    holdLeft_ = seconds;
  }
}

void TouchButton::OnPointerDown(engine::PointerEventData& e) {
  if (!isActiveAndEnabled()) return;
  bool first = fingers_.empty();
  fingers_.insert(e.pointerId);
  if (first) Press();
}

void TouchButton::OnPointerUp(engine::PointerEventData& e) {
  if (!fingers_.erase(e.pointerId)) return;
  if (fingers_.empty()) Release();
}

void TouchButton::ReleaseControl() {
  fingers_.clear();
  holdLeft_ = -1.0f;
  SetOn(false);
}

void TouchButton::EndFrame(float dt) {
  down_ = false;
  up_ = false;
  if (releaseAfterFrame_) {
    releaseAfterFrame_ = false;
    held_ = false;
    up_ = true;
    return;
  }
  if (holdLeft_ >= 0) {
    holdLeft_ -= dt;
    // A little slack so that n frames of 1/n seconds make a second.
    if (holdLeft_ <= 1e-4f) SetOn(false);
  }
}

}  // namespace packages::touch

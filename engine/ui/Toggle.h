#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

// An on/off switch. The check mark graphic is shown (its renderer alpha 1) while on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;
  Handle<Graphic> graphic;

  bool isOn() const { return isOn_; }
  // Notifies onValueChanged when the state changes.
  void SetIsOn(bool v);
  void SetIsOnWithoutNotify(bool v);
  // What a tap does: flips the state while active and interactable. True when it did.
  bool Click();

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;

 private:
  void Set(bool v, bool notify);
  void ShowCheckMark();
  bool isOn_ = true;
};

}  // namespace engine

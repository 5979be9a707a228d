#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  // A press by code (tests, the headless script): calls the listeners only while the
  // button is active, enabled and interactable. True when it did.
  bool Click();

  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine

#pragma once
// The player's item buttons for the body's inventory: use the held item (and
// end the use on release), take out the next primary item, put the held one
// away or out again. "OnAllowGameplayInput" (bool) on the body, or switching
// this off, stills it.
#include <string>

#include "engine/core/Component.h"
#include "packages/controller/ItemType.h"
#include "engine/core/Fresh.h"
#include "packages/controller/EventHandler.h"

namespace packages::controller {

class InventoryHandler : public engine::Behaviour {
 public:
  // Input names; an empty one is not bound.
  std::string m_UseInputName = "Fire1";
  std::string m_NextItemInputName;
  std::string m_ToggleItemInputName;
  // Taken out at once and used when Use is pressed with nothing in hand (bare fists); null: none.
  ItemType* m_EmptyHandsItem = nullptr;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  bool ButtonDown(const std::string& name) const;
  bool ButtonUp(const std::string& name) const;
  void StopUse();

  bool m_AllowGameplayInput = true;
  engine::detail::Fresh<EventHandler::Token> m_AllowToken;
};

}  // namespace packages::controller

#pragma once
// Handlers of the option toggles; each reads the toggle on its own object.
#include "engine/core/Component.h"

namespace engine {
class Toggle;
}

namespace game {

class ToggleSetting : public engine::Behaviour {
 public:
  // The toggle read by the handlers; found on the object when not set.
  engine::Handle<engine::Toggle> m_Toggle;

  void Awake() override;

  void OnToggleNightFog();
  void OnToggleFPS_Visible();
  void OnToggleViewJoyStickON();
  void OnToggleHairPhysics();
  void OnTogglePlayCharacterAION();
  void OnToggleSkipAION();
  void OnToggleFriendlyFireON();
  void OnToggleEventNotice();
  void ViolentLanguageAtCar();
  void WeaponColorChange();
  void MemorySave();

  bool isOn() const;

  static void RegisterMethods(engine::MethodTable& m);
};

}  // namespace game

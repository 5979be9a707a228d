#pragma once
// Handlers of the option toggles; each reads the toggle on its own object.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Toggle;
}

namespace game {

class ToggleSetting : public engine::Behaviour {
 public:
  // The toggle read by the handlers; found on the object when not set.
  engine::Handle<engine::Toggle> m_Toggle;

  // The option's current value, shown on the toggle each time the screen opens; unset: the toggle keeps its own.
  std::function<bool()> m_Current;

  void Awake() override;
  void OnEnable() override;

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
  void OnToggleSlow();
  void OnToggleShadow();
  void OnToggleFPS30();
  void OnToggleDebug_AnimatorOFF();
  void OnToggleAutoDistance_Visible();
  void ZZZVisible();

  bool isOn() const;

  static void RegisterMethods(engine::MethodTable& m);
};

}  // namespace game

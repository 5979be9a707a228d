#include "interface/ToggleSetting.h"
#include "engine/core/Hook.h"

#include "core/SaveGameManager.h"
#include "core/SettingManager.h"
#include "core/SystemManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Toggle.h"

namespace game {

void ToggleSetting::RegisterMethods(engine::MethodTable& m) {
  m.Add("OnToggleNightFog", &ToggleSetting::OnToggleNightFog);
  m.Add("OnToggleFPS_Visible", &ToggleSetting::OnToggleFPS_Visible);
  m.Add("OnToggleViewJoyStickON", &ToggleSetting::OnToggleViewJoyStickON);
  m.Add("OnToggleHairPhysics", &ToggleSetting::OnToggleHairPhysics);
  m.Add("OnTogglePlayCharacterAION", &ToggleSetting::OnTogglePlayCharacterAION);
  m.Add("OnToggleSkipAION", &ToggleSetting::OnToggleSkipAION);
  m.Add("OnToggleFriendlyFireON", &ToggleSetting::OnToggleFriendlyFireON);
  m.Add("OnToggleEventNotice", &ToggleSetting::OnToggleEventNotice);
  m.Add("ViolentLanguageAtCar", &ToggleSetting::ViolentLanguageAtCar);
  m.Add("WeaponColorChange", &ToggleSetting::WeaponColorChange);
  m.Add("MemorySave", &ToggleSetting::MemorySave);
}

void ToggleSetting::Awake() {
  if (!m_Toggle) m_Toggle = GetComponent<engine::Toggle>();
}

bool ToggleSetting::isOn() const {
  if (!m_Toggle) {
    engine::Debug::LogWarning("ToggleSetting on " + gameObject()->name + ": no toggle");
    return false;
  }
  return m_Toggle->isOn();
}

void ToggleSetting::OnToggleNightFog() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  const bool on = isOn();
  sm->NightFog(on);
  for (auto& lamp : sm->Lights_Midnight)
    if (engine::GameObject* g = lamp.get()) g->SetActive(on);
}

void ToggleSetting::OnToggleFPS_Visible() {
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager")) systemManager->FPS_Visible(isOn());
}

void ToggleSetting::OnToggleViewJoyStickON() {
  // Stick or pad look, each at its own look speeds.
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager")) systemManager->CF2_LookJoySickONOFF(isOn());
}

void ToggleSetting::OnToggleHairPhysics() {
  engine::Debug::Log(std::string("HairPhysics=") + (isOn() ? "True" : "False"));
  SystemManager::HairPhysicsONOFF(isOn());
}

void ToggleSetting::OnTogglePlayCharacterAION() {
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager")) systemManager->ChangeCharaAION = isOn();
}

void ToggleSetting::OnToggleSkipAION() {
  // PENDING(StudentManager::SetAISkip): switching on also freezes every unseen
  // student and teacher at once.
  if (auto* saveGameManager = engine::Required(SaveGameManager::Instance, "SaveGameManager")) saveGameManager->SkipAI = isOn();
}

void ToggleSetting::OnToggleFriendlyFireON() {
  if (auto* saveGameManager = engine::Required(SaveGameManager::Instance, "SaveGameManager")) saveGameManager->FriendlyFire = isOn();
}

void ToggleSetting::OnToggleEventNotice() {
  if (auto* saveGameManager = engine::Required(SaveGameManager::Instance, "SaveGameManager")) saveGameManager->EventNotice = isOn();
}

void ToggleSetting::ViolentLanguageAtCar() {
  if (auto* saveGameManager = engine::Required(SaveGameManager::Instance, "SaveGameManager")) saveGameManager->CarInsult = isOn();
}

void ToggleSetting::WeaponColorChange() {
  // PENDING(SystemSettingManager): the weapon materials follow through
  // SystemSettingManager.SetWeaponColorMaterial.
  if (auto* saveGameManager = engine::Required(SaveGameManager::Instance, "SaveGameManager")) saveGameManager->WeaponColorChange = isOn();
}

void ToggleSetting::MemorySave() {
  const bool on = isOn();
  SettingManager* settings = SettingManager::Instance.get();
  if (!settings) {
    engine::Debug::LogWarning("ToggleSetting.MemorySave: no SettingManager");
    return;
  }
  if (settings->MemorySave != on) engine::SaveStore::Default().Save("MemorySave", on);
  settings->MemorySave = on;
  if (on) engine::QualitySettings::globalTextureMipmapLimit = 1;
  engine::Debug::Log(std::string("MemorySave=") + (on ? "True" : "False"));
}

}  // namespace game

/*
 * Applies option toggles to the game. A handler reads the toggle's state through isOn and writes
 * it to a manager, an engine setting or a scene object, while managers that are absent are
 * skipped. Data flows the other way only in OnEnable, which puts the option's current value on the
 * toggle. Apart from MemorySave, the handlers save nothing themselves; they only change live
 * state.
 */
#include "interface/ToggleSetting.h"
#include "engine/core/Hook.h"

#include "core/SaveGameManager.h"
#include "core/SettingManager.h"
#include "core/SystemManager.h"
#include "core/SystemSettingManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "packages/controller/AnimatorMonitor.h"
#include "people/StudentManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Toggle.h"

namespace game {

// The string is a key of its own, separate from the C++ name: renaming a method does not change
// it, and a new handler can be found by name only once it is added here.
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
  m.Add("OnToggleSlow", &ToggleSetting::OnToggleSlow);
  m.Add("OnToggleShadow", &ToggleSetting::OnToggleShadow);
  m.Add("OnToggleFPS30", &ToggleSetting::OnToggleFPS30);
  m.Add("OnToggleDebug_AnimatorOFF", &ToggleSetting::OnToggleDebug_AnimatorOFF);
  m.Add("OnToggleAutoDistance_Visible", &ToggleSetting::OnToggleAutoDistance_Visible);
  m.Add("ZZZVisible", &ToggleSetting::ZZZVisible);
}

void ToggleSetting::Awake() {
  // A toggle assigned beforehand wins, which lets the component sit on a different object from its
  // toggle. This has to come before OnEnable, which uses the handle.
  if (!m_Toggle) m_Toggle = GetComponent<engine::Toggle>();
}

void ToggleSetting::OnEnable() {
  // Set without notification, so that opening the screen does not run the handler and apply the
  // option again.
  if (m_Current && m_Toggle) m_Toggle->SetIsOnWithoutNotify(m_Current());
}

bool ToggleSetting::isOn() const {
  // A missing toggle reads as off, and the handlers still go on with that: OnToggleFPS30, for
  // example, would then set 60.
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
  // The midnight lamps follow the fog, on and off together; entries whose object is gone are
  // passed over.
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
  // A static call, so unlike its neighbours this handler needs no SystemManager instance.
  SystemManager::HairPhysicsONOFF(isOn());
}

void ToggleSetting::OnTogglePlayCharacterAION() {
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager")) systemManager->ChangeCharaAION = isOn();
}

void ToggleSetting::OnToggleSkipAION() {
  const bool on = isOn();
  // The flag and the freeze are separate: the flag is written both ways, but switching off does
  // nothing to the students here.
  if (auto* saveGameManager = engine::Required(SaveGameManager::Instance, "SaveGameManager")) saveGameManager->SkipAI = on;
  // Switching on freezes every unseen student and teacher at once.
  if (on)
    if (StudentManager* roster = engine::Required(StudentManager::Instance, "StudentManager")) roster->SetAISkip();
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
  const bool on = isOn();
  // The stored option and the materials are updated independently, so one missing manager does not
  // hold back the other.
  if (auto* saveGameManager = engine::Required(SaveGameManager::Instance, "SaveGameManager")) saveGameManager->WeaponColorChange = on;
  // The weapons' own colours, or pink.
  if (SystemSettingManager* screen = engine::Required(SystemSettingManager::Instance, "SystemSettingManager"))
    screen->SetWeaponColorMaterial(on);
}

void ToggleSetting::MemorySave() {
  const bool on = isOn();
  SettingManager* settings = SettingManager::Instance.get();
  if (!settings) {
    engine::Debug::LogWarning("ToggleSetting.MemorySave: no SettingManager");
    return;
  }
  // Compared before the assignment below, which would make both sides equal. The store is written
  // only on a real change, so repeating the same state costs no save.
  if (settings->MemorySave != on) engine::SaveStore::Default().Save("MemorySave", on);
  settings->MemorySave = on;
  if (on) engine::QualitySettings::globalTextureMipmapLimit = 1;
  engine::Debug::Log(std::string("MemorySave=") + (on ? "True" : "False"));
}

// Caps how much time one frame may add. A frame that took 0.1 s counts in full under the 0.2 cap,
// but only as 0.04 under the lower one, so the game then runs slower than real time.
void ToggleSetting::OnToggleSlow() { engine::Engine::Get().maximumDeltaTime = isOn() ? 0.2f : 0.04f; }

void ToggleSetting::OnToggleShadow() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  const bool on = isOn();
  // Light and blob take opposite states, so the player has one kind of shadow at a time. Each is
  // looked up on its own and may be absent.
  if (engine::Light* sun = sm->m_light.get()) sun->shadows = on ? engine::LightShadows::Hard : engine::LightShadows::None;
  // The blob under the player stands in for the light's shadows.
  if (engine::GameObject* blob = sm->BlobShadow.get()) blob->SetActive(!on);
}

// Off means a target of 60, not an unlimited rate.
void ToggleSetting::OnToggleFPS30() { engine::Application::SetTargetFrameRate(isOn() ? 30 : 60); }

void ToggleSetting::OnToggleDebug_AnimatorOFF() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // A missing manager and a missing character both end up as a null body, so one test covers them.
  engine::GameObject* body = sm ? sm->m_Character.get() : nullptr;
  if (!body) return;
  const bool on = isOn();
  // On means running: both parts are enabled with the toggle on and stopped with it off. The
  // animator must sit on the body itself, while the monitor may be on a child, even an inactive
  // one.
  if (auto* animator = body->GetComponent<engine::Animator>()) animator->SetEnabled(on);
  if (auto* monitor = body->GetComponentInChildren<packages::controller::AnimatorMonitor>(true)) monitor->SetEnabled(on);
}

void ToggleSetting::OnToggleAutoDistance_Visible() {
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager")) systemManager->AutoDistance = isOn();
}

void ToggleSetting::ZZZVisible() {
  if (auto* saveGameManager = engine::Required(SaveGameManager::Instance, "SaveGameManager")) saveGameManager->ZZZVisible = isOn();
}

}  // namespace game

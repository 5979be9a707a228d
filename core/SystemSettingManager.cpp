/*
 * Puts setting values onto the toggles and texts of a settings screen and passes some on to the
 * game: the far clip also reaches the main camera and SystemManager, and weapon colours go through
 * MaterialManager. Awake claims the shared Instance, by which TitleManager finds this object.
 * Redraw works the other way round, reading three options from SaveGameManager and feeding them to
 * the setters here.
 */
#include "core/SystemSettingManager.h"

#include <cstdio>

#include "characters/MaterialManager.h"
#include "core/SaveGameManager.h"
#include "core/SettingManager.h"
#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Instance.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

namespace {
// An unassigned handle gives null and is skipped, so a screen may leave out toggles it does not
// have.
void Set(const engine::Handle<engine::Toggle>& t, bool bl) {
  if (engine::Toggle* toggle = t.get()) toggle->SetIsOn(bl);
}
}  // namespace

std::string SystemSettingManager::FloatText(float v) {
  char buf[32];
  // Seven digits hide float noise: 0.1f widens to 0.100000001490116 but prints as "0.1". From ten
  // million up the text turns to exponent form, "1e+07".
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

void SystemSettingManager::Awake() { engine::ClaimInstance(this, Instance); }

void SystemSettingManager::Start() {
  if (SettingManager* settings = engine::Required(SettingManager::Instance, "SettingManager");
      settings && settings->MemorySave)
    if (engine::GameObject* panel = StudentNumPanel.get()) panel->SetActive(false);
}

void SystemSettingManager::SetFarClip(float far) {
  if (engine::Camera* cam = engine::Camera::main()) cam->farClipPlane = far;
  // Set even when there is no main camera or label, so the stored distance follows the last call.
  SystemManager::DisplayDistance = far;
  if (engine::Text* t = farCliptext.get()) t->text = FloatText(far) + "m";
}

void SystemSettingManager::SetLookJoyStick(bool bl) { Set(LookJoyStickToggle, bl); }

void SystemSettingManager::SetFriendlyFire(bool bl) {
  Set(FriendlyFireToggle, bl);
  // Setting the value also shows the toggle's object if it was hidden, so Redraw reveals it too.
  if (engine::Toggle* t = FriendlyFireToggle.get()) t->gameObject()->SetActive(true);
}

void SystemSettingManager::SetEventNotice(bool bl) { Set(EventNoticeToggle, bl); }
void SystemSettingManager::SetSkipAI(bool bl) { Set(SkipAIToggle, bl); }
// Moves the toggle only; the materials change through SetWeaponColorMaterial.
void SystemSettingManager::SetWeaponColoToggle(bool bl) { Set(WeaponColorChangeToggle, bl); }
void SystemSettingManager::SetMemorySave(bool bl) { Set(MemorySave, bl); }

void SystemSettingManager::SetWeaponColorMaterial(bool bl) {
  MaterialManager* materials = engine::Required(MaterialManager::Instance, "MaterialManager");
  if (!materials) return;
  if (bl)
    materials->ResetWeaponColor();
  else
    materials->SetWeaponPink();
}

void SystemSettingManager::SetCameraSpeedText(float X, float Y) {
  if (engine::Text* t = CameraSpeedX.get()) t->text = FloatText(X);
  if (engine::Text* t = CameraSpeedY.get()) t->text = FloatText(Y);
}

void SystemSettingManager::Redraw() {
  SaveGameManager* sgm = SaveGameManager::Instance.get();
  if (!sgm) {
    engine::Debug::LogWarning("SystemSettingManager.Redraw: no SaveGameManager");
    return;
  }
  SetWeaponColoToggle(sgm->WeaponColorChange);
  SetFriendlyFire(sgm->FriendlyFire);
  SetEventNotice(sgm->EventNotice);
}

}  // namespace game

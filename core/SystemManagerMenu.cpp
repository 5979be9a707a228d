// The game settings menu and the screenshot.
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "interface/AdmobManager.h"
#include "interface/CanvasGameSettingManager.h"
#include "interface/CanvasPlayVideoAd.h"
#include "interface/CanvasSystemMassageManager.h"
#include "interface/ScreenShotShare.h"
#include "interface/TavrinSdk.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Respawner.h"
#include "vehicles/CarManager.h"

namespace game {

// Opens and closes the in-game settings menu, and holds the calls for the revive panel, respawn,
// car reset and screenshot. ShowGameSetting stops time, cuts gameplay input and swaps the control
// canvas for the menu. SettingBack restores play and then deals with what was held back meanwhile:
// a waiting message, and a played body whose health has run out. RedrawDownMarks pairs the menu's
// marks with the bodies in ChangeCharacter by index.
void SystemManager::ShowGameSetting() {
  SetDragThreshold(25);
  // Entered from play: pause and take the input away. Another dialog may already have done so.
  if (m_CanvasUserController && m_CanvasUserController->activeSelf()) {
    engine::Time::SetTimeScale(0);
    if (engine::GameObject* body = m_Character.get())
      packages::controller::EventHandler::ExecuteEvent(body, "OnAllowGameplayInput", false);
    if (AdmobManager* ads = engine::Required(AdmobManager::Instance, "AdmobManager")) ads->AdmobBannerShow();
  }
  ShowCF2Canvas(false);
  if (m_CanvasSystemSetting) m_CanvasSystemSetting->SetActive(false);
  if (m_CanvasGameSetting) m_CanvasGameSetting->SetActive(true);
  if (CanvasGameSettingManager* menu = engine::Required(CanvasGameSettingManager::Instance, "CanvasGameSettingManager")) menu->UnlockRedraw();
  RedrawDownMarks();
  // A null body adds nobody: it makes BattleCntAdd drop entries that are fallen or no longer
  // attackers and rewrite the enemy count, so the number is fresh while the menu is up.
  BattleCntAdd(nullptr, true);
}

void SystemManager::RedrawDownMarks() {
  CanvasGameSettingManager* menu = engine::Required(CanvasGameSettingManager::Instance, "CanvasGameSettingManager");
  if (!menu) return;
  for (size_t i = 0; i < menu->MarkDown.size(); ++i) {
    engine::GameObject* mark = menu->MarkDown[i].get();
    if (!mark) continue;
    float health = 1;
    // Down needs an index inside ChangeCharacter, a successful health reading and a value of 0 or
    // less. With 4 bodies and 6 marks, marks 4 and 5 come out as not down, and so does a body
    // whose health can't be read.
    const bool down = i < ChangeCharacter.size() && BodyHealth(ChangeCharacter[i].get(), health) && health <= 0;
    // The button is set together with its mark, so a mark that already agrees leaves its button as
    // it is.
    if (mark->activeSelf() == down) continue;
    mark->SetActive(down);
    if (engine::Transform* parent = mark->transform()->parent())
      if (auto* button = parent->gameObject()->GetComponent<engine::Button>()) button->SetInteractable(!down);
  }
}

void SystemManager::HideGameSetting() {
  if (m_CanvasGameSetting) m_CanvasGameSetting->SetActive(false);
}

void SystemManager::SettingBack() {
  SetDragThreshold(5);
  ShowCF2Canvas(true);
  if (m_CanvasGameSetting) m_CanvasGameSetting->SetActive(false);
  if (m_CanvasSystemSetting) m_CanvasSystemSetting->SetActive(false);
  if (auto* canvasSystemMassageManager = engine::Required(CanvasSystemMassageManager::Instance, "CanvasSystemMassageManager")) canvasSystemMassageManager->gameObject()->SetActive(false);
  if (engine::GameObject* body = m_Character.get())
    packages::controller::EventHandler::ExecuteEvent(body, "OnAllowGameplayInput", true);
  engine::Time::SetTimeScale(1);
  CF2_SousaBugReset();
  if (AdmobManager* ads = engine::Required(AdmobManager::Instance, "AdmobManager")) ads->AdmobBannerHide();
  // A message that came while the menu was up.
  if (!messtrAfter.empty()) {
    // Both canvases must be off by now, or MessageAdd would park the text in messtrAfter again.
    // The swap empties messtrAfter, so the same message isn't repeated at the next closing.
    std::string held;
    held.swap(messtrAfter);
    MessageAdd(held);
  }
  float health = 0;
  // Comes last because the panel calls SousaCanvasActive(false), which has to follow the steps
  // above that bring the controls back. When BodyHealth fails, no panel appears.
  if (BodyHealth(m_Character.get(), health) && health <= 0) ShowCanvasPlayVideoAd();
}

void SystemManager::ShowCanvasPlayVideoAd() {
  CanvasPlayVideoAd* panel = CanvasPlayVideoAd::Instance.get();
  // Without the panel the controls stay: hidden, nothing would bring them back.
  if (!panel) {
    engine::Debug::LogWarning("SystemManager: no revive panel in this scene");
    return;
  }
  panel->gameObject()->SetActive(true);
  SousaCanvasActive(false);
  if (TavrinSdk* sdk = engine::Required(TavrinSdk::Instance, "TavrinSdk")) {
    sdk->CloseBanner();
    sdk->ShowBigNativeBottomRight();
  }
}

void SystemManager::RespawnPlayer() {
  engine::GameObject* body = m_Character.get();
  if (!body) return;
  if (auto* respawner = body->GetComponent<packages::controller::Respawner>()) respawner->Spawn();
  // The camera's flag is cleared whether or not the body had a Respawner.
  if (packages::controller::CameraController* cam = m_CameraController.get()) cam->m_CharacterDied = false;
  CF2_ChangeButtonVisible_Adventure();
  // The animator starts over from its entry state.
  if (auto* anim = body->GetComponent<engine::Animator>()) {
    anim->SetEnabled(false);
    anim->SetEnabled(true);
  }
}

void SystemManager::CarRepair() {
  if (CarManager* cars = engine::Required(CarManager::Instance, "CarManager")) cars->ResetMyCars();
}

void SystemManager::StartScreenShot() {
  if (auto* screenShotShare = engine::Required(ScreenShotShare::Instance, "ScreenShotShare")) screenShotShare->StartScreenShot();
}

}  // namespace game

// The game settings menu and the screenshot.
#include "core/SystemManager.h"
#include "interface/ScreenShotShare.h"
#include "packages/controller/EventHandler.h"

namespace game {

void SystemManager::ShowGameSetting() {
  SetDragThreshold(25);
  // Entered from play: pause and take the input away. Another dialog may already have done so.
  if (m_CanvasUserController && m_CanvasUserController->activeSelf()) {
    engine::Time::SetTimeScale(0);
    if (engine::GameObject* body = m_Character.get())
      packages::controller::EventHandler::ExecuteEvent(body, "OnAllowGameplayInput", false);
  }
  ShowCF2Canvas(false);
  if (m_CanvasSystemSetting) m_CanvasSystemSetting->SetActive(false);
  if (m_CanvasGameSetting) m_CanvasGameSetting->SetActive(true);
  BattleCntAdd(nullptr, true);
}

void SystemManager::StartScreenShot() {
  if (ScreenShotShare::Instance) ScreenShotShare::Instance->StartScreenShot();
}

}  // namespace game

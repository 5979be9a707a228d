// The periodic event checks: one event manager per value of the 31-frame counter.
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/ui/Text.h"
#include "interface/CanvasInfoManager.h"
#include "places/BeachBBQManager.h"
#include "places/ChapelEventManager.h"
#include "places/GaAI_GotoPoints.h"
#include "places/HoneoManager.h"
#include "places/SentaiManager.h"
#include "places/SuiroGaikotuManager.h"
#include "places/SusiyaManager.h"
#include "places/SwanManager.h"
#include "places/UFOManager.h"
#include "places/YakuzaEventManager.h"
#include "vehicles/PoliceManager.h"

namespace game {

void SystemManager::EventShowCheck() {
  // Nothing begins or ends while the game is paused.
  if (engine::Time::timeScale() < 1) return;
  switch (FrameCnt) {
    case 2:
      if (SwanManager::Instance) {
        if (Mx > -263 && Mx < -110 && My > 7.5f && Mz > -193 && Mz < -20.4f)
          SwanManager::Instance->SwanShow();
        else
          SwanManager::Instance->SwanHide();
      }
      break;
    case 4:
      if (GaAI_GotoPoints::Instance) GaAI_GotoPoints::Instance->CharacterBeginCheck();
      break;
    case 5:
      if (HoneoManager::Instance) HoneoManager::Instance->CharacterBeginCheck();
      break;
    case 6:
      if (UFOManager::Instance) UFOManager::Instance->CharacterBeginCheck();
      break;
    case 7:
      if (SusiyaManager* shop = SusiyaManager::Instance.get()) {
        if (shop->Open && (GameTime >= 75600 || GameTime < 32400) && !Visible_SusiyaNaka)
          shop->CloseShop();
        else if (!shop->Open && GameTime >= 32400 && GameTime < 75600)
          shop->OpenShop();
      }
      break;
    case 8:
      if (SentaiManager::Instance) SentaiManager::Instance->CharacterBeginCheck();
      if (week != weekb) {
        // A new day since the town was loaded.
        weekb = week;
        if (PoliceManager::Instance) PoliceManager::Instance->ResetPoliceMaxCnt();
        if (YakuzaEventManager::Instance) {
          YakuzaEventManager::Instance->Reset();
          YakuzaEventManager::Instance->DestroyMob();
        }
        if (SaveGameManager::Instance) SaveGameManager::Instance->KillCnt = 0;
        if (CanvasInfoManager::Instance)
          if (auto* t = CanvasInfoManager::Instance->Text_Dead.get()) t->text = "0";
        // PENDING(DeskAction): the bodies' tiredness is reset here.
        SaisenNG = false;
      }
      break;
    case 9:
      if (ChapelEventManager::Instance) ChapelEventManager::Instance->CharacterBeginCheck();
      break;
    case 10:
      if (BeachBBQManager::Instance) BeachBBQManager::Instance->CharacterBeginCheck();
      break;
    case 11:
      // The lesson notices come with the event notice banner.
      break;
    case 12:
      if (SuiroGaikotuManager::Instance) SuiroGaikotuManager::Instance->CharacterBeginCheck();
      break;
    default:
      break;
  }
}

}  // namespace game

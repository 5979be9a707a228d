// The periodic event checks: one event manager per value of the 31-frame counter.
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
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
        if (ResetTired)
          for (const auto& body : ChangeCharacter)
            if (engine::GameObject* go = body.get()) ResetTired(go);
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
      LessonNoticeCheck();
      break;
    case 12:
      if (SuiroGaikotuManager::Instance) SuiroGaikotuManager::Instance->CharacterBeginCheck();
      break;
    default:
      break;
  }
}

void SystemManager::LessonNoticeCheck() {
  struct Lesson {
    const char* subject;
    bool SystemManager::*flag;
    int trophy;
  };
  struct Window {
    float from, to;
    Lesson lesson[2];  // the boy's, the girl's
    const char* range;
  };
  const Lesson kateika{"家庭科の授業", &SystemManager::Notice_Jugyou_Kateika_Ankou, 1};
  const Lesson kokugo{"国語の授業", &SystemManager::Notice_Jugyou_Kokugo, 2};
  const Lesson pc{"ＰＣの授業", &SystemManager::Notice_Jugyou_PC, 3};
  const Lesson marathon{"マラソンの授業", &SystemManager::Notice_Jugyou_Taiiku_Marathon, 4};
  const Lesson ballet{"バレエの授業", &SystemManager::Notice_Jugyou_Taiiku_Ballet, 5};
  const Lesson eigo{"英語の授業", &SystemManager::Notice_Jugyou_Eigo, 27};
  const Window windows[] = {
      {31200, 31230, {kateika, kokugo}, "\n8:40-9:30"},    {34800, 34830, {pc, eigo}, "\n9:40-10:30"},
      {38400, 38430, {kokugo, marathon}, "\n10:40-11:30"}, {42000, 42030, {eigo, ballet}, "\n11:40-12:30"},
      {47400, 47430, {marathon, kateika}, "\n13:10-14:00"}, {51000, 51600, {ballet, pc}, "\n14:10-15:00"},
  };
  if (m_CharaNum != 0 && m_CharaNum != 1) return;
  for (const Window& w : windows) {
    if (GameTime < w.from || GameTime >= w.to) continue;
    const Lesson& l = w.lesson[m_CharaNum];
    const bool cleared = TrophyManager::Instance && TrophyManager::Instance->MissionCheck(l.trophy);
    if (this->*l.flag || cleared) return;
    this->*l.flag = true;
    const std::string subject = Localize::Instance ? Localize::Instance->FindEvent(l.subject) : l.subject;
    ShowEventNotice(subject + w.range);
    return;
  }
}

}  // namespace game

// The periodic event checks: one event manager per value of the 31-frame counter.
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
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

// Spreads the town's periodic checks over the values of the frame counter, so that one cycle's
// work does not land on a single frame. Update steps the counter just before this call, and a
// value without a case does nothing. The cases give a place manager its turn, open or close the
// shop by the clock, run the daily resets once the weekday has moved on, or look for a lesson to
// announce. The counter runs on during a pause, so a check skipped then waits for the next cycle.
void SystemManager::EventShowCheck() {
  // Nothing begins or ends while the game is paused.
  if (engine::Time::timeScale() < 1) return;
  switch (FrameCnt) {
    case 2:
      if (SwanManager* swans = engine::Required(SwanManager::Instance, "SwanManager")) {
        // The swans show only inside this box and above 7.5 in height; a player exactly on a bound
        // counts as outside.
        if (Mx > -263 && Mx < -110 && My > 7.5f && Mz > -193 && Mz < -20.4f)
          swans->SwanShow();
        else
          swans->SwanHide();
      }
      break;
    case 4:
      if (auto* gotoPoints = engine::Required(GaAI_GotoPoints::Instance, "GaAI_GotoPoints"))
        gotoPoints->CharacterBeginCheck();
      break;
    case 5:
      if (auto* honeoManager = engine::Required(HoneoManager::Instance, "HoneoManager"))
        honeoManager->CharacterBeginCheck();
      break;
    case 6:
      if (auto* ufo = engine::Required(UFOManager::Instance, "UFOManager")) ufo->CharacterBeginCheck();
      break;
    case 7:
      if (SusiyaManager* shop = engine::Required(SusiyaManager::Instance, "SusiyaManager")) {
        // 75600 is 21:00 and 32400 is 9:00. At 21:30 (77400) an open shop closes, but while
        // Visible_SusiyaNaka is set it stays open and the next cycle tries again.
        if (shop->Open && (GameTime >= 75600 || GameTime < 32400) && !Visible_SusiyaNaka)
          shop->CloseShop();
        else if (!shop->Open && GameTime >= 32400 && GameTime < 75600)
          shop->OpenShop();
      }
      break;
    case 8:
      if (auto* sentaiManager = engine::Required(SentaiManager::Instance, "SentaiManager"))
        sentaiManager->CharacterBeginCheck();
      // Tested for a difference, not for greater, because week wraps from 6 back to 0.
      if (week != weekb) {
        // A new day since the town was loaded.
        weekb = week;
        if (auto* policeManager = engine::Required(PoliceManager::Instance, "PoliceManager"))
          policeManager->ResetPoliceMaxCnt();
        if (YakuzaEventManager* yakuza = engine::Required(YakuzaEventManager::Instance, "YakuzaEventManager")) {
          yakuza->Reset();
          yakuza->DestroyMob();
        }
        if (auto* saveGameManager = engine::Required(SaveGameManager::Instance, "SaveGameManager"))
          saveGameManager->KillCnt = 0;
        if (auto* canvasInfoManager = engine::Required(CanvasInfoManager::Instance, "CanvasInfoManager"))
          if (auto* t = canvasInfoManager->Text_Dead.get()) t->text = "0";
        // The reset covers the bodies in ChangeCharacter, not just the one being played; empty
        // handles are skipped.
        for (const auto& body : ChangeCharacter)
          if (engine::GameObject* go = body.get()) ResetTired(go);
        SaisenNG = false;
      }
      break;
    case 9:
      if (auto* chapelEventManager = engine::Required(ChapelEventManager::Instance, "ChapelEventManager"))
        chapelEventManager->CharacterBeginCheck();
      break;
    case 10:
      if (auto* beachBBQManager = engine::Required(BeachBBQManager::Instance, "BeachBBQManager"))
        beachBBQManager->CharacterBeginCheck();
      break;
    case 11:
      LessonNoticeCheck();
      break;
    case 12:
      if (auto* suiroGaikotuManager = engine::Required(SuiroGaikotuManager::Instance, "SuiroGaikotuManager"))
        suiroGaikotuManager->CharacterBeginCheck();
      break;
    default:
      break;
  }
}

// Shows at most one notice per call: the clock picks the window, the character number picks the
// lesson in it, and a set flag or a cleared trophy keeps it quiet. The flag belongs to the
// subject, so the PC lesson announced to character 0 at 9:40 is not announced again to character 1
// at 14:10.
void SystemManager::LessonNoticeCheck() {
  struct Lesson {
    const char* subject;
    // A pointer to member lets one table row both test and set its own flag.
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
  // Bounds are seconds of the day and cover just the start of a lesson: 31200 is 8:40. A window
  // must last longer than the game time that passes in one counter cycle, or the check can step
  // over it.
  const Window windows[] = {
      {31200, 31230, {kateika, kokugo}, "\n8:40-9:30"},    {34800, 34830, {pc, eigo}, "\n9:40-10:30"},
      {38400, 38430, {kokugo, marathon}, "\n10:40-11:30"}, {42000, 42030, {eigo, ballet}, "\n11:40-12:30"},
      {47400, 47430, {marathon, kateika}, "\n13:10-14:00"}, {51000, 51600, {ballet, pc}, "\n14:10-15:00"},
  };
  // The number indexes a pair of lessons below, so any other value would read past it.
  if (m_CharaNum != 0 && m_CharaNum != 1) return;
  for (const Window& w : windows) {
    if (GameTime < w.from || GameTime >= w.to) continue;
    const Lesson& l = w.lesson[m_CharaNum];
    // Without a trophy manager the lesson counts as not cleared.
    const bool cleared = TrophyManager::Instance && TrophyManager::Instance->MissionCheck(l.trophy);
    if (this->*l.flag || cleared) return;
    this->*l.flag = true;
    const std::string subject = Localize::Instance ? Localize::Instance->FindEvent(l.subject) : l.subject;
    ShowEventNotice(subject + w.range);
    return;
  }
}

}  // namespace game

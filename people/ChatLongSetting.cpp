/*
 * Answers the Talk press for a character whose object name contains "Velour", choosing the stage
 * from the trophy list. While trophy 44 is open, a press shows the introduction and clears it.
 * Later, with trophy 45 open and no quest running, a press offers the scrub quest; with a quest
 * running and enough figures collected, it pays the reward; otherwise Chat returns false. The
 * reward also schedules GenericAnimePCInvoke, which hands the seat through seat_ to
 * GenericAnimeSitInvoke.
 */
#include "people/ChatLongSetting.h"

#include "engine/core/Hook.h"

#include "characters/GenericAnime.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "core/CanvasTrophyManager.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CanvasSerihuLongManager.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "people/SentakuManager.h"
#include "engine/core/Debug.h"
#include "people/TalkManager.h"
#include "places/ScrubManager.h"
#include "characters/CharacterStatus.h"

namespace game {

namespace {
constexpr int kTrophyFindVelourOstrin = 44;
constexpr int kTrophyScrubCollect = 45;

// Without a Localize instance the key itself is shown. The member Chat() hides this function
// inside the class, hence the game:: prefix on the calls there.
std::string Chat(const std::string& key) { return Localize::Instance ? Localize::Instance->FindChat(key) : key; }
std::string Name(const std::string& key) { return Localize::Instance ? Localize::Instance->FindName(key) : key; }

// Neither playing a generic animation nor dead.
bool FreeAndAlive(const engine::Component& c) {
  // A missing component never blocks: no GenericAnime counts as free, and no Health counts as
  // alive.
  const auto* anime = c.GetComponent<GenericAnime>();
  if (anime && anime->IsActive()) return false;
  const auto* h = c.GetComponent<packages::controller::Health>();
  return !h || h->currentHealth() > 0;
}
}  // namespace

void ChatLongSetting::GenericAnimePCInvoke() {
  Sit* sit = GetComponent<Sit>();
  if (!FreeAndAlive(*this) || !sit || !sit->IsActive()) return;
  engine::Debug::Log("SitInvoke1");
  // Remembered before the ability stops, so the delayed step does not depend on what Sit still
  // holds by then.
  seat_ = sit->m_SitObject;
  sit->StopAbility();
  Invoke("GenericAnimeSitInvoke", 0.1f);
}

void ChatLongSetting::GenericAnimeSitInvoke() {
  // Checked again because the character may have died or begun an animation during the 0.1 s wait.
  if (!FreeAndAlive(*this)) return;
  engine::Debug::Log("SitInvoke2");
  if (Sit* sit = GetComponent<Sit>())
    if (auto* cc = GetComponent<packages::controller::RigidbodyCharacterController>()) {
      if (SitObject* seat = seat_.get()) sit->m_SitEventObject = seat;
      cc->TryStartAbility(sit);
    }
  if (CharacterAI* ai = GetComponent<CharacterAI>()) ai->isActionMode = ActionMode::PC01;
}

bool ChatLongSetting::Chat() {
  if (!IsSpecialCharacter(gameObject()->name)) return false;
  TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager");
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!trophies || !sm) {
    engine::Debug::LogWarning("ChatLongSetting: no trophy list or town manager; the talk menu opens");
    return false;
  }
  if (!trophies->MissionCheck(kTrophyFindVelourOstrin)) {
    if (CanvasSerihuLongManager* panel = engine::Required(CanvasSerihuLongManager::Instance, "CanvasSerihuLongManager")) {
      panel->Show(game::Name(FoundName), game::Chat(FoundSpeech));
    } else {
      // Nothing would close the conversation: the controls and the clock the
      // Talk press took are given back at once.
      sm->SousaCanvasActive(true);
    }
    // Runs with or without the panel, so the next press moves on to the quest stage.
    trophies->MissionClear(kTrophyFindVelourOstrin);
    return true;
  }
  if (trophies->MissionCheck(kTrophyScrubCollect) || trophies->ScrubCollectRunning) {
    // Cleared, or a quest under way with figures still missing: the ordinary menu.
    ScrubManager* quest = ScrubManager::Instance.get();
    // The reward needs an open trophy, a running quest and a full count: with a MaxScrub of 10, 9
    // collected returns false here and 10 goes on.
    if (trophies->MissionCheck(kTrophyScrubCollect) || !trophies->ScrubCollectRunning || !quest ||
        quest->CollectedScrub < quest->MaxScrub)
      return false;
    // Cleared first, so nothing can reach this branch twice.
    trophies->ScrubCollectRunning = false;
    // str_Aisatu takes a key, while the bubble shows its text as given, so only the latter is
    // translated first. The 5 is the visible distance in metres.
    auto* chat = GetComponent<ChatEvent>();
    if (chat) {
      chat->str_Aisatu = "Hi.";
      chat->Chat(game::Chat("ありがとう。これはお礼だよ。"), 5);
    }
    if (TalkManager* talk = TalkManager::Instance.get())
      talk->GiveAnime(GetComponent<CharacterStatus>(), sm->m_CharacterStatus.get());
    sm->MoneyAddPay(Reward, true, sm->m_Character.get());
    quest->ClearCheck();
    quest->ClearShowScrub();
    // This branch opens no panel or list, so the controls are given back here.
    sm->SousaCanvasActive(true);
    Invoke("GenericAnimePCInvoke", 5.0f);
    return true;
  }
  if (CanvasTrophyMessageManager* banner = CanvasTrophyMessageManager::Instance.get()) banner->Hide();
  sm->ShowSentakusi(game::Chat("I'm missing my scrub-chan"), {"OK"}, gameObject(), nullptr,
                    static_cast<int>(SentakuManager::Sentaku::VelourOstrinScrubCollect));
  return true;
}

}  // namespace game

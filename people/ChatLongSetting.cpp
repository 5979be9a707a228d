#include "people/ChatLongSetting.h"

#include "core/CanvasTrophyManager.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "people/CanvasSerihuLongManager.h"
#include "people/SentakuManager.h"

namespace game {

namespace {
constexpr int kTrophyFindVelourOstrin = 44;
constexpr int kTrophyScrubCollect = 45;

std::string Chat(const std::string& key) { return Localize::Instance ? Localize::Instance->FindChat(key) : key; }
std::string Name(const std::string& key) { return Localize::Instance ? Localize::Instance->FindName(key) : key; }
}  // namespace

bool ChatLongSetting::Chat() {
  if (!IsSpecialCharacter(gameObject()->name)) return false;
  TrophyManager* trophies = TrophyManager::Instance.get();
  SystemManager* sm = SystemManager::Instance.get();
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
    trophies->MissionClear(kTrophyFindVelourOstrin);
    return true;
  }
  if (trophies->MissionCheck(kTrophyScrubCollect) || trophies->ScrubCollectRunning) {
    // Cleared, or a quest under way: the ordinary menu.
    // PENDING(ScrubManager): with every figure collected (CollectedScrub reaching MaxScrub) the
    // reward branch runs here instead: greeting "Hi.", the thanks line, GiveAnime, the running
    // flag cleared first, Reward yen paid, ClearCheck and ClearShowScrub, the controls given back
    // and GenericAnimePCInvoke 5 s later.
    return false;
  }
  if (CanvasTrophyMessageManager* banner = CanvasTrophyMessageManager::Instance.get()) banner->Hide();
  sm->ShowSentakusi(game::Chat("I'm missing my scrub-chan"), {"OK"}, gameObject(), nullptr,
                    static_cast<int>(SentakuManager::Sentaku::VelourOstrinScrubCollect));
  return true;
}

}  // namespace game

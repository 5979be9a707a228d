#include "people/ChatLongSetting.h"

#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "people/SentakuManager.h"

namespace game {

namespace {
constexpr int kTrophyFindVelourOstrin = 44;
constexpr int kTrophyScrubCollect = 45;

std::string Chat(const std::string& key) { return Localize::Instance ? Localize::Instance->FindChat(key) : key; }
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
    // PENDING(CanvasSerihuLongManager): the long speech panel shows the greeting.
    // Until then nothing opens, so the controls and the clock the Talk press took are
    // given back here: nothing else would close the conversation.
    trophies->MissionClear(kTrophyFindVelourOstrin);
    sm->SousaCanvasActive(true);
    return true;
  }
  if (trophies->MissionCheck(kTrophyScrubCollect) || trophies->ScrubCollectRunning) {
    // Cleared, or a quest under way: the ordinary menu. The reward branch needs the
    // collection counters of ScrubManager and comes with the quest.
    return false;
  }
  sm->ShowSentakusi(game::Chat("I'm missing my scrub-chan"), {"OK"}, gameObject(), nullptr,
                    static_cast<int>(SentakuManager::Sentaku::VelourOstrinScrubCollect));
  return true;
}

}  // namespace game

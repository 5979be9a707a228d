/*
 * Builds the banner texts, passes them to the town manager and keeps a log of them for the current
 * town. The log is tied to the SystemManager instance: each access through CurrentLog compares the
 * two and empties the log when the town has changed. The remaining functions are small queries
 * that fall back to a default when their manager is absent.
 */
#include "places/EventNotice.h"

#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Statics.h"

namespace game::eventnotice {

namespace {
struct Log {
  engine::Handle<SystemManager> town;  // the town the texts were given in
  std::vector<std::string> texts;
};
Log& TheLog() {
  static Log log;
  return log;
}
// A new town (or none) starts with nothing given.
Log& CurrentLog() {
  Log& log = TheLog();
  // The change is noticed on access, not when the town loads, so readers have to come through here
  // instead of TheLog.
  if (log.town.get() != SystemManager::Instance.get()) {
    log.town = SystemManager::Instance.get();
    log.texts.clear();
  }
  return log;
}
const bool kReset = engine::RegisterStaticReset([] { TheLog() = Log{}; });
}  // namespace

void Show(const std::string& key, const std::string& hours) {
  const std::string text = (Localize::Instance ? Localize::Instance->FindEvent(key) : key) + hours;
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) {
    const SaveGameManager* save = SaveGameManager::Instance.get();
    // The option only decides whether the text is logged; the town manager is handed it either
    // way. Without a save manager the option counts as on.
    if (!save || save->EventNotice) CurrentLog().texts.push_back(text);
    sm->ShowEventNotice(text);
  } else {
    engine::Debug::Log("Event notice without a town: " + text);
  }
}

const std::vector<std::string>& Given() { return CurrentLog().texts; }

bool TrophyCleared(int tid) { return TrophyManager::Instance && TrophyManager::Instance->MissionCheck(tid); }

bool PlayerPosition(float& x, float& y, float& z) {
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // The three outputs are left untouched on failure, so the caller has to look at the result
  // first.
  if (!sm) return false;
  x = sm->Mx;
  y = sm->My;
  z = sm->Mz;
  return true;
}

float GameTime() { return SystemManager::Instance ? SystemManager::Instance->GameTime : 0.0f; }

}  // namespace game::eventnotice

#include "places/EventNotice.h"

#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"

namespace game::eventnotice {

void Show(const std::string& key, const std::string& hours) {
  const std::string text = (Localize::Instance ? Localize::Instance->FindEvent(key) : key) + hours;
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) {
    sm->ShowEventNotice(text);
  } else {
    engine::Debug::Log("Event notice without a town: " + text);
  }
}

bool TrophyCleared(int tid) { return TrophyManager::Instance && TrophyManager::Instance->MissionCheck(tid); }

bool PlayerPosition(float& x, float& y, float& z) {
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return false;
  x = sm->Mx;
  y = sm->My;
  z = sm->Mz;
  return true;
}

float GameTime() { return SystemManager::Instance ? SystemManager::Instance->GameTime : 0.0f; }

}  // namespace game::eventnotice

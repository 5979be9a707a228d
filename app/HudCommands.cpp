/*
 * Reports the interface state as a flat object for the dump line, empty without a town. Paused
 * means a time scale of exactly 0, so slow motion does not count.
 */
#include "app/HudCommands.h"

#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/Engine.h"

namespace app {

nlohmann::json HudDump() {
  nlohmann::json j = nlohmann::json::object();
  game::SystemManager* sm = game::SystemManager::Instance.get();
  if (!sm) return j;
  j["hud"] = sm->HudMode();
  j["camera"] = sm->CameraModeName();
  j["paused"] = engine::Time::timeScale() == 0.0f;
  const game::TrophyManager* trophies = game::TrophyManager::Instance.get();
  // 0 can mean either no cleared trophy or no trophy manager.
  j["trophies"] = trophies ? trophies->ClearedCount() : 0;
  const engine::GameObject* body = sm->m_Character.get();
  j["body"] = body ? body->name : "";
  return j;
}

}  // namespace app

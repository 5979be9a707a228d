/*
 * The collider overload supplies body name and clock, and the other picks a key in fixed priority:
 * time, child, then cat.
 */
#include "people/ChatChange.h"

#include "core/SystemManager.h"
#include "engine/physics/Collider.h"
#include "people/ChatEvent.h"

namespace game {

void ChatChange::Awake() { m_ChatEvent = GetComponent<ChatEvent>(); }

std::optional<std::string> ChatChange::CheckChange(engine::Collider* col) const {
  if (!col) return std::nullopt;
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  return CheckChange(col->gameObject()->name, sm ? sm->GameTime : 0.0f);
}

std::optional<std::string> ChatChange::CheckChange(const std::string& bodyName, float gameTime) const {
  // With times 100 and 200 and a clock of 150, the backward loop passes 200 and returns key 0.
  // Before 100 it falls through to the body checks.
  if (ForTime) {
    // The latest time the clock has passed; a time without its key is skipped.
    for (size_t i = ChangeTime.size(); i-- > 0;)
      if (gameTime > ChangeTime[i] && i < strChangeTimeAisatu.size()) return strChangeTimeAisatu[i];
  }
  if (ForChild && bodyName.find("Child") != std::string::npos) return strAisatuForChild;
  if (ForCat && bodyName.find("nekoS") != std::string::npos) return strAisatuForCat;
  return std::nullopt;
}

}  // namespace game

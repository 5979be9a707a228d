/*
 * Clears a physical education trophy when the player passes on foot wearing an outfit that suits
 * it. OnTriggerEnter resolves the collider to the player's body, and Enter checks the conditions.
 */
#include "places/TaiikuRunTrophyTrigger.h"

#include "core/TrophyManager.h"
#include "core/TrophyTrigger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"

namespace game {

void TaiikuRunTrophyTrigger::OnTriggerEnter(engine::Collider* other) {
  if (engine::GameObject* body = TrophyTrigger::PlayerBodyOf(other)) Enter(body);
}

void TaiikuRunTrophyTrigger::Enter(engine::GameObject* body) {
  TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager");
  if (!trophies || !body || !TrophyTrigger::OnFoot(body)) return;
  bool dressed = false;
  // The trophy set on this trigger picks the accepted outfit names.
  switch (static_cast<Trophy::ID>(m_trophy)) {
    case Trophy::ID::Jugyou_Taiiku_Marathon:
      dressed = TrophyTrigger::Wears(body, {"Jaji", "Gym"});
      break;
    case Trophy::ID::Jugyou_Taiiku_Ballet:
      dressed = TrophyTrigger::Wears(body, {"Hakutyo"});
      break;
    case Trophy::ID::Jugyou_Taiiku_Swim:
      dressed = TrophyTrigger::Wears(body, {"Swim", "swim"});
      break;
    // Any other trophy id leaves dressed false, so nothing is cleared.
    default:
      break;
  }
  if (dressed) trophies->MissionClear(m_trophy);
}

}  // namespace game

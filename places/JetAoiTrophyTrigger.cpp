/*
 * Counts the checks in which the player is near the watched character while she is rendered, and
 * clears the trophy at SecMac of them. Update picks the frames and gathers distance and
 * visibility; Check keeps the count and disables the component when done.
 */
#include "places/JetAoiTrophyTrigger.h"

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Transform.h"
#include "visibility/IsRendered.h"

namespace game {

void JetAoiTrophyTrigger::Awake() { m_CharacterStatus = GetComponent<CharacterStatus>(); }

void JetAoiTrophyTrigger::Update() {
  TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager");
  if (!trophies) return;
  if (!TrophyCheckedOnStart) {
    TrophyCheckedOnStart = true;
    if (trophies->MissionCheck(static_cast<int>(Trophy::ID::JetAoiRun))) {
      SetEnabled(false);
      return;
    }
  }
  if (!IsCheckFrame(SystemManager::FrameCnt)) return;
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  const CharacterStatus* st = m_CharacterStatus.get();
  const IsRendered* rendered = st ? st->m_IsRendered.get() : nullptr;
  Check(sm->GetDistancePlayer(transform()->position()), rendered && rendered->isRendered);
}

void JetAoiTrophyTrigger::Check(float sqrDistance, bool seen) {
  // Leaving the radius (7 squared, about 2.65 units) restarts the count. Near but unseen merely
  // pauses it: seen, unseen, seen gives 2.
  if (sqrDistance >= kNearSqr) {
    SecCnt = 0;
    return;
  }
  if (seen) ++SecCnt;
  if (SecCnt < SecMac) return;
  if (TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager"))
    trophies->MissionClear(static_cast<int>(Trophy::ID::JetAoiRun));
  SetEnabled(false);
}

}  // namespace game

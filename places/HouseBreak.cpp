/*
 * Breaks a building piece once and runs what follows on timers. A contact passes its squared speed
 * to Hit, which swaps the piece for debris and schedules two steps: DestroyRigidObj hides the
 * debris after m_ClearTime, and EnemyMake, 4 s after the break, asks BuildingBreakManager for the
 * people at each point.
 */
#include "places/HouseBreak.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/physics/Collision.h"
#include "packages/controller/Health.h"
#include "places/BuildingBreakManager.h"

namespace game {

// The delayed steps are looked up by these strings, so they must match the names given to Invoke.
void HouseBreak::RegisterMethods(engine::MethodTable& m) {
  m.Add("EnemyMake", &HouseBreak::EnemyMake);
  m.Add("MomogumiShowON", &HouseBreak::MomogumiShowON);
  m.Add("DestroyRigidObj", &HouseBreak::DestroyRigidObj);
}

void HouseBreak::OnCollisionEnter(const engine::Collision& c) { Hit(c.gameObject(), c.relativeVelocity.sqrMagnitude()); }

// Both sides of the comparison are squared: at the default 20 a speed of 4 (16) is too soft and 5
// (25) breaks the piece. Broken makes later hits return false, so the sound and the timers start
// once.
bool HouseBreak::Hit(engine::GameObject* by, float sqrSpeed) {
  if (Broken || sqrSpeed <= m_Velocity) return false;
  Broken = true;
  if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlaySe("HouseBreak");
  // The piece is switched off; its delayed steps still run.
  gameObject()->SetActive(false);
  if (engine::GameObject* d = DissObj.get()) d->SetActive(false);
  if (engine::GameObject* debris = ObjRigidbody.get()) debris->SetActive(true);
  Invoke("DestroyRigidObj", m_ClearTime);
  attacker = by;
  if (EnemyON) Invoke("EnemyMake", 4.0f);
  return true;
}

void HouseBreak::EnemyMake() {
  BuildingBreakManager* bbm = engine::Required(BuildingBreakManager::Instance, "BuildingBreakManager");
  if (!bbm) return;
  // A piece with MomogumiShow set sends nobody out once the boss is dead.
  if (MomogumiShow && bbm->BossDead()) return;
  // Points without their sniper flag or kind are scene data gone wrong: they are left out.
  const size_t n = std::min({EnemyPoint.size(), isSniper.size(), CharaNum.size()});
  if (n < EnemyPoint.size())
    engine::Debug::LogWarning("HouseBreak \"" + gameObject()->name + "\": " + std::to_string(EnemyPoint.size()) +
                              " points but not as many sniper flags and kinds; the points without them are skipped");
  for (size_t i = 0; i < n; ++i) bbm->StartEvent(attacker.get(), EnemyPoint[i].get(), isSniper[i], CharaNum[i]);
  if (MomogumiShow) Invoke("MomogumiShowON", 1.0f);
}

void HouseBreak::MomogumiShowON() {
  if (BuildingBreakManager* bbm = engine::Required(BuildingBreakManager::Instance, "BuildingBreakManager"))
    bbm->MomogumiVisible();
}

void HouseBreak::DestroyRigidObj() {
  if (engine::GameObject* debris = ObjRigidbody.get()) debris->SetActive(false);
}

}  // namespace game

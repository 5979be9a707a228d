/*
 * Forwards this marker's number to the SuiroManager instance whenever a collider enters its
 * volume.
 */
#include "places/SuiroTukaTrigger.h"

#include "engine/core/Hook.h"
#include "places/SuiroManager.h"

namespace game {

void SuiroTukaTrigger::OnTriggerEnter(engine::Collider*) {
  if (SuiroManager* m = engine::Required(SuiroManager::Instance, "SuiroManager")) m->SuiroEnter(num);
}

}  // namespace game

#include "places/SwanManager.h"

#include "characters/SitObject.h"

namespace game {

void SwanManager::SwanShow() {
  if (SwanS.empty()) return;
  engine::GameObject* last = SwanS.back().get();
  if (last && !last->activeSelf()) StartCoroutine(SwanShowRoutine());
}

engine::Routine SwanManager::SwanShowRoutine() {
  for (size_t i = 0; i < SwanS.size(); ++i) {
    if (engine::GameObject* boat = SwanS[i].get(); boat && !boat->activeSelf()) boat->SetActive(true);
    co_await engine::WaitForSeconds{ShowStep};
  }
}

void SwanManager::SwanHide() {
  if (SwanS.empty()) return;
  engine::GameObject* first = SwanS.front().get();
  if (!first || !first->activeSelf()) return;
  // The town calls this only while the player is away from the lake; a boat
  // somebody sits on stays out.
  for (auto& h : SwanS)
    if (engine::GameObject* boat = h.get(); boat && boat->activeSelf()) {
      const SitObject* seat = boat->GetComponentInChildren<SitObject>(true);
      if (!(seat && seat->isSitting())) boat->SetActive(false);
    }
}

}  // namespace game

#include "places/Event_TeddyShowExitLightReset.h"

#include "core/SystemManager.h"

namespace game {

void Event_TeddyShowExitLightReset::LightReset() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  if (sm->LightChanged) {
    sm->LightReset(1);
    if (auto* spot = ShowSpotLight.get()) spot->SetActive(false);
    sm->Play_BGM_Yuenchi();
  } else if (sm->skyboxID != 0) {
    sm->LightUpDown(engine::Color(0.7f, 0.7f, 0.7f, 1.0f), 1);
    sm->LightChanged = true;
  }
}

}  // namespace game

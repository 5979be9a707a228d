/*
 * Toggles the park's light when the player's body enters the volume: with SystemManager's
 * LightChanged set, the light is reset, both show spots are switched off and the park music plays;
 * otherwise it is dimmed to 0.7 grey, unless skyboxID is 0.
 */
#include "places/Event_TeddyShowExitLightReset.h"

#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/physics/Collider.h"
#include "places/PlaceTriggers.h"

namespace game {

void Event_TeddyShowExitLightReset::OnTriggerEnter(engine::Collider* other) {
  if (placetriggers::IsPlayerBody(other)) LightReset();
}

void Event_TeddyShowExitLightReset::LightReset() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  if (sm->LightChanged) {
    sm->LightReset(1);
    if (auto* spot = ShowSpotLight.get()) spot->SetActive(false);
    if (auto* spot = sm->SpotLightShow.get()) spot->SetActive(false);
    sm->Play_BGM_Yuenchi();
  } else if (sm->skyboxID != 0) {
    sm->LightUpDown(engine::Color(0.7f, 0.7f, 0.7f, 1.0f), 1);
    sm->LightChanged = true;
  }
}

}  // namespace game

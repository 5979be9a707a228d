#include "vehicles/VehicleTireEffects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace game {

void VehicleTireEffects::SireONOFF() {
  // A car without a siren has a horn instead (the car lamps code).
  engine::AudioSource* sound = SirenSound.get();
  if (!sound) return;
  if (Siren) {
    SirenOFF();
    return;
  }
  Siren = true;
  sound->Play();
  for (auto& lamp : SirenLamp)
    if (engine::GameObject* g = lamp.get()) g->SetActive(true);
}

void VehicleTireEffects::SirenOFF() {
  Siren = false;
  if (engine::AudioSource* sound = SirenSound.get()) sound->Stop();
  for (auto& lamp : SirenLamp)
    if (engine::GameObject* g = lamp.get()) g->SetActive(false);
}

}  // namespace game

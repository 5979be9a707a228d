/*
 * Drives a car's lamps and siren on top of the package's tyre effects. Start caches one renderer
 * per siren lamp, and Update then works from that cache, first the tyre marks, then the brake
 * lamps, then the siren cycle. SireONOFF and SirenOFF switch the `Siren` flag that lets the cycle
 * run.
 */
#include "vehicles/VehicleTireEffects.h"

#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "packages/vehicle/VehicleController.h"
#include "visibility/IsRendered.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"

namespace game {

void VehicleTireEffects::Start() {
  sirenMeshRender.clear();
  SirenLength = 0;
  for (auto& lamp : SirenLamp) {
    engine::GameObject* g = lamp.get();
    // A lamp without an object or renderer still gets a null entry, which keeps the indices of
    // both lists in step.
    sirenMeshRender.emplace_back(g ? g->GetComponent<engine::MeshRenderer>() : nullptr);
    ++SirenLength;
  }
  if (!m_IsRender) m_IsRender = GetComponentInChildren<IsRendered>(true);
}

bool VehicleTireEffects::OnScreen() const {
  // A car with no IsRendered counts as seen.
  const IsRendered* seen = m_IsRender.get();
  return !seen || seen->isRendered;
}

void VehicleTireEffects::Update() {
  const packages::vehicle::VehicleController* car = controller();
  if (!car || !car->enabled() || car->paused || !OnScreen()) return;
  UpdateTireMarksAndSmoke();
  // Negative throttle, which is reversing, lights the brake lamps too.
  const bool braking = car->brakeInput != 0.0f || car->throttleInput < 0.0f;
  if (braking != m_prevBrakes) {
    if (engine::GameObject* g = BrakeLamp.get()) g->SetActive(braking);
    if (engine::GameObject* g = TailLamp.get()) g->SetActive(!braking);
    m_prevBrakes = braking;
  }
  if (!Siren) return;
  // The frame that passes the wait only adds time; the next one moves the light. With three lamps,
  // the index runs 1, 2, 0 from its initial 0.
  if (SirenCnt <= SirenWait) {
    SirenCnt += engine::Time::deltaTime();
    return;
  }
  SirenAnime = SirenLength > 0 ? (SirenAnime + 1) % SirenLength : 0;
  SirenCnt = 0;
  for (int i = 0; i < SirenLength && i < static_cast<int>(sirenMeshRender.size()); ++i)
    if (engine::MeshRenderer* r = sirenMeshRender[static_cast<size_t>(i)].get()) r->SetEnabled(i == SirenAnime);
}

void VehicleTireEffects::SireONOFF() {
  engine::AudioSource* sound = SirenSound.get();
  if (!sound) {
    if (auto* se = engine::Required(SoundManager::Instance, "SoundManager")) se->PlaySe("car_horn1");
    return;
  }
  if (Siren) {
    SirenOFF();
    return;
  }
  Siren = true;
  sound->Play();
  for (auto& lamp : SirenLamp)
    if (engine::GameObject* g = lamp.get()) g->SetActive(true);
  // The cycle lights one lamp at a time.
  for (auto& r : sirenMeshRender)
    if (engine::MeshRenderer* m = r.get()) m->SetEnabled(false);
  if (engine::GameObject* head = HeadLamp.get()) head->SetActive(true);
}

void VehicleTireEffects::SirenOFF() {
  engine::AudioSource* sound = SirenSound.get();
  if (!sound) return;
  Siren = false;
  sound->Stop();
  for (auto& lamp : SirenLamp)
    if (engine::GameObject* g = lamp.get()) g->SetActive(false);
  const SystemManager* sm = SystemManager::Instance.get();
  // Stage 5 is night and stage 4 is not. Without a SystemManager it counts as day and the head
  // lamp goes out.
  const bool night = sm && sm->skyboxID > kNightSkyStage;
  if (engine::GameObject* head = HeadLamp.get(); head && !night) head->SetActive(false);
}

}  // namespace game

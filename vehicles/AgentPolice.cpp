/*
 * Holds a patrol car to its patrol speed with the siren on, and flashes its lamps from a per-frame
 * coroutine for as long as the car has a speeder to chase.
 */
#include "vehicles/AgentPolice.h"

#include <cmath>

#include "vehicles/AICarDriver.h"
#include "vehicles/AgentController.h"
#include "engine/core/Time.h"

namespace game {

void AgentPolice::Start() {
  myAgentController = GetComponent<AgentController>();
  myAIDriver = GetComponent<AICarDriver>();
  if (AICarDriver* driver = myAIDriver.get()) {
    // The driver's own limit has to be saved before the next line overwrites it.
    maxSpeed = driver->maxSpeed;
    driver->maxSpeed = patrolSpeed;
  }
  PlaySiren();
}

void AgentPolice::PlaySiren() {
  if (engine::AudioSource* siren = audioPlayer.get()) siren->Play();
}

void AgentPolice::StopSiren() {
  if (engine::AudioSource* siren = audioPlayer.get()) siren->Stop();
}

// Each lamp runs one second of phase ahead of the one before. The sine also goes negative: at time
// 0 with the defaults, lamp 1 gets about -10.9.
float SirenAnimator::Brightness(float now, int i) const {
  return std::sin((now + static_cast<float>(i)) * sirenFrequency) * maxBrightness;
}

void SirenAnimator::OnEnable() {
  // Stopping the old loop first keeps repeated enabling from stacking several.
  StopAllCoroutines();
  StartCoroutine(Animate());
}

engine::Routine SirenAnimator::Animate() {
  // Without an agent there is nothing to follow: one frame and done.
  while (myPoliceAgent) {
    const bool policing = myPoliceAgent->AreWePolicing();
    const float now = engine::Time::time();
    for (size_t i = 0; i < myFlares.size(); ++i)
      if (engine::LensFlare* flare = myFlares[i].get())
        flare->brightness = policing ? Brightness(now, static_cast<int>(i)) : 0.0f;
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
}

}  // namespace game

#include "vehicles/AgentPolice.h"

#include "vehicles/AICarDriver.h"
#include "vehicles/AgentController.h"

namespace game {

void AgentPolice::Start() {
  myAgentController = GetComponent<AgentController>();
  myAIDriver = GetComponent<AICarDriver>();
  if (AICarDriver* driver = myAIDriver.get()) {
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

}  // namespace game

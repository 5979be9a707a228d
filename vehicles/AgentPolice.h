#pragma once
// A patrol car's police behaviour: at start it caps the car's AI driver at the
// patrol speed and starts the siren. The chase itself is the steering agent's
// target, set by the dispatch and by the damage the car takes.
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"

namespace game {

class AgentController;
class AICarDriver;

class AgentPolice : public engine::Behaviour {
 public:
  float patrolSpeed = 70;  // km/h
  // The AI driver's own top speed, saved at start (km/h).
  float maxSpeed = 0;
  engine::Handle<AgentController> myAgentController;
  engine::Handle<AICarDriver> myAIDriver;
  engine::Handle<engine::AudioSource> audioPlayer;
  // The car is policing while this is set.
  engine::Handle<engine::Transform> currentSpeeder;

  void Start() override;
  void PlaySiren();
  void StopSiren();
  bool AreWePolicing() const { return static_cast<bool>(currentSpeeder); }
};

}  // namespace game

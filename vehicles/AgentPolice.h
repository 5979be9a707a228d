#pragma once
// A patrol car's police behaviour: at start it caps the car's AI driver at the
// patrol speed and starts the siren. The chase itself is the steering agent's
// target, set by the dispatch and by the damage the car takes.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/LensFlare.h"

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

// A patrol car's lamp flares: flashing while the car is policing, dark otherwise.
class SirenAnimator : public engine::Behaviour {
 public:
  engine::Handle<AgentPolice> myPoliceAgent;
  std::vector<engine::Handle<engine::LensFlare>> myFlares;
  float sirenFrequency = 10;
  float maxBrightness = 20;

  // Flare i's brightness at `now` seconds.
  float Brightness(float now, int i) const;
  // Started whenever the rig is switched on: a hidden patrol car comes back flashing.
  void OnEnable() override;

 private:
  engine::Routine Animate();
};

}  // namespace game

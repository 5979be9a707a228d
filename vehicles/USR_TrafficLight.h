#pragma once
// A traffic light: green while released; told to stop it shows orange for
// kOrangeSeconds, then red. Its stop volumes (its box colliders, and any walk
// stop volume handed to it) are on while it shows orange or red.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
class Collider;
}

namespace game {

class USR_TrafficLight : public engine::Behaviour {
 public:
  static constexpr float kOrangeSeconds = 2;
  enum class Phase { Green, Orange, Red };

  std::vector<engine::Handle<engine::GameObject>> greenLights, orangeLights, redLights;
  std::vector<engine::Handle<engine::GameObject>> greenLightsWalk, redLightsWalk;
  std::vector<engine::Handle<engine::Collider>> m_Colliders;
  float timeElapsed = 0;
  bool stop = true;

  void Awake() override;
  void Update() override { Tick(engine::Time::deltaTime()); }
  // The light's timer over `dt` seconds, and the lamps and volumes it shows.
  void Tick(float dt);
  Phase phase() const { return phase_; }
  static const char* PhaseName(Phase p);

 private:
  void Show(Phase p);
  Phase phase_ = Phase::Orange;
  bool shown_ = false;  // nothing shown yet: the first Show sets every lamp
};

}  // namespace game

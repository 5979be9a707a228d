#pragma once
// A crossing's controller: every switchDelay seconds the green passes from one
// group of lights to the other; the new group is released kReleaseDelay
// seconds after the old one was told to stop, so both show red in between.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

class USR_TrafficLight;

class USR_TrafficLightGroup : public engine::Behaviour {
 public:
  static constexpr float kReleaseDelay = 2;

  std::vector<engine::Handle<USR_TrafficLight>> trafficLightsGroup1, trafficLightsGroup2;
  float switchDelay = 10;
  float elapsedTime = 0;
  bool group1IsGreen = true;

  void Update() override { Tick(engine::Time::deltaTime()); }
  void Tick(float dt);
  bool InGroup1(const USR_TrafficLight* light) const;
};

}  // namespace game

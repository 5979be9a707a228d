/*
 * Alternates two groups of lights by writing their stop flags on every tick; the lights do their
 * own orange and red timing.
 */
#include "vehicles/USR_TrafficLightGroup.h"

#include "vehicles/USR_TrafficLight.h"

namespace game {

void USR_TrafficLightGroup::Tick(float dt) {
  elapsedTime += dt;
  if (elapsedTime >= switchDelay) {
    group1IsGreen = !group1IsGreen;
    elapsedTime = 0;
  }
  const auto& green = group1IsGreen ? trafficLightsGroup1 : trafficLightsGroup2;
  const auto& red = group1IsGreen ? trafficLightsGroup2 : trafficLightsGroup1;
  for (const auto& h : red)
    if (USR_TrafficLight* l = h.get()) l->stop = true;
  // With a switchDelay of 10, a group is released from second 2 of its turn until second 10.
  if (elapsedTime >= kReleaseDelay)
    for (const auto& h : green)
      if (USR_TrafficLight* l = h.get()) l->stop = false;
}

bool USR_TrafficLightGroup::InGroup1(const USR_TrafficLight* light) const {
  for (const auto& h : trafficLightsGroup1)
    if (h.get() == light) return true;
  return false;
}

}  // namespace game

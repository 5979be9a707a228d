/*
 * Turns the stop flag into a phase and shows it on lamps and stop volumes. Tick derives the phase
 * from the flag and the time since it was raised, and Show touches the objects only when the phase
 * changes.
 */
#include "vehicles/USR_TrafficLight.h"

#include "engine/physics/BoxCollider.h"

namespace game {

namespace {

void SetAll(const std::vector<engine::Handle<engine::GameObject>>& lamps, bool on) {
  for (const auto& h : lamps)
    if (engine::GameObject* lamp = h.get()) lamp->SetActive(on);
}

}  // namespace

void USR_TrafficLight::Awake() {
  // Appends, so volumes already handed over stay in the list.
  for (engine::BoxCollider* box : gameObject()->GetComponents<engine::BoxCollider>()) m_Colliders.emplace_back(box);
}

void USR_TrafficLight::Tick(float dt) {
  if (stop) {
    timeElapsed += dt;
    Show(timeElapsed >= kOrangeSeconds ? Phase::Red : Phase::Orange);
  } else {
    // Every new stop starts from 0 and gets its full orange time.
    timeElapsed = 0;
    Show(Phase::Green);
  }
}

void USR_TrafficLight::Show(Phase p) {
  // phase_ starts as Orange, so without shown_ a first Show of Orange would be skipped and the
  // lamps left unset.
  if (shown_ && p == phase_) return;
  shown_ = true;
  phase_ = p;
  SetAll(greenLights, p == Phase::Green);
  SetAll(orangeLights, p == Phase::Orange);
  SetAll(redLights, p == Phase::Red);
  // The walkers' lamps keep what they showed while the light is orange.
  if (p != Phase::Orange) {
    SetAll(greenLightsWalk, p == Phase::Red);
    SetAll(redLightsWalk, p == Phase::Green);
  }
  for (const auto& h : m_Colliders)
    if (engine::Collider* c = h.get()) c->SetEnabled(p != Phase::Green);
}

const char* USR_TrafficLight::PhaseName(Phase p) {
  switch (p) {
    case Phase::Green: return "green";
    case Phase::Orange: return "orange";
    case Phase::Red: return "red";
  }
  return "red";
}

}  // namespace game

/*
 * Decides whether something blocks a car, from the trigger reports of its volume. Examine raises
 * or clears obstacleDetected for each collider reported, while Tick lets both the detection and
 * the remembered light group lapse. Two shared lists hold the sensor volumes and the hidden
 * volumes; whichever of a pair registers later sets up the ignoring between them, so waking order
 * does not matter.
 */
#include "vehicles/USR_AICarObstacleSensor.h"

#include <algorithm>
#include <vector>

#include "engine/physics/Collider.h"
#include "vehicles/USR_TrafficLight.h"
#include "vehicles/USR_TrafficLightGroup.h"
#include "engine/core/Layers.h"
#include "engine/core/Statics.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {
// The volumes of the sensors awake, and those hidden from them; emptied with the engine.
std::vector<engine::Handle<engine::Collider>> gSensorVolumes;
std::vector<engine::Handle<engine::Collider>> gHiddenVolumes;
// The constant exists so that the call runs at static initialisation; it stays below the two
// lists, which must be constructed first.
const bool kReset = engine::ResetWithEngine(gSensorVolumes, gHiddenVolumes);

bool Listed(const std::vector<engine::Handle<engine::Collider>>& list, const engine::Collider* c) {
  for (const engine::Handle<engine::Collider>& h : list)
    if (h.get() == c) return true;
  return false;
}
}  // namespace

void USR_AICarObstacleSensor::Tick(float dt) {
  elapsedTimeRefresh += dt;
  // Whatever is still inside is reported again and raises the flag anew, so the lapse only frees a
  // car whose blocker went away without an exit report.
  if (elapsedTimeRefresh >= refreshDelay) {
    obstacleDetected = false;
    elapsedTimeRefresh = 0;
  }
  // The memory ages from the moment a group is remembered; without it the
  // first group met would rule every crossing after.
  elapsedTimeMemory += dt;
  if (elapsedTimeMemory >= memoryDuration) lastTrafficLightGroup = 0;
}

void USR_AICarObstacleSensor::Awake() {
  // The layers by equality: a bit test on layer numbers would also pass
  // unrelated layers (3, 6, 7, 10, 15 ...).
  ignoredLayers_[0] = engine::LayerMask::NameToLayer("AICollisionIgnored");
  ignoredLayers_[1] = engine::LayerMask::NameToLayer("Ignore Raycast");
  JoinSensors();
}

// Runs from both Awake and Start; the Listed test makes the second run harmless.
void USR_AICarObstacleSensor::JoinSensors() {
  engine::Collider* mine = GetComponent<engine::Collider>();
  if (!mine) return;  // no volume yet: again at Start
  // Dead handles go first, so the loop below passes on live colliders only.
  std::erase_if(gSensorVolumes, [](const engine::Handle<engine::Collider>& h) { return !h; });
  if (Listed(gSensorVolumes, mine)) return;
  for (const engine::Handle<engine::Collider>& other : gSensorVolumes)
    engine::Physics::IgnoreCollision(mine, other.get());
  std::erase_if(gHiddenVolumes, [](const engine::Handle<engine::Collider>& h) { return !h; });
  for (const engine::Handle<engine::Collider>& hidden : gHiddenVolumes)
    engine::Physics::IgnoreCollision(mine, hidden.get());
  // Added after the loop, so a volume is never paired with itself.
  gSensorVolumes.emplace_back(mine);
}

void USR_AICarObstacleSensor::HideFromSensors(engine::Collider* volume) {
  if (!volume) return;
  std::erase_if(gHiddenVolumes, [](const engine::Handle<engine::Collider>& h) { return !h; });
  if (Listed(gHiddenVolumes, volume)) return;
  std::erase_if(gSensorVolumes, [](const engine::Handle<engine::Collider>& h) { return !h; });
  for (const engine::Handle<engine::Collider>& sensor : gSensorVolumes)
    engine::Physics::IgnoreCollision(volume, sensor.get());
  gHiddenVolumes.emplace_back(volume);
}

// The collider must be on the object before this component wakes: a null is turned away and there
// is no second try.
void SensorBlindVolume::Awake() { USR_AICarObstacleSensor::HideFromSensors(GetComponent<engine::Collider>()); }

void USR_AICarObstacleSensor::Examine(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* go = other->gameObject();
  if (IgnoredLayer(go->layer())) return;
  USR_TrafficLight* light = go->GetComponent<USR_TrafficLight>();
  if (!light) {
    obstacleDetected = true;
    return;
  }
  // Group 2 also stands for a light whose parent has no group component.
  int group = 2;
  if (engine::Transform* parent = go->transform()->parent())
    if (auto* crossing = parent->gameObject()->GetComponent<USR_TrafficLightGroup>())
      if (crossing->InGroup1(light)) group = 1;
  // A car that first meets group 1 is stopped by group 1 lights only. Later sightings do not
  // restart the clock, so after 4 seconds the next light reported, of either group, is remembered
  // instead.
  if (lastTrafficLightGroup == 0) {
    lastTrafficLightGroup = group;
    elapsedTimeMemory = 0;
    obstacleDetected = true;
  } else {
    obstacleDetected = group == lastTrafficLightGroup;
  }
}

}  // namespace game

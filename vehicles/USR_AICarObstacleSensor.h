#pragma once
// The trigger volume in front of a traffic car: anything in it blocks the way,
// and so does a red or orange light, of the light group the car met first
// while that memory lasts (the other group's lights are the crossing road's).
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

class USR_AICarObstacleSensor : public engine::Behaviour {
 public:
  bool obstacleDetected = false;
  float refreshDelay = 2;  // seconds: the detection is cleared this often
  float elapsedTimeRefresh = 0;
  float memoryDuration = 4;  // seconds the remembered light group lasts
  float elapsedTimeMemory = 0;
  int lastTrafficLightGroup = 0;  // 0 none, else 1 or 2

  void Awake() override;
  void Start() override { JoinSensors(); }
  // Set by the car's brain while it drives: it ticks the timers in the physics
  // step, right after reading the detection, so a lapse is followed by the
  // step's trigger reports before the brain reads again (a car waiting behind
  // something never sees it gone for a step and lurches).
  bool tickedByBrain = false;
  void Update() override {
    if (!tickedByBrain) Tick(engine::Time::deltaTime());
  }
  void OnTriggerEnter(engine::Collider* other) override { Examine(other); }
  void OnTriggerStay(engine::Collider* other) override { Examine(other); }
  void OnTriggerExit(engine::Collider*) override { obstacleDetected = false; }

  // The timers over `dt` seconds.
  void Tick(float dt);
  // A collider in the volume.
  void Examine(engine::Collider* other);
  // Colliders on these layers never block: the "AICollisionIgnored" and
  // "Ignore Raycast" layers themselves (looked up by name when the sensor wakes).
  bool IgnoredLayer(int layer) const { return layer == ignoredLayers_[0] || layer == ignoredLayers_[1]; }

  // A volume sensors never see, now or once they wake.
  static void HideFromSensors(engine::Collider* volume);

 private:
  // The volume on this object is set to ignore every other sensor's and every
  // hidden volume: they never block, so the physics need not pair them at all.
  void JoinSensors();
  int ignoredLayers_[2] = {-1, -1};
};

// On a car's entry and hit volumes, which reach beyond its body: a sensor sees
// the body itself.
class SensorBlindVolume : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace game

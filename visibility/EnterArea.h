#pragma once
// Trigger volumes that tell the town manager which interiors to show. Each
// flag is held while any volume of its area holds something: two volumes of
// one area side by side keep the interior up when the camera crosses from one
// into the other.
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace game {

// The camera's own collider (tagged "MainCamera") in the volume sets the area's flag.
class EnterArea : public engine::Behaviour {
 public:
  std::string AreaName;
  int num = 0;  // passed on, not used

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnDestroy() override;
  // Volumes of each area holding the camera now (town loads start from none).
  static void ResetCounts();

 private:
  int inside_ = 0;
};

// The player near the gym entrance.
class EnterAreaGymDoor : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnDestroy() override;

 private:
  int inside_ = 0;
};

// The player's solid body at (1) or in (2) the convenience store.
class EnterAreaConvenienceHitColliders : public engine::Behaviour {
 public:
  int num = 1;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnDestroy() override;

 private:
  int inside_ = 0;
};

}  // namespace game

#pragma once
// The school gate: two leaves that slide or swing open and shut by themselves
// every frame, toward the state the scene asks for.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "places/DoorOpen.h"

namespace game {

class KoumonGateManager : public engine::Behaviour {
 public:
  static inline engine::Handle<KoumonGateManager> Instance;

  engine::Handle<engine::GameObject> DoorL, DoorR;
  engine::Handle<engine::Transform> DoorLTrm, DoorRTrm;
  engine::Vector3 PosOriginalL, PosOriginalR;
  engine::Quaternion RotateOriginalL, RotateOriginalR;
  engine::Quaternion RotateOpenL, RotateOpenR;
  DoorOpen::OpenType openType = DoorOpen::OpenType::Slide;
  DoorOpen::XYZ moveXYZ = DoorOpen::XYZ::X;
  float RotateLimit = 95.0f;
  float SlideLimit = 1.0f;
  float Speed = 1.6f;
  // Asked for by the scene.
  bool Open = false;
  // At the ends of travel.
  bool isOpen = false;
  bool isClose = true;
  std::array<float, 3> Slide{0, 0, 0};
  std::array<float, 3> Rotate{0, 0, 0};

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void Start() override;
  void Update() override;
};

// The school's hours on the gate: open from OpenTime to CloseTime of the game
// clock (seconds since midnight), shut the rest of the day.
class KoumonGateHours : public engine::Behaviour {
 public:
  float OpenTime = 7 * 3600.0f;
  float CloseTime = 18.5f * 3600.0f;

  static bool OpenAt(float gameTime, float openTime, float closeTime) {
    return gameTime >= openTime && gameTime < closeTime;
  }
  void Update() override;
};

}  // namespace game

#pragma once
// A door that opens by itself while a character or a car is inside its volume.
// While it moves it sits in the town manager's list of animating doors, which
// steps it every frame; a door at rest costs nothing.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class OcclusionPortal;
}  // namespace engine

namespace game {

class DoorOpen : public engine::Behaviour {
 public:
  enum class OpenType : int { Rotate = 0, Slide = 1 };
  enum class XYZ : int { X = 0, Y = 1, Z = 2 };
  // Frames at the sliding limit before looking whether anyone is still near.
  static constexpr int OpenedWaitMax = 200;
  static constexpr float HitCheckRadius = 2.0f;

  bool ScriptAnimationON = true;
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::GameObject> DoorL;
  engine::Handle<engine::GameObject> DoorR;
  engine::Handle<engine::Transform> DoorLTrm;
  engine::Handle<engine::Transform> DoorRTrm;
  engine::Vector3 PosOriginalL, PosOriginalR;
  engine::Vector3 RotateOriginalL, RotateOriginalR;
  OpenType openType = OpenType::Slide;
  XYZ moveXYZ = XYZ::X;
  float RotateLimit = 95.0f;
  float SlideLimit = 1.0f;
  float Speed = 1.6f;
  std::array<float, 3> Slide{0, 0, 0};
  std::array<float, 3> Rotate{0, 0, 0};
  int HitCnt = 0;
  bool Open = false;
  engine::Handle<engine::OcclusionPortal> m_OcclusionPortal;
  int OpenedWaitCnt = 0;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // One step of motion; the town manager calls it for each listed door.
  void DoorAnime();
  void DoorClose();
  void DoorCloseInstant();
  bool DoorHitObjCheck();
  bool atRest() const;

  static bool CountsAsVisitor(const engine::Collider* other);

  // Doors that found the town manager's list full: they are listed as soon as
  // a slot frees, instead of standing half open until someone walks in again.
  static inline std::vector<engine::Handle<DoorOpen>> WaitingForSlot;
  static bool IsListed(const DoorOpen* door);
};

}  // namespace game

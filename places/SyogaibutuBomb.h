#pragma once
// A bomb popped up on the segway course: thrown up from its point, it blasts
// when its fuse has burnt down. What stands around takes damage and a push, a
// rider is knocked off the segway, and the bomb goes back to its pool.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class SyogaibutuBomb : public engine::Behaviour {
 public:
  static constexpr float kFuse = 2.0f;
  static constexpr float kRadius = 3.0f;

  float m_Damage = 20.0f;
  float m_Force = 8.0f;  // push at the blast's centre, less toward the edge
  engine::Handle<engine::GameObject> m_Originator;
  // Seconds left on the lit fuse; the bomb is not lit at 0.
  float Fuse = 0;

  void Update() override;
  // Sends the bomb off with an impulse and a spin and lights its fuse.
  void Throw(const engine::Vector3& force, const engine::Vector3& torque, engine::GameObject* originator);
  void Blast();
};

}  // namespace game

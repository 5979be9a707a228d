#pragma once
// A turret that turns toward a target at a set speed and, once it points at
// it, hits the target's health at a fixed cadence while it stays in range.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace packages::controller {

class SimpleTurret : public engine::Behaviour {
 public:
  // Degrees a second the turret turns.
  float rotationSpeed = 20.0f;
  // A shot when the target is within this many degrees of the muzzle's forward.
  float fireAngle = 10.0f;
  float fireInterval = 1.0f;
  float damage = 5.0f;
  float range = 150.0f;

  // Starts turning toward and firing at the target.
  void Attack(engine::Transform* target);
  void StopAttack() { m_Target = nullptr; }
  engine::Transform* target() const { return m_Target.get(); }
  int shotsFired() const { return m_Shots; }

  void Update() override;

 private:
  engine::Handle<engine::Transform> m_Target;
  float m_Cooldown = 0.0f;
  int m_Shots = 0;
};

}  // namespace packages::controller

#pragma once
// Swimming: a body whose feet are at least m_SwimDepth under the surface of a
// water volume (a trigger collider on the "Water" layer) floats there, moves at
// the swim speed and turns like on land. It stops by itself when the water
// gets shallow or the body leaves it.
//
// Hooks for derived abilities: OnSwimStart runs after the start work,
// OnSwimStop between the base stop work and the swim's own.
#include <string>
#include <vector>

#include "engine/core/Fresh.h"
#include "packages/controller/Ability.h"

namespace engine {
class Collider;
}

namespace packages::controller {

class Swim : public Ability {
 public:
  Swim();

  float m_SwimDepth = 1.2f;     // feet below the surface while floating
  float m_SurfaceSpeed = 2.0f;  // m/s toward the floating height
  std::string m_StateName = "Swim";

  bool CanStartAbility() override;
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  void AbilityStopped() override;
  bool CheckGround() override;
  bool UpdateMovement() override;
  bool CanHaveItemEquipped() override;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // Water volumes the body is in (kept while the ability is stopped).
  void AddWater(engine::Collider* water);
  void RemoveWater(engine::Collider* water);
  bool inWater();
  // The highest surface of the volumes the body is in.
  float waterSurface();
  // Feet below the surface (negative above it).
  float depth();

 protected:
  virtual void OnSwimStart() {}
  virtual void OnSwimStop() {}

 private:
  static bool IsWater(const engine::Collider* c);
  void Prune();
  // Adds the water volumes at the body's feet; returns how far the body may
  // move before water could be there (0 with water near).
  float FindWater();

  std::vector<engine::Handle<engine::Collider>> m_Waters;
  // Where the body last found no water, and how far from there it stays dry
  // (water arriving around it reports through its trigger callbacks).
  engine::detail::Fresh<float> m_DryReach = 0.0f;
  engine::detail::Fresh<engine::Vector3> m_DryAt;
  bool m_HadGravity = true;
};

}  // namespace packages::controller

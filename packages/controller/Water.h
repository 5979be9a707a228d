#pragma once
// A water volume: a trigger collider on the same object. A body (not a trigger)
// entering it splashes; unless the volume only splashes (DontSwim) the body's
// abilities are stopped (not a short climb in progress), its controller is
// switched on, its swim is started and the underwater fog takes this volume's
// surface height and distance.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace packages::controller {

class RigidbodyCharacterController;

class Water : public engine::Behaviour {
 public:
  // Played at the entry point when a body falls in faster than the speed below.
  engine::Handle<engine::ParticleSystem> m_EntrySplash;
  float m_EntrySplashVerticalVelocity = 2.0f;
  // The volume splashes but nobody swims in it.
  bool DontSwim = false;
  // Surface height and fog end distance for the underwater fog.
  float FogHeight = 0.0f;
  float FogDistance = 10.0f;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // The controller of the body a collider belongs to, or null.
  static RigidbodyCharacterController* FindController(engine::Collider* other);

 protected:
  // Whether this entry makes a splash (sound and effect); every entry does here.
  virtual bool ShouldSplash(engine::Collider* other) { return true; }
  // The splash sound, for a game that has one.
  virtual void PlaySplashSound(engine::Collider* other) {}
};

}  // namespace packages::controller

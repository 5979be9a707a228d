#pragma once
// A collectable figure: the player touching it counts it for its quest, and it
// goes with a small effect.
#include "engine/core/Component.h"

namespace game {

class GetTriggerCollection : public engine::Behaviour {
 public:
  enum class GType : int { Scrub = 0 };

  GType gtype = GType::Scrub;
  bool DoDestroy = true;
  bool MakeParticleOnDestroy = true;
  // A ParticleManager::Ptype value. The sphere flash stands at the figure's
  // place in the world, so it shows on a body with no status record and
  // outlives the figure it came from.
  int ptype = 13;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void Collect(engine::Collider* other);
};

}  // namespace game

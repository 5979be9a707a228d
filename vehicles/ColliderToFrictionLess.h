#pragma once
// A slippery surface: whatever collider touches it takes its physics material
// for as long as the contact lasts, and gets its own back when it leaves.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {
class Collider;
}

namespace game {

class ColliderToFrictionLess : public engine::Behaviour {
 public:
  engine::PhysicMaterialPtr pmate;  // of its own collider, taken at creation

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnCollisionExit(const engine::Collision& c) override;
  void OnDestroy() override;

  // How many touching colliders wear the material now.
  int Held() const;

 private:
  struct Lent {
    engine::Handle<engine::Collider> collider;
    engine::PhysicMaterialPtr own;
  };
  std::vector<Lent> lent_;
  void GiveBack(engine::Collider* c);
};

}  // namespace game

#pragma once
// The base of contact-damage objects (a ramming car, a bomb): a contact either
// sets off the explosion or deals damage and force to what was touched, and
// leaves a decal and dust there. It never removes itself after a contact.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace packages::controller {
class ItemType;
}

namespace game {

class DestructableS : public engine::Behaviour {
 public:
  // Item type the contact effects are looked up with.
  packages::controller::ItemType* m_ParentItemType = nullptr;
  float m_DamageAmount = 50.0f;
  float m_ImpactForce = 5.0f;
  // Extra event raised on the touched object with (damage, point, force, originator); empty: none.
  std::string m_DamageEvent;
  // When set, a contact sets off a pooled copy of this instead of dealing damage;
  // the copy hears "Explode" (originator).
  engine::Handle<engine::GameObject> m_Explosion;
  engine::Handle<engine::GameObject> m_DefaultDecal, m_DefaultDust;
  // Layers whose surfaces take decals.
  int m_DecalLayers = ~0;

  engine::Handle<engine::GameObject> m_GameObject;
  engine::Transform* m_Transform = nullptr;
  engine::Handle<engine::Collider> m_Collider;

  void Awake() override;
  void OnDisable() override;

  // A contact: `originator` is reported as the attacker (a car's driver). The
  // destroy flag is accepted and ignored.
  virtual void Collide(engine::GameObject* originator, engine::Transform* hitTransform, const engine::Vector3& hitPoint,
                       const engine::Vector3& hitNormal, bool destroy);
  void AddCollisionEffects(engine::Transform* hitTransform, const engine::Vector3& hitPoint,
                           const engine::Vector3& hitNormal);
};

}  // namespace game

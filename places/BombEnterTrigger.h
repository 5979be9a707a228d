#pragma once
// A contact mine of the segway course: whatever it is set to hit goes off on
// touching it; a rider is thrown off the segway. Once gone off it hides and
// is destroyed a little later.
#include <memory>
#include <vector>

#include "characters/DestructableS.h"

namespace engine {
class AudioClip;
class Collider;
class Rigidbody;
class MethodTable;
}  // namespace engine

namespace game {

class BombEnterTrigger : public DestructableS {
 public:
  static constexpr float kDestroyDelay = 8.0f;

  int m_AttackLayer = ~0;
  bool ON = true;
  bool m_DestroyOnCollision = false;
  std::shared_ptr<engine::AudioClip> m_DefaultImpactSound;
  engine::Handle<engine::GameObject> m_Originator;
  engine::Handle<engine::Rigidbody> m_Rigidbody;
  std::vector<engine::Handle<engine::Collider>> m_Colliders;
  bool DisableOnHit = true;
  // The player can set it off.
  bool AttackPlayer = true;

  static void RegisterMethods(engine::MethodTable& m);
  void Start() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void AttackSwitch(bool m_on, bool col_on);
  void ActiveFalse();
};

}  // namespace game

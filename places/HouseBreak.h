#pragma once
// A piece of a building that breaks when hit hard: it turns into debris for a
// while and, a few seconds later, the people inside come out to fight.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Collision;
}

namespace game {

class HouseBreak : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> ObjRigidbody;
  engine::Handle<engine::GameObject> DissObj;
  // Break threshold on the squared relative speed of a contact.
  float m_Velocity = 20.0f;
  float m_ClearTime = 60.0f;
  bool EnemyON = true;
  std::vector<engine::Handle<engine::Transform>> EnemyPoint;
  std::vector<bool> isSniper;
  std::vector<int> CharaNum;
  engine::Handle<engine::GameObject> attacker;
  bool MomogumiShow = false;
  // Broken for the rest of the town load.
  bool Broken = false;

  static void RegisterMethods(engine::MethodTable& m);
  void OnCollisionEnter(const engine::Collision& c) override;
  // The break itself, for a hit by `by` at that squared speed; false when too soft.
  bool Hit(engine::GameObject* by, float sqrSpeed);
  void EnemyMake();
  void MomogumiShowON();
  void DestroyRigidObj();
};

}  // namespace game

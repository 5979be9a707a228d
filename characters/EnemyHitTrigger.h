#pragma once
// The player's list of up to six bodies within reach; the melee weapon locks
// on to the first. Enemies push townspeople out of the list.
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace game {

class EnemyHitTrigger : public engine::Behaviour {
 public:
  static constexpr int kSlots = 6;
  // Radius of the volume when the body has none of its own.
  float m_Radius = 2.0f;

  std::array<engine::Handle<engine::GameObject>, kSlots> Enemy;
  std::array<std::string, kSlots> EnemyName;
  std::array<std::string, kSlots> EnemyTag;
  // Slots in use, from 0.
  int hits = 0;
  bool Enter = false;
  // A body not tagged "Enemy" was listed since the last clear.
  bool FriendTarget = false;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  void DeleteHitEnemy(int i);
  void DeleteFriendNum();
  void DeleteAll();

  // Slots whose body is gone are dropped.
  void Prune();

 private:
  static bool Listable(const engine::Collider* other);
  static engine::GameObject* BodyOf(engine::Collider* other);
  void Recount();
};

}  // namespace game

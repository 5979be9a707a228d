#pragma once
// The home-economics room: the anglerfish served on the tables, the cutlery
// sets and the eating volume (a box collider on the manager, off unless a
// teacher opens it for the meal).
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/math/Vector.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine
namespace packages::controller {
class Health;
}

namespace game {

class KateikaManager : public engine::Behaviour {
 public:
  enum class EventName : int { Ankou = 0, Fugu = 1 };
  static inline engine::Handle<KateikaManager> Instance;

  std::vector<engine::Handle<engine::GameObject>> Ankous;
  std::vector<engine::Vector3> AnkouPos;
  std::vector<engine::Handle<engine::Transform>> AnkouParent;
  std::vector<engine::Handle<engine::Rigidbody>> AnkouRB;
  std::vector<engine::Handle<engine::GameObject>> KnifeFork, Hashi, Spoon;
  // The fish were killed by a reset, not by the players.
  bool AnkouInstantDeath = false;
  std::vector<engine::Handle<packages::controller::Health>> EnemyHealth;
  int clearMax = 0;
  // Every fish of the lesson was beaten by the players.
  bool AnkouClearFlag = false;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void Start() override;
  void OnDestroy() override { engine::ReleaseInstance(this, Instance); }
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void FixedUpdate() override;

  // Puts every fish that has been out back on its plate, killed without it
  // counting as beaten.
  void AnkouCookSet();
  // As AnkouCookSet, then every fish alive again.
  void AnkouLifeReset();
  // True once every fish is beaten (clears the lesson trophy); only for Ankou.
  bool CheckClear(EventName name);
  void KnifeForkVisible(bool flag) { SetVisible(KnifeFork, flag); }
  void HashiVisible(bool flag) { SetVisible(Hashi, flag); }
  void SpoonVisible(bool flag) { SetVisible(Spoon, flag); }
  // The eating volume on or off.
  void SetEatVolume(bool on);
  bool EatVolumeOn() const;

 private:
  static void SetVisible(std::vector<engine::Handle<engine::GameObject>>& set, bool flag);
  void Eat(engine::Collider* other);
  // A seated "Character 1" body starts its meal; the knife and fork go away.
  void EatSeated(engine::GameObject* body);
};

}  // namespace game

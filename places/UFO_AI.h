#pragma once
// The UFO's flight: it hops between the sky points, takes off and lands, and
// turns its turrets on the player the more it is hurt.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class MethodTable;
class Rigidbody;
}  // namespace engine
namespace packages::controller {
class Health;
class SimpleTurret;
}  // namespace packages::controller

namespace game {

class UFO_AI : public engine::Behaviour {
 public:
  enum class MoveMode : int { Stop = 0, TakeOff = 1, Fly = 2, Landing = 3, Die = 4, None = 5 };

  engine::Handle<engine::GameObject> LightObj;
  MoveMode isMoveMode = MoveMode::Stop;
  MoveMode NewMoveMode = MoveMode::None;
  float speed = 1.0f;
  engine::Handle<engine::Transform> GotoPos;
  float WingAnime = 0.0f;
  bool WingAnimeOpen = true;
  // Seconds since the last decision; the UFO decides every 10 - TimeOri seconds.
  float CntTime = 0.0f;
  float TimeOri = 0.0f;
  engine::Handle<packages::controller::Health> m_Health;
  engine::Handle<engine::Rigidbody> m_Rigidbody;
  bool isDie = false;
  engine::Handle<packages::controller::SimpleTurret> m_SimpleTurret;
  engine::Handle<packages::controller::SimpleTurret> m_SimpleTurret2;
  // Turret tier 0..4.
  int isAttackMode = 0;

  static void RegisterMethods(engine::MethodTable& m);
  void Awake() override;
  void Update() override;

  // Frozen, healed to full, tiers back to 0.
  void Reset();
  // Falls: no constraints, gravity, driven by physics.
  void RigidbodyON();

  // One decision with the draw r (0..3), as the timer makes it.
  void Decide(int r);
  // The tier for the current health; raises the turret step by step.
  void ApplyTier(float health);
};

}  // namespace game

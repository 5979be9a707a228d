#pragma once
// One moth of the store's swarm: it flies between the ceiling points and lands
// on the walls, re-deciding every few seconds, and flaps its wings by a blend
// shape. Dead, it spins and falls half a second later.
#include "engine/core/Component.h"

namespace engine {
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace engine
namespace packages::controller {
class Health;
}

namespace game {

class GaAI_Conveni : public engine::Behaviour {
 public:
  enum class MoveMode : int { Stop = 0, TakeOff = 1, Fly = 2, Landing = 3, Die = 4, None = 5 };

  engine::Handle<engine::GameObject> WingObj, LegObj;
  engine::Handle<engine::SkinnedMeshRenderer> m_SkinnedMeshRendererWing, m_SkinnedMeshRendererLeg;
  MoveMode isMoveMode = MoveMode::Stop;
  MoveMode NewMoveMode = MoveMode::None;
  float speed = 1;
  engine::Handle<engine::Transform> GotoPos;
  float WingAnime = 0;  // 0..100
  bool WingAnimeOpen = true;
  float CntTime = 0;
  // A whole number of seconds taken off the decision period, drawn at creation.
  float TimeOri = 0;
  engine::Handle<packages::controller::Health> m_Health;
  engine::Handle<engine::Rigidbody> m_Rigidbody;
  bool isDie = false;

  // Seconds between two decisions at TimeOri 0.
  static constexpr float kDecisionPeriod = 5;

  static void RegisterMethods(engine::MethodTable& m);
  void Awake() override;
  void Start() override;
  void Update() override;
  // Frozen in place, healed to full, alive again.
  void Reset();
  // Released to fall under gravity.
  void RigidbodyON();
  // The decision: a new mode request, then its target (seeded randomness).
  void Decide();
  // Wings up and down at `rate` weight per second.
  void WingFlap(float rate, float dt);

 private:
  void SetLeg(float w);
  void SetWing(float w);
  void TakeTarget(bool wall);
};

}  // namespace game

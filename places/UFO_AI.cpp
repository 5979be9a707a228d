/*
 * Flies the UFO between sky points and makes it faster and more aggressive as its health drops.
 * Update counts time towards the next Decide, which picks a mode and a target; the movement code
 * closes in on that target, and arrival ends a takeoff or landing. ApplyTier runs while the UFO is
 * moving and maps health to speed and turret settings. When health reaches zero, Update switches
 * the turrets and itself off and leaves the body to physics.
 */
#include "places/UFO_AI.h"

#include "core/SystemManager.h"
#include "engine/core/Methods.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Health.h"
#include "packages/controller/SimpleTurret.h"
#include "places/UFOManager.h"

namespace game {

void UFO_AI::RegisterMethods(engine::MethodTable& m) { m.Add("RigidbodyON", &UFO_AI::RigidbodyON); }

void UFO_AI::Awake() {
  // A whole number from 0 to 9 that shortens the 10 second timer: with 7, decisions come about
  // every 3 seconds.
  TimeOri = static_cast<float>(engine::Random::Range(0, 10));
  if (!m_Health) m_Health = GetComponent<packages::controller::Health>();
  if (!m_Rigidbody) m_Rigidbody = GetComponent<engine::Rigidbody>();
  if (!m_SimpleTurret) m_SimpleTurret = GetComponent<packages::controller::SimpleTurret>();
}

void UFO_AI::Reset() {
  // Freezing also re-arms the fall, which Update schedules only while the constraints are not
  // None.
  if (auto* rb = m_Rigidbody.get()) rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  if (auto* h = m_Health.get()) h->SetCurrentHealth(h->m_MaxHealth);
  isDie = false;
  isAttackMode = 0;
}

void UFO_AI::RigidbodyON() {
  auto* rb = m_Rigidbody.get();
  if (!rb) return;
  rb->SetConstraints(engine::RigidbodyConstraints::None);
  rb->SetUseGravity(true);
  rb->SetIsKinematic(false);
}

void UFO_AI::Decide(int r) {
  const UFOManager* manager = UFOManager::Instance.get();
  auto newTarget = [&] {
    // Without sky points the UFO keeps its target.
    if (engine::Transform* p = manager ? manager->RandomPoint() : nullptr) GotoPos = p;
  };
  // During takeoff or landing the draw is ignored. From Stop only 1 changes anything (takeoff);
  // from Fly, 0 and 3 land, 1 takes off and 2 heads for a new point.
  if (isMoveMode != MoveMode::TakeOff && isMoveMode != MoveMode::Landing) {
    NewMoveMode = static_cast<MoveMode>(r);
    if (isMoveMode == MoveMode::Stop && (r == 2 || r == 3)) NewMoveMode = MoveMode::None;
    if (isMoveMode == MoveMode::Fly && r == 0) NewMoveMode = MoveMode::Landing;
  }
  switch (NewMoveMode) {
    case MoveMode::Fly:
      newTarget();
      isMoveMode = MoveMode::Fly;
      break;
    case MoveMode::TakeOff:
      if (isMoveMode != MoveMode::TakeOff) {
        newTarget();
        isMoveMode = MoveMode::TakeOff;
      }
      break;
    case MoveMode::Landing:
      newTarget();
      isMoveMode = MoveMode::Landing;
      break;
    case MoveMode::Stop:
      isMoveMode = MoveMode::Stop;
      break;
    default:
      break;
  }
  NewMoveMode = MoveMode::None;
}

void UFO_AI::ApplyTier(float h) {
  // The tier the health reaches; every step below it is taken in order, so a
  // UFO hurt past several thresholds in one frame still starts its turret.
  const int reach = h < 100 ? 4 : h < 200 ? 3 : h < 500 ? 2 : h < 1000 ? 1 : 0;
  static constexpr float kSpeed[] = {0, 0, 5, 8, 12};
  static constexpr float kTurn[] = {0, 0, 40, 60, 100};
  // The limits are strict, so 1000 is still tier 0. At health 150 the tier is 3: a UFO coming from
  // tier 0 starts its attack, takes turn speeds 40 and then 60, and flies at 8.
  if (reach >= 2) speed = kSpeed[reach];
  auto* turret = m_SimpleTurret.get();
  while (isAttackMode < reach) {
    ++isAttackMode;
    if (!turret) continue;
    if (isAttackMode == 1) {
      const SystemManager* sm = SystemManager::Instance.get();
      engine::GameObject* player = sm ? sm->m_Character.get() : nullptr;
      if (player) turret->Attack(player->transform());
    } else {
      turret->rotationSpeed = kTurn[isAttackMode];
    }
  }
}

void UFO_AI::Update() {
  auto* health = m_Health.get();
  if (health && health->currentHealth() <= 0) {
    auto* rb = m_Rigidbody.get();
    if (!isDie && rb && rb->constraints() != engine::RigidbodyConstraints::None) {
      isDie = true;
      Invoke("RigidbodyON", 0.5f);
    }
    if (auto* t = m_SimpleTurret.get()) t->SetEnabled(false);
    if (auto* t = m_SimpleTurret2.get()) t->SetEnabled(false);
    SetEnabled(false);
    return;
  }
  const float dt = engine::Time::deltaTime();
  CntTime += dt;
  if (CntTime + TimeOri > 10) {
    CntTime = 0;
    Decide(engine::Random::Range(0, 4));
  }
  if (health && (isMoveMode == MoveMode::TakeOff || isMoveMode == MoveMode::Fly || isMoveMode == MoveMode::Landing))
    ApplyTier(health->currentHealth());
  engine::Transform* self = transform();
  if (const engine::Transform* target = GotoPos.get()) {
    self->SetPosition(engine::Vector3::MoveTowards(self->position(), target->position(), speed * dt));
    const engine::Vector3 e = self->eulerAngles();
    self->SetEulerAngles({e.x, e.y + 1.0f, e.z});
    // The distance is squared, so 0.05 means about 0.22 units. Arrival is the way out of takeoff
    // and landing, because Decide leaves both modes alone.
    if ((target->position() - self->position()).sqrMagnitude() < 0.05f) {
      if (isMoveMode == MoveMode::Landing) isMoveMode = MoveMode::Stop;
      else if (isMoveMode == MoveMode::TakeOff) isMoveMode = MoveMode::Fly;
    }
  }
}

}  // namespace game

/*
 * Runs one moth as a small state machine driven from Update. A timer calls Decide, which picks a
 * mode and, through TakeTarget, a point taken from GaAI_GotoPoints; Update then flies towards that
 * point and changes mode on arrival. Health at or below zero takes over before any of this: the
 * moth spins and flaps until the delayed RigidbodyON hands it to gravity. Reset undoes that state,
 * so a body can be used again.
 */
#include "places/GaAI_Conveni.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "packages/controller/Health.h"
#include "places/GaAI_GotoPoints.h"

namespace game {

// Invoke finds RigidbodyON by this string, so the name here and the one in Update must stay the
// same.
void GaAI_Conveni::RegisterMethods(engine::MethodTable& m) { m.Add("RigidbodyON", &GaAI_Conveni::RigidbodyON); }

void GaAI_Conveni::Awake() {
  if (engine::GameObject* w = WingObj.get()) m_SkinnedMeshRendererWing = w->GetComponent<engine::SkinnedMeshRenderer>();
  if (engine::GameObject* l = LegObj.get()) m_SkinnedMeshRendererLeg = l->GetComponent<engine::SkinnedMeshRenderer>();
  m_Health = GetComponent<packages::controller::Health>();
  m_Rigidbody = GetComponent<engine::Rigidbody>();
  // Drawn below the period, so every moth waits 1 to 5 s between decisions
  // rather than re-deciding on every frame.
  TimeOri = static_cast<float>(engine::Random::Range(0, static_cast<int>(kDecisionPeriod)));
}

// The meshes may be given after creation.
void GaAI_Conveni::Start() {
  if (!m_SkinnedMeshRendererWing)
    if (engine::GameObject* w = WingObj.get()) m_SkinnedMeshRendererWing = w->GetComponent<engine::SkinnedMeshRenderer>();
  if (!m_SkinnedMeshRendererLeg)
    if (engine::GameObject* l = LegObj.get()) m_SkinnedMeshRendererLeg = l->GetComponent<engine::SkinnedMeshRenderer>();
}

void GaAI_Conveni::SetWing(float w) {
  if (auto* r = m_SkinnedMeshRendererWing.get()) r->SetBlendShapeWeight(0, w);
}

void GaAI_Conveni::SetLeg(float w) {
  if (auto* r = m_SkinnedMeshRendererLeg.get()) r->SetBlendShapeWeight(0, w);
}

// WingAnime runs up and down between 0 and 100, and the flag holds the direction. At rate 500 one
// stroke takes 0.2 s. An overshoot is cut back to the limit before the turn, so a long frame
// cannot leave the range.
void GaAI_Conveni::WingFlap(float rate, float dt) {
  WingAnime += (WingAnimeOpen ? rate : -rate) * dt;
  if (WingAnime > 100) {
    WingAnime = 100;
    WingAnimeOpen = false;
  } else if (WingAnime < 0) {
    WingAnime = 0;
    WingAnimeOpen = true;
  }
  SetWing(WingAnime);
}

// FreezeAll matters beyond holding the body still: Update reads constraints of None as "already
// released", so a revived moth must lose that mark or its next death would be skipped.
void GaAI_Conveni::Reset() {
  if (auto* rb = m_Rigidbody.get()) {
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    rb->SetUseGravity(false);
    rb->SetIsKinematic(true);
  }
  if (auto* h = m_Health.get()) h->SetCurrentHealth(h->m_MaxHealth);
  isDie = false;
  isMoveMode = MoveMode::Stop;
}

void GaAI_Conveni::RigidbodyON() {
  if (auto* rb = m_Rigidbody.get()) {
    rb->SetConstraints(engine::RigidbodyConstraints::None);
    rb->SetUseGravity(true);
    rb->SetIsKinematic(false);
  }
}

// With no manager or an empty point set the old GotoPos stays, so the moth keeps its previous
// target. For a landing, one of the three walls is drawn first, then a point on it.
void GaAI_Conveni::TakeTarget(bool wall) {
  const GaAI_GotoPoints* m = GaAI_GotoPoints::Instance.get();
  if (!m) return;
  const std::vector<engine::Handle<engine::Transform>>* set = &m->PosTen;
  if (wall) {
    const std::vector<engine::Handle<engine::Transform>>* walls[] = {&m->PosKabe1, &m->PosKabe2, &m->PosKabe3};
    set = walls[engine::Random::Range(0, 3)];
  }
  if (set->empty()) return;
  GotoPos = (*set)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(set->size())))];
}

void GaAI_Conveni::Decide() {
  // A take-off or landing under way is not interrupted: no mode is drawn, NewMoveMode is still
  // None and the switch does nothing.
  if (isMoveMode != MoveMode::TakeOff && isMoveMode != MoveMode::Landing) {
    // The draw gives 0 to 3, Stop to Landing. A resting moth can only stay or take off, so 2 and 3
    // become None; a flying one must land before it rests, so 0 becomes Landing.
    auto r = static_cast<MoveMode>(engine::Random::Range(0, 4));
    if (isMoveMode == MoveMode::Stop && (r == MoveMode::Fly || r == MoveMode::Landing)) r = MoveMode::None;
    if (isMoveMode == MoveMode::Fly && r == MoveMode::Stop) r = MoveMode::Landing;
    NewMoveMode = r;
  }
  switch (NewMoveMode) {
    case MoveMode::Fly:
      TakeTarget(false);
      isMoveMode = MoveMode::Fly;
      break;
    case MoveMode::TakeOff:
      if (isMoveMode != MoveMode::TakeOff) {
        TakeTarget(false);
        isMoveMode = MoveMode::TakeOff;
      }
      break;
    case MoveMode::Landing:
      TakeTarget(true);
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

void GaAI_Conveni::Update() {
  const float dt = engine::Time::deltaTime();
  const packages::controller::Health* h = m_Health.get();
  engine::Rigidbody* rb = m_Rigidbody.get();
  if (h && h->currentHealth() <= 0) {
    // Once RigidbodyON has cleared the constraints, physics owns the body and the animation ends.
    if (rb && rb->constraints() == engine::RigidbodyConstraints::None) return;
    if (!isDie) {
      isDie = true;
      Invoke("RigidbodyON", 0.5f);
      if (rb) rb->SetAngularVelocity({0, 100, 0});
    }
    WingFlap(2000, dt);
    SetLeg(100);
    return;
  }
  CntTime += dt;
  // With TimeOri 4 a decision comes after just over 1 s, with 0 after just over 5 s.
  if (CntTime + TimeOri > kDecisionPeriod) {
    CntTime = 0;
    Decide();
  }
  engine::Transform* self = transform();
  if (isMoveMode == MoveMode::TakeOff || isMoveMode == MoveMode::Fly || isMoveMode == MoveMode::Landing) {
    if (engine::Transform* target = GotoPos.get()) {
      self->LookAt(target);
      // Each frame covers a share of the remaining distance, 2% at speed 1 and dt 0.02, so the
      // moth slows as it nears the point.
      self->SetPosition(engine::Vector3::Lerp(self->position(), target->position(), speed * dt));
      WingFlap(500, dt);
      SetLeg(100);
      // The limit is on the squared distance: 0.05 means about 0.22 units.
      if ((self->position() - target->position()).sqrMagnitude() < 0.05f) {
        if (isMoveMode == MoveMode::TakeOff) {
          isMoveMode = MoveMode::Fly;
          return;
        }
        if (isMoveMode == MoveMode::Landing) {
          isMoveMode = MoveMode::Stop;
          const engine::Vector3 wall = target->localEulerAngles();
          // A wall point with an x angle sets the tilt; at x 0 the tilt is random.
          const float tilt = wall.x != 0 ? wall.x : static_cast<float>(engine::Random::Range(0, 180));
          self->SetRotation(engine::Quaternion::Euler(tilt, self->eulerAngles().y, wall.z));
        }
      }
    }
  }
  if (isMoveMode == MoveMode::Stop) {
    SetWing(70);
    SetLeg(0);
  }
}

}  // namespace game

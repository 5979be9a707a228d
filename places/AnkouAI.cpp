/*
 * Drives the fish as a mode machine stepped in FixedUpdate. A living body entering the trigger
 * becomes the target and starts the chase. Within reach, StepClip's clip timer takes over: it
 * starts the leap and checks the landing. A hit parents the fish to the target's head, a miss
 * resumes the chase. At zero health a one-time death replaces all this, and no mode runs until
 * ResetDeath.
 */
#include "places/AnkouAI.h"

#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Health.h"
#include "places/KateikaManager.h"

namespace game {

using engine::Quaternion;
using engine::RigidbodyConstraints;
using engine::Transform;
using engine::Vector3;

namespace {

// This and kHeadSqr are squared distances, compared without a root: about 1.41 units to start a
// jump, about 0.71 to latch on.
constexpr float kAttackSqr = 2.0f;
constexpr float kHeadSqr = 0.5f;
constexpr float kDieAnimeTime = 0.5f;
constexpr float kFloor = -10.0f;
const Vector3 kOnHeadPos{-0.002f, 0.195f, -0.08f};
const Vector3 kOnHeadRot{100.2f, 0, 0};

bool PlayerInSchool() {
  SystemManager* sm = SystemManager::Instance.get();
  return sm && sm->m_CharaPlace == SystemManager::PlaceID::SchoolIn;
}

}  // namespace

void AnkouAI::Awake() {
  m_Animator = GetComponentInChildren<engine::Animator>();
  m_Rigidbody = GetComponent<engine::Rigidbody>();
  m_BoxCollider = GetComponent<engine::BoxCollider>();
  m_SphereCollider = GetComponent<engine::SphereCollider>();
  m_CapsuleCollider = GetComponent<engine::CapsuleCollider>();
  m_Health = GetComponent<packages::controller::Health>();
  ParentTrm = transform()->parent();
  Started = true;
}

bool AnkouAI::Dead() const {
  const packages::controller::Health* h = m_Health.get();
  return h && h->currentHealth() <= 0;
}

// The clip time restarts only on a change of clip. Chase asks for Walk in every step, and repeats
// like that must not set the time back.
void AnkouAI::AnimeSet(Anime a) {
  if (isAnime != a) clipTime_ = 0;
  isAnime = a;
  if (engine::Animator* anim = m_Animator.get()) anim->SetInteger("State", static_cast<int>(a));
}

void AnkouAI::OnTriggerEnter(engine::Collider* other) {
  // A latched fish keeps its victim, and a fresh target cannot be replaced until TargetChangeWait,
  // counted down at the end of FixedUpdate, has run out.
  if (isDie || isMode == Mode::EatHead || TargetChangeWait > 0 || !other) return;
  engine::GameObject* body = other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
  if (!body || body == gameObject()) return;
  if (!body->CompareTag("Player") && !body->CompareTag("Character 1") && !body->CompareTag("Character 2")) return;
  auto* health = body->GetComponent<packages::controller::Health>();
  if (!health || health->currentHealth() <= 0) return;
  Target = body;
  engine::Animator* anim = body->GetComponentInChildren<engine::Animator>();
  Head_T = anim ? anim->GetBoneTransform(HeadBone) : nullptr;
  isMode = Mode::Chase;
  RigidbodyON();
  TargetChangeWait = 1.0f;
}

// Puts the fish back under the parent found in Awake as a solid, falling body. Only a full freeze
// is loosened, to FreezeRotation; other constraints stay as they are.
void AnkouAI::RigidbodyON() {
  Transform* t = transform();
  if (t->parent() != ParentTrm.get()) t->SetParent(ParentTrm.get(), true);
  if (engine::Rigidbody* rb = m_Rigidbody.get()) {
    if (rb->constraints() == RigidbodyConstraints::FreezeAll) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    rb->SetUseGravity(true);
    rb->SetIsKinematic(false);
  }
  if (auto* cap = m_CapsuleCollider.get()) cap->SetEnabled(false);
  if (auto* box = m_BoxCollider.get()) box->SetIsTrigger(false);
}

// Chooses between chasing and jumping: 1.5 units away gives 2.25 and Chase, 1.4 gives 1.96 and
// JumpReady.
void AnkouAI::CheckCanAttackDistance() {
  engine::GameObject* target = Target.get();
  if (!target) return;
  const float d = (target->transform()->position() - transform()->position()).sqrMagnitude();
  isMode = d > kAttackSqr ? Mode::Chase : Mode::JumpReady;
}

Transform* AnkouAI::Aim() const {
  if (Transform* head = Head_T.get()) return head;
  engine::GameObject* target = Target.get();
  return target ? target->transform() : nullptr;
}

// Latches on when the aim point is near enough. With fallback a miss returns to Chase, as at
// landing; without it the mode stays Jumping, so each step of the flight can test again.
void AnkouAI::EatHeadCheck(bool fallback) {
  Transform* aim = Aim();
  if (!aim) return;
  Transform* t = transform();
  if ((aim->position() - t->position()).sqrMagnitude() < kHeadSqr) {
    t->SetParent(aim, true);
    if (engine::Rigidbody* rb = m_Rigidbody.get()) rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    if (auto* box = m_BoxCollider.get()) box->SetIsTrigger(true);
    if (auto* sphere = m_SphereCollider.get()) sphere->SetEnabled(false);
    if (auto* cap = m_CapsuleCollider.get()) cap->SetEnabled(true);
    isMode = Mode::EatHead;
    AnimeSet(Anime::EatHead);
  } else if (fallback) {
    isMode = Mode::Chase;
  }
}

void AnkouAI::Jumping() {
  isMode = Mode::Jumping;
  AnimeSet(Anime::Jump);
}

// Health is not restored here; if it is still zero at the next FixedUpdate, the death runs again,
// CheckClear included.
void AnkouAI::ResetDeath() {
  isDie = false;
  DieAnimeCnt = 0;
  if (engine::Animator* anim = m_Animator.get()) anim->SetEnabled(true);
  AnimeSet(Anime::Walk);
  if (engine::Rigidbody* rb = m_Rigidbody.get()) rb->SetConstraints(RigidbodyConstraints::None);
}

// The jump clip calls Jumping at take-off and EatHeadCheckT at landing.
void AnkouAI::StepClip(float dt) {
  clipTime_ += dt;
  if (isAnime == Anime::JumpReady && clipTime_ >= JumpTakeOffTime) {
    Jumping();
  } else if (isAnime == Anime::Jump && clipTime_ >= JumpLandTime) {
    clipTime_ = 0;
    EatHeadCheckT();
  }
}

void AnkouAI::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  Transform* t = transform();
  if (Dead()) {
    if (!isDie) {
      isDie = true;
      if (KateikaManager* room = engine::Required(KateikaManager::Instance, "KateikaManager"))
        room->CheckClear(KateikaManager::EventName::Ankou);
      RigidbodyON();
    }
    engine::Animator* anim = m_Animator.get();
    // The animator's enabled flag doubles as the mark that the roll is still due; switching it off
    // below ends this branch. Without an animator the counter alone decides.
    const bool animating = anim ? anim->enabled() : DieAnimeCnt <= kDieAnimeTime;
    if (animating) {
      DieAnimeCnt += dt;
      if (DieAnimeCnt > kDieAnimeTime) {
        if (anim) anim->SetEnabled(false);
        const Vector3 e = t->localEulerAngles();
        t->SetLocalEulerAngles({e.x, e.y, 180});
        if (engine::Rigidbody* rb = m_Rigidbody.get()) rb->AddForce({0, 20, 0});
      }
    }
  } else if (!Target.get()) {
    return;
  }
  if (t->localPosition().y < kFloor) {
    const Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, 1, p.z});
  }
  // The death roll and the lift from below the floor do not depend on where the player is; the
  // modes below do.
  if (isDie || !PlayerInSchool()) return;
  engine::GameObject* target = Target.get();
  if (!target) return;
  Transform* tt = target->transform();
  switch (isMode) {
    case Mode::Rotate: {
      AnimeSet(Anime::Walk);
      t->Rotate(Vector3::up(), -5.0f);
      Vector3 from = t->forward(), to = tt->forward();
      from.y = to.y = 0;
      if (Vector3::SignedAngle(from, to, Vector3::up()) < -0.2f) {
        isMode = Mode::None;
        packages::controller::EventHandler::ExecuteEvent<bool>(gameObject(), "OnAllowGameplayInput", false);
      }
      CheckCanAttackDistance();
      break;
    }
    case Mode::Chase:
      AnimeSet(Anime::Walk);
      t->SetPosition(Vector3::MoveTowards(t->position(), tt->position(), dt * Speed * 2.0f));
      t->LookAt(tt);
      CheckCanAttackDistance();
      break;
    case Mode::JumpReady:
      // None keeps the switch idle during the wind-up; StepClip calls Jumping once JumpTakeOffTime
      // has passed, 0.4 seconds by default.
      isMode = Mode::None;
      AnimeSet(Anime::JumpReady);
      break;
    case Mode::Jumping: {
      Transform* aim = Aim();
      // At the default Speed of 0.2 this makes 6 units a second, against 0.4 in the chase.
      t->SetPosition(Vector3::MoveTowards(t->position(), aim->position(), dt * Speed * 30.0f));
      t->LookAt(tt);
      EatHeadCheck(false);
      break;
    }
    case Mode::EatHead:
      if (auto* box = m_BoxCollider.get(); box && !box->isTrigger()) EatHeadCheck(true);
      // The parent is now the head, so this fixed local pose, set again each step, follows its
      // movement.
      t->SetLocalPositionAndRotation(kOnHeadPos, Quaternion::Euler(kOnHeadRot));
      break;
    default:
      break;
  }
  StepClip(dt);
  TargetChangeWait -= dt;
}

}  // namespace game

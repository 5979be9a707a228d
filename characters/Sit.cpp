/*
 * Seats a character on a SitObject and stands it up again. CanStartAbility settles which seat,
 * AbilityStarted reserves a place and begins the move, InPosition runs on arrival, and a delayed
 * isSatON or isSatON_Mob marks the body as settled. SatOnFlag means arrived and turns on the
 * pinning in UpdateMovement; isSat means settled and lets Move react to stand-up input.
 * AbilityStopped undoes all of this, also for a start given up halfway, so its steps rely on flags
 * that record what this sit really changed.
 */
#include "characters/Sit.h"

#include <algorithm>
#include "engine/animation/Animator.h"

#include "characters/CharacterStatus.h"
#include "characters/GenericAction.h"
#include "characters/SeesawTorque.h"
#include "characters/SitObject.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/CharacterIK.h"
#include "packages/controller/Fall.h"
#include "packages/controller/Fly.h"
#include "packages/controller/LayerManager.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "places/CafeOrder.h"
#include "places/EatTrigger.h"
#include "places/Kaban.h"
#include "places/YuenchiWayPointEvent.h"
#include "visibility/DeskObjManager.h"
#include "engine/core/Hook.h"
#include "engine/core/Layers.h"
#include "engine/core/Debug.h"

namespace game {

using engine::Collider;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using packages::controller::Fall;
using packages::controller::RigidbodyCharacterController;

namespace {

// Squared distance within which a defender sits down next to its charge.
constexpr float kDefenderNear = 20.0f;
// A stand-up needs backward or sideways input beyond this.
constexpr float kStandInput = 0.1f;

// Without a status or a hooked-up check the body counts as visible, so it walks to its seat and
// its animator is left on.
bool BodyRendered(CharacterStatus* st) {
  if (!st || !CharacterStatus::Links::IsBodyRendered) return true;
  return CharacterStatus::Links::IsBodyRendered(*st);
}

// Keeps the heading and drops the pitch and roll a seat may have given the body.
void Upright(Transform* t) { t->SetRotation(Quaternion::Euler(0, t->eulerAngles().y, 0)); }

std::vector<Collider*> SeatColliders(GameObject* seat) {
  std::vector<Collider*> out;
  for (Collider* c : seat->GetComponentsInChildren<Collider>(true))
    if (c->enabled()) out.push_back(c);
  return out;
}

}  // namespace

void TrophySitAreaCheck(SitObject* seat) {
  if (TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager")) trophies->SitAreaCheckAll(seat);
}

Sit::Sit() {
  m_InputName = "Action";
  m_StartType = packages::controller::AbilityStartType::ButtonDown;
  // Manual: pressing the button again is not the way up; Move calls StopAbility itself.
  m_StopType = packages::controller::AbilityStopType::Manual;
}

void Sit::RegisterMethods(engine::MethodTable& m) {
  // These names are the ones passed to Invoke and CancelInvoke, so they must change together.
  m.Add("isSatON", &Sit::isSatON);
  m.Add("isSatON_Mob", &Sit::isSatON_Mob);
  m.Add("SetParentNull", &Sit::SetParentNull);
  // The seesaw pose's animation pushes the board.
  m.Add("AddTorque", &Sit::AddTorque);
}

// Takes out the entry Awake made, so the shared list never keeps a destroyed body.
Sit::~Sit() { std::erase(s_Awoken, this); }

void Sit::Awake() {
  Ability::Awake();
  if (std::find(s_Awoken.begin(), s_Awoken.end(), this) == s_Awoken.end()) s_Awoken.push_back(this);
  if (m_SitLayer == 0) {
    const int layer = engine::LayerMask::NameToLayer("Sit");
    if (layer >= 0) m_SitLayer = 1 << layer;
  }
  CacheParts();
}

// Runs at Awake and again at each start, filling in only what is still unset. Once the collider
// list has entries it is not rebuilt, so colliders added to the body later are not in it.
void Sit::CacheParts() {
  if (!m_Rigidbody) m_Rigidbody = GetComponent<engine::Rigidbody>();
  if (m_Colliders.empty())
    for (Collider* c : GetComponentsInChildren<Collider>(true)) m_Colliders.emplace_back(c);
  if (!m_CharacterStatus) m_CharacterStatus = GetComponent<CharacterStatus>();
  if (!m_GenericAction) m_GenericAction = GetComponent<GenericAction>();
}

// Filling m_SitEventObject marks the seat as handed over: CanStartAbility then takes it without
// any test. AbilityStopped clears the mark.
void Sit::SetSitObject(SitObject* seat) {
  m_SitObject = seat;
  m_SitEventObject = seat;
}

bool Sit::SitDownOn(SitObject* seat) {
  // CanSit is asked here because a handed seat skips that test later.
  if (!seat || IsActive() || !seat->CanSit()) return false;
  SetSitObject(seat);
  StartAbility();
  // A start that found no free place has already been undone by now, so this returns false for it.
  return IsActive();
}

void Sit::ChangeIndicator(bool show) {
  if (GameObject* hint = m_TextIndicator.get()) hint->SetActive(show);
}

bool Sit::CanStartAbility() {
  // A handed seat wins over every test below, including the one for a disabled ability.
  if (SitObject* handed = m_SitEventObject.get()) {
    m_SitObject = handed;
    return true;
  }
  if (!enabled()) return false;
  if (RigidbodyCharacterController* c = controller())
    if (c->m_Fly && c->m_Fly->IsActive()) return false;
  // Bodies without the tag never search for a seat; they sit only on one handed to them.
  if (!gameObject()->CompareTag("Player")) return false;
  engine::RaycastHit hit;
  // Cast from slightly above the feet, so the ray does not begin in the floor.
  const Vector3 origin = transform()->position() + Vector3{0, 0.1f, 0};
  if (!engine::Physics::Raycast(origin, transform()->forward(), hit, m_MountDistance, m_SitLayer,
                                engine::QueryTriggerInteraction::Ignore))
    return false;
  SitObject* seat = hit.collider ? hit.collider->GetComponentInParent<SitObject>() : nullptr;
  if (!seat) return false;
  // The seat is remembered even if CanSit then refuses it.
  m_SitObject = seat;
  return seat->CanSit();
}

// The reserved place if there is one, otherwise the seat object itself.
Transform* Sit::SeatPoint() {
  if (Transform* t = m_SeatPoint.get()) return t;
  SitObject* seat = m_SitObject.get();
  return seat ? seat->transform() : nullptr;
}

Vector3 Sit::PinPosition() {
  Transform* point = SeatPoint();
  return (point ? point->position() : transform()->position()) + m_KittenOffset;
}

void Sit::AbilityStarted() {
  CacheParts();
  SitObject* seat = m_SitObject.get();
  RigidbodyCharacterController* cc = controller();
  // The feet stay as the seat's pose has them.
  if (auto* ik = GetComponent<packages::controller::CharacterIK>()) {
    // Remembered so that standing up turns the foot placement on only if it was on before.
    CIK_ON = ik->enabled();
    ik->SetEnabled(false);
  }
  // Cleared before the base start: while RideID is None, GetDestinationState names no sitting
  // pose, and a place or offset from an earlier sit must not leak into this one.
  m_RideID = RideID::None;
  m_KittenOffset = {};
  m_SeatPoint.reset();
  if (engine::Rigidbody* rb = m_Rigidbody.get()) rb->SetUseGravity(false);
  if (cc) cc->ForceRootMotion = true;
  Ability::AbilityStarted();
  if (!seat) {
    // Nothing to sit on: the start is undone at once.
    StopAbility(true);
    return;
  }
  if (cc && cc->m_Fall && cc->m_Fall->IsActive()) cc->m_Fall->StopAbility();
  if (engine::Animator* anim = m_Animator.get(); anim && !anim->enabled()) anim->SetEnabled(true);

  // Pairs every enabled seat collider with every active body collider. This has to come before the
  // loop that switches body colliders off, because disabled ones are skipped here.
  for (Collider* sc : SeatColliders(seat->gameObject()))
    for (auto& h : m_Colliders)
      if (Collider* bc = h.get(); bc && bc->enabled() && bc->gameObject()->activeInHierarchy())
        packages::controller::LayerManager::IgnoreCollision(sc, bc);
  if (!seat->ColliderON)
    for (auto& h : m_Colliders)
      if (Collider* bc = h.get()) bc->SetEnabled(false);
  // Parenting to a scaled seat can change the local scale, so it is saved while the body still has
  // its old parent.
  if (seat->ScaleReset) Cscale = transform()->localScale();
  const bool player = gameObject()->CompareTag("Player");
  // Set only if this sit turned the hair physics off, so standing up does not turn it on for
  // another reason.
  m_HairWasOff = false;
  if (player) {
    if (seat->HairPhysicsOFF) {
      SystemManager::HairPhysicsONOFF(false);
      m_HairWasOff = true;
    }
    if (seat->SitEventInstantON) seat->SitEventStart();
  }

  int reserved = -1;
  Transform* point = seat->GetSitPosition(static_cast<int>(CharacterHeightType), true, 0, &reserved);
  if (!point) {
    // A full seat object: nothing was reserved, so the body stays standing.
    engine::Debug::LogWarning("Sit: no free seat on " + seat->gameObject()->name);
    StopAbility(true);
    return;
  }
  m_SeatPoint = point;
  // The index is kept in Sitting so that AbilityStopped gives back this same place.
  seat->ClaimSeat(reserved);
  Sitting = reserved;
  if (seat->m_Riders) seat->m_Riders(gameObject(), true);

  FallON = seat->FallON;
  if (seat->ActionType != 0)
    if (GenericAction* ga = m_GenericAction.get()) {
      // StopOnSitEnd ties the action to the sit: AbilityStopped ends it along with the sit.
      ga->type = static_cast<GenericAction::Type>(seat->ActionType);
      ga->StopOnSitEnd = true;
    }
  if (engine::Rigidbody* rb = m_Rigidbody.get(); rb && seat->Freeze)
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  m_FallWasOff = false;
  // m_FallWasOff records that the fall ability was disabled here, and only then does standing up
  // enable it.
  if (!FallON && cc && cc->m_Fall) {
    cc->m_Fall->SetEnabled(false);
    m_FallWasOff = true;
  }

  if (CharacterStatus* st = m_CharacterStatus.get()) {
    const int n = st->GetDefenderCharaNum();
    // Bounded by both the count and the list size, since the two come from different sources and
    // indexing past the list would be undefined.
    for (int i = 0; i < n && i < static_cast<int>(st->DefenderChara.size()); ++i) {
      GameObject* def = st->DefenderChara[static_cast<size_t>(i)].get();
      if (!def) continue;
      auto* ai = def->GetComponent<CharacterAI>();
      if (!ai || !ai->enabled()) continue;
      ai->isDefendCharaSit = true;
      auto* dsit = def->GetComponent<Sit>();
      // Comes after the charge has claimed its own place. CanSit is asked again for each defender,
      // because the one before may have taken the last place. The distance is squared: 4 units
      // away gives 16 and sits down, 5 gives 25 and does not.
      if (seat->SitNearDefender && dsit && !dsit->IsActive() && seat->CanSit() &&
          (def->transform()->position() - transform()->position()).sqrMagnitude() < kDefenderNear) {
        dsit->SetSitObject(seat);
        dsit->StartAbility();
        ai->NavMeshOFF();
      }
    }
  }

  // A body nobody sees is put in place at once; a visible one moves there and reaches InPosition
  // through the callback, possibly many frames later.
  if (seat->MoveInstant || !BodyRendered(m_CharacterStatus.get())) {
    transform()->SetPositionAndRotation(point->position(), point->rotation());
    InPosition();
  } else {
    MoveToTarget(point->position(), point->rotation(), m_MinMoveToTargetSpeed, [this] { InPosition(); });
  }
}

void Sit::InPosition() {
  SitObject* seat = m_SitObject.get();
  // The sit may have ended, or the seat may be gone, before the callback arrives.
  if (!IsActive() || !seat) return;
  m_RideID = RideID::Mount;
  if (auto* mon = animatorMonitor()) mon->DetermineStates(true);
  // From here on UpdateMovement pins the body.
  SatOnFlag = true;
  const bool player = gameObject()->CompareTag("Player");
  if (player) {
    isCharacterSitting = true;
    if (seat->TrophySitCheck) TrophySitAreaCheck(seat);
    // Input is ignored until this fires, so a key still held from walking up does not stand the
    // player up at once. Other bodies wait a full second.
    Invoke("isSatON", 0.6f);
    CharacterStatus* st = m_CharacterStatus.get();
    const std::string& name = seat->gameObject()->name;
    if (st && st->m_CharacterAI) {
      const DeskObjManager::Type bag = st->EquipSubItemShoulderR;
      const bool isBag = bag == DeskObjManager::Type::KabanBoy || bag == DeskObjManager::Type::KabanGirl;
      // The bag is put down only at a seat whose name fits the sitter: "MySeatBoy" needs Sex 0,
      // "MySeatGirl" needs Sex 1.
      if (isBag && ((name.find("MySeatBoy") != std::string::npos && st->Sex == 0) ||
                    (name.find("MySeatGirl") != std::string::npos && st->Sex == 1))) {
        Kaban* kaban = GetComponentInChildren<Kaban>(true);
        st->m_CharacterAI->KabanOku(seat, kaban ? kaban->transform() : nullptr);
      }
    }
  } else {
    Invoke("isSatON_Mob", 1.0f);
  }
  // A kitten sits lower in a car and higher on a sofa; kept through the pin.
  if (Kitten) {
    if (seat->DrivePassengerSeatPose)
      m_KittenOffset = {0, -0.08f, -0.1f};
    else
      m_KittenOffset = {0, seat->gameObject()->name.find("sofa") != std::string::npos ? 0.28f : 0.1f, 0};
  }
  if (seat->gameObject()->name.find("CupColl") != std::string::npos)
    if (CharacterStatus* st = m_CharacterStatus.get()) {
      st->SetShapeSmile(10);
      if (ChatEvent* chat = st->m_ChatEvent.get())
        if (Localize* loc = engine::Required(Localize::Instance, "Localize")) chat->Chat(loc->FindChat("ぐるぐる楽しい！"), 10);
    }
  if (engine::Rigidbody* rb = m_Rigidbody.get(); rb && seat->IsKinematicON) {
    // On arrival the physics lets go of the body, which would otherwise push against the pin.
    rb->SetIsKinematic(true);
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  }
  // ParentSet takes precedence when both flags are set; the second choice follows the single
  // place, not the whole seat.
  if (seat->ParentSet)
    transform()->SetParent(seat->transform(), true);
  else if (seat->ParentSet_SitPosition)
    if (Transform* point = SeatPoint()) transform()->SetParent(point, true);
  // Set in world space after the parenting, with the kitten offset chosen above already included.
  transform()->SetPosition(PinPosition());
  if (seat->CameraBehind && player)
    if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) {
      // Seats inside a free-fall cage pass false, all others true.
      const bool zrotate = !seat->GetComponentInParent<YuenchiFreeFallCage>();
      sm->CameraChangeBehind(zrotate);
    }
}

void Sit::isSatON() {
  // Ignores a late call for a body that is no longer seated.
  if (!SatOnFlag) return;
  isSat = true;
  isCharacterSat = true;
  SitObject* seat = m_SitObject.get();
  if (!seat || !seat->SitEventON) return;
  // A café seat opens its table's food spot instead of its own event.
  if (seat->GetComponent<CafeOrder>())
    if (auto* spot = seat->GetComponentInChildren<EatTrigger>(false)) {
      if (auto* col = spot->GetComponent<Collider>()) col->SetEnabled(true);
      return;
    }
  seat->SitEventStart();
}

void Sit::isSatON_Mob() {
  if (SatOnFlag) isSat = true;
}

void Sit::SetParentNull() {
  transform()->SetParent(nullptr, true);
  Upright(transform());
}

std::string Sit::GetDestinationState(int layer) {
  if (m_RideID == RideID::None || (layer != 0 && layer != 1)) return "";
  SitObject* s = m_SitObject.get();
  if (!s) return "";
  // The first flag that is set decides, so the order matters for a seat with several. A seat with
  // none uses the general sitting state.
  if (s->FreeFallPose) return "FreeFallSit";
  if (s->SeizaPose) return "sit_04";
  if (s->SankakuMokubaPose) return "gomon_sankaku_man";
  if (s->DenkiIsuPose) return "gomon_denki_sibire_man";
  if (s->HaritukePose) return "gomon_harituke_man";
  if (s->KousokuPose) return "gomon_kousoku_man";
  if (s->DrivePassengerSeatPose) return "sit_drive_Passenger_seat";
  if (s->SisoPose) return "action_siso";
  return "Sit.Movement";
}

bool Sit::Move() {
  RigidbodyCharacterController* cc = controller();
  if (!cc || !isSat) return true;
  const Vector3 in = cc->RelativeInputVector();
  // Forward input alone never stands the body up: z of 1 stays seated, z of -0.2 or x of 0.2 in
  // either direction gets up, and x of 0.05 is too weak.
  if (in.z < -kStandInput || in.x < -kStandInput || in.x > kStandInput) StopAbility();
  return true;
}

bool Sit::UpdateMovement() {
  RigidbodyCharacterController* cc = controller();
  // The walk to the seat moves the body; from arrival on it is pinned.
  if (SatOnFlag) {
    Vector3 at = PinPosition();
    // Only the vertical root motion is let through. It is added to a freshly computed pin and
    // cleared below, so it cannot build up from step to step.
    if (cc) at.y += cc->RootMotionForce().y;
    if (cc)
      cc->SetPosition(at);
    else
      transform()->SetPosition(at);
  }
  if (cc) {
    cc->SetVelocity({});
    cc->SetRootMotionForce({});
  }
  return false;
}

void Sit::AbilityStopped() {
  Ability::AbilityStopped();
  if (CIK_ON)
    if (auto* ik = GetComponent<packages::controller::CharacterIK>()) ik->SetEnabled(true);
  RigidbodyCharacterController* cc = controller();
  SitObject* seat = m_SitObject.get();
  if (engine::Rigidbody* rb = m_Rigidbody.get()) rb->SetUseGravity(true);
  if (cc) cc->ForceRootMotion = false;
  m_RideID = RideID::None;
  // Standing up early must not leave a delayed call that would mark a later sit as settled too
  // soon.
  CancelInvoke("isSatON");
  CancelInvoke("isSatON_Mob");
  const bool player = gameObject()->CompareTag("Player");
  // The seat may have been destroyed under the body. What depends on its settings is then skipped,
  // while the rest of the cleanup still runs.
  if (seat) {
    if (!seat->ColliderON && cc)
      if (Collider* main = cc->CapsuleCollider()) main->SetEnabled(true);
    if (!seat->ColliderON)
      for (auto& h : m_Colliders)
        if (Collider* bc = h.get(); bc && bc->GetComponent<engine::SphereCollider>() == bc) bc->SetEnabled(true);
    Collider* capsule = cc ? cc->CapsuleCollider() : nullptr;
    // A body frozen out of sight (its capsule off) stays frozen until it is shown:
    // freed here, it would fall through the floor it cannot touch.
    const bool frozenUnseen = seat->ColliderON && capsule && !capsule->enabled();
    if (seat->IsKinematicON && frozenUnseen) {
      if (engine::Rigidbody* rb = m_Rigidbody.get()) rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    } else if (seat->IsKinematicON)
      if (engine::Rigidbody* rb = m_Rigidbody.get()) {
        // The capsule is made solid before the body becomes dynamic, so gravity does not act on a
        // body that passes through the floor.
        if (cc && cc->CapsuleCollider()) {
          cc->CapsuleCollider()->SetIsTrigger(false);
          cc->CapsuleCollider()->sharedMaterial = cc->GroundedIdleFrictionMaterial();
        }
        rb->SetIsKinematic(false);
        rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
      }
    if (seat->ParentSet || seat->ParentSet_SitPosition) {
      // A recorded parent is restored. Otherwise an active parent is left right away, and with an
      // inactive parent, or none, the detaching waits 0.01 s for SetParentNull, which also sets
      // the body upright again.
      if (Transform* back = ParentBU.get()) {
        transform()->SetParent(back, true);
      } else {
        Transform* parent = transform()->parent();
        if (parent && parent->gameObject()->activeInHierarchy()) {
          engine::Debug::LogError("parent maybe==null");
          transform()->SetParent(nullptr, true);
        } else {
          Invoke("SetParentNull", 0.01f);
        }
      }
    }
    if (seat->SitEventON)
      if (CharacterStatus* st = m_CharacterStatus.get()) st->EatDrinkChatFlagReset();
  }
  // An object still held for this sit is destroyed with it, and the generic animation is asked to
  // stop as well.
  if (GameObject* served = DisableObject.get()) {
    engine::Destroy(served);
    DisableObject.reset();
    if (cc) cc->TryStopGenericAnime();
    if (auto* ai = GetComponent<CharacterAI>()) ai->WillDestroyObjReset();
  }
  if (seat && seat->CameraBehind && player)
    if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->CameraResetFromBehind();
  if (seat) {
    for (Collider* sc : SeatColliders(seat->gameObject())) packages::controller::LayerManager::RevertCollision(sc);
    // Left in place, the handed seat would let CanStartAbility accept it again without any test.
    m_SitEventObject.reset();
    if (m_FallWasOff && cc && cc->m_Fall) cc->m_Fall->SetEnabled(true);
    m_FallWasOff = false;
    SatOnFlag = false;
    isSat = false;
    if (player) {
      isCharacterSitting = false;
      isCharacterSat = false;
      if (m_HairWasOff) SystemManager::HairPhysicsONOFF(true);
    }
    m_HairWasOff = false;
    // AbilityStarted may have switched the animator on for a body out of sight; here it goes off
    // again, unless the seat had falling disabled.
    if (!BodyRendered(m_CharacterStatus.get()) && FallON)
      if (engine::Animator* anim = m_Animator.get()) anim->SetEnabled(false);
    if (seat->ActionType != 0)
      if (GenericAction* ga = m_GenericAction.get()) {
        if (ga->StopOnSitEnd) {
          ga->StopOnSitEnd = false;
          ga->StopAbility();
        }
        ga->type = GenericAction::Type::None;
      }
    if (seat->Freeze)
      if (engine::Rigidbody* rb = m_Rigidbody.get()) rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    seat->ResetSittingNum(Sitting);
    // A start that failed for want of a place never announced a rider, and Sitting is then still
    // -1, so no departure is announced either.
    if (Sitting >= 0 && seat->m_Riders) seat->m_Riders(gameObject(), false);
  }
  Sitting = -1;
  m_SeatPoint.reset();
  m_KittenOffset = {};
  if (CharacterStatus* st = m_CharacterStatus.get()) {
    const int n = st->GetDefenderCharaNum();
    for (int i = 0; i < n && i < static_cast<int>(st->DefenderChara.size()); ++i)
      if (GameObject* def = st->DefenderChara[static_cast<size_t>(i)].get())
        if (auto* ai = def->GetComponent<CharacterAI>()) {
          ai->isDefendCharaSit = false;
          ai->isDefendCharaOrder = false;
        }
  }
  // Done after the parent has been dealt with, so the tilt of a moving seat is not kept.
  Upright(transform());
  if (CharacterStatus* st = m_CharacterStatus.get(); st && st->Sex == 1) st->SetShapeSkirtReset();
  // Comes last because changing the parent with the world pose kept recomputes the local scale.
  if (seat && seat->ScaleReset) transform()->SetLocalScale(Cscale);
}

void Sit::AddTorque(float torque) {
  SitObject* seat = m_SitObject.get();
  // Only the body on place 0 pushes the board. After standing up Sitting is -1, so a late
  // animation event does nothing.
  if (!seat || Sitting != 0) return;
  auto* board = seat->GetComponentInChildren<SeesawTorque>(true);
  if (!board || board->gameObject()->name != "sisoita") return;
  engine::Debug::Log("AddTorque " + std::to_string(torque));
  board->AddTorque(torque);
}

}  // namespace game

// A defender's step: keeping after the character it defends, sitting and lying
// down near it (ordering at a café table with it), and turning on whoever
// attacks it.
#include <limits>

#include "characters/DriveOrmVehicle.h"
#include "characters/GenericAction.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "characters/Sleep.h"
#include "characters/SleepObject.h"
#include "core/SystemManager.h"
#include "engine/physics/Collider.h"
#include "engine/core/Hook.h"
#include "packages/controller/Health.h"
#include "packages/controller/PlayerInput.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "places/EatTrigger.h"
#include "places/ItemSub.h"
#include "vehicles/CarAttack.h"
#include "vehicles/CarSitPoint.h"
#include "visibility/DeskObjManager.h"
#include "engine/math/Random.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Squared distance within which a defender takes a seat or bed near its character.
constexpr float kSeatNearSq = 4.0f;
// A plain radius handed to the overlap query, unlike its neighbours, which are squares.
constexpr float kSeatSearchRadius = 3.0f;
// Squared like kSeatNearSq, so 20 means about 4.5 units from the car's driver.
constexpr float kDriveNearSq = 20.0f;
// Beyond this the counter-attack chases first.
constexpr float kChaseSq = 3.0f;
// Compared with AttackTime in Defend: at 4.9 the fight still holds back the following, at 5.0 it
// no longer does.
constexpr float kBusyAttackTime = 5.0f;

// Follows both pointers unchecked, so callers test them for null first. Compare the result with
// squared limits only.
float SqrDistance(const Transform* a, const Transform* b) { return (a->position() - b->position()).sqrMagnitude(); }

// Null counts as not alive. A body without a Health component counts as alive, so only a Health at
// zero or below makes a body dead here.
bool BodyAlive(const GameObject* body) {
  const auto* h = body ? body->GetComponent<packages::controller::Health>() : nullptr;
  return body && (!h || h->currentHealth() > 0.0f);
}

// Among the found colliders carrying a free place of kind T, the one nearest the
// player (the first found on a tie).
template <class T, class Free>
T* NearestFree(const std::vector<engine::Collider*>& found, int n, const Transform* around, Free free) {
  // With no SystemManager the ranking falls back to the squared distance from the searching
  // transform. The pointer is read once, so the two measures are not mixed within one search.
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  T* best = nullptr;
  float bestD = std::numeric_limits<float>::infinity();
  for (int i = 0; i < n; ++i) {
    engine::Collider* c = found[static_cast<size_t>(i)];
    // The place may sit on a parent of the collider, so one place can turn up through several
    // colliders. That does no harm, because an equal distance does not replace the best.
    T* place = c ? c->GetComponentInParent<T>() : nullptr;
    if (!place || !free(*place)) continue;
    const Vector3 p = place->transform()->position();
    const float d = sm ? sm->GetDistancePlayer(p) : (p - around->position()).sqrMagnitude();
    if (d < bestD) {
      bestD = d;
      best = place;
    }
  }
  return best;
}

// Café props a seated defender may order: the glasses, cups and dishes.
DeskObjManager::Type CafeOrder() {
  using T = DeskObjManager::Type;
  static const T kinds[] = {T::MeronSodaGlass, T::OrangeJuiceGlass, T::ColaGlass, T::CoffeeCup, T::CaptinoCup,
                            T::CafelatteCup,   T::ShortCake,        T::CheeseCake, T::Hamburg,  T::Napori,
                            T::Curry,          T::Macaron,          T::Pizza};
  // The count follows the table, so a prop can be added without touching it. Range must leave out
  // its upper bound: with 13 kinds the last valid index is 12.
  constexpr int n = static_cast<int>(sizeof(kinds) / sizeof(kinds[0]));
  return kinds[engine::Random::Range(0, n)];
}

}  // namespace

// Centres the sphere one unit above the transform, off the floor. The hits land in the shared
// Colbuffer, where only the first n entries belong to this query. Returns null for a null
// transform or when no seat is free.
SitObject* CharacterAI::SitSearchCol(Transform* trm, float radius, const std::string& LayerName) {
  if (!trm) return nullptr;
  const int n = OverlapWithoutSelf(trm->position() + Vector3{0, 1, 0}, radius, LayerName);
  return NearestFree<SitObject>(Colbuffer, n, trm, [](const SitObject& s) { return s.CanSit(); });
}

// The bed counterpart of SitSearchCol, with the same raised sphere and shared buffer; CanSleep
// decides what is free.
SleepObject* CharacterAI::SleepSearchCol(Transform* trm, float radius, const std::string& LayerName) {
  if (!trm) return nullptr;
  const int n = OverlapWithoutSelf(trm->position() + Vector3{0, 1, 0}, radius, LayerName);
  return NearestFree<SleepObject>(Colbuffer, n, trm, [](const SleepObject& s) { return s.CanSleep(); });
}

// Runs in two parts. Unless a fight is on, it first handles following, the car seat, the chair or
// the bed, one branch per step. Then, once DefendReturned is set, it looks for an attacker, and
// this second part runs during a fight too.
void CharacterAI::Defend() {
  if (!DefendHuman) return;
  GameObject* defended = DefendCharacter.get();
  // A played body that died comes back: its defenders wait for it.
  if (defended && !BodyAlive(defended) && defended->GetComponent<packages::controller::PlayerInput>()) return;
  // Nobody, or a body lying dead for good, cannot be followed: the brain gives
  // it up and goes back to its day instead of standing by.
  if (!defended || !BodyAlive(defended)) {
    LogOnce(defended ? "will not defend " + defended->name + ": dead" : "will not defend: nobody to defend");
    DefendHuman = false;
    DefendCharacter.reset();
    // PurposeMode::None means no earlier purpose was stored, so the present one stays.
    if (PurposeModeOriginal != PurposeMode::None) isPurposeMode = PurposeModeOriginal;
    // The mode is cleared before CheckComplite, which returns at once for a brain still in
    // Runaway.
    ChangeMoveMode(MoveMode::None);
    CheckComplite();
    return;
  }
  const bool fighting = isMoveMode == MoveMode::Attack && waitcnt > 0 && AttackTime < kBusyAttackTime;
  if (!fighting) {
    Sit* mySit = GetComponent<Sit>();
    Sleep* mySleep = GetComponent<Sleep>();
    Sit* theirSit = defended ? defended->GetComponent<Sit>() : nullptr;
    Sleep* theirSleep = defended ? defended->GetComponent<Sleep>() : nullptr;
    const float d2 = defended ? SqrDistance(defended->transform(), transform()) : 0.0f;
    if (!DefendReturned && isMoveMode != MoveMode::Defend && nextMoveMode != MoveMode::Defend && defended) {
      nextMoveMode = MoveMode::Defend;
      // The target has to be set together with the queued mode: on entering Defend, ChangeMoveMode
      // copies Agent_Target into DefendCharacter, so a stale target would become the one defended.
      Agent_Target = defended->transform();
      NavMeshSwitch();
    } else if (isDefendCharaDrive && defended) {
      // Near its driving character the defender takes the car's free seat and becomes its passenger voice.
      auto* drive = defended->GetComponent<DriveOrmVehicle>();
      CarSitPoint* seats = drive && drive->IsActive() ? drive->m_CarSitPoint.get() : nullptr;
      engine::Transform* anchor = seats ? seats->m_SitPosL.get() : nullptr;
      SitObject* seat = anchor ? anchor->GetComponent<SitObject>() : nullptr;
      if (seat && seat->CanSit() && mySit && d2 <= kDriveNearSq) {
        mySit->SetSitObject(seat);
        mySit->StartAbility();
        if (auto* attack = seats->GetComponentInParent<CarAttack>()) attack->Passenger_ChatEvent = GetComponent<ChatEvent>();
        // Cleared once the seat is taken, so later steps skip this branch and can reach the chair
        // and bed branches.
        isDefendCharaDrive = false;
        NavMeshOFF();
      }
    } else if (isDefendCharaSit && defended && theirSit && theirSit->IsActive() && mySit) {
      SitObject* theirSeat = theirSit->m_SitObject.get();
      const bool sitting = mySit->IsActive();
      // The character's own seat object is preferred while it still answers CanSit. A search for
      // another seat, or an order, is considered only when that fails or the defender already
      // sits.
      if (!theirSeat || !theirSeat->CanSit() || sitting) {
        // The physics search runs only in steps where frameCnt is zero, which keeps it from being
        // repeated each step.
        if (!sitting && d2 <= kSeatNearSq && frameCnt == 0) {
          if (SitObject* seat = SitSearchCol(defended->transform(), kSeatSearchRadius, "Sit"); seat && seat->CanSit()) {
            mySit->SetSitObject(seat);
            mySit->StartAbility();
            NavMeshOFF();
          }
        }
        // An active Sit is not enough, isSat must be set as well. Both flags drop before ordering,
        // so one request gives one order even if no prop can be made.
        if (isDefendCharaOrder && sitting && mySit->isSat && d2 <= kSeatNearSq) {
          isDefendCharaSit = false;
          isDefendCharaOrder = false;
          OrderAtTable(mySit);
        }
      } else if (d2 <= kSeatNearSq) {
        mySit->SetSitObject(theirSeat);
        mySit->StartAbility();
        NavMeshOFF();
      }
    } else if (isDefendCharaSleep && defended && theirSleep && theirSleep->IsActive() && mySleep) {
      SleepObject* theirBed = theirSleep->m_SleepObject.get();
      const bool lying = mySleep->IsActive();
      // Same choice as for seats: the character's bed first, a searched one if that is taken.
      if (!theirBed || !theirBed->CanSleep() || lying) {
        if (!lying && d2 <= kSeatNearSq && frameCnt == 0) {
          if (SleepObject* bed = SleepSearchCol(defended->transform(), kSeatSearchRadius, "Sleep");
              bed && bed->CanSleep()) {
            mySleep->SetSleepObject(bed);
            mySleep->StartAbility();
            NavMeshOFF();
          }
        }
      } else if (d2 <= kSeatNearSq) {
        mySleep->SetSleepObject(theirBed);
        mySleep->StartAbility();
        NavMeshOFF();
      }
    }
  }
  if (!DefendReturned || Dead()) return;
  AttackerCheck();
  GameObject* attacker = GetAttacker();
  if (!attacker || !BodyAlive(attacker)) return;
  // Only the walking target moves to the attacker; DefendCharacter still holds the one defended.
  Agent_Target = attacker->transform();
  // The limit is a square: an attacker 2 units away gives 4, above 3, and is chased, while one at
  // 1.5 gives 2.25 and is attacked.
  ChangeMoveMode(SqrDistance(attacker->transform(), transform()) > kChaseSq ? MoveMode::Chase : MoveMode::Attack);
}

// Places one random café prop for the seat and starts the matching eating or drinking action.
// Without a seat, a DeskObjManager or a prop it returns and nothing is started.
void CharacterAI::OrderAtTable(Sit* sit) {
  SitObject* seat = sit->m_SitObject.get();
  DeskObjManager* desk = engine::Required(DeskObjManager::Instance, "DeskObjManager");
  if (!seat || !desk) return;
  GameObject* prop = desk->GetObj(seat->transform(), CafeOrder(), true, 0, nullptr);
  if (!prop) return;
  if (auto* col = prop->GetComponent<engine::Collider>()) col->SetEnabled(false);
  sit->DisableObject = prop;
  // The true argument makes the search include inactive children.
  const EatTrigger* eat = prop->GetComponentInChildren<EatTrigger>(true);
  if (!eat) return;
  using GA = GenericAction::Type;
  switch (static_cast<GA>(eat->type)) {
    case GA::Drink:
    case GA::DrinkCup:
      // The prop's type is read here, before the branch below may destroy the prop.
      Drink1Start(DeskObjManager::GetObjType(prop), true);
      if (auto* item = prop->GetComponent<ItemSub>())
        item->RemoveNoneCover();
      else
        engine::Destroy(prop);
      break;
    // For the three food cases the prop stays where it was put; only drinks remove something.
    case GA::EatFork:
      EatForkStart(true);
      break;
    case GA::EatKnifeFork:
      EatKnifeForkStart(true);
      break;
    case GA::EatSpoon:
      EatSpoonStart(true);
      break;
    default:
      // Anything else is left on the table.
      break;
  }
}

}  // namespace game

// The rest of the one-shot actions: outfits, timetable switches, lesson hooks,

#include "engine/core/Hook.h"
// horses, the trophy check; the dance hooks.
#include <string>

#include "characters/CharacterStatus.h"
#include "characters/GenericAnime.h"
#include "characters/Sit.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "packages/controller/Ride.h"
#include "packages/controller/RideableObject.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "people/CharacterBaseManager.h"
#include "people/SchoolItagakiManager.h"
#include "places/KateikaManager.h"
#include "people/StudentManager.h"
#include "places/DanceTrigger.h"
#include "visibility/IsRendered.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using A = CharacterAI::ActionMode;
using packages::controller::Ride;
using packages::controller::RideableObject;

namespace {

// The counter value of the town manager on which horses are looked for.
constexpr int kHorseSearchFrame = 10;
constexpr float kDanceRestart = 3.1f;

// The controller's registered ability is preferred, then a Ride component on the body. Null when
// there is neither, which HorseAction reports.
Ride* RideOf(CharacterAI& ai) {
  if (auto* cc = ai.m_RigidbodyCC.get())
    if (Ride* r = cc->GetAbility<Ride>()) return r;
  return ai.GetComponent<Ride>();
}

}  // namespace

// Invoke finds its target by these strings, so a name changed here must be changed in the Invoke
// calls as well. "CheckComplite" is deliberately bound to the delayed variant, which first
// verifies that the timetable entry is still the same.
void CharacterAI::RegisterActionMethods(engine::MethodTable& m) {
  m.Add("CheckComplite", &CharacterAI::CheckCompliteDelayed);
  m.Add("ItagakiInvoke", &CharacterAI::ItagakiInvoke);
  m.Add("DanceRotateRestart", &CharacterAI::DanceRotateRestart);
  m.Add("DanceEnd_AIActive", &CharacterAI::DanceEnd_AIActive);
  m.Add("PCTrophyCheck", &CharacterAI::PCTrophyCheck);
  m.Add("CheckEatKateikaOFF_Invoke", &CharacterAI::CheckEatKateikaOFF_Invoke);
}

// ---- outfits

namespace {

using Cloth = CharacterBaseManager::Cloth;

// Actions without an outfit of their own fall to SeihukuB. ClothAction handles ChangeSchoolWear1
// before it gets here, and ResetCloth names that value directly.
Cloth ClothOf(A a) {
  switch (a) {
    case A::ChangeSwim: return Cloth::Swim;
    case A::ChangeGym: return Cloth::Gym;
    case A::ChangeSoccer: return Cloth::Soccer;
    case A::ChangeBasket: return Cloth::Baske;
    case A::ChangeTennis: return Cloth::Tennis;
    case A::ChangeBaseBall: return Cloth::BaseBall;
    case A::ChangeBallet: return Cloth::Ballet;
    case A::ChangeRikujo: return Cloth::Rikujo;
    default: return Cloth::SeihukuB;
  }
}

}  // namespace

void CharacterAI::ClothAction(ActionMode amode, bool Reset) {
  // Completes before the swap, like the outfit changes below, then leaves the way back to
  // ResetCloth.
  if (amode == A::ChangeSchoolWear1) {
    ActionDone(Reset);
    ResetCloth();
    return;
  }
  // Recorded only when still unset, so changing from one outfit to another does not replace the
  // body to return to.
  if (!RestoreCloth) RestoreCloth = gameObject();
  // Completed first: the outfit body takes over this brain, completed state included.
  ActionDone(Reset);
  CharacterBaseManager* outfits = engine::Required(CharacterBaseManager::Instance, "CharacterBaseManager");
  if (!outfits) {
    LogOnce("no outfit bodies in the scene");
    return;
  }
  // The flag follows the outcome: a swap that reports failure leaves isClothChanged false, and
  // SleepDissAction then treats this body as the character's own.
  isClothChanged = outfits->ChangeCloth(gameObject(), ClothOf(amode), nullptr);
}

void CharacterAI::ResetCloth() {
  GameObject* own = RestoreCloth.get();
  // The own body remembers itself as the body to come back to: it has nothing to change back from.
  if (!own || own == gameObject()) return;
  CharacterBaseManager* outfits = engine::Required(CharacterBaseManager::Instance, "CharacterBaseManager");
  if (!outfits) {
    LogOnce("no outfit bodies in the scene");
    return;
  }
  // Negated because this is the way back: a successful swap gives false, a failed one true, so the
  // character still counts as changed.
  isClothChanged = !outfits->ChangeCloth(gameObject(), Cloth::SeihukuB, own);
  // The own body may still be playing the dance it was left in. The stop is limited to an active
  // animation whose upper state is "DanceRotate"; others go on.
  if (auto* cc = own->GetComponent<packages::controller::RigidbodyCharacterController>())
    if (GenericAnime* anime = cc->GetAbility<GenericAnime>();
        anime && anime->IsActive() && anime->GetUpperState() == "DanceRotate")
      cc->TryStopGenericAnime();
  if (CharacterAI* ownAI = own->GetComponent<CharacterAI>()) ownAI->isClothChanged = false;
}

// ---- timetable switches and lesson hooks

void CharacterAI::TimetableAction(ActionMode amode, bool Reset) {
  SchoolItagakiManager* boards = engine::Required(SchoolItagakiManager::Instance, "SchoolItagakiManager");
  switch (amode) {
    case A::GetSchool:
    case A::GetAfterSchool: {
      // Cleared directly and whatever Reset says, because the new timetable's first step is to set
      // its own action.
      isActionMode = ActionMode::None;
      const CharacterStatus* st = m_CharacterStatus.get();
      const bool club = st && st->JoinedClub != CharacterStatus::Club::None;
      // A character without a club, or without a status, has no club timetable to go to, so it
      // just completes the current entry and keeps its list. This also guarantees that st is not
      // null where JoinedClub is read below.
      if (amode == A::GetAfterSchool && !club) {
        CheckComplite();
        break;
      }
      StudentManager* roster = engine::Required(StudentManager::Instance, "StudentManager");
      CharacterAI_Time* runner = Runner();
      if (!roster || !runner) {
        LogOnce("a timetable switch without a roster or a timetable");
        break;
      }
      StudentManager::List list = amode == A::GetSchool ? roster->GetAI_School(CharacterNum())
                                                        : roster->GetAI_Club(st->JoinedClub);
      if (!list) {
        LogOnce("no timetable to switch to");
        break;
      }
      runner->SetNextMove(list);
      // The old index means nothing in the new list. It is put before the first entry and the
      // patrol is reset before Next steps on, so Next has to come last.
      runner->NowState = -1;
      ResetPatrol();
      runner->Next(false);
      break;
    }
    case A::ItagakiRemoveKokugo:
    case A::ItagakiRemoveEigo:
    case A::ItagakiRemoveSugaku:
    case A::ItagakiRemoveAll:
      if (boards) {
        if (amode == A::ItagakiRemoveKokugo) boards->ResetKokugo();
        if (amode == A::ItagakiRemoveEigo) boards->ResetEigo();
        if (amode == A::ItagakiRemoveSugaku) boards->ResetSugaku();
        if (amode == A::ItagakiRemoveAll) boards->ResetAll();
      } else {
        LogOnce("no blackboards in the scene");
      }
      // The mode is cleared regardless of Reset, also when there are no blackboards, so the
      // teacher is not held on this entry.
      ActionDone(true);
      break;
    case A::AnkouReset:
    case A::AnkouCookSet:
    case A::CheckAnkouClear: {
      KateikaManager* room = engine::Required(KateikaManager::Instance, "KateikaManager");
      if (!room) {
        // Without the home-economics room there is nothing to wait for.
        ActionDone(true);
        break;
      }
      if (amode == A::AnkouReset) room->AnkouLifeReset();
      if (amode == A::AnkouCookSet) room->AnkouCookSet();
      // Leaves without completing or clearing the mode while the flag is down. The action thus
      // stays pending and can be tested again on a later check.
      if (amode == A::CheckAnkouClear && !room->AnkouClearFlag) break;
      ActionDone(true);
      break;
    }
    case A::CheckEatKateika:
      // The volume is switched on for one second; the delayed call turns it off. The action itself
      // completes at once and does not wait for that.
      if (KateikaManager* room = engine::Required(KateikaManager::Instance, "KateikaManager")) room->SetEatVolume(true);
      Invoke("CheckEatKateikaOFF_Invoke", 1.0f);
      ActionDone(Reset);
      break;
    default:
      break;
  }
}

void CharacterAI::CheckEatKateikaOFF_Invoke() {
  // The room is looked up anew, since it may be gone by the time the second has passed.
  if (KateikaManager* room = KateikaManager::Instance.get()) room->SetEatVolume(false);
}

// ---- horses

bool CharacterAI::HorseAction(ActionMode amode, bool /*Reset*/) {
  Ride* ride = RideOf(*this);
  if (!ride) {
    LogOnce("a horse action without a ride ability");
    return false;
  }
  RideableObject* horse = ride->rideableObject();
  // A search is needed when it is asked for, when no horse is assigned or when the assigned one is
  // being ridden. RideHorse with a free horse skips the search and its frame limit.
  const bool search = amode == A::SearchHorse || !horse || horse->isRiding;
  if (search) {
    // Searching is restricted to a single counter value. On other frames false is returned with
    // the mode untouched, so the request stays open for a later try.
    if (SystemManager::FrameCnt != kHorseSearchFrame) return false;
    if (!HorseSearch) {
      // The riding club hands its SearchHorse over as HorseSearch when it wakes.
      LogOnce("no riding club to find a horse");
      return false;
    }
    horse = HorseSearch();
    if (!horse) return false;
    ride->SetRideableObject(horse);
  }
  // Finding a horse turns into a walk to it: the mode is cleared, the old patrol reset, and only
  // then are the new move and route set, so that the reset does not act on them.
  if (amode == A::SearchHorse) {
    isActionMode = ActionMode::None;
    ResetPatrol();
    nextMoveMode = MoveMode::Goto;
    Patrol = true;
    // The horse is the brain's first route point; the timetable entry's own
    // list is not written, and an empty route gets a slot.
    std::vector<engine::Handle<Transform>> route = PatrolPoint;
    // The first point is replaced, not inserted: a route of A, B, C becomes horse, B, C, and an
    // empty one becomes the horse alone.
    if (route.empty()) route.emplace_back();
    route.front() = horse->transform();
    PatrolPoint = std::move(route);
    CheckComplite();
    return true;
  }
  CharaView(true);
  ride->SetEnabled(true);
  ride->StartAbility();
  isActionMode = ActionMode::None;
  CheckComplite();
  return true;
}

// ---- trophy

void CharacterAI::TrophyAction(bool Reset) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  GameObject* player = sm ? sm->m_Character.get() : nullptr;
  Sit* playerSit = player ? player->GetComponent<Sit>() : nullptr;
  const CharacterStatus* st = m_CharacterStatus.get();
  const IsRendered* seen = st ? st->m_IsRendered.get() : nullptr;
  // The trophy counts only while the player is seated and this character is being rendered. A
  // missing player, ability, status or render tracker counts as not met.
  if (playerSit && playerSit->IsActive() && seen && seen->isRendered) {
    // The title names the trophy; a title that names none is a data error.
    const std::optional<int> tid = Trophy::FromName(AItitle);
    if (!tid || *tid <= 0)
      LogOnce("trophy check: the title \"" + AItitle + "\" names no trophy");
    else if (TrophyManager* tm = engine::Required(TrophyManager::Instance, "TrophyManager"))
      tm->MissionClear(*tid);
  }
  // Completes in each case, so an unmet condition or an unknown title does not hold up the
  // timetable.
  ActionDone(Reset);
}

// ---- temporary props

GameObject* CharacterAI::GetWillDestroyObj() const {
  // PlaceProp appends to this list, so the back is the prop placed last. It may be null even for a
  // filled list, when that object has gone.
  return WillDestoryObj.empty() ? nullptr : WillDestoryObj.back().get();
}

// ---- dance hooks

void CharacterAI::DanceRotateRestartInvoke() {
  if (isActionMode == ActionMode::DanceRotate) Invoke("DanceRotateRestart", kDanceRestart);
}

void CharacterAI::DanceRotateRestart() {
  // Tested a second time because the dance may have been replaced by another action during the 3.1
  // seconds since the request.
  if (isActionMode != ActionMode::DanceRotate) return;
  if (auto* cc = m_RigidbodyCC.get()) cc->TryStartGenericAnime("DanceRotate", "DanceRotate", false, false, false);
}

void CharacterAI::DanceEnd_AIActive() {
  auto* cc = m_RigidbodyCC.get();
  if (GenericAnime* anime = cc ? cc->GetAbility<GenericAnime>() : nullptr;
      anime && anime->IsActive() && anime->GetBaseState().find("NOT01") != std::string::npos)
    cc->TryStopGenericAnime();
  // An enabled brain needs no waking. What follows restores a brain that was switched off for the
  // dance; the animation stop above applies to both.
  if (enabled()) return;
  if (DanceTrigger* dance = DanceTrigger::Instance.get();
      dance && dance->gameObject()->GetInstanceID() == DanceTriggerID)
    dance->DanceEnd();
  if (!m_IsRendered) m_IsRendered = GetComponentInChildren<IsRendered>(true);
  if (IsRendered* r = m_IsRendered.get()) r->SetEnabled(true);
  Disabled = true;
  // Seat flag and action mode come back from their saved copies before the brain is enabled, so
  // that the enable routine already works with the restored values.
  SitFlag = SitFlagBU;
  isActionMode = isActionModeBU;
  // Enabling an active body's brain runs its enable routine; an inactive body's is run here.
  if (!gameObject()->activeInHierarchy()) OnEnable();
  SetEnabled(true);
}

}  // namespace game

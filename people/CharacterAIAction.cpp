// The one-shot action check: the dispatch by action, the pose and gesture
// requests, showing and hiding the entry's objects, standing, sleeping and
// vanishing, talking, the greeting changes and the completion of an action
// after a delay.
#include <algorithm>
#include <array>

#include "characters/CharacterStatus.h"
#include "characters/Sit.h"
#include "characters/Sleep.h"
#include "characters/SleepObject.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Hook.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "people/CharacterBaseManager.h"
#include "people/ChatEvent.h"
#include "people/StudentManager.h"
#include "engine/math/Random.h"
#include "engine/core/Time.h"

namespace game {

using engine::GameObject;
using A = CharacterAI::ActionMode;

namespace {

// One animation request per action: base and upper state, whether a held
// item may stay and whether the body may move.
struct PoseRow {
  A action;
  const char* base;
  const char* upper;
  bool canHaveItem;
  bool canMove;
  // Ends the action even when the caller passes Reset as false, because PoseAction hands
  // ActionDone the two values joined by OR. With Reset false, BaskeDribble1 still finishes in
  // ActionMode::None while PC01 keeps its mode.
  bool clearsAlways;
  bool stopFirst;
  // Switches the animator on ahead of the request, so a body whose animator was turned off can
  // show the pose.
  bool animatorFirst;
  // Raises isDucking after the request. A row with false here leaves the flag as it was and does
  // not lower it.
  bool ducking;
};

// The row count is part of the type. A fifteenth row needs the 14 raised; a removed row needs it
// lowered, or the array ends in a zeroed row with null strings that FindPose could match. The six
// switches are positional, in the order of the PoseRow fields.
constexpr std::array<PoseRow, 14> kPoses = {{
    {A::PC01, "", "pc01", true, false, false, false, false, false},
    {A::PC02, "", "pc02", true, false, false, false, false, false},
    {A::PC03, "", "pc03", true, false, false, false, false, false},
    {A::BaskeDribble1, "", "BaskeDribble1", true, false, true, false, false, false},
    {A::SekkouzoPose, "sekkouzo", "sekkouzo", true, false, false, false, false, false},
    {A::GestureTalk1, "", "Hands Forward Gesture", true, false, false, true, false, false},
    {A::Talk2HandsHip, "", "Hands Hip Pose", true, false, false, true, false, false},
    {A::BronzePose1, "bronz_pose_01", "bronz_pose_01", true, false, false, false, true, false},
    {A::BronzePose2, "bronz_pose_02", "bronz_pose_02", true, false, false, false, false, false},
    {A::Dancing, "Dancing", "Dancing", true, true, false, false, false, false},
    {A::HoneoPose1, "HoneoIdle1", "HoneoIdle1", true, false, false, false, false, false},
    {A::Ducking, "Ducking", "Ducking", false, true, false, false, false, true},
    {A::TakoyakiMake, "TakoyakiMake", "TakoyakiMake", false, false, false, false, false, true},
    {A::StopGenericAnime, "", "", false, false, true, false, false, false},
}};

// Doubles as the test for whether an action is a pose at all. The pointer goes into the constant
// table, so it stays valid for the whole run; null means the action belongs to the switch in
// ActionCheck.
const PoseRow* FindPose(A a) {
  for (const PoseRow& r : kPoses)
    if (r.action == a) return &r;
  return nullptr;
}

// Lines of a talk are this far apart.
constexpr float kTalkWait = 4.0f;

}  // namespace

// The mode is cleared before CheckComplite, so the completion already sees None and a mode set
// during it is not wiped afterwards. With Reset false the completion still runs and the mode
// stays.
void CharacterAI::ActionDone(bool Reset) {
  if (Reset) isActionMode = ActionMode::None;
  CheckComplite();
}

void CharacterAI::ActionCheck(ActionMode amode, bool Reset) {
  // The table is asked first, so an action with a row in kPoses does not get to the switch below;
  // a case added there for such an action would have no effect.
  if (FindPose(amode)) {
    PoseAction(amode, Reset);
    return;
  }
  switch (amode) {
    case A::Stand:
      StopMove(false);
      ActionDone(Reset);
      break;
    case A::Sleep:
      SleepAction(Reset);
      break;
    case A::SleepDiss:
      SleepDissAction(Reset);
      break;
    case A::UnVisibleMe:
      // Completion comes before the body is switched off, the same order SleepDissAction uses for
      // its own body.
      ActionDone(Reset);
      gameObject()->SetActive(false);
      break;
    case A::ObjVisible:
      if (!GameObjects.empty())
        if (GameObject* g = GameObjects.front().get()) g->SetActive(true);
      ActionDone(Reset);
      break;
    case A::ObjVisibleAll:
    case A::ObjUnVisibleAll:
      // The two actions share the loop: the comparison gives true for ObjVisibleAll and false for
      // ObjUnVisibleAll. Entries whose object is gone are skipped.
      for (auto& h : GameObjects)
        if (GameObject* g = h.get()) g->SetActive(amode == A::ObjVisibleAll);
      ActionDone(Reset);
      break;
    case A::Sit:
      SitAction(Reset);
      break;
    case A::SitNote:
    case A::SitActionRandom:
    case A::SitEatRandom:
    case A::Eat02:
    case A::ReadBook:
    case A::Danberu:
    case A::KabanOku:
    case A::KabanToru:
      DeskAction(amode, Reset);
      break;
    case A::TalkNoGestures:
    case A::Talk1:
    case A::TalkArmUp:
    case A::TalkFrustrated:
      TalkAction(amode);
      break;
    case A::TalkChangeAisatu:
      // The first talk line becomes the greeting and nothing is spoken. This case calls
      // CheckComplite directly, so Reset has no effect and the mode is not cleared here.
      if (ChatEvent* chat = m_ChatEvent.get(); chat && !chatstr.empty()) chat->str_Aisatu = chatstr.front();
      CheckComplite();
      break;
    case A::ChangeAisatsu_AfterSchool: {
      static const char* const kBye[] = {"じゃあね。", "バイバイ。", "さよなら。", "お疲れー。"};
      // The pick indexes kBye, which holds four lines, so the range has to follow the table when a
      // line is added or removed.
      const int pick = engine::Random::Range(0, 4);
      if (ChatEvent* chat = m_ChatEvent.get()) chat->str_Aisatu = kBye[pick];
      ActionDone(Reset);
      break;
    }
    case A::RotateN:
    case A::RotateE:
    case A::RotateS:
    case A::RotateW:
    case A::RotateN_Instant:
    case A::RotateE_Instant:
    case A::RotateS_Instant:
    case A::RotateW_Instant:
    case A::LookAtPlayer:
    case A::SetTargetPlayer:
      TurnAction(amode, Reset);
      break;
    case A::RotateToTarget:
      TurnToTarget(Reset);
      break;
    case A::RotateToTargetRotation:
      TurnToTargetRotation(Reset);
      break;
    case A::ChangeSwim:
    case A::ChangeGym:
    case A::ChangeSoccer:
    case A::ChangeBasket:
    case A::ChangeTennis:
    case A::ChangeBaseBall:
    case A::ChangeBallet:
    case A::ChangeRikujo:
    case A::ChangeSchoolWear1:
      ClothAction(amode, Reset);
      break;
    case A::GetSchool:
    case A::GetAfterSchool:
    case A::ItagakiRemoveKokugo:
    case A::ItagakiRemoveEigo:
    case A::ItagakiRemoveSugaku:
    case A::ItagakiRemoveAll:
    case A::AnkouReset:
    case A::AnkouCookSet:
    case A::CheckAnkouClear:
    case A::CheckEatKateika:
      TimetableAction(amode, Reset);
      break;
    case A::SearchHorse:
    case A::RideHorse:
      HorseAction(amode, Reset);
      break;
    case A::CheckTrophy:
      TrophyAction(Reset);
      break;
    default:
      // The actions without a handler: some are read elsewhere in the step.
      break;
  }
}

void CharacterAI::PoseAction(ActionMode amode, bool Reset) {
  // Dereferenced without a check: amode must have a row in kPoses, which ActionCheck has
  // established before calling.
  const PoseRow& row = *FindPose(amode);
  auto* cc = m_RigidbodyCC.get();
  // This action has a row only to share the dispatch and the completion. Its state names are not
  // requested; the running animation is stopped instead.
  if (amode == A::StopGenericAnime) {
    if (cc) cc->TryStopGenericAnime();
  } else {
    if (row.stopFirst) StopMove(false);
    if (row.animatorFirst && m_Animator) m_Animator->SetEnabled(true);
    if (cc) cc->TryStartGenericAnime(row.base, row.upper, row.canHaveItem, row.canMove, false);
    if (row.ducking) isDucking = true;
  }
  ActionDone(Reset || row.clearsAlways);
}

// ---- sleeping and vanishing

void CharacterAI::SleepAction(bool /*Reset*/) {
  Sleep* sleep = m_RigidbodyCC ? m_RigidbodyCC->GetAbility<Sleep>() : nullptr;
  if (sleep) {
    // A bed assigned through SleepEventObj replaces the one the ability holds. Without an assigned
    // bed the ability's own is used, and if it has none either, no sleep starts but the action
    // still completes.
    if (SleepObject* bed = SleepEventObj.get()) sleep->SetSleepObject(bed);
    if (sleep->m_SleepObject) {
      if (!sleep->IsActive()) sleep->StartAbility();
      if (CharacterStatus* st = m_CharacterStatus.get()) st->SetShapeEyeClose();
      if (ChatEvent* chat = m_ChatEvent.get()) chat->str_Aisatu = "zzz...";
      NavMeshOFF();
    }
  }
  // Reset is ignored and the mode is cleared in each case, so the same request does not start over
  // on the next check.
  ActionDone(true);
}

void CharacterAI::SleepDissAction(bool /*Reset*/) {
  WillDestroyObjReset();
  // Two bodies can stand for one character. While an outfit body is worn, the vanishing is passed
  // to the own body, and the steps below this block run there instead of here.
  if (isClothChanged && RestoreCloth) {
    // The outfit body hands over to the own body, which vanishes on its next step.
    GameObject* own = RestoreCloth.get();
    if (CharacterBaseManager* outfits = engine::Required(CharacterBaseManager::Instance, "CharacterBaseManager"))
      isClothChanged = !outfits->ChangeCloth(gameObject(), CharacterBaseManager::Cloth::SeihukuB, own);
    // The own brain is given the same action with its cloth flag off. When it handles SleepDiss it
    // therefore skips this block, takes the bag, registers itself with the roster and completes.
    if (CharacterAI* ownAI = own->GetComponent<CharacterAI>()) {
      ownAI->isActionMode = ActionMode::SleepDiss;
      ownAI->isClothChanged = false;
    }
    // Cleared without CheckComplite, because the completion belongs to the own body's pass through
    // this method.
    isActionMode = ActionMode::None;
    gameObject()->SetActive(false);
    return;
  }
  KabanToru();
  isSleepDiss = true;
  ActionDone(true);
  // Registration with the roster precedes the deactivation, while the body is still active.
  if (StudentManager* roster = engine::Required(StudentManager::Instance, "StudentManager")) roster->AddWakeUpObj(this);
  gameObject()->SetActive(false);
}

// ---- talking

void CharacterAI::TalkAction(ActionMode amode) {
  StopMove(false);
  // Gestures are requested while no line has been spoken yet, so later lines do not restart them.
  // TalkNoGestures matches none of the three tests and just stops and talks.
  if (ChatCnt == 0) {
    if (auto* cc = m_RigidbodyCC.get()) {
      if (amode == A::Talk1) cc->TryStartGenericAnime("", "Hands Forward Gesture", true, false, false);
      if (amode == A::TalkArmUp) cc->TryStartGenericAnime("", "TalkArmUp", true, false, false);
      if (amode == A::TalkFrustrated) cc->TryStartGenericAnime("TalkFrustrated", "TalkFrustrated", true, false, false);
    }
  }
  // One line is spoken per expired wait. With a fixed step of 0.02 and LoopControlBai at 1, the 4
  // seconds take about 200 calls. The wait also follows the last line, so the completion comes
  // after that line has had its time.
  if (ChatWait > 0) {
    ChatWait -= engine::Time::fixedDeltaTime() * static_cast<float>(LoopControlBai);
    return;
  }
  if (ChatCnt < static_cast<int>(chatstr.size())) {
    ChatEvent* chat = m_ChatEvent.get();
    if (chat) {
      // Remembered before the first line only: by the second the switch is
      // already off and the completion would give back "off".
      if (ChatCnt == 0) ComeNearTalk_Original = chat->ComeNearTalk ? 1 : 0;
      chat->ComeNearTalk = false;
      // The entry's string is a lookup key for Localize; when there is no Localize instance the
      // key itself is spoken.
      const std::string& key = chatstr[static_cast<size_t>(ChatCnt)];
      chat->Chat(Localize::Instance ? Localize::Instance->FindChat(key) : key, chatDistance);
    }
    ChatCnt += 1;
    if (LoopControl) ChatCnt += LoopControlBai;
    ChatWait = kTalkWait;
    return;
  }
  // The completion puts the greeting switch back.
  CheckComplite();
}

// ---- completion after a delay

CharacterAI_Time* CharacterAI::Runner() {
  // Looked up on first use and cached. If the body has no timetable component the result is null
  // and the search is repeated on the next call, so callers have to test it.
  if (!m_AI_time) m_AI_time = GetComponent<CharacterAI_Time>();
  return m_AI_time.get();
}

// Pairs one record with one delayed call. The name "CheckComplite" is bound to
// CheckCompliteDelayed in RegisterActionMethods, so the delayed call passes the check there before
// the real completion runs.
void CharacterAI::CheckCompliteAfter(float t) {
  PendingCompletion p;
  p.due = engine::Time::time() + t;
  // The ticket ties the call to the timetable entry current now. With no runner, or a negative
  // NowState, there is no entry to compare with, and the completion will run whatever happens in
  // between.
  if (CharacterAI_Time* runner = Runner(); runner && runner->NowState >= 0) {
    const CharacterAI_Time::Ticket ticket = runner->CurrentTicket();
    p.timed = true;
    p.entry = ticket.index;
    p.generation = ticket.generation;
  }
  m_PendingCompletions.push_back(p);
  Invoke("CheckComplite", t);
}

// Records are matched to calls by due time, not by order of insertion. A call made at 10.0 for 2
// seconds is due at 12.0, one made at 10.5 for 1 second at 11.5; the first to fire must take the
// second record.
void CharacterAI::CheckCompliteDelayed() {
  if (m_PendingCompletions.empty()) return;
  // The call due first is the one firing now.
  auto it = std::min_element(m_PendingCompletions.begin(), m_PendingCompletions.end(),
                             [](const PendingCompletion& a, const PendingCompletion& b) { return a.due < b.due; });
  const PendingCompletion p = *it;
  // Removed before the ticket is tested, so that a rejected call uses up its record too. Otherwise
  // the leftover would be matched with the next call and the pairs would shift.
  m_PendingCompletions.erase(it);
  // A brain that has moved on to another entry meanwhile is not completed by a
  // call meant for the one before: the move and queue it has now are the new entry's.
  if (p.timed) {
    CharacterAI_Time* runner = Runner();
    if (!runner || !runner->IsCurrent({p.entry, p.generation})) return;
  }
  CheckComplite();
}

}  // namespace game

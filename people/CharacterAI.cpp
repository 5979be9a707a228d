/*
 * Sets up a character's brain and handles its resets, copying, seating, bag and eating. Awake
 * collects the body's components, Start applies the values that depend on the character's number,
 * and StartMethod finds the model parts and records the state ResetAI returns to. SitFlag and
 * m_SittingSeat carry a seat across a disabled spell, so that OnEnable can sit the body down
 * again. Eating and drinking either use up the first bag item or place props, which wait in
 * WillDestoryObj until WillDestroyObjReset hands them back to the pool.
 */
#include "people/CharacterAI.h"
#include "engine/core/Hook.h"

#include <algorithm>

#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/Fall.h"
#include "packages/controller/Health.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/NavMeshAgentBridge.h"
#include "packages/controller/ObjectPool.h"
#include "packages/controller/PlayerInput.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/ik/LookAtIK.h"
#include "packages/spline/SplineMove.h"
#include "people/ChairManager.h"
#include "people/CharacterAI_Time.h"
#include "people/ChatEvent.h"
#include "people/StudentManager.h"
#include "engine/physics/SphereCollider.h"
#include "places/ItemGetTrigger.h"
#include "places/ItemListManager.h"
#include "places/ItemSub.h"
#include "places/Kaban.h"
#include "visibility/IsRendered.h"
#include "visibility/ParticleManager.h"
#include "vehicles/PoliceManager.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Transform;
using engine::Vector3;

int CharacterAI::ZatudanCnt = 0;

namespace {

constexpr int kTrophyJugyouPC = 3;

}  // namespace

// The attacker slots exist from construction on, before Awake or Start has run.
CharacterAI::CharacterAI() { m_Attacker.resize(AttackerSlots); }

// Binds the names used for calls by text to methods. A name need not match its method:
// "RunawayStart" runs RunawayStartInvoke. Renaming an entry means changing the text wherever it is
// used.
void CharacterAI::RegisterMethods(engine::MethodTable& m) {
  m.Add("AttackerStart", &CharacterAI::AttackerStart);
  m.Add("RunawayStart", &CharacterAI::RunawayStartInvoke);
  m.Add("AlertColInvoke", &CharacterAI::AlertColInvoke);
  m.Add("ConfusionStartInvokeFalse", &CharacterAI::ConfusionStartInvokeFalse);
  m.Add("DuckingOFF", &CharacterAI::DuckingOFF);
  m.Add("HideParticle", &CharacterAI::HideParticle);
  m.Add("LoveUpInstantInvoke", &CharacterAI::LoveUpInstantInvoke);
  m.Add("IsRenderedCheck", &CharacterAI::IsRenderedCheck);
  m.Add("AnimeOFF_NoRender", &CharacterAI::AnimeOFF_NoRender);
  m.Add("SitAnimeOFFonNoRender", &CharacterAI::SitAnimeOFFonNoRender);
  RegisterActionMethods(m);
}

// Gathers the components present when the brain is added. Any of them may be missing, so the rest
// of the code tests a handle before using it; Start looks again for the status, the render check
// and the player input.
void CharacterAI::Awake() {
  GameObject* go = gameObject();
  m_RigidbodyCC = go->GetComponent<packages::controller::RigidbodyCharacterController>();
  m_Rigidbody = go->GetComponent<engine::Rigidbody>();
  m_AnimatorMonitor = go->GetComponent<packages::controller::AnimatorMonitor>();
  m_Health = go->GetComponent<packages::controller::Health>();
  m_AgentBridge = go->GetComponent<packages::controller::NavMeshAgentBridge>();
  m_NavMeshAgent = go->GetComponent<engine::NavMeshAgent>();
  m_Animator = go->GetComponent<engine::Animator>();
  m_CapsuleCollider = go->GetComponent<engine::CapsuleCollider>();
  m_LookAtIK = go->GetComponent<packages::ik::LookAtIK>();
  m_AI_time = go->GetComponent<CharacterAI_Time>();
  m_splineMove = go->GetComponent<packages::spline::SplineMove>();
  m_ChatEvent = go->GetComponent<ChatEvent>();
  m_CharacterStatus = go->GetComponent<CharacterStatus>();
  m_RagdollGenerater = go->GetComponent<RagdollGenerater>();
  m_NavMeshAgent = go->GetComponent<engine::NavMeshAgent>();
  // Searches inactive children too, so a hidden model part still counts.
  m_IsRendered = go->GetComponentInChildren<IsRendered>(true);
  if (m_RigidbodyCC) m_Fall = m_RigidbodyCC->GetAbility<packages::controller::Fall>();
  isPlayerChara = go->GetComponent<packages::controller::PlayerInput>() != nullptr;
  isDucking = false;
}

void CharacterAI::Start() {
  // A body is filled in after its brain is added (number, editor mode), so the
  // values that depend on them are taken here, before the first step.
  if (!m_CharacterStatus) m_CharacterStatus = GetComponent<CharacterStatus>();
  if (!m_IsRendered) m_IsRendered = GetComponentInChildren<IsRendered>(true);
  if (!isPlayerChara) isPlayerChara = GetComponent<packages::controller::PlayerInput>() != nullptr;
  if (const CharacterStatus* st = m_CharacterStatus.get()) {
    if (st->MySeat) m_MySeat = st->MySeat;
    // Gives each number a slightly different pace: ID 50 adds 0.5 to Speed. It adds to the present
    // value, so running it twice would count the number twice.
    if (st->ID >= 0) Speed += 0.01f * static_cast<float>(st->ID);
  }
  if (isMoveMode != MoveMode::Chase) SetAISkip();
  StartMethod();
  // The body the player controls walks by the player's input: its brain is
  // off, as when the town manager takes a body over.
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager"); sm && sm->m_Character.get() == gameObject()) {
    // Comes after StartMethod, so the player's body still has its model parts, bag and wake-up
    // values filled in although its brain is then off.
    NavMeshOFF();
    SetEnabled(false);
  }
  const int num = CharacterNum();
  // The in-class index, 0 to 15 for students, which TrmHosei later uses to pick an offset. Student
  // 22 gets 5.
  if (num != -1 && num <= 96) idSpeed = ChairManager::GetID(num);
}

void CharacterAI::OnEnable() {
  // Disabled is set by OnDisable, so the first enabling, before any disabling, restores nothing.
  if (isPlayerChara || !Disabled) return;
  // Resumes a NavMesh patrol at the point it was heading for. isPatroled is -1 after ResetAI and
  // may lie past the list, so both bounds are tested before it is used as an index.
  if (isPatrolMode == PatrolMode::NavMesh && Patrol && isPatroled >= 0 && !PatrolEnd &&
      isPatroled < static_cast<int>(PatrolPoint.size()))
    NavMeshStart(PatrolPoint[static_cast<size_t>(isPatroled)].get());
  SitRestore();
  const std::string& name = gameObject()->name;
  if (isActionMode == ActionMode::DanceRotate &&
      (name.find("Hakutyo") != std::string::npos || name.find("Leather") != std::string::npos)) {
    if (auto* cc = m_RigidbodyCC.get()) {
      // The controller and the animator may be off at this point, so both are switched on before
      // the dance is asked for.
      cc->SetEnabled(true);
      if (m_Animator) m_Animator->SetEnabled(true);
      cc->TryStartGenericAnime("DanceRotate", "DanceRotate", true, true, false);
    }
  }
}

void CharacterAI::OnDisable() { Disabled = true; }

void CharacterAI::OnDestroy() {
  // The helper object is created on its own in StartMethod and not attached to this body, so it
  // has to be destroyed separately.
  if (GameObject* g = tmptrm.get()) engine::Destroy(g);
}

void CharacterAI::StartMethod() {
  if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) m_MaxCharacter = sm->MaxCharacter;
  Transform* t = transform();
  // The names are tried in order and the first child found wins. VisibleMesh later shows or hides
  // this object and Root together; either may stay empty.
  for (const char* name : {"Mesh", "Model", "Kitten_LOD3"}) {
    if (Transform* c = t->Find(name)) {
      Mesh_ = c->gameObject();
      break;
    }
  }
  for (const char* name : {"root", "mixamorig:Hips", "PelvisRoot", "sdef:Hips", "Arm_Cat/Base", "root_bone"}) {
    if (Transform* c = t->Find(name)) {
      Root = c->gameObject();
      break;
    }
  }
  // Only a humanoid rig has a chest bone to ask for, so CharacterChestT is left as it was on other
  // bodies.
  if (m_Animator && m_Animator->isHuman())
    CharacterChestT = m_Animator->GetBoneTransform(engine::HumanBodyBones::Chest);
  KabanOku();
  // ResetAI goes back to this mode, so it must be taken before anything else changes isMoveMode.
  MoveModeOriginal = isMoveMode;
  if (const CharacterStatus* st = m_CharacterStatus.get(); st && st->HomePoint)
    WakeupPos = st->HomePoint->localPosition();
  // Zero stands for "not set": without a home point the place where the body starts is used.
  if (WakeupPos == Vector3::zero()) WakeupPos = t->position();
  // The random part spreads the wake-up times, so that characters do not all share one value.
  WakeupTime = 25200.0f + static_cast<float>(engine::Random::Range(0, 300));
  if (MobAItimeLoad) {
    // SkipStart is passed on first and cleared after, so it affects this one call.
    if (CharacterAI_Time* timetable = m_AI_time.get()) timetable->Next(SkipStart);
    SkipStart = false;
  }
  // Made once: a second StartMethod keeps the existing helper instead of leaving it behind.
  if (!tmptrm) tmptrm = GameObject::Create(gameObject()->name + "_Goto");
}

CharacterAI::tagID CharacterAI::GetTagID(const std::string& tag) {
  if (tag == "Player") return tagID::Player;
  if (tag == "Character 1") return tagID::Character1;
  if (tag == "Character 2") return tagID::Character2;
  if (tag == "Enemy") return tagID::Enemy;
  if (tag == "Point") return tagID::Point;
  return tagID::None;
}

// Returns the brain to its starting behaviour: the mode StartMethod recorded, no attackers, no
// flight, not sitting, and the patrol not begun. It relies on StartMethod having run, since
// MoveModeOriginal is set there.
void CharacterAI::ResetAI() {
  isSleepDiss = false;
  AttackerReset();
  ChangeMoveMode(MoveModeOriginal);
  // Tested before isDucking is cleared, so a generic animation is stopped only when the body was
  // ducking.
  if (isDucking && m_RigidbodyCC) m_RigidbodyCC->TryStopGenericAnime();
  isDucking = false;
  RunawayStartFlag = false;
  RunawayEndFlag = false;
  if (Sit* sit = GetComponent<Sit>(); sit && sit->IsActive()) sit->StopAbility();
  // Without this SitRestore would seat the body again at the next enabling.
  SitFlag = false;
  isDied = false;
  PatrolEnd = false;
  isPatroled = -1;
  MoveComplite = false;
}

// Keeps a single copy of the sitting flag and the action mode for RestoreAI. A second backup
// overwrites the first, and the seat itself is not saved.
void CharacterAI::BackUpAI() {
  SitFlagBU = SitFlag;
  isActionModeBU = isActionMode;
}

void CharacterAI::RestoreAI() {
  SitFlag = SitFlagBU;
  isActionMode = isActionModeBU;
}

// Takes over another brain's behaviour and progress. Handles are copied as handles, so both brains
// then refer to the same targets, patrol points and seat objects. The body's own controller,
// animator, agent and status stay as they are, and so do m_SittingSeat and the model parts. A null
// source changes nothing.
void CharacterAI::DeepCopy(const CharacterAI* cai) {
  if (!cai) return;
  isRoom = cai->isRoom;
  AItitle = cai->AItitle;
  isPurposeMode = cai->isPurposeMode;
  PurposeModeOriginal = cai->PurposeModeOriginal;
  isMoveMode = cai->isMoveMode;
  nextMoveMode = cai->nextMoveMode;
  nextTarget = cai->nextTarget;
  nextPurposeMode = cai->nextPurposeMode;
  AttackWait = cai->AttackWait;
  isActionMode = cai->isActionMode;
  nextActionMode = cai->nextActionMode;
  SitEventObj = cai->SitEventObj;
  SleepEventObj = cai->SleepEventObj;
  DefendHuman = cai->DefendHuman;
  DefendCharacter = cai->DefendCharacter;
  DefendPoint = cai->DefendPoint;
  DefendReturned = cai->DefendReturned;
  Patrol = cai->Patrol;
  PatrolLoop = cai->PatrolLoop;
  isPatrolMode = cai->isPatrolMode;
  PatrolPoint = cai->PatrolPoint;
  isPatroled = cai->isPatroled;
  PatrolWait = cai->PatrolWait;
  PatrolCnt = cai->PatrolCnt;
  PatrolEnd = cai->PatrolEnd;
  // A body keeps its own path mover and health: taking another body's would make
  // this brain steer and read that body (a crowd member copies a template brain).
  if (!GetComponent<packages::spline::SplineMove>()) m_splineMove = cai->m_splineMove;
  if (cai->m_Health && !GetComponent<packages::controller::Health>()) m_Health = cai->m_Health;
  isClothChanged = cai->isClothChanged;
  NowPlace = cai->NowPlace;
  waitcnt = cai->waitcnt;
  Agent_Target = cai->Agent_Target;
  Agent_TargetPosOld = cai->Agent_TargetPosOld;
  m_Attacker = cai->m_Attacker;
  StopAnimatorCnt = cai->StopAnimatorCnt;
  Initialized = cai->Initialized;
  AttackTime = cai->AttackTime;
  PositionSame = cai->PositionSame;
  TimePositionSame = cai->TimePositionSame;
  // Copied as it stands, including any addition the source's Start has already made for its
  // number.
  Speed = cai->Speed;
  Speedtmp = cai->Speedtmp;
  CompliteNext = cai->CompliteNext;
  chatstr = cai->chatstr;
  chatDistance = cai->chatDistance;
  NavReturned = cai->NavReturned;
  GameObjects = cai->GameObjects;
  MoveComplite = cai->MoveComplite;
  ChatCnt = cai->ChatCnt;
  ChatWait = cai->ChatWait;
  frameCnt = cai->frameCnt;
  loopWait = cai->loopWait;
  m_MySeat = cai->m_MySeat;
  m_MaxCharacter = cai->m_MaxCharacter;
  RestoreCloth = cai->RestoreCloth;
  VisibleAlways = cai->VisibleAlways;
  idSpeed = cai->idSpeed;
  isPlayerChara = cai->isPlayerChara;
}

void CharacterAI::VisibleMesh(bool bl) {
  if (GameObject* m = Mesh_.get()) m->SetActive(bl);
  if (GameObject* r = Root.get()) r->SetActive(bl);
}

// Spreads characters sent to one point over 16 different places up to 0.6 away on each axis. Index
// 5 gives (0, 0, -0.3); index 0 and anything outside 1 to 15 give no shift.
Vector3 CharacterAI::StaggerOffset(int id) {
  static const float table[16][2] = {
      {0, 0},        {0.3f, 0}, {0, 0.3f}, {0.3f, 0.3f}, {-0.3f, 0},   {0, -0.3f},    {-0.3f, -0.3f}, {0.3f, -0.3f},
      {-0.3f, 0.3f}, {0.6f, 0}, {0, 0.6f}, {0.6f, 0.3f}, {0.3f, 0.6f}, {-0.3f, 0.6f}, {0.3f, -0.6f},  {0.6f, -0.3f}};
  if (id <= 0 || id > 15) return Vector3::zero();
  return Vector3(table[id][0], 0, table[id][1]);
}

// Shifts the body along the world axes, whichever way it faces. Each call adds the offset again,
// so it belongs once after each placement.
void CharacterAI::TrmHosei() {
  Vector3 off = StaggerOffset(idSpeed);
  if (off == Vector3::zero()) return;
  transform()->SetPosition(transform()->position() + off);
}

// ---- bag and props

void CharacterAI::KabanOku() {
  // KabanTrm is changed only when a bag is found, so an earlier bag is kept otherwise.
  if (auto* bag = gameObject()->GetComponentInChildren<Kaban>(true)) KabanTrm = bag->transform();
}

void CharacterAI::KabanOku(SitObject* myseat, Transform* kabantrm) {
  m_MySeat = myseat;
  KabanTrm = kabantrm;
  // The bag goes down by the seat, which is remembered as the one sat on.
  if (SitObject* seat = m_MySeat.get(); seat && KabanTrm) {
    const bool player = gameObject()->CompareTag("Player");
    // Attached without keeping the world position, because the next call sets the place relative
    // to the seat.
    KabanTrm->SetParent(seat->transform(), false);
    KabanTrm->SetLocalPositionAndRotation(player ? Vector3{-0.66f, 0, 0.6141f} : Vector3{-0.6322f, 0.1218f, 0.6141f},
                                          engine::Quaternion::Euler(0, 0, 0.633f));
    // SitRestore reads this seat when the brain is enabled again.
    m_SittingSeat = m_MySeat;
  }
  // A bag the player put down can be picked up again.
  auto* input = GetComponent<packages::controller::PlayerInput>();
  // Characters without an enabled player input stop here; their bag is only put down.
  if (!input || !input->enabled() || !KabanTrm) return;
  GameObject* bag = KabanTrm->gameObject();
  if (auto* sphere = bag->GetComponent<engine::SphereCollider>()) sphere->SetEnabled(true);
  auto* pickup = bag->GetComponent<ItemGetTrigger>();
  if (!pickup) pickup = bag->GetComponentInChildren<ItemGetTrigger>(true);
  // Clears the mark of the earlier pickup along with switching the collider on. The shoulder slot
  // is emptied and the put-down button hidden to match, since the bag is no longer carried.
  if (pickup) pickup->Got = false;
  if (CharacterStatus* st = m_CharacterStatus.get()) st->EquipSubItemShoulderR = DeskObjManager::Type::None;
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager"))
    if (GameObject* put = sm->CF2_ButtonPut.get()) put->SetActive(false);
}

// ---- eating and drinking from the bag

namespace {

// The bag's first item, now in the right hand and shown; null when there is none.
ItemSub* TakeFirstItem(CharacterStatus& st) {
  // Null also covers a first entry whose object is gone. The item stays in the list; removing it
  // is left to EatOrDrink.
  if (st.items.empty()) return nullptr;
  ItemSub* item = st.items.front().get();
  if (!item) return nullptr;
  Transform* t = item->transform();
  if (Transform* hand = st.HandRtrm.get()) t->SetParent(hand, false);
  t->SetLocalPositionAndRotation({}, engine::Quaternion::identity());
  ItemListManager::PlaceInHand(*item, st.gameObject());
  item->gameObject()->SetActive(true);
  // The status is told which object to delete later, as the list entry is erased before the
  // animation is over.
  st.SetDeleteItem(item->gameObject());
  return item;
}

}  // namespace

void CharacterAI::Eat() { EatOrDrink(false); }

void CharacterAI::Drink() { EatOrDrink(true); }

// Plays the animation first, even with an empty bag, and then uses up the first item. Both kinds
// heal by the item's Recovery, but only eating changes hunger. Without a status nothing happens
// and EatFlag keeps its value.
void CharacterAI::EatOrDrink(bool drink) {
  CharacterStatus* st = m_CharacterStatus.get();
  if (!st) return;
  EatFlag = false;
  if (m_RigidbodyCC) m_RigidbodyCC->TryStartGenericAnime("", drink ? "drink_stand" : "eat_stand", true, false, false);
  ItemSub* item = TakeFirstItem(*st);
  if (!item) return;
  // Index 0 is still the item just taken, because the erase comes further down. This replaces the
  // hand pose from TakeFirstItem with the one for drinking.
  if (drink) itemsubResetAndVisible(0);
  if (auto* health = m_Health.get()) health->Heal(static_cast<float>(item->Recovery));
  // An item of value 100 passes -5 to AddHungry.
  if (!drink) st->AddHungry(-(item->value / 20));
  if (ChatEvent* chat = m_ChatEvent.get())
    if (Localize* loc = engine::Required(Localize::Instance, "Localize"))
      chat->Chat(loc->FindChat(drink ? "Gulp gulp...Delicious!" : "Munch munch... Delicious!"), 4.0f);
  st->SetShapeSmile(0);
  st->items.erase(st->items.begin());
  StopTalkWait = 3.0f;
  // The animation above took the place of the dance, so the dance is restarted by name, slightly
  // later than the 3.0 given to StopTalkWait.
  if (isActionMode == ActionMode::DanceRotate) Invoke("DanceRotateRestart", 3.1f);
}

void CharacterAI::itemsubResetAndVisible(int choice) {
  CharacterStatus* st = m_CharacterStatus.get();
  if (!st || choice < 0 || choice >= static_cast<int>(st->items.size())) return;
  ItemSub* item = st->items[static_cast<size_t>(choice)].get();
  if (!item) return;
  // The pose is relative to the item's parent, which is the right hand when TakeFirstItem has
  // attached it there.
  item->transform()->SetLocalPositionAndRotation({0.047f, -0.073f, -0.0317f}, engine::Quaternion::Euler(0, 0, -12.1f));
  item->gameObject()->SetActive(true);
}

// A character that sat when its brain was switched off sits down again.
void CharacterAI::SitRestore() {
  Sit* sit = GetComponent<Sit>();
  SitObject* seat = m_SittingSeat.get();
  // Skipped when the body is already sitting, so that the ability is not started twice, and when
  // the seat is gone.
  if (!SitFlag || !sit || sit->IsActive() || !seat) return;
  sit->SetSitObject(seat);
  const Vector3 at = seat->transform()->position();
  // Squared 3 is a distance of about 1.73. A body nearer than that keeps its place; one further
  // off is moved to the seat before it sits.
  if ((transform()->position() - at).sqrMagnitude() >= 3.0f) transform()->SetPosition(at);
  sit->StartAbility();
}

void CharacterAI::WillDestroyObjReset() {
  for (auto& h : WillDestoryObj)
    if (GameObject* g = h.get()) packages::controller::ObjectPool::Return(g);
  // Emptied after the return, so the next reset does not hand the same objects back to the pool
  // twice.
  WillDestoryObj.clear();
}

// The hand props of the eating and drinking operations go to WillDestoryObj.
void CharacterAI::EatSpoonStart(bool AnimeON) {
  if (AnimeON && m_RigidbodyCC) m_RigidbodyCC->TryStartGenericAnime("", "eat01", true, false, false);
  if (CharacterStatus* st = m_CharacterStatus.get()) PlaceProp(st->HandRtrm.get(), DeskObjManager::Type::Spoon, true, true);
  // Applied whether or not the animation ran or the spoon could be placed. The first number goes
  // to hunger, where a negative value lowers it, the second to mood.
  Nourish(-20, 10);
}

void CharacterAI::EatForkStart(bool AnimeON) {
  if (AnimeON && m_RigidbodyCC) m_RigidbodyCC->TryStartGenericAnime("", "eat01", true, false, false);
  if (CharacterStatus* st = m_CharacterStatus.get()) PlaceProp(st->HandRtrm.get(), DeskObjManager::Type::Fork, true, true);
  Nourish(-20, 10);
}

void CharacterAI::EatKnifeForkStart(bool AnimeON) {
  if (AnimeON && m_RigidbodyCC) m_RigidbodyCC->TryStartGenericAnime("", "eat02", true, false, false);
  if (CharacterStatus* st = m_CharacterStatus.get()) {
    PlaceProp(st->HandLtrm.get(), DeskObjManager::Type::ForkLeft, true, true);
    PlaceProp(st->HandRtrm.get(), DeskObjManager::Type::Knife, true, true);
  }
  Nourish(-20, 10);
}

void CharacterAI::Nourish(int hungry, int mood) {
  if (CharacterStatus* st = m_CharacterStatus.get()) {
    st->AddHungry(hungry);
    st->AddMood(mood);
  }
}

void CharacterAI::Drink1Start(DeskObjManager::Type ObjType, bool AnimeON) {
  using T = DeskObjManager::Type;
  // Cups use a different drinking animation from the other drinks: TeaCup plays "drink 04", while
  // a type not listed here plays "drink 03".
  const bool cup =
      ObjType == T::CoffeeCup || ObjType == T::CaptinoCup || ObjType == T::CafelatteCup || ObjType == T::TeaCup;
  if (AnimeON && m_RigidbodyCC)
    m_RigidbodyCC->TryStartGenericAnime("", cup ? "drink 04" : "drink 03", true, false, false);
  if (CharacterStatus* st = m_CharacterStatus.get()) PlaceProp(st->HandRtrm.get(), ObjType, true, true);
  Nourish(-10, 5);
}

void CharacterAI::DanberuStart(bool AnimeON) {
  if (AnimeON && m_RigidbodyCC) m_RigidbodyCC->TryStartGenericAnime("", "danberu", true, false, false);
  if (CharacterStatus* st = m_CharacterStatus.get()) {
    PlaceProp(st->HandLtrm.get(), DeskObjManager::Type::Danberu, true, true);
    PlaceProp(st->HandRtrm.get(), DeskObjManager::Type::Danberu, true, true);
  }
}

void CharacterAI::ReadBookStart(bool AnimeON) {
  if (AnimeON && m_RigidbodyCC) m_RigidbodyCC->TryStartGenericAnime("", "ReadBook", true, false, false);
  Sit* sit = SitAbility();
  // The book is placed relative to the seat and not in a hand, so without a seat there is only the
  // animation. The seat is remembered for SitRestore.
  if (SitObject* seat = sit ? sit->m_SitObject.get() : nullptr) {
    PlaceProp(seat->transform(), DeskObjManager::Type::Book, true, true);
    m_SittingSeat = seat;
  }
}

void CharacterAI::PCTrophyCheck() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // Counts only for the body tagged Player, and only while the player is inside the school.
  if (!sm || !CompareTag("Player") || sm->m_CharaPlace != SystemManager::PlaceID::SchoolIn) return;
  StudentManager* roster = engine::Required(StudentManager::Instance, "StudentManager");
  GameObject* teacher = roster ? roster->Teacher_PC.get() : nullptr;
  if (!teacher || !TrophyManager::Instance) return;
  // The teacher counts when on screen, or else when near the player on the
  // computer room's floor.
  const CharacterStatus* tst = teacher->GetComponent<CharacterStatus>();
  // May be null when the teacher has no status or no render check; the distance test below then
  // decides alone.
  const IsRendered* seen = tst ? tst->m_IsRendered.get() : nullptr;
  const Vector3 p = teacher->transform()->position();
  // The distance is squared, so 20 means about 4.5. The height limits apply to this near case
  // only; a teacher on screen counts at any height.
  if ((seen && seen->isRendered) || (sm->GetDistancePlayer(p) <= 20.0f && p.y > 3.0f && p.y < 6.0f))
    TrophyManager::Instance->MissionClear(kTrophyJugyouPC);
}

}  // namespace game

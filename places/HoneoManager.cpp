/*
 * Runs the school's night event from the clock and the player's place. CharacterBeginCheck gives
 * the notice, starts the show routine and ends it after midnight; the routine wakes the bodies,
 * seats copies of the skeleton and arms the decoys, while Update watches two health lists, one per
 * trophy. CharacterHide reverses the staging for the next night. EnemyReplaceTrigger does the swap
 * from a decoy to its real body, and works only while the manager has set ON.
 */
#include "places/HoneoManager.h"

#include "characters/CharacterHealth.h"
#include "characters/CharacterRespawner.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Hook.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/ObjectPool.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "places/DoorOpen.h"
#include "visibility/IsRendered.h"

namespace game {

namespace {

using engine::GameObject;
using packages::controller::ObjectPool;

constexpr int kTrophyGaikotu = static_cast<int>(Trophy::ID::Event_Gaikotu);
constexpr int kTrophyZou = static_cast<int>(Trophy::ID::Event_Zou);

template <class T>
void Enable(GameObject* g, bool on = true) {
  if (!g) return;
  if (auto* c = g->GetComponent<T>()) c->SetEnabled(on);
}

void EnableSeen(GameObject* g, bool on = true) {
  if (!g) return;
  if (auto* seen = g->GetComponentInChildren<IsRendered>(true)) seen->SetEnabled(on);
}

IsRendered* Seen(GameObject* g) { return g ? g->GetComponentInChildren<IsRendered>(true) : nullptr; }

// A null body or one with no Health adds no entry, so the lists hold no empty places from here.
void Track(HoneoManager::HealthList& list, GameObject* g) {
  if (auto* h = g ? g->GetComponent<packages::controller::Health>() : nullptr) list.emplace_back(h);
}

// Puts a body back at its post in a fixed pose. An enabled agent is warped as well as the
// transform, so that both agree on the place. With no home the body stays where it is but is still
// posed and frozen.
void SendHome(GameObject* g, engine::Transform* home, const char* pose) {
  if (!g) return;
  if (home) {
    if (auto* agent = g->GetComponent<engine::NavMeshAgent>(); agent && agent->enabled()) agent->Warp(home->position());
    g->transform()->SetPositionAndRotation(home->position(), home->rotation());
  }
  if (auto* controller = g->GetComponent<packages::controller::RigidbodyCharacterController>())
    controller->TryStartGenericAnime(pose, pose, false, false, false);
  if (auto* rb = g->GetComponent<engine::Rigidbody>()) rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
}

}  // namespace

// Times are seconds of the day: 19 h * 3600 = 68400 and 24 h * 3600 = 86400. The notice needs the
// hour alone, the show also needs the player in the school. At 00:01 the clock reads 60, below
// BeginTime, and a running show is hidden. Cleared trophies silence the notice but do not stop the
// show.
void HoneoManager::CharacterBeginCheck() {
  const float t = GameTime();
  if (InWindow(t, static_cast<float>(BeginTime), static_cast<float>(EndTime))) {
    if (!Showed && !EventNoticeShowed && !(HoneoClear && ZouClear) &&
        !(TrophyCleared(kTrophyGaikotu) && TrophyCleared(kTrophyZou))) {
      EventNoticeShowed = true;
      Notice("学校でガイコツと像が目を覚ました！", "\n19:00-0:00", 0);
    }
    const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
    if (!Showed && sm && sm->m_CharaPlace == SystemManager::PlaceID::SchoolIn) CharacterShow();
  }
  // The clock wraps at midnight, so this hide runs on the first check after it.
  if (Showed && t < BeginTime) CharacterHide();
}

void HoneoManager::CharacterShow() { StartShow(CharacterShowRoutine()); }

void HoneoManager::BronzeDoorCollider(bool on) {
  if (GameObject* door = BronzeDoor.get())
    if (auto* volume = door->GetComponent<engine::BoxCollider>()) volume->SetEnabled(on);
}

engine::Routine HoneoManager::CharacterShowRoutine() {
  // With hostile characters off, Showed stays false and the next check may start the routine
  // again.
  if (!HostileOn()) co_return;
  Showed = true;
  if (GameObject* barrier = DoorSyodouFuusa.get()) barrier->SetActive(false);
  BronzeDoorCollider(true);
  GameObject* honeo = HoneoObj.get();
  if (!honeo) co_return;
  if (GameObject* decoy = HoneoFreezeObj.get()) decoy->SetActive(false);
  honeo->SetActive(false);
  honeo->SetActive(true);
  Enable<ChatEvent>(honeo);
  Enable<engine::CapsuleCollider>(honeo);
  // The skeleton itself is tracked before its copies, so it must be killed too for the first
  // trophy.
  Track(m_EnemyHealth, honeo);
  for (GameObject* statue : {TyoukokuObj.get(), BronzeObj.get()}) {
    if (!statue) continue;
    Enable<CharacterAI>(statue);
    Enable<ChatEvent>(statue);
    Enable<engine::CapsuleCollider>(statue);
    EnableSeen(statue);
    Track(m_ZouHealth, statue);
  }
  if (IsRendered* seen = Seen(BronzeObj.get())) seen->AnimatorStop = true;
  honeo->SetActive(true);
  auto* honeoAI = honeo->GetComponent<CharacterAI>();
  for (size_t i = 0; i < ObjPoint.size(); ++i) {
    engine::Transform* point = ObjPoint[i].get();
    if (!point) continue;
    // HoneoObj is the model for every seated copy. Other code can run during the wait at the end
    // of each pass, so the model is switched on, with its animator, before it is copied again.
    honeo->SetActive(true);
    if (honeoAI) honeoAI->CharaView(true);
    Enable<engine::Animator>(honeo);
    GameObject* copy = ObjectPool::Instantiate(honeo, point->position(), engine::Quaternion::identity(), ParentTrm.get());
    if (!copy) continue;
    copy->SetActive(true);
    EnableSeen(copy);
    auto* ai = copy->GetComponent<CharacterAI>();
    if (ai) {
      // A pooled copy can carry AI state from an earlier night, so it is reset before the AI is
      // enabled.
      ai->ResetAI();
      ai->SetEnabled(true);
    }
    // A copy taken back from the pool may have been killed on an earlier night.
    if (auto* h = copy->GetComponent<packages::controller::Health>()) h->SetCurrentHealth(h->m_MaxHealth);
    Track(m_EnemyHealth, copy);
    HoneoS.emplace_back(copy);
    m_Spawned.emplace_back(copy);
    if (ai) ai->StopMove(true);
    if (auto* sit = copy->GetComponent<Sit>())
      if (auto* seat = point->gameObject()->GetComponent<SitObject>()) sit->SitDownOn(seat);
    // Ten seats are filled in about one second instead of in a single frame.
    co_await engine::WaitForSeconds{0.1f};
  }
  EnableSeen(honeo);
  Enable<CharacterAI>(honeo);
  // The decoys are armed only after all copies are made, so touching one during the build cannot
  // swap a body in.
  if (GameObject* decoy = HoneoFreezeObj.get()) decoy->SetActive(true);
  for (GameObject* decoy : {HoneoFreezeObj.get(), TyoukokuFreezeObj.get()})
    if (auto* trigger = decoy ? decoy->GetComponent<EnemyReplaceTrigger>() : nullptr) trigger->ON = true;
  // The skeleton and the plaster statue wait switched off until their decoys are touched. The
  // bronze statue has no decoy here and stays as it is.
  honeo->SetActive(false);
  if (GameObject* statue = TyoukokuObj.get()) statue->SetActive(false);
  // Update starts once both health lists are complete; earlier, a few dead skeletons could pass
  // for all of them.
  SetEnabled(true);
}

// The lists are checked on two values of the frame counter, 0 and 15, not on each frame. A clear
// flag is set even if no TrophyManager was found, and CharacterHide leaves it set: on a later
// night with both flags up, Update just switches itself off again.
void HoneoManager::Update() {
  const int f = FrameCnt();
  if (f != 0 && f != 15) return;
  TrophyManager* tm = nullptr;
  if (!HoneoClear && AllDead(m_EnemyHealth)) {
    if ((tm = engine::Required(TrophyManager::Instance, "TrophyManager"))) tm->MissionClear(kTrophyGaikotu);
    HoneoClear = true;
  }
  if (!ZouClear && AllDead(m_ZouHealth)) {
    if ((tm = engine::Required(TrophyManager::Instance, "TrophyManager"))) tm->MissionClear(kTrophyZou);
    ZouClear = true;
  }
  if (HoneoClear && ZouClear) SetEnabled(false);
}

void HoneoManager::CharacterHide() {
  // Stopped first, because a routine still between two seats would add copies after the lists
  // below are emptied.
  StopShow();
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  BronzeDoorCollider(false);
  if (GameObject* barrier = DoorSyodouFuusa.get()) barrier->SetActive(true);
  GameObject* honeo = HoneoObj.get();
  GameObject* plaster = TyoukokuObj.get();
  GameObject* bronze = BronzeObj.get();
  for (GameObject* body : {honeo, plaster, bronze}) {
    if (!body) continue;
    Enable<CharacterAI>(body, false);
    // Each body is taken out of the battle count here, since it leaves the scene without having to
    // be killed.
    if (sm) sm->BattleCntAdd(body, false);
  }
  // The skeleton is brought back whole (the statues keep their wounds).
  if (honeo && HoneoPoint)
    if (auto* respawner = honeo->GetComponent<CharacterRespawner>())
      respawner->SpawnLocal(HoneoPoint->position(), HoneoPoint->rotation());
  SendHome(honeo, HoneoPoint.get(), "HoneoIdle1");
  SendHome(plaster, TyoukokuPoint.get(), "sekkouzo");
  SendHome(bronze, BronzePoint.get(), "bronz_pose_01");
  // The bronze statue is not switched off like the other two, so it must look like a statue again:
  // AI reset and put into its pose action, agent off, collider off.
  if (bronze) {
    if (auto* ai = bronze->GetComponent<CharacterAI>()) {
      ai->ResetAI();
      ai->NavMeshOFF();
      ai->isActionMode = ActionMode::BronzePose1;
      ai->ChangeMoveMode(CharacterAI::MoveMode::Action);
    }
    Enable<engine::CapsuleCollider>(bronze, false);
    if (IsRendered* seen = Seen(bronze)) {
      seen->SetEnabled(false);
      seen->AnimatorStop = false;
    }
  }
  for (auto& h : HoneoS) {
    GameObject* copy = h.get();
    if (!copy) continue;
    if (sm) sm->BattleCntAdd(copy, false);
    // Copies are switched off and out of the battle count before the pool gets them back.
    copy->SetActive(false);
    ObjectPool::Return(copy);
  }
  if (honeo) honeo->SetActive(false);
  if (plaster) plaster->SetActive(false);
  // Reset has the last word on where the skeleton and the plaster statue stand: it moves them from
  // their home points to the place of their decoys.
  for (GameObject* decoy : {HoneoFreezeObj.get(), TyoukokuFreezeObj.get()})
    if (auto* trigger = decoy ? decoy->GetComponent<EnemyReplaceTrigger>() : nullptr) trigger->Reset();
  // The show routine appends to these lists, so entries left over would mix this night's bodies
  // with the next one's.
  HoneoS.clear();
  m_Spawned.clear();
  m_EnemyHealth.clear();
  m_ZouHealth.clear();
  if (GameObject* door = BronzeDoor.get())
    if (auto* d = door->GetComponent<DoorOpen>()) d->DoorCloseInstant();
  Showed = false;
}

// Decoy off, body on, in the same call. Contacts before the manager sets ON, or from anything not
// tagged Player, change nothing.
void EnemyReplaceTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!ON || !other || !other->gameObject()->CompareTag("Player")) return;
  gameObject()->SetActive(false);
  if (GameObject* body = ReplaceEnemy.get()) body->SetActive(true);
}

// The body may have walked off since the swap; placing it under the decoy again lets the next swap
// happen on the spot. With no ReplaceEnemy, the decoy is still disarmed and shown.
void EnemyReplaceTrigger::Reset() {
  ON = false;
  GameObject* body = ReplaceEnemy.get();
  if (body) body->SetActive(false);
  gameObject()->SetActive(true);
  if (body) {
    body->transform()->SetPosition(transform()->position());
    body->transform()->SetLocalRotation(transform()->localRotation());
  }
}

}  // namespace game

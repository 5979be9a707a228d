// Handing the player's control from one switchable body to another: input,
// brain, camera, HUD and the manager's references move with it; the body left
// behind becomes an NPC again.
#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "characters/DriveOrmVehicle.h"
#include "characters/Sit.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "packages/controller/AIAgent.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/ControllerHandler.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Fly.h"
#include "packages/controller/Health.h"
#include "packages/controller/HealthMonitor.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/InventoryHandler.h"
#include "packages/controller/NavMeshAgentBridge.h"
#include "packages/controller/PlayerInput.h"
#include "packages/controller/Ride.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/controller/Scheduler.h"
#include "packages/controller/Swim.h"
#include "packages/ik/LookAtIK.h"
#include "people/CharacterAI.h"
#include "places/Event_TeddyShowBegin.h"
#include "places/Event_TeddyShowExitLightReset.h"
#include "places/YakuzaEventManager.h"
#include "visibility/IsRendered.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"

namespace game {

namespace pc = packages::controller;
using engine::GameObject;

namespace {

template <class T>
void SetEnabledIf(GameObject* go, bool on) {
  if (T* c = go ? go->GetComponent<T>() : nullptr) c->SetEnabled(on);
}

// The AI agent proper: the navigation bridge is an agent too, but it is
// switched on its own.
pc::AIAgent* PlainAIAgent(GameObject* go) {
  for (pc::AIAgent* a : go->GetComponents<pc::AIAgent>())
    if (!dynamic_cast<pc::NavMeshAgentBridge*>(a)) return a;
  return nullptr;
}

bool IsAlive(GameObject* go) {
  auto* h = go->GetComponent<pc::Health>();
  return !h || h->IsAlive();
}

engine::Routine RepeatChangeAfter(SystemManager* sm, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  sm->CharaChangeInvoke();
}

pc::RigidbodyCharacterController* ControllerOf(GameObject* go) {
  return go ? go->GetComponent<pc::RigidbodyCharacterController>() : nullptr;
}

Sit* SitOf(GameObject* go) {
  pc::RigidbodyCharacterController* cc = ControllerOf(go);
  return cc ? cc->GetAbility<Sit>() : nullptr;
}

// The input of what the body rides, when it rides something.
void RideableInput(GameObject* go, bool on) {
  pc::RigidbodyCharacterController* cc = ControllerOf(go);
  pc::Ride* ride = cc ? cc->GetAbility<pc::Ride>() : nullptr;
  if (!ride || !ride->IsActive() || !ride->rideableObject()) return;
  if (auto* input = ride->rideableObject()->GetComponent<pc::PlayerInput>()) input->SetEnabled(on);
}

void SetMutekiOf(GameObject* go, bool on) {
  if (auto* st = go->GetComponent<CharacterStatus>()) st->SetMuteki(on);
}

}  // namespace

engine::Transform* SystemManager::GetRoot(GameObject* obj) {
  if (!obj) return nullptr;
  if (engine::Transform* t = obj->transform()->Find("root")) return t;
  return obj->transform()->Find("mixamorig:Hips");
}

bool SystemManager::isMixamoModel(GameObject* obj) {
  return obj && obj->transform()->Find("mixamorig:Hips") != nullptr;
}

void SystemManager::CameraStateReset() {
  pc::CameraController* cam = m_CameraController.get();
  if (!cam) return;
  const CharacterStatus* s = m_CharacterStatus.get();
  cam->ChangeState(!s || s->Age > 11 ? "Default" : "Default_Child", true);
}

void SystemManager::ChangeSelectCharacter(int ci) {
  CharaChange(ci);
  engine::Time::SetTimeScale(1);
  // Once more a moment later: the bodies' own starts may have undone part of it.
  StartCoroutine(RepeatChangeAfter(this, 0.1f));
  if (GameObject* n = m_Character.get(); n && !IsAlive(n)) CF2_HideButtonOnDie();
  // A fresh tally for the body now played.
  PopLike = 0;
  PopCalcCnt = 0;
  PopularityCalcFlag = true;
  FriendsCnt = 0;
  LoversCnt = 0;
  BattleCntAdd(nullptr, true);
  if (LightChanged)
    if (Event_TeddyShowBegin* show = engine::Required(Event_TeddyShowBegin::Instance, "Event_TeddyShowBegin"); show && show->TeddyShowed)
      if (Event_TeddyShowExitLightReset* exit = engine::Required(Event_TeddyShowExitLightReset::Instance, "Event_TeddyShowExitLightReset")) exit->LightReset();
  // In the yakuza office the office's weapons come back for the new body.
  if (Mx > -44.012f && Mx < -4.75f && My > 4.23f && My < 13.55f && Mz > 163.549f && Mz < 176.5f)
    if (YakuzaEventManager* yakuza = engine::Required(YakuzaEventManager::Instance, "YakuzaEventManager")) yakuza->WeaponYakuzaRespawn();
  if (GameObject* n = m_Character.get()) {
    if (auto* sphere = n->GetComponent<engine::SphereCollider>()) sphere->SetEnabled(true);
    if (auto* rag = n->GetComponent<RagdollGenerater>()) rag->IsNAN_and_IsInfinityReset();
  }
  if (!isMidnightOn) FogOFF();
  Notice_Jugyou_Taiiku_Marathon = Notice_Jugyou_Taiiku_Ballet = Notice_Jugyou_PC = Notice_Jugyou_Kokugo =
      Notice_Jugyou_Kateika_Ankou = Notice_Jugyou_Eigo = false;
}

void SystemManager::CharaChangeInvoke() {
  if (!isActiveAndEnabled()) return;
  CharaChange(m_CharaNum);
  // Switched from the game menu: the game stays paused behind it (not slowed to a crawl).
  if (engine::GameObject* menu = m_CanvasGameSetting.get(); menu && menu->activeSelf()) engine::Time::SetTimeScale(0);
}

void SystemManager::CharaChange(int ci) {
  if (ci < 0 || ci >= static_cast<int>(ChangeCharacter.size()) || !ChangeCharacter[static_cast<size_t>(ci)]) {
    engine::Debug::LogWarning("SystemManager.CharaChange: no body " + std::to_string(ci));
    return;
  }
  GameObject* n = ChangeCharacter[static_cast<size_t>(ci)].get();

  // The body left behind becomes an NPC again.
  if (GameObject* b = m_Character.get(); b && b != n) {
    const bool alive = IsAlive(b);
    // A stand-in stays where the body stood, so volumes see the player leave.
    if (GameObject* dummy = PlayerTriggerDummy.get()) {
      dummy->transform()->SetPosition(b->transform()->position());
      dummy->SetActive(true);
    }
    if (alive && b->GetComponent<pc::NavMeshAgentBridge>()) {
      SetEnabledIf<engine::NavMeshObstacle>(b, false);
      if (ChangeCharaAION) {
        SetEnabledIf<pc::NavMeshAgentBridge>(b, true);
        SetEnabledIf<engine::NavMeshAgent>(b, true);
      }
    }
    if (auto* ai = b->GetComponent<CharacterAI>(); alive && ai) {
      if (!ChangeCharaAION) {
        ai->StopMove(true);
        ai->ResetAI();
      }
      ai->SetEnabled(ChangeCharaAION);
    }
    SetEnabledIf<pc::PlayerInput>(b, false);
    pc::EventHandler::ExecuteEvent<bool>(b, "OnAllowGameplayInput", false);
    RideableInput(b, false);
    SetEnabledIf<pc::ControllerHandler>(b, false);
    SetEnabledIf<pc::InventoryHandler>(b, false);
    if (pc::AIAgent* agent = PlainAIAgent(b)) agent->SetEnabled(true);
    if (auto* anim = b->GetComponent<engine::Animator>())
      anim->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    b->SetTag("Character 1");
    auto* bs = b->GetComponent<CharacterStatus>();
    if (auto* look = b->GetComponent<packages::ik::LookAtIK>(); look && bs && bs->LookAt) {
      look->SetEnabled(true);
      look->solver.eyesWeight = 0.1f;
    }
    // Left behind, it may be frozen again while unseen.
    if (auto* seen = b->GetComponentInChildren<IsRendered>(true)) seen->StartBecame();
    // Left seated or under the behind camera, the body stays put; the behind
    // camera comes back when this body is taken again.
    GameObject* behind = m_CameraBehind.get();
    const bool behindUp = behind && behind->activeSelf();
    if (behindUp || Sit::isCharacterSitting) {
      if (behindUp) {
        CameraResetFromBehind();
        if (bs) bs->m_CameraMode = CharacterStatus::CameraMode::JetCoaster;
      }
      SetEnabledIf<CharacterAI>(b, false);
      if (b->GetComponent<pc::NavMeshAgentBridge>()) {
        SetEnabledIf<pc::NavMeshAgentBridge>(b, false);
        SetEnabledIf<engine::NavMeshAgent>(b, false);
      }
    }
    // A body left driving gets out first.
    if (auto* drive = b->GetComponent<DriveOrmVehicle>(); drive && drive->IsActive())
      if (auto* controller = b->GetComponent<pc::RigidbodyCharacterController>()) controller->TryStopAbility(drive, true);
    // Children left behind cannot be hurt.
    if (isChild(b)) SetMutekiOf(b, true);
  }

  // The body now played.
  m_CharaNum = ci;
  m_Character = n;
  if (auto* ai = n->GetComponent<CharacterAI>()) {
    ai->NavMeshOFF();
    ai->SetEnabled(false);
  }
  if (!n->activeSelf()) n->SetActive(true);
  Sit* seat = SitOf(n);
  Sit::isCharacterSitting = Sit::isCharacterSat = seat && seat->IsActive();
  // A body under hidden groups: every inactive ancestor is shown (not only the
  // nearest), so the body is really in the scene; a seated one sits again.
  if (!n->activeInHierarchy()) {
    for (engine::Transform* t = n->transform()->parent(); t; t = t->parent())
      if (!t->gameObject()->activeSelf()) t->gameObject()->SetActive(true);
    if (seat && Sit::isCharacterSitting)
      if (pc::RigidbodyCharacterController* cc = ControllerOf(n)) cc->TryStartAbility(seat, true);
  }
  if (auto* ai = n->GetComponent<CharacterAI>(); ai && ai->isDucking) {
    if (pc::RigidbodyCharacterController* cc = ControllerOf(n)) cc->TryStopGenericAnime();
    ai->isDucking = false;
  }
  m_CharacterController = n->GetComponent<pc::RigidbodyCharacterController>();
  m_CharacterInventory = n->GetComponent<pc::Inventory>();
  m_CharacterAnimatorMonitor = n->GetComponent<pc::AnimatorMonitor>();
  pc::CameraController* cam = m_CameraController.get();
  if (cam) cam->InitializeCharacter(n);
  n->SetTag("Player");
  // Pending controller calls restart against the new body.
  if (pc::Scheduler* sch = pc::Scheduler::Instance.get()) {
    sch->SetEnabled(false);
    sch->SetEnabled(true);
  }
  if (auto* ai = n->GetComponent<CharacterAI>()) ai->VisibleMesh(true);
  // The played body is woken now and never frozen.
  if (auto* seen = n->GetComponentInChildren<IsRendered>(true)) seen->StopBecame();
  // The wake gives a frozen body its gravity back; a seated one is held by its seat.
  if (seat && seat->IsActive())
    if (auto* rb = n->GetComponent<engine::Rigidbody>()) rb->SetUseGravity(false);
  if (auto* look = n->GetComponent<packages::ik::LookAtIK>()) {
    look->solver.eyesWeight = 0;
    Invoke("LookAtIKOFFInvoke", 0.1f);
  }
  if (cam) cam->ImmediatePosition();
  m_CharacterStatus = n->GetComponent<CharacterStatus>();
  SetEnabledIf<engine::NavMeshAgent>(n, false);
  SetEnabledIf<pc::NavMeshAgentBridge>(n, false);
  if (pc::AIAgent* agent = PlainAIAgent(n)) agent->SetEnabled(false);
  pc::EventHandler::ExecuteEvent<bool>(n, "OnAllowGameplayInput", true);
  // A dead body is watched, not steered: its input stays off.
  const bool alive = IsAlive(n);
  if (alive) {
    SetEnabledIf<pc::PlayerInput>(n, true);
    SetEnabledIf<pc::ControllerHandler>(n, true);
  }
  if (cam) {
    cam->m_CharacterDied = !alive;
    cam->Deactivate();
  }
  if (auto* hud = m_HealthMonitor.get()) hud->Attach(n);
  CameraStateReset();
  GetSkinnedMeshRenderer();
  Invoke("TriggerDummyMove", 0.5f);
  m_Fly = n->GetComponent<pc::Fly>();
  // The controls fit what the new body is doing.
  if (alive) {
    auto* swim = n->GetComponent<pc::Swim>();
    if (swim && swim->IsActive()) {
      CF2_ChangeButtonVisible_Swim();
      SwimModeNow = true;
    } else if (GameObject* fire = CF2_ButtonFire.get(); SwimModeNow || (fire && !fire->activeSelf())) {
      CF2_ChangeButtonVisible_Adventure();
      SwimModeNow = false;
    }
  }
  // A body last played under the behind camera gets it back.
  if (m_CharacterStatus && m_CharacterStatus->m_CameraMode == CharacterStatus::CameraMode::JetCoaster)
    CameraChangeBehind(true);

  // The blob shadow hangs under the root bone at the body's height.
  if (GameObject* shadow = BlobShadow.get())
    if (engine::Transform* root = GetRoot(n)) {
      const float stature = m_CharacterStatus ? m_CharacterStatus->Stature : 165.0f;
      shadow->transform()->SetParent(root, false);
      shadow->transform()->SetLocalPosition({0, stature / 100.0f, 0});
      shadow->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
      shadow->transform()->SetLocalScale({0, 0, 0});
    }
  auto* anim = n->GetComponent<engine::Animator>();
  if (anim && anim->enabled())
    if (auto* rb = n->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(false);
  SetEnabledIf<pc::ControllerHandler>(n, true);
  if (GameObject* texts = m_AbilityIndicatorTexts.get())
    for (engine::Transform* t : texts->transform()->children())
      if (t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
  if (GameObject* buy = CF2_ButtonBuy.get()) buy->SetActive(false);
  RideableInput(n, true);
  SetEnabledIf<pc::InventoryHandler>(n, true);
  if (isChild(n)) SetMutekiOf(n, false);
  for (size_t i = 0; i < CanvasMark_MySeat.size(); ++i)
    if (GameObject* mark = CanvasMark_MySeat[i].get()) mark->SetActive(static_cast<int>(i) == m_CharaNum);
  if (anim) {
    anim->cullingMode = engine::AnimatorCullingMode::AlwaysAnimate;
    anim->updateMode = engine::AnimatorUpdateMode::AnimatePhysics;
  }
  Invoke("AnimatorNormalInvoke", 0.2f);
  Invoke("AnimatorPhisicsInvoke", 0.5f);
}

// ===== Delayed steps of a switch

void SystemManager::LookAtIKOFFInvoke() {
  if (GameObject* n = m_Character.get())
    if (auto* look = n->GetComponent<packages::ik::LookAtIK>()) look->SetEnabled(false);
}

void SystemManager::AnimatorNormalInvoke() {
  if (GameObject* n = m_Character.get())
    if (auto* anim = n->GetComponent<engine::Animator>()) anim->updateMode = engine::AnimatorUpdateMode::Normal;
}

void SystemManager::AnimatorPhisicsInvoke() {
  if (GameObject* n = m_Character.get())
    if (auto* anim = n->GetComponent<engine::Animator>())
      anim->updateMode = engine::AnimatorUpdateMode::AnimatePhysics;
}

void SystemManager::TriggerDummyMove() {
  GameObject* dummy = PlayerTriggerDummy.get();
  if (!dummy) return;
  if (GameObject* n = m_Character.get()) dummy->transform()->SetPosition(n->transform()->position());
  Invoke("TriggerDummyDisable", 0.5f);
}

void SystemManager::TriggerDummyDisable() {
  if (GameObject* dummy = PlayerTriggerDummy.get()) dummy->SetActive(false);
}

// ===== Body helpers

int SystemManager::GetPlayerNum(const GameObject* obj) const {
  if (!obj) return kNoPlayer;
  for (size_t i = 0; i < ChangeCharacter.size(); ++i)
    if (const GameObject* c = ChangeCharacter[i].get(); c && c->name == obj->name) return static_cast<int>(i);
  return kNoPlayer;
}

int SystemManager::GetPlayerNum() const { return GetPlayerNum(m_Character.get()); }

bool SystemManager::isCatButler(const GameObject* obj) {
  return obj && obj->name.find("nekoS") != std::string::npos;
}

bool SystemManager::isChild(const GameObject* obj) { return obj && obj->name.find("Child") != std::string::npos; }

void SystemManager::CharacterUnVisible(GameObject* obj) {
  if (obj) obj->SetActive(false);
}

}  // namespace game

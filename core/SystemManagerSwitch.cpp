// Handing the player's control from one switchable body to another: input,
// brain, camera, HUD and the manager's references move with it.
//
// So far this is the switch as the body builder uses it (a made body taking
// its placeholder's place). The trigger stand-in, the behind-the-back camera,
// seats, driving, children's invulnerability and the freezing of unseen
// bodies join it with the switching menu.
#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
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
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/controller/Scheduler.h"
#include "packages/controller/Swim.h"
#include "packages/ik/LookAtIK.h"
#include "people/CharacterAI.h"
#include "visibility/IsRendered.h"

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
    if (alive && b->GetComponent<pc::NavMeshAgentBridge>() && ChangeCharaAION) {
      SetEnabledIf<pc::NavMeshAgentBridge>(b, true);
      SetEnabledIf<engine::NavMeshAgent>(b, true);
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
    // Left under the behind camera: it comes back when this body is taken again.
    if (GameObject* behind = m_CameraBehind.get(); behind && behind->activeSelf()) {
      CameraResetFromBehind();
      if (bs) bs->m_CameraMode = CharacterStatus::CameraMode::JetCoaster;
    }
  }

  // The body now played.
  m_CharaNum = ci;
  m_Character = n;
  if (auto* ai = n->GetComponent<CharacterAI>()) {
    ai->NavMeshOFF();
    ai->SetEnabled(false);
  }
  if (!n->activeSelf()) n->SetActive(true);
  m_CharacterController = n->GetComponent<pc::RigidbodyCharacterController>();
  m_CharacterInventory = n->GetComponent<pc::Inventory>();
  m_CharacterAnimatorMonitor = n->GetComponent<pc::AnimatorMonitor>();
  pc::CameraController* cam = m_CameraController.get();
  if (cam) cam->InitializeCharacter(n);
  n->SetTag("Player");
  // Pending controller calls restart against the new body.
  if (pc::Scheduler* sch = pc::Scheduler::Instance()) {
    sch->SetEnabled(false);
    sch->SetEnabled(true);
  }
  if (auto* ai = n->GetComponent<CharacterAI>()) ai->VisibleMesh(true);
  // The played body is woken now and never frozen.
  if (auto* seen = n->GetComponentInChildren<IsRendered>(true)) seen->StopBecame();
  if (auto* look = n->GetComponent<packages::ik::LookAtIK>()) look->solver.eyesWeight = 0;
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
  if (GameObject* texts = m_AbilityIndicatorTexts.get())
    for (engine::Transform* t : texts->transform()->children())
      if (t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
  if (GameObject* buy = CF2_ButtonBuy.get()) buy->SetActive(false);
  SetEnabledIf<pc::InventoryHandler>(n, true);
  if (anim) anim->cullingMode = engine::AnimatorCullingMode::AlwaysAnimate;
}

}  // namespace game

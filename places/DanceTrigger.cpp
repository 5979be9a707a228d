#include "places/DanceTrigger.h"

#include "characters/CharacterStatus.h"
#include "core/Localize.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/physics/Collider.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/ik/LookAtIK.h"
#include "people/CharacterAI.h"
#include "visibility/IsRendered.h"

namespace game {

using packages::controller::RigidbodyCharacterController;

void DanceTrigger::RegisterMethods(engine::MethodTable& m) {
  m.Add("BGMStart", &DanceTrigger::BGMStart);
  m.Add("DanceEnd", &DanceTrigger::DanceEnd);
}

void DanceTrigger::Awake() {
  DanceTrigger* old = Instance.get();
  if (old && old != this && !old->gameObject()->isDestroying()) {
    old->DanceEnd();
    // A spot nobody danced on is not ended by DanceEnd; it is taken away all the same.
    if (Instance.get() == old) old->Remove();
  }
  Instance = this;
}

void DanceTrigger::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

bool DanceTrigger::StartDancer(engine::Collider* other) {
  if (!other || other->isTrigger() || other->CompareTag("Player")) return false;
  engine::GameObject* go = other->gameObject();
  auto* cc = go->GetComponentInParent<RigidbodyCharacterController>();
  if (!cc) return false;
  engine::GameObject* body = cc->gameObject();
  CharacterAI* ai = body->GetComponent<CharacterAI>();
  const uint64_t id = gameObject()->GetInstanceID();
  // A body has several colliders: it is set dancing once.
  if (ai && !ai->enabled() && ai->DanceTriggerID == id) return true;
  if (ai) {
    ai->BackUpAI();
    ai->StopMove(true);
  }
  cc->TryStopAllAbilities();
  if (ai) ai->SetEnabled(false);
  cc->TryStartGenericAnime(motion, motion, false, false, false);
  if (auto* animator = body->GetComponentInChildren<engine::Animator>(true)) animator->SetEnabled(true);
  if (auto* ik = body->GetComponentInChildren<packages::ik::LookAtIK>(true)) ik->SetEnabled(false);
  auto* status = body->GetComponent<CharacterStatus>();
  IsRendered* rendered = status ? status->m_IsRendered.get() : nullptr;
  if (!rendered) rendered = body->GetComponentInChildren<IsRendered>(true);
  if (ai) {
    if (rendered && !rendered->isRendered) ai->CharaView(true);
    ai->SetDanceTriggerID(id);
  }
  // Kept animated while off screen.
  if (rendered) rendered->SetEnabled(false);
  return true;
}

void DanceTrigger::OnTriggerEnter(engine::Collider* other) {
  // Only a dancer starts the song: a car or a thrown prop rolling in does not.
  if (!StartDancer(other) || Started) return;
  Started = true;
  if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) {
    const Localize* loc = Localize::Instance.get();
    sm->ShowEventNotice(loc ? loc->FindEvent(NoticeKey) : NoticeKey);
  }
  Invoke("BGMStart", 0.01f);
}

void DanceTrigger::BGMStart() {
  if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlayBgm(BGMfilename);
}

void DanceTrigger::BGMPause() {
  if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PauseBgm(BGMfilename);
}

void DanceTrigger::BGMResume() {
  if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->ResumeBgm(BGMfilename);
}

void DanceTrigger::DanceEnd() {
  if (!Started) return;
  if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->StopBgm();
  Started = false;
  // Gone from the town before the music is chosen again, so the choice is not held for the dance.
  Remove();
  if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) {
    sm->BattleCheckBGM();
    // In a fight the battle music comes back; the check above starts it only when a fight begins.
    if (sm->BattleMode)
      sm->Play_BGM_Battle1();
    else
      sm->Play_BGM_Main();
  }
}

void DanceTrigger::Remove() {
  if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(false);
  if (Instance.get() == this) Instance.reset();
  gameObject()->SetActive(false);
  engine::Destroy(gameObject());
}

}  // namespace game

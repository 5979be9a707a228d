/*
 * Start and the first Update carry out the flags, so they must be set before then. Awake collects
 * the components, and each use tests for null, so a character lacking one simply skips that
 * switch. Start stalls the brain at once, while Update applies the immediate switches and
 * schedules the others by method name. Those delayed methods do not look at the flags again.
 */
#include "people/CharacterFreezeOnStart.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/CharacterIK.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "visibility/IsRendered.h"

namespace game {

// Each entry pairs a name with a pointer to the bool member it sets. Names must match exactly,
// including case; a new flag needs its own row here to be reachable by name.
bool CharacterFreezeOnStart::SetFlag(const std::string& name, bool value) {
  struct Entry {
    const char* name;
    bool CharacterFreezeOnStart::*flag;
  };
  static const Entry kFlags[] = {{"RigidbodyFreeze", &CharacterFreezeOnStart::RigidbodyFreeze},
                                 {"RigidbodyCCOFF", &CharacterFreezeOnStart::RigidbodyCCOFF},
                                 {"AIOFF", &CharacterFreezeOnStart::AIOFF},
                                 {"IsRenderOFF", &CharacterFreezeOnStart::IsRenderOFF},
                                 {"MeshON", &CharacterFreezeOnStart::MeshON},
                                 {"AnimatorOFF", &CharacterFreezeOnStart::AnimatorOFF},
                                 {"ColliderONAfterStart", &CharacterFreezeOnStart::ColliderONAfterStart},
                                 {"GenericAnimeON", &CharacterFreezeOnStart::GenericAnimeON},
                                 {"CharacterIK_OFF", &CharacterFreezeOnStart::CharacterIK_OFF},
                                 {"MaxFriction", &CharacterFreezeOnStart::MaxFriction},
                                 {"RigidbodyOFF", &CharacterFreezeOnStart::RigidbodyOFF}};
  for (const Entry& e : kFlags)
    if (name == e.name) {
      this->*e.flag = value;
      return true;
    }
  return false;
}

void CharacterFreezeOnStart::Awake() {
  m_Animator = GetComponent<engine::Animator>();
  m_RigidbodyCC = GetComponent<packages::controller::RigidbodyCharacterController>();
  m_Rigidbody = GetComponent<engine::Rigidbody>();
  m_CharacterAI = GetComponent<CharacterAI>();
  m_IsRendered = GetComponentInChildren<IsRendered>(true);
  m_CapsuleCollider = GetComponent<engine::CapsuleCollider>();
}

void CharacterFreezeOnStart::Start() {
  // The brain is disabled only after AIOffDelay, so this wait keeps it from acting in the
  // meantime.
  if (AIOFF)
    if (CharacterAI* ai = m_CharacterAI.get()) ai->loopWait = FrozenLoopWait;
}

void CharacterFreezeOnStart::Update() {
  // Turning itself off first makes this a single run. The rest of the call still goes through, and
  // the delayed calls below are expected to arrive while the component is disabled.
  SetEnabled(false);
  if (RigidbodyFreeze)
    if (auto* rb = m_Rigidbody.get()) rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  if (RigidbodyCCOFF)
    if (auto* cc = m_RigidbodyCC.get()) cc->SetEnabled(false);
  if (AIOFF) Invoke("AI_OFFInvoke", AIOffDelay);
  if (IsRenderOFF) Invoke("IsRenderOFFInvoke", IsRenderOffDelay);
  if (MeshON)
    if (CharacterAI* ai = m_CharacterAI.get())
      if (engine::GameObject* mesh = ai->Mesh_.get()) mesh->SetActive(true);
  // This runs whatever the other flags say: with AnimatorOFF false it switches the animator on
  // rather than leaving it alone.
  if (auto* anim = m_Animator.get()) anim->SetEnabled(!AnimatorOFF);
  // The string must equal the name registered in RegisterMethods, including its spelling.
  if (ColliderONAfterStart) Invoke("CoiiderONInvoke", ColliderOnDelay);
  // Comes after the AnimatorOFF step on purpose of order: the animation needs the animator
  // running, so GenericAnimeON wins when both flags are set.
  if (GenericAnimeON) {
    if (auto* anim = m_Animator.get()) anim->SetEnabled(true);
    if (auto* cc = m_RigidbodyCC.get()) cc->TryStartGenericAnime(GenericAnimeBase, GenericAnimeUpper, false, true, false);
  }
  if (CharacterIK_OFF)
    if (auto* ik = GetComponent<packages::controller::CharacterIK>()) ik->SetEnabled(false);
  if (MaxFriction)
    if (auto* cc = m_RigidbodyCC.get()) cc->SetPhysicMaterialMaxFriction();
}

void CharacterFreezeOnStart::AI_OFFInvoke() {
  if (CharacterAI* ai = m_CharacterAI.get()) {
    // Clearing the wait before disabling means a brain enabled again later does not begin with the
    // frozen wait of 100.
    ai->loopWait = 0;
    ai->SetEnabled(false);
  }
}

// Its delay of 1.1 is longer than the brain's 1.0, so with both flags set it is due after the
// brain is off.
void CharacterFreezeOnStart::IsRenderOFFInvoke() {
  if (IsRendered* r = m_IsRendered.get()) r->SetEnabled(false);
}

void CharacterFreezeOnStart::CoiiderONInvoke() {
  if (auto* c = m_CapsuleCollider.get()) c->SetEnabled(true);
}

}  // namespace game

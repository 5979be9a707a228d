/*
 * Reacts to engine callbacks for creation, first update, and a mesh entering or leaving view, by
 * switching, hiding or moving objects. The types share no state; each works on its own object, a
 * linked one, its parents or a manager.
 */
#include "visibility/VisibilityReactors.h"

#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "packages/controller/Generic.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "visibility/AnimeRotate.h"
#include "visibility/DeskObjManager.h"
#include "engine/core/Hook.h"
#include "engine/core/Debug.h"

namespace game {

void IsRenderEnableON::OnBecameVisible() {
  if (AnimeRotate* r = mAnimeRotate.get()) r->SetEnabled(true);
}

void IsRenderEnableON::OnBecameInvisible() {
  if (AnimeRotate* r = mAnimeRotate.get()) r->SetEnabled(false);
}

void IsRenderedWeaponDelete::OnBecameVisible() {
  const SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager");
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!save || !sm) return;
  // A body number outside the table owns nothing.
  const int num = sm->m_CharaNum;
  if (num < 0 || num >= static_cast<int>(save->HasRocketLauncher.size())) return;
  // Zero already counts as owned; only a negative entry leaves the prop visible. Nothing here
  // shows it again.
  if (save->HasRocketLauncher[static_cast<size_t>(num)] >= 0) gameObject()->SetActive(false);
}

void OnAwakeUnVisible::Awake() { gameObject()->SetActive(false); }

void OnUpdateUnVisible::Update() {
  engine::Debug::Log("SetActive(false) " + gameObject()->name);
  // Disabling itself first means that if the object is activated again later, this Update does not
  // hide it a second time.
  SetEnabled(false);
  gameObject()->SetActive(false);
}

void ObjWarpOnRender::OnBecameVisible() {
  if (DeskObjManager* desks = engine::Required(DeskObjManager::Instance, "DeskObjManager"))
    desks->WarpDanbelKickBoxing();
}

void WarpObjOnVisibleDummy::OnBecameInvisible() {
  // Only the position is copied; the object keeps its rotation.
  if (engine::GameObject* obj = WarpObj.get()) obj->transform()->SetPosition(transform()->position());
}

namespace {
engine::Animator* BodyAnimator(engine::Component* self) {
  return self->GetComponentInParent<engine::Animator>();
}
}  // namespace

void TestTeddyDanceGenericStart::OnBecameVisible() {
  const CharacterAI* ai = GetComponentInParent<CharacterAI>();
  const auto* health = GetComponentInParent<packages::controller::Health>();
  // Tested before the animator is touched, so coming into view does not restart a dead body's
  // animator.
  if (!health || health->currentHealth() <= 0) return;
  if (engine::Animator* a = BodyAnimator(this)) a->SetEnabled(true);
  // A runaway body still gets its animator back above and only skips the dance; a body without a
  // CharacterAI goes on to dance.
  if (ai && ai->isMoveMode == CharacterAI::MoveMode::Runaway) return;
  auto* controller = GetComponentInParent<packages::controller::RigidbodyCharacterController>();
  auto* generic = GetComponentInParent<packages::controller::Generic>();
  if (controller && generic) controller->TryStartAbility(generic);
}

void TestTeddyDanceGenericStart::OnBecameInvisible() {
  if (engine::Animator* a = BodyAnimator(this)) a->SetEnabled(false);
}

}  // namespace game

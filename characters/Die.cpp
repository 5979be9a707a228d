/*
 * Carries a body's death from the fatal hit to its results in the town. OnDeath lets the base
 * class start the ability, then pushes the bones, plays the voice, informs the town manager and
 * the speech, and ends in Consequences. EnableRagdoll and FreezeRagdoll go to the body's
 * RagdollGenerater when there is one and to the base class otherwise. A body with a separate
 * ragdoll object is swapped for it instead.
 */
#include "characters/Die.h"

#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "core/SaveGameManager.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "interface/CanvasInfoManager.h"
#include "packages/controller/AIAgent.h"
#include "packages/controller/Fall.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/ChatEvent.h"
#include "places/BuildingBreakManager.h"
#include "vehicles/PoliceManager.h"
#include "engine/core/Hook.h"
#include "engine/math/Random.h"
#include "engine/core/Debug.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

// Consequences invokes the method by this name after a delay, so both strings must stay the same.
void Die::RegisterMethods(engine::MethodTable& m) { m.Add("ShowCanvasPlayVideoAd", &Die::ShowCanvasPlayVideoAd); }

void Die::Awake() {
  packages::controller::Die::Awake();
  GameObject* body = gameObject();
  if (!m_RagdollGenerater) m_RagdollGenerater = body->GetComponent<RagdollGenerater>();
  if (!m_Fall) m_Fall = body->GetComponent<packages::controller::Fall>();
  if (!mStatus && body->CompareTag("Enemy")) mStatus = body->GetComponent<CharacterStatus>();
  if (!m_ChatEvent) m_ChatEvent = body->GetComponent<ChatEvent>();
}

void Die::OnDeath(Vector3 force, Vector3 position, GameObject* attacker) {
  // Listeners, every other ability stopped, this one started.
  packages::controller::Die::OnDeath(force, position, attacker);
  if (m_RagdollDeath)
    if (RagdollGenerater* ragdoll = m_RagdollGenerater.get())
      for (auto& rb : ragdoll->m_Rigidbodies)
        if (rb) rb->AddForceAtPosition(force, position, engine::ForceMode::Impulse);
  // With three clips the index runs from 0 to 2, as the integer range leaves out its upper bound;
  // an empty list plays nothing.
  if (!m_DieSound.empty())
    if (SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager"))
      sound->PlayVoice(m_DieSound[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_DieSound.size())))]);
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (sm) sm->BattleCntAdd(gameObject(), false);
  if (ChatEvent* chat = m_ChatEvent.get()) chat->OnDie(attacker);
  // A dead agent must not go on aiming at its last target.
  if (auto* agent = GetComponent<packages::controller::AIAgent>()) {
    agent->SetTarget(nullptr);
    if (auto* c = controller()) c->Aim = false;
  }
  Consequences(attacker);
}

void Die::Consequences(GameObject* attacker) {
  GameObject* body = gameObject();
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  const bool byPlayer = attacker && attacker->CompareTag("Player");
  if (body->CompareTag("Enemy")) {
    CharacterStatus* st = mStatus.get();
    // An enemy with a visibility component counts for the trophy whoever killed it; one without
    // needs the player as killer.
    if (byPlayer || (st && Links::HasVisibility(*st))) {
      if (Contains(body->name, "Kumityo")) {
        if (TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager")) {
          if (Contains(body->name, "Kumityo_"))
            trophies->MissionClear(kTrophyEventYakuza);
          else if (Contains(body->name, "KumityoMomo"))
            trophies->MissionClear(kTrophyEventMomogumi);
        }
      }
    }
    // Counted down for every killer, but for this exact type only: YakuzaMomoSub and
    // YakuzaMomoBoss leave the count alone.
    if (mCharaType == CharaType::YakuzaMomo)
      if (BuildingBreakManager* bbm = engine::Required(BuildingBreakManager::Instance, "BuildingBreakManager")) bbm->MomogumiCnt -= 1;
  } else if (body->CompareTag("Player")) {
    Invoke("ShowCanvasPlayVideoAd", kReviveOfferDelay);
  } else if (byPlayer) {
    // Awake looks up mStatus only on enemies, so the record is fetched from the body here.
    CharacterStatus* st = body->GetComponent<CharacterStatus>();
    CharacterStatus* player = sm ? sm->m_CharacterStatus.get() : nullptr;
    if (st && player) st->AddLike(player->ID, kKillLike);
  }
  // Stands outside the tag branches above, so it applies whatever the body's tag and whoever the
  // attacker, who may be null.
  if (Contains(body->name, "Keikan"))
    if (PoliceManager* police = engine::Required(PoliceManager::Instance, "PoliceManager")) police->KeikanChase(true, attacker);
  if (byPlayer)
    if (SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager")) {
      CanvasInfoManager* info = engine::Required(CanvasInfoManager::Instance, "CanvasInfoManager");
      // Read before the increment: a count of 0 means this is the first kill, the moment the image
      // is switched on. A missing info canvas skips the display but not the count.
      if (save->KillCnt == 0 && info)
        if (GameObject* image = info->ImageDead.get()) image->SetActive(true);
      save->KillCnt += 1;
      if (info)
        if (engine::Text* t = info->Text_Dead.get()) t->text = std::to_string(save->KillCnt);
      // Equality rather than a threshold: the kill that takes the count from 99 to 100 clears the
      // trophy, and the next one does not ask again.
      if (save->KillCnt == 100)
        if (TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager")) trophies->MissionClear(kTrophyKill100over);
    }
}

void Die::ShowCanvasPlayVideoAd() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  GameObject* controlled = sm ? sm->m_Character.get() : nullptr;
  // The call comes seconds after the death, so the situation is checked afresh: control may have
  // passed to another body, or the health may be above zero again. Bodies are matched by name, not
  // by pointer.
  if (!controlled || controlled->name != gameObject()->name) return;
  auto* health = GetComponent<packages::controller::Health>();
  if (health && health->currentHealth() > 0.0f) return;
  // The town manager opens the panel and hides the controls under it.
  sm->ShowCanvasPlayVideoAd();
}

void Die::AbilityStarted() {
  if (GameObject* swap = RagdollObj.get()) {
    // Calls Ability directly, past the package's Die: the replacement does the falling, so this
    // body's own death start is left out.
    packages::controller::Ability::AbilityStarted();
    m_CanStop = false;
    GameObject* body = gameObject();
    // The pose is copied before the replacement is switched on, so it appears where the body
    // stood.
    swap->transform()->SetPositionAndRotation(body->transform()->position(), body->transform()->rotation());
    body->SetActive(false);
    swap->SetActive(true);
    return;
  }
  packages::controller::Die::AbilityStarted();
}

void Die::EnableRagdoll(bool enable) {
  if (!m_RagdollDeath) return;
  RagdollGenerater* ragdoll = m_RagdollGenerater.get();
  if (!ragdoll) {
    packages::controller::Die::EnableRagdoll(enable);
    return;
  }
  if (!enable) {
    ragdoll->RagdollOFF();
    return;
  }
  ragdoll->RagdollON(0);
  // The ragdoll's bones are the ones watched for stillness: a dead body that
  // has come to rest is frozen in its pose and costs no physics any more.
  if (m_Transforms.empty())
    for (int i = 0; i < RagdollGenerater::kRagdollBones; ++i)
      if (engine::Transform* bone = ragdoll->BodyBone(i)) m_Transforms.emplace_back(bone);
  // Kept index for index with m_Transforms; a lost bone gets a zero entry so that the later ones
  // still line up. Taking the positions now makes the first comparison start from the moment of
  // the fall.
  m_PrevTransformPosition.clear();
  for (auto& t : m_Transforms) m_PrevTransformPosition.push_back(t ? t->position() : Vector3::zero());
}

// Runs the check only when the controller cannot; with both calling Move, it would run twice in a
// step.
void Die::FixedUpdate() {
  if (!m_Active) return;
  auto* c = controller();
  if (c && c->isActiveAndEnabled()) return;  // the controller asks Move itself
  Move();
}

void Die::FreezeRagdoll() {
  if (RagdollGenerater* ragdoll = m_RagdollGenerater.get())
    ragdoll->RagdollFreeze();
  else
    packages::controller::Die::FreezeRagdoll();
}

}  // namespace game

/*
 * Applies damage, healing and changed maxima to a character body and triggers the voices and
 * reactions around them. Damage is the outer step: it settles friendly fire and charms, then
 * passes the remaining amount to the base class, and afterwards tells the brain or, without one,
 * the chat. DamageLocal is the inner step that changes shield and health, pushes or knocks down
 * the body and decides on death. Both rely on the part handles filled by CacheParts, and the
 * spoken flag links a hit reaction raised during the base call with the code after it.
 */
#include "characters/CharacterHealth.h"

#include <cmath>
#include <cstdio>

#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SettingManager.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "packages/controller/DamageVisualization.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "engine/core/Hook.h"
#include "engine/math/Random.h"
#include "engine/core/Debug.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

// The complaint lines double as lookup keys: DamageText hands them to FindDamage, and without a
// Localize instance the key itself is spoken.
constexpr const char* kComplaintBoy = "おい、危ないだろ！やめろよ！";
constexpr const char* kComplaintGirl = "ちょっと、危ないでしょ！";
constexpr float kComplaintDistance = 10.0f;

std::string DamageText(const char* key) {
  const Localize* loc = engine::Required(Localize::Instance, "Localize");
  return loc ? loc->FindDamage(key) : std::string(key);
}

}  // namespace

// Seven significant digits hide the float's rounding noise: 0.1f prints as 0.1, not 0.1000000015.
std::string FightNumber(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

void CharacterHealth::Awake() {
  Health::Awake();
  CacheParts();
  // The base Awake comes first; memory saving then halves the delay, so 10 seconds become 5.
  if (SettingManager* settings = engine::Required(SettingManager::Instance, "SettingManager"); settings && settings->MemorySave)
    m_DeactivateOnDeathDelay *= 0.5f;
}

// One last search, then the cache closes: a part still missing now stays null for CacheParts from
// here on.
void CharacterHealth::Start() {
  CacheParts();
  m_PartsCached.value = true;
}

// Parts added after the health woke are found until the body has started.
void CharacterHealth::CacheParts() {
  // Each lookup below fills only an empty handle, so parts that are already set are kept and
  // repeated calls before Start are harmless.
  if (m_PartsCached.value) return;
  GameObject* body = gameObject();
  if (!m_Ragdollg) m_Ragdollg = body->GetComponent<RagdollGenerater>();
  if (!m_DamageV) m_DamageV = body->GetComponent<packages::controller::DamageVisualization>();
  if (!m_Animator) m_Animator = body->GetComponent<engine::Animator>();
  // Falls back to the children, inactive ones included, when the body itself has no animator.
  if (!m_Animator) m_Animator = body->GetComponentInChildren<engine::Animator>(true);
  if (!m_AudioSource) m_AudioSource = body->GetComponent<engine::AudioSource>();
  if (!m_RigidCC) m_RigidCC = body->GetComponent<packages::controller::RigidbodyCharacterController>();
  if (!m_ChatEvent) m_ChatEvent = body->GetComponent<ChatEvent>();
  if (!m_CharacterAI) m_CharacterAI = body->GetComponent<CharacterAI>();
  if (!m_CharacterStatus) m_CharacterStatus = body->GetComponent<CharacterStatus>();
}

// Works in one direction only: a "Player" attacker against a "Character 1" victim. With a null
// body, or with no save manager to ask, nothing is blocked.
bool CharacterHealth::FriendlyFireBlocks(const GameObject* victim, const GameObject* attacker) {
  if (!victim || !attacker) return false;
  const SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager");
  const bool friendlyFire = save ? save->FriendlyFire : true;
  return !friendlyFire && victim->CompareTag("Character 1") && attacker->CompareTag("Player");
}

void CharacterHealth::Damage(float amount, const Vector3& position, const Vector3& force, float radius,
                             GameObject* attacker, GameObject* hitGameObject) {
  CacheParts();
  GameObject* body = gameObject();
  CharacterStatus* st = m_CharacterStatus.get();
  ChatEvent* chat = m_ChatEvent.get();
  CharacterAI* ai = m_CharacterAI.get();

  // A blocked hit costs no health and leaves before the charms, so no barrier is spent. The brain
  // still hears of it if the full amount would have left the victim alive.
  if (FriendlyFireBlocks(body, attacker)) {
    if (chat) chat->Chat(DamageText(st && st->Sex == 1 ? kComplaintGirl : kComplaintBoy), kComplaintDistance);
    if (ai && currentHealth() - amount > 0.0f) ai->OnDamage(attacker);
    return;
  }

  // The reduction comes before the barrier, so it also lowers the barrier's cost. A hit of 9 with
  // both running becomes 3, takes 3 * 200 = 600 from the barrier and deals 0.1. Fractions are cut
  // off: 2.9 points cost 400, and less than one point costs nothing.
  if (st && st->TimeCharmON) {
    if (st->TimeCharmDamageDown > 0) amount /= 3.0f;
    if (st->TimeCharmBarrier >= 1) {
      st->TimeCharmBarrier -= kBarrierCostPerPoint * static_cast<int>(std::trunc(amount));
      amount = kBarrierDamage;
    }
  }

  if (attacker)
    engine::Debug::Log(attacker->name + " Damaged " + body->name + " amount=" + FightNumber(amount));
  else
    engine::Debug::Log(body->name + "has kicked the bucket.");

  Links::StandUp(body);

  if (currentHealth() - amount > 0.0f && !m_DamageSound.empty()) SoundPlay();

  // Cleared before the base call, because a reaction raised inside it may call ReactionSpoke.
  m_ReactionSpoke.value = false;
  Health::Damage(amount, position, force, radius, attacker, hitGameObject);

  // The body may have been removed by what the hit set off.
  if (!gameObject() || gameObject()->isDestroying()) return;
  // The handle is read again since the hit may have removed the component; the pointer taken at
  // the top could be stale.
  if ((ai = m_CharacterAI.get())) {
    ai->OnDamage(attacker);
  } else if (currentHealth() > 0.0f && (chat = m_ChatEvent.get()) && !m_ReactionSpoke.value &&
             !(attacker && attacker->CompareTag("Car"))) {
    // Once per hit: the hit reaction may already have spoken for it. A car's
    // hit has no line.
    chat->OnDamage(attacker, 0.0f, packages::controller::DamageVisualization::DamageType::None);
  }
  m_ReactionSpoke.value = false;
}

void CharacterHealth::DamageLocal(float amount, const Vector3& position, const Vector3& force, float radius,
                                  GameObject* attacker, GameObject* hitGameObject) {
  // An empty std::function throws when called, so it is tested first. A negative number means no
  // music.
  if (Links::DamageBgmID)
    if (const int bgm = Links::DamageBgmID(gameObject()); bgm >= 0)
      if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->PlayBGM_FromID(bgm);

  RagdollGenerater* ragdoll = m_Ragdollg.get();
  if (ragdoll && ragdoll->isRagDoll) {
    // A body lying as a ragdoll takes nothing.
    if (engine::Animator* a = m_Animator.get(); a && a->enabled()) a->SetEnabled(false);
    // Leaves before shield, health, force, events and death are touched.
    return;
  }

  amount = ApplyDamageMultiplier(amount, radius, hitGameObject);
  // Only the amount is zeroed: the push, the knock-down and the damage event below still happen.
  if (m_Muteki) amount = 0.0f;
  const float applied = ApplyToShieldAndHealth(amount);

  if (!m_Rigidbody) m_Rigidbody = GetComponent<engine::Rigidbody>();
  engine::Rigidbody* rb = m_Rigidbody.get();
  if (rb && !rb->isKinematic() && force.sqrMagnitude() != 0.0f) {
    // Compares squared lengths, which saves a root: a force of 8 gives 64 and knocks down, 7 gives
    // 49 and only pushes. A body without a ragdoll is pushed at any strength.
    if (ragdoll && force.sqrMagnitude() > kKnockDownForceSqr) {
      if (auto* dv = m_DamageV.get()) dv->StopAbility();
      ragdoll->RagdollON(kKnockDownTime);
      ragdoll->AddExplosionForceRigidbodies(force.magnitude(), position, radius);
    } else {
      ApplyForce(position, force, radius);
    }
  }

  // Listeners hear of the hit before the death check below.
  packages::controller::EventHandler::ExecuteEvent<float, Vector3, Vector3, GameObject*>(
      gameObject(), "OnHealthDamageDetails", applied, position, force, attacker);
  // Cancelling and scheduling again makes each hit restart the wait for shield regeneration; a
  // dead body gets no new schedule.
  CancelShieldRegeneration();
  if (IsAlive()) {
    if (m_MaxShield > 0.0f) ScheduleShieldRegeneration();
  } else {
    Die(position, force, attacker);
  }
}

void CharacterHealth::Heal(float amount) {
  CacheParts();
  const CharacterStatus* st = m_CharacterStatus.get();
  if (st && st->TimeCharmON && st->TimeCharmRecoverUp > 0) amount *= 2.0f;
  // Tested before the base call raises the health, so a player already at the maximum hears
  // nothing.
  if (currentHealth() < m_MaxHealth && gameObject()->CompareTag("Player"))
    if (SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlaySe("se_heal");
  Health::Heal(amount);
}

// An empty list returns first, as there would be no index to draw. Once the body has an audio
// source, a missing clip only logs a warning and does not go to SoundManager.
void CharacterHealth::SoundPlay() {
  if (m_DamageSound.empty()) return;
  const std::string& name = m_DamageSound[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_DamageSound.size())))];
  if (engine::AudioSource* source = m_AudioSource.get()) {
    if (auto clip = engine::AudioClip::Find(name)) {
      source->SetClip(clip);
      source->Play();
      return;
    }
    engine::Debug::LogWarning("No damage voice clip " + name);
    return;
  }
  if (SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlayVoice(name);
}

void CharacterHealth::MaxChanged(bool health) {
  CacheParts();
  if (CharacterStatus* st = m_CharacterStatus.get()) {
    // The cast drops fractions: a maximum of 120.9 is recorded as 120, while the health itself
    // keeps 120.9.
    if (health)
      st->HPMax = static_cast<int>(m_MaxHealth);
    else
      st->SieldMax = static_cast<int>(m_MaxShield);
    st->QueueSave();
  }
}

void CharacterHealth::SetMaxHealth(float value) {
  m_MaxHealth = value;
  MaxChanged(true);
}

void CharacterHealth::AddMaxHealth(float value) { SetMaxHealth(m_MaxHealth + value); }

void CharacterHealth::SetMaxShield(float value) {
  m_MaxShield = value;
  MaxChanged(false);
}

void CharacterHealth::AddMaxShield(float value) { SetMaxShield(m_MaxShield + value); }

}  // namespace game

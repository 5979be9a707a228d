#pragma once
// The health of a character body. Every weapon, explosion, car and trap hits a
// character through Damage: the friendly-fire rule, the charms, the stand-up
// from a seat and the cry come first, then the package's guarded entry and the
// hit itself (DamageLocal: a lying ragdoll takes nothing, shield before health,
// a hard push knocks the body down as a ragdoll), then the brain's reaction.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Hook.h"
#include "engine/math/Vector.h"
#include "packages/controller/Health.h"

namespace packages::controller {
class DamageVisualization;
class RigidbodyCharacterController;
}  // namespace packages::controller

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

class CharacterAI;
class CharacterStatus;
class ChatEvent;
class RagdollGenerater;

class CharacterHealth : public packages::controller::Health {
 public:
  // Services of other parts of the game; the town connects them when it is
  // built (an unconnected one logs its name once).
  struct Links {
    // Stops the body's sit ability when it runs (a hurt character stands up).
    static inline engine::Hook<void(engine::GameObject*)> StandUp{"CharacterHealth.StandUp"};
    // The music a hurt body starts (ChangeBgmOnDamage.BgmID); -1: none.
    // PENDING(ChangeBgmOnDamage): empty, and skipped, until that class connects it.
    static inline std::function<int(engine::GameObject*)> DamageBgmID;
  };

  // Squared force above which a hit knocks the body down instead of pushing it.
  static constexpr float kKnockDownForceSqr = 60.0f;
  // Seconds a knocked-down body lies before it stands up.
  static constexpr float kKnockDownTime = 3.0f;
  // Game seconds of barrier one point of damage costs.
  static constexpr int kBarrierCostPerPoint = 200;
  // What a hit deals while the barrier holds.
  static constexpr float kBarrierDamage = 0.1f;

  // Damage voice clips by name (may be empty).
  std::vector<std::string> m_DamageSound;
  engine::Handle<engine::AudioSource> m_AudioSource;
  engine::Handle<packages::controller::RigidbodyCharacterController> m_RigidCC;
  engine::Handle<ChatEvent> m_ChatEvent;
  engine::Handle<CharacterAI> m_CharacterAI;
  engine::Handle<CharacterStatus> m_CharacterStatus;
  // Members of the base health.
  engine::Handle<RagdollGenerater> m_Ragdollg;
  engine::Handle<packages::controller::DamageVisualization> m_DamageV;
  engine::Handle<engine::Animator> m_Animator;

  void Awake() override;
  void Start() override;

  using Health::Damage;
  void Damage(float amount, const engine::Vector3& position, const engine::Vector3& force, float radius,
              engine::GameObject* attacker, engine::GameObject* hitGameObject) override;
  void DamageLocal(float amount, const engine::Vector3& position, const engine::Vector3& force, float radius,
                   engine::GameObject* attacker, engine::GameObject* hitGameObject) override;
  // Twice the amount under the recover charm; the player hears it when hurt.
  void Heal(float amount) override;
  // One damage voice drawn at random: on the body's audio source, else as a voice.
  void SoundPlay();

  // The maxima go into the status record as whole numbers and it is queued for the save.
  void SetMaxHealth(float value);
  void AddMaxHealth(float value);
  void SetMaxShield(float value);
  void AddMaxShield(float value);
  void SetDamageSound(const std::vector<std::string>& clips) { m_DamageSound = clips; }
  const std::vector<std::string>& GetDamageSound() const { return m_DamageSound; }

  // The hit reaction spoke the damage line of the hit being applied.
  void ReactionSpoke() { m_ReactionSpoke.value = true; }

  // The friendly-fire rule: the player's hits on townspeople are off.
  static bool FriendlyFireBlocks(const engine::GameObject* victim, const engine::GameObject* attacker);

 private:
  void CacheParts();
  // Copies the new maximum (health, else shield) into the status record.
  void MaxChanged(bool health);

  engine::detail::Fresh<bool> m_ReactionSpoke;
  engine::detail::Fresh<bool> m_PartsCached;
};

// Numbers in log lines and texts, with up to 7 significant digits.
std::string FightNumber(float v);

}  // namespace game

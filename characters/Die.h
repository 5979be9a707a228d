#pragma once
// Death of a character body: the ragdoll fall from the body's ragdoll builder,
// the dying voice and line, and what a death means in the town (liking for the
// player, the gang trophies, the kill counter, the police, and for the player
// the offer of a revival by video).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Hook.h"
#include "packages/controller/Die.h"

namespace game {

class RagdollGenerater;
class CharacterStatus;
class ChatEvent;

class Die : public packages::controller::Die {
 public:
  enum class CharaType {
    None = 0,
    a2 = 1,
    a3 = 2,
    a4 = 3,
    a5 = 4,
    a6 = 5,
    a7 = 6,
    a8 = 7,
    a9 = 8,
    YakuzaHima = 9,
    YakuzaHimaSub = 10,
    YakuzaHimaBoss = 11,
    YakuzaMomo = 12,
    YakuzaMomoSub = 13,
    YakuzaMomoBoss = 14,
  };

  // Services of other parts of the game; the town connects them when it is built.
  struct Links {
    // Whether the record has its body's visibility component (m_IsRendered).
    static inline engine::Hook<bool(const CharacterStatus&)> HasVisibility{"Die.HasVisibility"};
  };

  // Trophies a death can clear.
  static constexpr int kTrophyEventYakuza = 9;
  static constexpr int kTrophyEventMomogumi = 37;
  static constexpr int kTrophyKill100over = 36;
  // Liking a townsperson killed by the player loses for the controlled character.
  static constexpr int kKillLike = -100;
  // Seconds after the player's death before the revival is offered.
  static constexpr float kReviveOfferDelay = 3.0f;

  // A separate ragdoll body that replaces this one at death; none: the body's own.
  engine::Handle<engine::GameObject> RagdollObj;
  // Dying voice clips by name.
  std::vector<std::string> m_DieSound;
  engine::Handle<RagdollGenerater> m_RagdollGenerater;
  engine::Handle<packages::controller::Ability> m_Fall;
  // Kept only on bodies tagged "Enemy".
  engine::Handle<CharacterStatus> mStatus;
  engine::Handle<ChatEvent> m_ChatEvent;
  CharaType mCharaType = CharaType::None;

  static void RegisterMethods(engine::MethodTable& m);
  void Awake() override;
  void AbilityStarted() override;
  void OnDeath(engine::Vector3 force, engine::Vector3 position, engine::GameObject* attacker) override;
  void EnableRagdoll(bool enable) override;
  // A dead body's controller may be off while it lies: the stillness check
  // then runs here, each physics step.
  void FixedUpdate() override;

  void ShowCanvasPlayVideoAd();
  void SetCharaType(CharaType type) { mCharaType = type; }

 protected:
  void FreezeRagdoll() override;

 private:
  void Consequences(engine::GameObject* attacker);
};

}  // namespace game

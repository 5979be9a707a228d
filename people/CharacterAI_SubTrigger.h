#pragma once
// A trigger volume under a character body that senses the player coming close
// (Small), coming near (Middle) or going far (Big) and tells the body's brain.
// An accepted enter switches the volume's object off: it reports once.
#include "engine/core/GameObject.h"

namespace game {

class CharacterAI;
class CharacterStatus;

class CharacterAI_SubTrigger : public engine::Behaviour {
 public:
  enum class TriggerType : int { Small = 0, Middle = 1, Big = 2, Other = 3 };

  TriggerType triggerType = TriggerType::Small;
  engine::Handle<CharacterAI> m_CharacterAI;
  engine::Handle<CharacterStatus> m_CharacterStatus;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // Adds a volume of that kind and radius under `body` (its own kinematic body,
  // so its contacts are not taken for the body's).
  static CharacterAI_SubTrigger* Add(engine::GameObject* body, TriggerType type, float radius);
};

}  // namespace game

#pragma once
// The PE finish line: the played body crossing it on foot in the lesson's
// outfit clears the volume's lesson trophy (the run, the ballet or the swim).
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class TaiikuRunTrophyTrigger : public engine::Behaviour {
 public:
  int m_trophy = 0;  // Trophy::ID

  void OnTriggerEnter(engine::Collider* other) override;
  void Enter(engine::GameObject* body);
};

}  // namespace game

#pragma once
// Trophy volumes: the played body walking in clears the volume's trophy when
// it meets that trophy's rules (the outfit it wears, the hour, being on foot).
#include <initializer_list>

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class TrophyTrigger : public engine::Behaviour {
 public:
  int m_trophy = 0;  // Trophy::ID

  void OnTriggerEnter(engine::Collider* other) override;
  // The checks once a played body is in (the collider's checks already passed).
  void Enter(engine::GameObject* body);

  // The played body behind a collider: a solid collider tagged "Player"; null otherwise.
  static engine::GameObject* PlayerBodyOf(engine::Collider* other);
  // On the segway, riding or driving.
  static bool Riding(engine::GameObject* body);
  // Not flying and not riding.
  static bool OnFoot(engine::GameObject* body);
  // The body's name holds one of the outfit words.
  static bool Wears(const engine::GameObject* body, std::initializer_list<const char*> words);
};

}  // namespace game

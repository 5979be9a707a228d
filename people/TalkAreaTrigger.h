#pragma once
// A zone in which a fixed character is the one the player talks to.
#include "engine/core/GameObject.h"

namespace engine {
class Collider;
}

namespace game {

class TalkAreaTrigger : public engine::Behaviour {
 public:
  // The character that becomes the talk partner inside the zone.
  engine::Handle<engine::GameObject> TCharacter;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game

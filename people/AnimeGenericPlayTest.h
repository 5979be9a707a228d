#pragma once
// Plays one generic ability state on the body at start, and again whenever
// ReplayON is set.
#include <string>

#include "engine/core/GameObject.h"

namespace packages::controller {
class RigidbodyCharacterController;
}

namespace game {

class AnimeGenericPlayTest : public engine::Behaviour {
 public:
  std::string GenericName;
  bool ReplayON = false;
  engine::Handle<packages::controller::RigidbodyCharacterController> m_RigidbodyCC;

  void Start() override;
  void Update() override;
};

}  // namespace game

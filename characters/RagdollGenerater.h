#pragma once
// Turns a body into a ragdoll and back. So far only the state the town core
// reads and the template a body swap hands over.
#include "engine/Engine.h"

namespace game {

class RagdollGenerater : public engine::Behaviour {
 public:
  // The body is a ragdoll now.
  bool isRagDoll = false;
  // The template ragdoll whose bones' colliders, bodies and joints are copied.
  engine::Handle<engine::GameObject> RagdollCopy;

  // Takes `obj` as the template; the bones bind when the ragdoll itself is built.
  void RagdollSet(engine::GameObject* obj) {
    if (!obj) {
      engine::Debug::Log("RagdollCopy==null " + (gameObject() ? gameObject()->name : std::string()));
      return;
    }
    RagdollCopy = obj;
  }
};

}  // namespace game

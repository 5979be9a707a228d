#pragma once
// Puts a character body back on its feet anywhere in the town: the player after
// a revival, characters the events place. The ragdoll is taken down, the face
// reset, the body placed and "OnRespawn" raised (the health fills up and the
// death ability ends), then the brain starts over.
#include <functional>

#include "engine/core/Hook.h"
#include "packages/controller/Respawner.h"

namespace packages::controller {
class RigidbodyCharacterController;
}

namespace game {

class CharacterStatus;

class CharacterRespawner : public packages::controller::Respawner {
 public:
  // Services of the abilities, connected with the action links when the town
  // is built (an unconnected one logs its name once).
  struct Links {
    // The controlled body stops carrying `body` when it carries it (Carry).
    static inline engine::Hook<void(engine::GameObject* body)> StopCarrying{"CharacterRespawner.StopCarrying"};
    // The body's sit ability forgets its seat (Sit.SetSitObject(none)).
    static inline engine::Hook<void(engine::GameObject* body)> ForgetSeat{"CharacterRespawner.ForgetSeat"};
  };

  engine::Handle<packages::controller::RigidbodyCharacterController> m_Controller;
  engine::Handle<CharacterStatus> m_CharacterStatus;

  static void RegisterMethods(engine::MethodTable& m);
  void Awake() override;
  void SpawnLocal(const engine::Vector3& position, const engine::Quaternion& rotation) override;
  void NavMeshAgentBridgeCancel();

 protected:
  void Place(const engine::Vector3& position, const engine::Quaternion& rotation) override;
};

}  // namespace game

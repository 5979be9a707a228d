#pragma once
// Puts a character body back on its feet anywhere in the town: the player after
// a revival, characters the events place. The ragdoll is taken down, the face
// reset, the body placed and "OnRespawn" raised (the health fills up and the
// death ability ends), then the brain starts over.
#include "packages/controller/Respawner.h"

namespace packages::controller {
class RigidbodyCharacterController;
}

namespace game {

class CharacterStatus;

class CharacterRespawner : public packages::controller::Respawner {
 public:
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

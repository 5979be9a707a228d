#pragma once
// The park's rolling stage: up to nine NPCs stepping on stand at fixed places on
// it, play their spinning pose and turn with it while anyone is aboard.
#include <vector>

#include "engine/core/Component.h"
#include "visibility/AnimeRotate.h"

namespace packages::controller {
class RigidbodyCharacterController;
}

namespace game {

class RollingEnterTrigger : public engine::Behaviour {
 public:
  static constexpr int RiderMax = 9;

  int cnt = 0;
  bool plus = true;
  int KaitenJiku = 1;
  SpinState spin;
  std::vector<engine::Handle<packages::controller::RigidbodyCharacterController>> rbccS;

  // A rider's place on the stage by arrival number, in metres.
  static engine::Vector3 Offset(int arrival);

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  // The place each rider in rbccS stands on.
  std::vector<int> places_;
};

}  // namespace game

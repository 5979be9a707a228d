#pragma once
// The playground slide: a character stepping onto its top is set at the start
// facing down the slide and slides to the bottom.
#include <vector>

#include "engine/core/Component.h"

namespace packages::controller {
class RigidbodyCharacterController;
}

namespace game {

class SuberidaiTrigger : public engine::Behaviour {
 public:
  // Before the bodies move: the ride's push replaces their input.
  static constexpr int ExecutionOrder = -5;
  static constexpr const char* kSlideState = "action_suberidai";
  // The longest a ride lasts, in seconds.
  static constexpr float kLongestRide = 10.0f;

  // The top of the slide.
  engine::Handle<engine::Transform> StartTrm;
  // Its foot: a ride ends there.
  engine::Handle<engine::Transform> EndTrm;

  void OnTriggerEnter(engine::Collider* other) override;
  void FixedUpdate() override;

 private:
  struct Rider {
    engine::Handle<packages::controller::RigidbodyCharacterController> body;
    float since = 0;
  };
  std::vector<Rider> m_Riders;
  bool Arrived(const packages::controller::RigidbodyCharacterController& cc) const;
};

}  // namespace game

#pragma once
// A small physics body that hops, walks, spins and wobbles when hit, while the
// player is near; at start it may carry a sleep or a fun mark.
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CharaMove : public engine::Behaviour {
 public:
  // Squared distance to the player within which it moves.
  static constexpr float NearDistance = 300;

  bool WalkForward = false;
  float WalkSpeed = 5;
  std::vector<engine::Handle<engine::Transform>> WalkPoints;
  bool AutoJump = false;
  float Rotate = 0;
  float JumpTiming = 0;
  float JumpInterval = 1;
  float JumpForce = 100;
  engine::Handle<engine::Rigidbody> rb;
  bool JellyAnime = false;
  int Jellyframe = 0;
  bool JellyAnimeON = false;
  float OriginalH = 1;
  float StartVelocity = 3;
  bool ParticleZZZ = false;
  bool ParticleFun = false;
  bool loopON = true;
  bool DistantDestroy = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game

#pragma once
// A ride's speed switch: walking into it opens a SPEED UP / SPEED DOWN list;
// the chosen speed goes to the ride's rotator and animators.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

class AnimeRotate;

class YuenchiSwitchSpeedTrigger : public engine::Behaviour {
 public:
  engine::Handle<AnimeRotate> m_AnimeRotate;
  std::vector<engine::Handle<engine::Animator>> Aclips;
  float Speed = 0;
  float Value = 5;
  float Max = 100;
  float Min = 0;
  std::vector<std::string> strs = {"SPEED UP", "SPEED DOWN"};

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // The list's title: "Min   /      [ SPEED  Speed ]     /   Max".
  std::string Title() const;
  void SpeedUp();
  void SpeedDown();
  void SpeedEnter();
};

}  // namespace game

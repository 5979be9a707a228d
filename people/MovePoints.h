#pragma once
// Point lists a scene author keeps beside a route for reference; the game reads none of them.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class MovePoints : public engine::Behaviour {
 public:
  std::string Setumei;
  std::vector<engine::Handle<engine::Transform>> MovePointCnct0;
  std::vector<engine::Handle<engine::Transform>> MovePoint;
  std::vector<engine::Handle<engine::Transform>> MovePointCnct1;
};

}  // namespace game

/*
 * Prints the object's position through std::to_string, so each coordinate shows six decimals.
 */
#include "people/ZahyoTyousa.h"

#include <string>
#include "engine/core/Debug.h"

namespace game {

void ZahyoTyousa::Update() {
  const engine::Vector3 p = transform()->position();
  engine::Debug::Log("Pos=(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
}

}  // namespace game

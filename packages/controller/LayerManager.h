#pragma once
// Collision ignores between single colliders that can be undone per collider:
// a body seated on a chair or lying on a bed ignores the furniture, and getting
// up reverts every ignore of the body's collider at once.
#include <vector>

namespace engine {
class Collider;
}

namespace packages::controller {

class LayerManager {
 public:
  // The two colliders stop colliding with each other until reverted.
  static void IgnoreCollision(engine::Collider* a, engine::Collider* b);
  // Reverts every ignore made through IgnoreCollision that involves `a`.
  static void RevertCollision(engine::Collider* a);
  // Colliders `a` ignores through this class (destroyed ones left out).
  static std::vector<engine::Collider*> IgnoredWith(engine::Collider* a);
};

}  // namespace packages::controller

/*
 * Switches collisions between pairs of colliders off and remembers the pairs, so that those of one
 * collider can be switched on again together. The list is one registry shared by the three
 * functions, which prune pairs with a destroyed collider before using it.
 */
#include "packages/controller/LayerManager.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Systems.h"
#include "engine/physics/Physics.h"

namespace packages::controller {

namespace {

using engine::Collider;
using engine::Handle;

// The pairs made through the manager; forgotten with the scene.
class IgnoreRegistry final : public engine::EngineSystem {
 public:
  static IgnoreRegistry& Get() {
    static IgnoreRegistry* registry = [] {
      auto* r = new IgnoreRegistry();
      engine::Engine::Get().AddSystem(r);
      return r;
    }();
    return *registry;
  }
  int order() const override { return 400; }
  void OnReset() override { pairs.clear(); }

  std::vector<std::pair<Handle<Collider>, Handle<Collider>>> pairs;

  void Prune() {
    std::erase_if(pairs, [](const auto& p) { return !p.first || !p.second; });
  }
};

}  // namespace

void LayerManager::IgnoreCollision(Collider* a, Collider* b) {
  if (!a || !b || a == b) return;
  auto& reg = IgnoreRegistry::Get();
  reg.Prune();
  engine::Physics::IgnoreCollision(a, b, true);
  // A pair counts as the same in either order and is stored once, so IgnoredWith lists no collider
  // twice.
  for (auto& p : reg.pairs)
    if ((p.first.get() == a && p.second.get() == b) || (p.first.get() == b && p.second.get() == a)) return;
  reg.pairs.emplace_back(a, b);
}

void LayerManager::RevertCollision(Collider* a) {
  if (!a) return;
  auto& reg = IgnoreRegistry::Get();
  reg.Prune();
  // The predicate switches the collision back on as it picks the pair for removal. Pairs ignored
  // directly through Physics are not in the list and are left as they are.
  std::erase_if(reg.pairs, [a](const auto& p) {
    if (p.first.get() != a && p.second.get() != a) return false;
    engine::Physics::IgnoreCollision(p.first.get(), p.second.get(), false);
    return true;
  });
}

std::vector<Collider*> LayerManager::IgnoredWith(Collider* a) {
  std::vector<Collider*> out;
  auto& reg = IgnoreRegistry::Get();
  reg.Prune();
  for (auto& p : reg.pairs) {
    if (p.first.get() == a) out.push_back(p.second.get());
    if (p.second.get() == a) out.push_back(p.first.get());
  }
  return out;
}

}  // namespace packages::controller

/*
 * Limits how many pooled decals exist at once. One function-local queue of handles, oldest first,
 * is shared by the static methods; spawning and changing the limit first prune stale handles, then
 * return the oldest decals to the pool until the limit holds.
 */
#include "packages/controller/DecalManager.h"

#include <algorithm>
#include <deque>

#include "engine/core/Debug.h"
#include "packages/controller/ObjectPool.h"

namespace packages::controller {
namespace {

struct Decals {
  int max = 100;
  std::deque<engine::Handle<engine::GameObject>> live;  // oldest first

  // Forget decals destroyed with what they were stuck on, or returned by others.
  void Prune() {
    live.erase(std::remove_if(live.begin(), live.end(),
                              [](const engine::Handle<engine::GameObject>& h) {
                                // An inactive decal counts as returned, so merely deactivating one
                                // also takes it off the count.
                                engine::GameObject* go = h.get();
                                return !go || go->isDestroying() || !go->activeSelf();
                              }),
               live.end());
  }
};

Decals& State() {
  static Decals d;
  return d;
}

}  // namespace

engine::GameObject* DecalManager::Spawn(const engine::GameObject* decal, const engine::Vector3& position,
                                        const engine::Quaternion& rotation, engine::Transform* parent) {
  if (!decal) {
    engine::Debug::LogWarning("DecalManager: no decal template given");
    return nullptr;
  }
  auto& s = State();
  s.Prune();
  // Makes room for one more: with a limit of 100 and 100 live, one goes back and the new decal is
  // the 100th. The empty check ends the loop when the limit is 0.
  while (!s.live.empty() && static_cast<int>(s.live.size()) >= s.max) {
    engine::GameObject* old = s.live.front().get();
    s.live.pop_front();
    ObjectPool::Return(old);
  }
  if (s.max <= 0) return nullptr;
  engine::GameObject* go = ObjectPool::Instantiate(decal, position, rotation, parent);
  if (go) s.live.emplace_back(go);
  return go;
}

int DecalManager::maxDecals() { return State().max; }

void DecalManager::SetMaxDecals(int count) {
  auto& s = State();
  // A negative count becomes 0, which turns spawning off.
  s.max = std::max(0, count);
  s.Prune();
  // Nothing is being added here, hence > and not >=: a new limit of 40 with 60 live returns the 20
  // oldest.
  while (static_cast<int>(s.live.size()) > s.max) {
    ObjectPool::Return(s.live.front().get());
    s.live.pop_front();
  }
}

int DecalManager::count() {
  State().Prune();
  return static_cast<int>(State().live.size());
}

void DecalManager::Clear() {
  auto& s = State();
  for (auto& h : s.live) ObjectPool::Return(h.get());
  s.live.clear();
}

}  // namespace packages::controller

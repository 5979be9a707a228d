/*
 * Fills the bone list when a manager starts, hands the manager to the registered start listeners,
 * and then steps the bones in list order on each late update. The listeners sit in one table
 * shared by all managers, so a listener must be added before a manager starts to hear of it.
 */
#include "packages/spring/SpringManager.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace packages::spring {
namespace {
struct StartListeners {
  std::map<int, std::function<void(SpringManager*)>> fns;
  int next = 1;
};
StartListeners& Listeners() {
  static StartListeners l;
  return l;
}
}  // namespace

int SpringManager::AddStartListener(std::function<void(SpringManager*)> fn) {
  if (!fn) return 0;
  auto& l = Listeners();
  int id = l.next++;
  l.fns[id] = std::move(fn);
  return id;
}

void SpringManager::RemoveStartListener(int id) { Listeners().fns.erase(id); }

void SpringManager::CollectBones() {
  springBones.clear();
  for (SpringBone* b : GetComponentsInChildren<SpringBone>(true)) springBones.emplace_back(b);
}

bool SpringManager::CheckDisable() const {
  for (auto& b : springBones)
    if (!b) return false;
  return true;
}

void SpringManager::ResetBones() {
  for (auto& h : springBones)
    if (SpringBone* b = h.get()) b->Reset();
}

void SpringManager::StopYure() {
  ResetBones();
  SetEnabled(false);
}

void SpringManager::Start() {
  if (springBones.empty()) CollectBones();
  // Works on a copy, so a listener may add or remove listeners while the loop runs; the change
  // counts from the next manager's start.
  auto fns = Listeners().fns;
  for (auto& [id, fn] : fns) fn(this);
}

void SpringManager::LateUpdate() {
  // Paused time leaves the hair where it is.
  if (dynamicRatio <= 0.0f || engine::Time::deltaTime() <= 0.0f) return;
  for (auto& h : springBones) {
    SpringBone* b = h.get();
    if (!b || !b->enabled() || dynamicRatio <= b->threshold) continue;
    b->UpdateSpring(dynamicRatio);
  }
}

}  // namespace packages::spring

// The hair-physics option over every sway manager of the run: the bodies' own
// sets and the spring-bone managers. The lists hold weak handles, pruned as
// managers of removed bodies go.
#include "core/SwaySet.h"
#include "core/SystemManager.h"
#include "packages/spring/SpringManager.h"

namespace game {

namespace {

void Prune(std::vector<engine::Handle<engine::Component>>& list) {
  std::erase_if(list, [](const engine::Handle<engine::Component>& h) { return !h; });
}

// Each spring-bone manager lists itself as it starts.
const int kSpringListener = packages::spring::SpringManager::AddStartListener(
    [](packages::spring::SpringManager* m) { SystemManager::RegisterSwayManager(m, true); });

}  // namespace

void SystemManager::RegisterSwayManager(engine::Component* m, bool spring) {
  auto& list = spring ? SpringManagers : YureManagers;
  Prune(list);
  for (const auto& h : list)
    if (h.get() == m) return;
  list.emplace_back(m);
}

void SystemManager::HairPhysicsONOFF(bool b) {
  (void)kSpringListener;
  Prune(YureManagers);
  Prune(SpringManagers);
  for (const auto& h : YureManagers) {
    auto* set = dynamic_cast<SwaySet*>(h.get());
    auto* behaviour = dynamic_cast<engine::Behaviour*>(h.get());
    if (!set || !behaviour) continue;
    if (b)
      behaviour->SetEnabled(true);
    else if (set->CheckDisable())
      set->StopYure();
  }
  for (const auto& h : SpringManagers) {
    auto* m = static_cast<packages::spring::SpringManager*>(h.get());
    if (b)
      m->SetEnabled(true);
    else if (m->CheckDisable())
      m->StopYure();
  }
}

}  // namespace game

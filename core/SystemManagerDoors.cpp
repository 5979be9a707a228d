// The list of doors that are animating: 20 slots, stepped from the front.
#include <algorithm>
#include <vector>

#include "core/SystemManager.h"
#include "places/DoorOpen.h"

namespace game {

void SystemManager::DoorStep() {
  // The listed doors from the front up to the first empty slot move once each.
  // The list is read before any door moves: a door that finishes leaves and
  // shifts the one behind it forward, which would otherwise miss this frame.
  std::vector<engine::Handle<DoorOpen>> moving;
  for (const auto& slot : DoorAnimeObj) {
    if (!slot) break;
    if (std::find(moving.begin(), moving.end(), slot) == moving.end()) moving.push_back(slot);
  }
  for (const auto& h : moving)
    if (DoorOpen* door = h.get()) door->DoorAnime();
  // Doors that found the list full take the slots that have freed.
  auto& waiting = DoorOpen::WaitingForSlot;
  for (auto it = waiting.begin(); it != waiting.end();) {
    DoorOpen* door = it->get();
    if (door && !door->atRest()) {
      DoorAnimeObjSet(door);
      if (!DoorOpen::IsListed(door)) break;  // still full
    }
    it = waiting.erase(it);
  }
}

void SystemManager::DoorAnimeObjSet(DoorOpen* door) {
  if (!door) return;
  for (auto& slot : DoorAnimeObj) {
    DoorOpen* d = slot.get();
    if (d == door) return;  // already listed
    if (!d) {
      // The scan ends at the first empty slot, so a door listed behind a gap is
      // listed again here; the single move of DoorAnimeObjDestory closes gaps.
      slot = door;
      return;
    }
  }
}

void SystemManager::DoorAnimeObjDestory(DoorOpen* door) {
  if (!door) return;
  const int n = static_cast<int>(DoorAnimeObj.size());
  for (int i = 0; i < n; ++i) {
    if (DoorAnimeObj[i].get() != door) continue;
    DoorAnimeObj[i].reset();
    // One move only: the next filled slot after it comes forward.
    for (int j = i + 1; j < n; ++j) {
      if (DoorAnimeObj[j]) {
        DoorAnimeObj[i] = DoorAnimeObj[j];
        DoorAnimeObj[j].reset();
        break;
      }
    }
    return;
  }
}

void SystemManager::DoorAnimeObjNullCheck() {
  const int n = static_cast<int>(DoorAnimeObj.size());
  for (int i = 0; i < n; ++i) {
    if (DoorAnimeObj[i]) continue;
    for (int j = i + 1; j < n; ++j) {
      if (DoorAnimeObj[j]) {
        DoorAnimeObj[i] = DoorAnimeObj[j];
        DoorAnimeObj[j].reset();
        return;
      }
    }
    return;  // nothing filled after the first empty slot
  }
}

}  // namespace game

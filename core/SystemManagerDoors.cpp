// The list of doors that are animating: 20 slots, stepped from the front.
#include "core/SystemManager.h"
#include "places/DoorOpen.h"

namespace game {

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

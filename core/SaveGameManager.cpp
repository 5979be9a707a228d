#include "core/SaveGameManager.h"

#include <vector>

#include "core/SystemManager.h"
#include "engine/storage/SaveStore.h"

namespace game {

void SaveGameManager::Save(bool TimeReturn) {
  if (isSaving) return;
  StartCoroutine(SaveStart(TimeReturn));
}

engine::Routine SaveGameManager::SaveStart(bool TimeReturn) {
  isSaving = true;
  // One frame for the "saving" notice to show; routines resume while paused too.
  co_await engine::NextFrame{};
  auto& store = engine::SaveStore::Default();
  if (Slot >= 0 && Slot < static_cast<int>(Saved.size())) Saved[static_cast<size_t>(Slot)] = true;
  {
    engine::SaveTransaction save(store);
    store.Save("Saved", std::vector<bool>(Saved.begin(), Saved.end()));
    if (SystemManager::Instance) store.Save("day" + SlotStr(), SystemManager::Instance->day);
    if (!save.Commit()) engine::Debug::LogError("SaveGameManager: the save could not be written");
  }
  isSaving = false;
  if (TimeReturn) engine::Time::SetTimeScale(1);
}

bool SaveGameManager::isLowSpec() {
  const std::string model = engine::SystemInfo::deviceModel();
  const int mb = engine::SystemInfo::systemMemorySize();
  engine::Debug::Log("deviceModel=" + model + " TotalMemory=" + std::to_string(mb));
  return model == "SHARP SH-01H" || mb <= 2048;
}

}  // namespace game

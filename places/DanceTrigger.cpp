#include "places/DanceTrigger.h"

#include "core/SoundManager.h"

namespace game {

void DanceTrigger::BGMPause() {
  if (SoundManager::Instance && !BGMName.empty()) SoundManager::Instance->PauseBgm(BGMName);
}

void DanceTrigger::BGMResume() {
  if (SoundManager::Instance && !BGMName.empty()) SoundManager::Instance->ResumeBgm(BGMName);
}

}  // namespace game

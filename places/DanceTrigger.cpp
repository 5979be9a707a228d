#include "places/DanceTrigger.h"

#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"

namespace game {

void DanceTrigger::BGMPause() {
  if (BGMName.empty()) return;
  if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PauseBgm(BGMName);
}

void DanceTrigger::BGMResume() {
  if (BGMName.empty()) return;
  if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->ResumeBgm(BGMName);
}

}  // namespace game

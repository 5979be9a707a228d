/*
 * Show sets a deadline on the real-time clock and Update hides the panel once it is reached. A
 * negative hideAt_ means no deadline; a second Show replaces the running one.
 */
#include "interface/CanvasSystemMassageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

void CanvasSystemMassageManager::Show(const std::string& mes, float time) {
  if (auto* t = MessageText.get()) t->text = mes;
  panel()->SetActive(true);
  hideAt_ = engine::Time::realtimeSinceStartup() + time;
}

void CanvasSystemMassageManager::Hide() {
  hideAt_ = -1.0f;
  panel()->SetActive(false);
}

void CanvasSystemMassageManager::Update() {
  if (hideAt_ < 0.0f || engine::Time::realtimeSinceStartup() < hideAt_) return;
  Hide();
}

}  // namespace game

/*
 * Stores the item the panel offers; a kind outside 0 to 5 is logged and leaves the earlier choice
 * in place.
 */
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "interface/CanvasAdsUnlockManager.h"

namespace game {

void CanvasAdsUnlockManager::SetUnlockItem(int type, int num) {
  if (type < 0 || type > static_cast<int>(Type::CharaChange)) {
    engine::Debug::LogWarning("CanvasAdsUnlockManager: unknown unlock kind " + std::to_string(type));
    return;
  }
  Unlocktype = static_cast<Type>(type);
  UnlockNum = num;
}

}  // namespace game

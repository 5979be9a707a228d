#include "interface/CanvasGameSettingManager.h"

#include "core/SaveGameManager.h"
#include "engine/ui/Toggle.h"

namespace game {

void CanvasGameSettingManager::UnlockRedraw() {
  // Video marks of the unlockable characters (slots 2 and 4) go once unlocked;
  // the unlock record (SaveGameManager.Unlock_Chara) comes with the rewarded unlocks.
  if (SaveGameManager* save = SaveGameManager::Instance.get()) SetCarInsult(save->CarInsult);
}

void CanvasGameSettingManager::SetCarInsult(bool bl) {
  if (auto* t = ToggleCarInsult.get()) t->SetIsOnWithoutNotify(bl);
}

}  // namespace game

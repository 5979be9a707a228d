#include "interface/CanvasGameSettingManager.h"

#include "core/SaveGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/ui/Toggle.h"

namespace game {

void CanvasGameSettingManager::UnlockRedraw() {
  SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager");
  if (!save) return;
  // Video marks of the unlockable characters (the child, slot 2, and the cat,
  // slot 4) go once unlocked; marks start shown, and nothing here shows one.
  for (size_t slot : {size_t{2}, size_t{4}})
    if (slot < save->Unlock_Chara.size() && save->Unlock_Chara[slot] && slot < PlayMarks.size())
      if (engine::GameObject* mark = PlayMarks[slot].get()) mark->SetActive(false);
  SetCarInsult(save->CarInsult);
}

void CanvasGameSettingManager::SetCarInsult(bool bl) {
  if (auto* t = ToggleCarInsult.get()) t->SetIsOnWithoutNotify(bl);
}

}  // namespace game

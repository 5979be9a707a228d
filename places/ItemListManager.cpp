#include "places/ItemListManager.h"

#include "characters/CharacterStatus.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"

namespace game {

void ItemListManager::ShowCharacterItem(ItemAction action) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  m_CharacterStatus = sm->m_CharacterStatus;
  const CharacterStatus* status = m_CharacterStatus.get();
  if (!status || status->items.empty()) {
    sm->MessageAdd(Tr("NO ITEM"));
    return;
  }
  itemAction = action;
  sm->SetDragThreshold_ScrollView();
  // The rows of the list (ItemListManager.UpdateSentakusiCanvas) come with the bag menu.
  if (auto* canvas = ListCanvas.get()) canvas->SetActive(true);
  engine::Time::SetTimeScale(0);
}

}  // namespace game

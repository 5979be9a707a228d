#pragma once
// The item list of the controlled body's bag.
#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class CharacterStatus;

class ItemListManager : public engine::Behaviour {
 public:
  enum class ItemAction : int { Use = 0, Equip = 1, Give = 2 };
  static constexpr int ListDragThreshold = 25;

  static inline engine::Handle<ItemListManager> Instance;

  engine::Handle<CharacterStatus> m_CharacterStatus;
  ItemAction itemAction = ItemAction::Use;
  engine::Handle<engine::GameObject> ListCanvas;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void ShowCharacterItem(ItemAction action);
};

}  // namespace game

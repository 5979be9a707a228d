#pragma once
// The purchase menu shared by the shop counters and the café seats: one
// option per good, and the chosen one applied by its kind.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

namespace game {

class ItemSub;
class CharacterStatus;

class ShoppingSentakuManager : public engine::Behaviour {
 public:
  static inline engine::Handle<ShoppingSentakuManager> Instance;
  // Buttons of the menu, "ShopItem1" … in option order.
  static constexpr int MaxOptions = 12;
  static constexpr int CharmSeconds = 18000;

  // The goods shown; option n is entry n - 1.
  std::vector<engine::Handle<ItemSub>> itemsub;
  // The panel's object (the option list lives on it).
  engine::Handle<engine::GameObject> Panel;
  // The waiter of the last café order (thanks when no counter is in use).
  engine::Handle<engine::GameObject> m_ShopCharacter;

  void Awake() override;
  void OnDestroy() override { engine::ReleaseInstance(this, Instance); }
  void Update() override;

  // Builds and opens the menu; false (nothing opened) when no good can be offered.
  bool UpdateSentakusiCanvas(const std::vector<engine::Handle<ItemSub>>& list);
  void SentakuClose();

  // The option text of a good for the player body number (empty: its button is hidden).
  static std::string OptionText(const ItemSub& item, int player);
  // The charm kind an item's name names, or -1.
  static int CharmOf(const std::string& name);

 private:
  // The answer is applied once, even when the list is closed a frame later.
  bool answered_ = false;
  void Apply(int choice);
  bool Buy(ItemSub& item, CharacterStatus& status);
  bool ServeDish(ItemSub& item, CharacterStatus& status);
  bool LoadAmmunition(ItemSub& item);
  void Thanks();
};

}  // namespace game

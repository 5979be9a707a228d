#pragma once
// The bag menu of the controlled body: use an item (eat, drink, put down) or
// give it to the character being talked to; also the table that places a held
// item in a right hand by body kind.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/math/Vector.h"

namespace game {

class CharacterStatus;
class ItemSub;
class SentakusiCommandManager;

class ItemListManager : public engine::Behaviour {
 public:
  enum class ItemAction : int { Use = 0, Equip = 1, Give = 2 };
  enum class BodyKind : int { Mixamo, Teddy, CatButler, Child, Other };
  struct HandPose {
    engine::Vector3 position;
    engine::Vector3 euler;
  };
  static constexpr int ListDragThreshold = 25;
  // Food the receiver refuses at this hunger or below.
  static constexpr int kFullHungry = 7;

  static inline engine::Handle<ItemListManager> Instance;

  engine::Handle<CharacterStatus> m_CharacterStatus;
  // The bag as shown: option n is entry n - 1.
  std::vector<engine::Handle<ItemSub>> itemsub;
  ItemAction itemAction = ItemAction::Use;
  // The panel shown while the menu is open (a child of this object).
  engine::Handle<engine::GameObject> ListCanvas;
  engine::Handle<SentakusiCommandManager> m_Sentakusi;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void Update() override;

  void ShowCharacterItem(ItemAction action);
  void UpdateSentakusiCanvas(const std::vector<engine::Handle<ItemSub>>& list);
  // Sets the local pose of `item`, already in a right hand, from the table;
  // `status` (the holder) defaults to the menu's.
  void GetItemHandPosition(ItemSub* item, CharacterStatus* status = nullptr);
  void itemsubResetAndVisible(int index);
  void SentakuClose();
  bool IsOpen() const;

  // The table itself: the holder's body kind and the item decide the pose.
  static BodyKind BodyKindOf(engine::GameObject* holder);
  static HandPose HandPoseFor(const ItemSub& item, BodyKind body);
  static void PlaceInHand(ItemSub& item, engine::GameObject* holder);
  // Liking a gift earns (both ways) at the receiver's hunger.
  static int GiveLikability(const ItemSub& item, int receiverHungry);

 private:
  void Apply(ItemSub* entry);
  void Use(CharacterStatus& player, ItemSub& entry);
  void Give(CharacterStatus& player, ItemSub& entry);
  // The answer of the open list has been applied: it is not applied again
  // while the town manager has yet to close the list.
  bool answered_ = false;
};

}  // namespace game

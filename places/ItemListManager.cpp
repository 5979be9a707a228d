/*
 * Runs the bag's list, from which the player uses an item or gives it to another character.
 * ShowCharacterItem notes the action and the character, shows the names and stops time. Update
 * then waits for the number that the menu leaves in SystemManager, and Apply passes the chosen
 * entry to Use or Give. Both end by taking the entry out of the bag, unless a gift is refused. The
 * hand poses at the end depend on the item and on the holder's body.
 */
#include "places/ItemListManager.h"

#include <algorithm>

#include "characters/CharacterStatus.h"
#include "characters/Sit.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "packages/controller/Health.h"
#include "packages/controller/PlayerInput.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "people/SentakusiCommandManager.h"
#include "places/ItemSub.h"

namespace game {

using engine::GameObject;
using engine::Vector3;
using Type = ItemSub::Type;

namespace {

constexpr float kChatSeconds = 4.0f;
// How far away the bag's speech bubbles can be read.
constexpr float kChatDistance = 10.0f;

// Medicine counts as food here, so a character who is full refuses it too.
bool IsFood(Type t) { return t == Type::Eat || t == Type::Drink || t == Type::Medicine; }
bool IsPlaced(Type t) { return t == Type::LandMine || t == Type::RollingPlate || t == Type::DanceMyst; }

// Without a Localize instance the key itself is shown.
std::string FindChat(const std::string& key) { return Localize::Instance ? Localize::Instance->FindChat(key) : key; }

void Say(GameObject* who, const std::string& text) {
  if (!who) return;
  if (auto* chat = who->GetComponent<ChatEvent>()) chat->Chat(text, kChatDistance, kChatSeconds);
}

void UpperAnime(GameObject* who, const std::string& upper, const std::string& base = "") {
  if (!who) return;
  if (auto* cc = who->GetComponent<packages::controller::RigidbodyCharacterController>())
    cc->TryStartGenericAnime(base, upper, true, false, true);
}

// Falls back to the Health component on the same object when the status has no link to one; with
// neither, nothing happens.
void Heal(CharacterStatus& st, int amount) {
  auto* health = st.m_Health.get();
  if (!health) health = st.GetComponent<packages::controller::Health>();
  if (health) health->Heal(static_cast<float>(amount));
}

// The target point is raised or lowered to the character's own height, so the body turns without
// tilting. Closer than about 1 mm (squared 1e-6) there is no usable direction and the turn is
// skipped.
void LookAtLevel(GameObject* who, GameObject* at) {
  engine::Transform* t = who->transform();
  Vector3 p = at->transform()->position();
  p.y = t->position().y;
  if ((p - t->position()).sqrMagnitude() > 1e-6f) t->LookAt(p);
}

// Takes the entry out of the bag; the removed record's hidden object goes with
// it unless it is still in use (held in the hand until the animation ends).
void RemoveFromBag(CharacterStatus& st, ItemSub* entry, bool destroyObject) {
  // Handles are compared by the object they point to, so a second item of the same name stays in
  // the bag.
  auto& items = st.items;
  items.erase(std::remove_if(items.begin(), items.end(), [&](const auto& h) { return h.get() == entry; }),
              items.end());
  st.QueueSave();
  if (destroyObject && entry && entry->gameObject()) engine::Destroy(entry->gameObject());
}

}  // namespace

bool ItemListManager::IsOpen() const {
  const GameObject* panel = ListCanvas.get();
  return panel && panel->activeSelf();
}

// With an empty bag the method returns before time is stopped, since there would be no list to
// close.
void ItemListManager::ShowCharacterItem(ItemAction action) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  m_CharacterStatus = sm->m_CharacterStatus;
  itemAction = action;
  const CharacterStatus* status = m_CharacterStatus.get();
  if (!status || status->items.empty()) {
    sm->MessageAdd(Tr("NO ITEM"));
    return;
  }
  sm->SetDragThreshold_ScrollView();
  UpdateSentakusiCanvas(status->items);
  engine::Time::SetTimeScale(0);
}

// Keeps its own copy of the list, so the numbers shown stay tied to the same entries even if the
// bag changes. An entry that is gone gets an empty text instead of being left out, which would
// shift the numbers after it.
void ItemListManager::UpdateSentakusiCanvas(const std::vector<engine::Handle<ItemSub>>& list) {
  itemsub = list;
  std::vector<std::string> texts;
  for (const auto& h : itemsub) texts.push_back(h ? Tr(h->Name) : std::string());
  if (SentakusiCommandManager* menu = m_Sentakusi.get()) menu->SetText("", texts);
  if (GameObject* panel = ListCanvas.get()) panel->SetActive(true);
  // This flag and the -1 below discard the previous answer; otherwise Update would apply the old
  // choice to the new list at once.
  answered_ = false;
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) {
    sm->ChoiceSentakusi = -1;
    sm->isWaitingSentaku = true;
    sm->SousaCanvasActive(false);
  }
}

void ItemListManager::Update() {
  if (!IsOpen()) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  // The answer may stay set for several frames while the menu is still waiting; answered_ makes it
  // count once.
  if (!answered_ && sm->ChoiceSentakusi >= 0) {
    answered_ = true;
    const int n = sm->ChoiceSentakusi;
    // Choices count from 1: choice 1 is itemsub[0]. Zero or a number past the end applies nothing.
    if (n > 0 && static_cast<size_t>(n) <= itemsub.size()) Apply(itemsub[static_cast<size_t>(n - 1)].get());
  }
  // Tested after the answer, because SentakuClose empties itemsub; a choice that arrives in the
  // same frame as the close is still applied.
  if (!sm->isWaitingSentaku) {
    if (GameObject* panel = ListCanvas.get()) panel->SetActive(false);
    SentakuClose();
  }
}

void ItemListManager::SentakuClose() {
  itemsub.clear();
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) {
    sm->CameraReset();
    sm->SousaCanvasActive(true);
  }
}

// An entry that has left the bag since the list was shown is dropped without a message.
void ItemListManager::Apply(ItemSub* entry) {
  CharacterStatus* player = m_CharacterStatus.get();
  // The entry must still be in the bag it was listed from.
  if (!player || !entry ||
      std::none_of(player->items.begin(), player->items.end(), [&](const auto& h) { return h.get() == entry; }))
    return;
  if (itemAction == ItemAction::Use) Use(*player, *entry);
  if (itemAction == ItemAction::Give) Give(*player, *entry);
}

void ItemListManager::Use(CharacterStatus& player, ItemSub& entry) {
  GameObject* body = player.gameObject();
  GameObject* item = entry.gameObject();
  const Type t = entry.type;
  // Set for food, which stays visible in the hand after its entry has left the bag.
  bool keepObject = false;
  if (t == Type::Eat || t == Type::Drink || t == Type::Medicine) {
    const bool eat = t == Type::Eat;
    UpperAnime(body, eat ? "eat_stand" : "drink_stand");
    if (engine::Transform* hand = player.HandRtrm.get()) item->transform()->SetParent(hand, false);
    if (!eat) {
      item->transform()->SetLocalPositionAndRotation({0.047f, -0.073f, -0.0317f},
                                                     engine::Quaternion::Euler(0, 0, -12.1f));
    }
    // Called after the item has been parented to the hand, because the pose is local to the
    // parent.
    GetItemHandPosition(&entry, &player);
    item->SetActive(true);
    player.SetDeleteItem(item);
    keepObject = true;  // deleted when the animation ends
    Heal(player, entry.Recovery);
    Say(body, FindChat(eat ? "Munch munch... Delicious!" : "Gulp gulp...Delicious!"));
    if (eat) {
      // Hunger is read before it is lowered, so the mood gain reflects how hungry the player was.
      // With value 300 and Hungry 50 the mood rises by (300 + 50) / 50 = 7 and hunger falls by 300
      // / 20 = 15.
      const int hungry = player.Hungry;
      player.AddMood((entry.value + hungry) / 50);
      player.AddHungry(-(entry.value / 20));
    }
    player.SetShapeSmile(20);
  } else if (IsPlaced(t)) {
    // A running dance would be ended here; the dance spot has no show to end yet.
    for (auto* col : item->GetComponents<engine::Collider>()) col->SetEnabled(true);
    item->transform()->SetRotation(engine::Quaternion::identity());
    UpperAnime(body, "Pickup Item.Pickup", "Pickup Item.Pickup");
    // A copy goes into the world and the bag's own object is destroyed below. The copy is parented
    // to the body just long enough to stand one unit in front of it, then detached with its world
    // position kept.
    GameObject* placed = engine::Instantiate(item, body->transform(), false);
    placed->transform()->SetLocalPosition({0, 0, 1});
    placed->transform()->SetParent(nullptr, true);
    placed->SetActive(true);
  }
  RemoveFromBag(player, &entry, !keepObject);
}

// Integer arithmetic throughout. Food worth 500 for a receiver with Hungry 60 gives (500 + 30) /
// 50 = 10. From 51 on the scale flattens: value 5000 without hunger gives 100, which becomes 100 /
// 50 + 50 = 52. A non-food item worth less than 50 gives 0.
int ItemListManager::GiveLikability(const ItemSub& item, int receiverHungry) {
  if (item.type == Type::Medicine) return 1;
  const int f = IsFood(item.type) && receiverHungry >= 1 ? receiverHungry / 2 : 0;
  int like = (item.value + f) / 50;
  if (like >= 51) like = like / 50 + 50;
  return like;
}

// All refusals come before the first change to either bag, so a refused gift stays with the
// player.
void ItemListManager::Give(CharacterStatus& player, ItemSub& entry) {
  GameObject* target = player.GiveChara.get();
  CharacterStatus* receiver = target ? target->GetComponent<CharacterStatus>() : nullptr;
  if (!receiver) return;
  CharacterAI* ai = target->GetComponent<CharacterAI>();
  const Type t = entry.type;
  auto refuse = [&](const std::string& text) {
    Say(target, FindChat(text));
    UpperAnime(target, "talk_deney");
    if (ai) ai->DanceRotateRestartInvoke();
  };
  if (IsPlaced(t)) return refuse("いらない。");
  if (IsFood(t) && receiver->Hungry <= kFullHungry) return refuse(receiver->Sex == 1 ? "おなかいっぱい！" : "ハラいっぱいだ！");
  // The second-helping refusal is for characters without a PlayerInput. It needs more than one
  // item in the receiver's bag, with the first of them of type Eat.
  auto* input = target->GetComponent<packages::controller::PlayerInput>();
  // A character already holding food for later does not want more.
  if (!input && receiver->items.size() > 1 && receiver->items.front() && receiver->items.front()->type == Type::Eat)
    return refuse("いらない。");
  // The ID is tested first, so a receiver with a negative ID is turned away before AddItem can
  // change its bag.
  if (receiver->ID < 0 || !receiver->AddItem(&entry)) {
    Say(target, Tr("Items are full."));
    return;
  }
  // The receiver's copy stands for the gift until it is in the receiver's hand.
  player.GiveItem = receiver->items.back();
  RemoveFromBag(player, &entry, true);
  GameObject* body = player.gameObject();
  UpperAnime(body, "Give01");
  LookAtLevel(body, target);
  // A receiver whose Sit is active is not turned, and neither is one without a Sit component.
  if (auto* sit = target->GetComponent<Sit>(); sit && !sit->IsActive()) LookAtLevel(target, body);
  if (ai) {
    ai->StopTalkWait = 3;
    ai->EatFlag = true;
  }
  const int like = GiveLikability(entry, receiver->Hungry);
  const int f = IsFood(t) && receiver->Hungry >= 1 ? receiver->Hungry / 2 : 0;
  // Both sides gain the same liking. The mood below uses the sum before flattening: value 300 and
  // Hungry 41 give (300 + 20) / 50 = 6.
  receiver->AddLike(player.ID, like);
  player.AddLike(receiver->ID, like);
  receiver->AddMood((entry.value + f) / 50);
  // Read after AddLike, so this gift already counts towards the answer. Likability is indexed by
  // the player's ID, hence the range check before the access.
  const bool liked = player.ID >= 0 && static_cast<size_t>(player.ID) < receiver->Likability.size() &&
                     receiver->Likability[static_cast<size_t>(player.ID)] >= 1;
  Say(target, liked ? Tr("Thank you!") : FindChat("こんな物で ごまかされないぞ！"));
  if (ai && liked && ai->isAttacker()) ai->ChangeMoveMode(CharacterAI::MoveMode::Idle);
}

// The index counts from 0, unlike the menu's choice. Once the list is closed itemsub is empty and
// the call does nothing.
void ItemListManager::itemsubResetAndVisible(int index) {
  if (index < 0 || static_cast<size_t>(index) >= itemsub.size()) return;
  ItemSub* item = itemsub[static_cast<size_t>(index)].get();
  if (!item) return;
  item->transform()->SetLocalPositionAndRotation({0.047f, -0.073f, -0.0317f}, engine::Quaternion::Euler(0, 0, -12.1f));
  item->gameObject()->SetActive(true);
}

// The first match wins, so the order matters: a name with both "TeddyBearSS" and "Child" is a
// Teddy.
ItemListManager::BodyKind ItemListManager::BodyKindOf(GameObject* holder) {
  if (!holder) return BodyKind::Other;
  if (SystemManager::isMixamoModel(holder)) return BodyKind::Mixamo;
  if (holder->name.find("TeddyBearSS") != std::string::npos) return BodyKind::Teddy;
  if (SystemManager::isCatButler(holder)) return BodyKind::CatButler;
  if (holder->name.find("Child") != std::string::npos) return BodyKind::Child;
  return BodyKind::Other;
}

// Starts from a pose for the body and lets later blocks replace it, so the last match wins: an Eat
// item named "Takoyaki" whose object name contains "_Whole" ends with the Takoyaki pose.
ItemListManager::HandPose ItemListManager::HandPoseFor(const ItemSub& item, BodyKind body) {
  using B = BodyKind;
  // Other types return here, so the exceptions by name further down apply to Eat alone. Teddy has
  // no entry of its own and takes the default.
  if (item.type != Type::Eat) {
    switch (body) {
      case B::Mixamo: return {{-0.026f, -0.043f, 0.109f}, {-33.331f, 1.574f, 49.007f}};
      case B::CatButler: return {{0.04f, -0.039f, -0.246f}, {70.79f, -37.971f, -60.615f}};
      case B::Child: return {{0.0172f, 0.0219f, -0.0824f}, {61.165f, -69.723f, -88.69601f}};
      default: return {{0.0631f, 0.0036f, -0.0696f}, {74.829f, -125.85f, -124.196f}};
    }
  }
  HandPose p;
  switch (body) {
    case B::Mixamo: p = {{-0.1212f, 0.0558f, 0.0568f}, {0, 0, 0}}; break;
    case B::Teddy: p = {{0.021f, -0.126f, -0.063f}, {0, 0, -12.1f}}; break;
    case B::CatButler: p = {{0.0821f, -0.10539f, -0.2213f}, {11.28f, 6.061f, -61.502f}}; break;
    case B::Child: p = {{0.0082f, -0.0761f, -0.09f}, {7, 11.365f, -64.96f}}; break;
    default: p = {{0.047f, -0.073f, -0.0317f}, {0, 0, -12.1f}}; break;
  }
  const HandPose mixamoHeld{{0.1361f, -0.0414f, -0.0951f}, {26, -69.04f, 27.5f}};
  if (item.Name == "Pop corn") {
    if (body == B::Mixamo) p = {{0.1361f, -0.063f, 0.054f}, {23.8f, -69.04f, 25}};
    else if (body == B::CatButler) p = {{0.14f, 0.049f, -0.483f}, {23.8f, -69.04f, -96.122f}};
    else p = {{0.0756f, 0.0196f, -0.1453f}, {23.8f, -69.04f, -96.122f}};
  }
  if (item.Name == "Ice cream") {
    if (body == B::Mixamo) p = mixamoHeld;
    else if (body == B::CatButler) p = {{0.1388f, -0.042f, -0.088f}, {31.046f, -25.876f, -157.022f}};
    else p = {{0.0756f, 0.0196f, -0.1453f}, {23.8f, -69.04f, -96.122f}};
  }
  // This exception looks at the object's name and not at Name. For Teddy and Other it replaces the
  // position alone, so the rotation chosen earlier stays.
  const GameObject* go = item.gameObject();
  if (go && go->name.find("_Whole") != std::string::npos) {
    if (body == B::Mixamo) p = mixamoHeld;
    else if (body == B::CatButler) p = {{0.146f, 0.076f, -0.013f}, {-3.726f, 199.52f, -120.267f}};
    else if (body == B::Child) p = {{-0.097f, 0.036f, -0.195f}, {7, 31.9f, -64.96001f}};
    else p.position = {-0.046f, -0.194f, -0.269f};
  }
  if (item.Name == "Takoyaki") {
    if (body == B::Mixamo) p = mixamoHeld;
    else if (body == B::CatButler) p = {{0.129f, -0.038f, -0.068f}, {62.986f, 97.674f, -31.327f}};
    else if (body == B::Child) p = {{-0.065f, -0.119f, -0.253f}, {-1.564f, -35.408f, -2.199f}};
    else p = {{-0.115f, -0.185f, -0.186f}, {-1.125f, -24.629f, -2.453f}};
  }
  return p;
}

// The pose is in the parent's space, so the item has to hang on the hand before this is called for
// it to sit there.
void ItemListManager::PlaceInHand(ItemSub& item, GameObject* holder) {
  const HandPose p = HandPoseFor(item, BodyKindOf(holder));
  item.transform()->SetLocalPositionAndRotation(p.position, engine::Quaternion::Euler(p.euler));
}

// Without a status the character from the last ShowCharacterItem is used.
void ItemListManager::GetItemHandPosition(ItemSub* item, CharacterStatus* status) {
  if (!status) status = m_CharacterStatus.get();
  if (!item || !status) return;
  PlaceInHand(*item, status->gameObject());
}

}  // namespace game

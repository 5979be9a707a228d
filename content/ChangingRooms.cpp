/*
 * Puts two trigger boxes at the same spot in the clothes shop and links each to the other through
 * NextTrigger. Both are created inactive and filled in first; then only the gym room is switched
 * on, so they do not start out overlapping.
 */
#include "content/ChangingRooms.h"

#include "characters/ChangeClothTrigger.h"
#include "content/CharacterModels.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"

namespace content {

using engine::GameObject;
using engine::Vector3;

namespace {
constexpr const char* kShop = "ClothShop";
constexpr int kGymClothes = 1;  // the gym clothes of either character
// The cubicle sits in the shop's back corner, away from the till.
const Vector3 kCorner{6, 0, -6};
const Vector3 kSize{2, 2.2f, 2};

game::ChangeClothTrigger* Room(const char* name, const Vector3& at) {
  GameObject* go = GameObject::Create(name);
  go->SetActive(false);
  go->transform()->SetPosition(at);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(kSize);
  // Half the height lifts the box so that it stands on its origin: 2.2 high, centred at 1.1, it
  // spans 0 to 2.2.
  box->SetCenter({0, kSize.y / 2, 0});
  return go->AddComponent<game::ChangeClothTrigger>();
}
}  // namespace

void AddChangingRooms(const TownLayout& layout) {
  const TownLayout::Building* shop = layout.FindBuilding(kShop);
  if (!shop) return;
  const Vector3 at = shop->center + kCorner;
  game::ChangeClothTrigger* gym = Room(kChangingRoom, at);
  const auto& clothing = CharacterModels().clothing;
  // One entry per character, in index order. A character with fewer than two outfits gets an empty
  // string, so the other's path keeps its index.
  for (size_t c = 0; c < 2; ++c)
    gym->ObjFileName.push_back(clothing[c].size() > kGymClothes ? PlayerModelPath(clothing[c][kGymClothes].path)
                                                                : std::string());
  game::ChangeClothTrigger* restore = Room(kChangingRoomRestore, at);
  restore->Restore = true;
  restore->ObjFileName = {"", ""};
  gym->NextTrigger.emplace_back(restore->gameObject());
  restore->NextTrigger.emplace_back(gym->gameObject());
  gym->gameObject()->SetActive(true);  // the restoring room waits for the first change
}

}  // namespace content

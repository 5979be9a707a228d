#include "content/TownItems.h"

#include <string>
#include <vector>

#include "content/Widgets.h"
#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "people/ButtonSentakuSi.h"
#include "people/SentakusiCommandManager.h"
#include "places/ItemCatalogue.h"
#include "content/TownScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "places/ItemGetTrigger.h"
#include "places/ItemListManager.h"
#include "places/ItemSub.h"
#include "places/Kaban.h"
#include "places/MoneyActiveManager.h"
#include "places/MoneyActiveTrigger.h"
#include "places/PickupItemActiveManager.h"
#include "places/PickupList.h"

namespace content {

using engine::GameObject;

namespace {

// The bag menu: one option per bag entry (a bag holds ten); a press stores the
// option's number as the answer of the open list.
void BuildBagMenu() {
  GameObject* canvas = widgets::Canvas("CanvasItemList", 30);
  auto* bag = canvas->AddComponent<game::ItemListManager>();
  GameObject* panel = widgets::Panel(canvas, "ItemListPanel", {0.5f, 0.5f}, {600, 620}, {0, 0},
                                     engine::Color{0, 0, 0, 0.6f});
  auto* list = panel->AddComponent<game::SentakusiCommandManager>();
  for (int n = 1; n <= game::CharacterStatus::kItemMax; ++n) {
    engine::Button* option = widgets::Button(panel, "Item" + std::to_string(n), {0.5f, 0.5f}, {520, 52},
                                             {0, 275.0f - 58.0f * static_cast<float>(n - 1)}, "");
    auto* press = option->gameObject()->AddComponent<game::ButtonSentakuSi>();
    option->onClick.AddListener([press = engine::Handle<game::ButtonSentakuSi>(press), n] {
      if (press) press->OnSentakuPress(n);
    });
    list->Sentakusi.emplace_back(option->gameObject());
  }
  bag->ListCanvas = panel;
  bag->m_Sentakusi = list;
  panel->SetActive(false);
}

constexpr float kPickupRadius = 0.6f;

game::ItemGetTrigger* PickupVolume(GameObject* go, game::ItemSub::Type type) {
  auto* sphere = go->AddComponent<engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(kPickupRadius);
  go->SetLayer(TownLayers::AICollisionIgnored);
  auto* trigger = go->AddComponent<game::ItemGetTrigger>();
  trigger->type = type;
  return trigger;
}

// The pickups in the list's order: that order is the meaning of the save's
// taken flags.
void BuildPickups(const game::PickupList& list, const game::ItemCatalogue& catalogue) {
  GameObject* root = GameObject::Create("Pickups");
  std::vector<engine::Handle<GameObject>> items;
  for (const game::ItemPickupRow& row : list.items) {
    const game::ItemRecord* r = catalogue.Find(row.item);
    if (!r) continue;  // the list was checked against this catalogue
    GameObject* go = game::MakeItemObject(*r, root->transform());
    go->transform()->SetPosition(row.at);
    PickupVolume(go, r->type)->Pickup = row.free;
    items.emplace_back(go);
  }
  std::vector<engine::Handle<GameObject>> moneys;
  std::vector<engine::Handle<game::MoneyActiveTrigger>> reveals;
  for (const game::MoneyPickupRow& row : list.moneys) {
    GameObject* go = GameObject::Create("Money" + std::to_string(row.amount));
    go->transform()->SetParent(root->transform(), false);
    go->transform()->SetPosition(row.at);
    GameObject* bill = GameObject::Create("Bill");
    bill->transform()->SetParent(go->transform(), false);
    auto* r = bill->AddComponent<engine::MeshRenderer>();
    r->SetPrimitive(engine::PrimitiveType::Box, {0.16f, 0.02f, 0.08f});
    r->material()->SetColor(engine::Color::FromRGB255(120, 170, 110));
    PickupVolume(go, game::ItemSub::Type::Money)->amount = row.amount;
    moneys.emplace_back(go);
    if (!row.hidden) continue;
    GameObject* spot = GameObject::Create("MoneyReveal" + std::to_string(reveals.size()));
    spot->transform()->SetParent(root->transform(), false);
    spot->transform()->SetPosition(row.hidden->at);
    auto* box = spot->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(row.hidden->size);
    spot->SetLayer(TownLayers::AICollisionIgnored);
    auto* reveal = spot->AddComponent<game::MoneyActiveTrigger>();
    reveal->MoneyObj = go;
    reveal->MoneyNum = static_cast<int>(moneys.size() - 1);
    reveal->CarOnly = row.hidden->carOnly;
    reveals.emplace_back(reveal);
    go->SetActive(false);
  }
  for (const game::BagPickupRow& row : list.bags) {
    const game::ItemRecord* r = catalogue.Find(row.item);
    if (!r) continue;
    GameObject* go = game::MakeItemObject(*r, root->transform());
    go->transform()->SetPosition(row.at);
    go->AddComponent<game::Kaban>();
    PickupVolume(go, game::ItemSub::Type::Kaban);
    go->AddComponent<engine::BoxCollider>()->SetSize(r->model.front().size);
    go->AddComponent<engine::Rigidbody>();
  }
  // Found by type: while the scene is built they have not woken (and claimed
  // their slots) yet.
  if (auto* m = engine::FindObjectOfType<game::PickupItemActiveManager>(true)) {
    m->Items = items;
    m->IGetFlag.assign(items.size(), false);
  } else {
    engine::Debug::LogError("town items: no item pickup manager; the pickups are not remembered");
  }
  if (auto* m = engine::FindObjectOfType<game::MoneyActiveManager>(true)) {
    m->Moneys = moneys;
    m->MoneyFlag.assign(moneys.size(), false);
    m->Reveals = reveals;
  } else {
    engine::Debug::LogError("town items: no money pickup manager; the pickups are not remembered");
  }
}

}  // namespace

void BuildTownItems(game::SystemManager*) {
  const game::ItemCatalogue& catalogue = game::ItemCatalogue::Shipped();
  game::BuildItemManager(catalogue);
  BuildBagMenu();
  BuildPickups(game::PickupList::Shipped(), catalogue);
}

}  // namespace content

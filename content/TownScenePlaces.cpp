/*
 * Attaches shop, collection and offering-box behaviour to places and characters that already stand
 * in the town. Place searches the tree under "Town" and Body searches the parentless objects, both
 * by name and including hidden ones. The builders create managers and panels, then link them to
 * what was found through handles and callbacks. Goods become hidden item objects which counters
 * and café seats refer to. Town and characters must be complete beforehand, because each lookup
 * happens once, at build time.
 */
#include "content/TownScenePlaces.h"

#include <cmath>
#include <string>

#include "content/TownScene.h"
#include "content/Widgets.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Render.h"
#include "people/CharaMove.h"
#include "places/CollectionManager.h"
#include "places/GetTriggerCollection.h"
#include "people/ChatEvent.h"
#include "places/EventSusiya.h"
#include "people/ButtonSentakuSi.h"
#include "people/SentakusiCommandManager.h"
#include "places/CafeOrder.h"
#include "places/ItemCatalogue.h"
#include "places/ItemSub.h"
#include "places/SaisenTrigger.h"
#include "places/ShopDestroyTrigger.h"
#include "places/ShopList.h"
#include "places/ShoppingTrigger.h"
#include "characters/SitObject.h"
#include "places/ShoppingSentakuManager.h"
#include "places/ShopEnterTrigger.h"
#include "places/SusiEatTrigger.h"
#include "places/SusiyaManager.h"
#include "places/ScrubManager.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// A place of the town by name, in a shown room or not.
GameObject* Place(const std::string& name) {
  // Each call walks the Town tree and returns the first match, so place names should be unique.
  // Callers must accept null, both for an unknown name and for a missing Town.
  GameObject* town = GameObject::Find("Town");
  if (!town) return nullptr;
  for (engine::Transform* t : town->GetComponentsInChildren<engine::Transform>(true))
    if (t->gameObject()->name == name) return t->gameObject();
  return nullptr;
}

// The lost figure: a small pale body that hops about and wobbles when bumped.
GameObject* BuildScrubFigure() {
  GameObject* go = GameObject::Create("ScrubChan");
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(engine::PrimitiveType::Sphere, {0.3f, 0.36f, 0.3f});
  r->material()->SetColor(Color::FromRGB255(250, 235, 240));
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetMass(1.0f);
  // The radius is half the 0.36 height of the drawn sphere, so the body rests on the ground where
  // its mesh does.
  go->AddComponent<engine::SphereCollider>()->SetRadius(0.18f);
  go->AddComponent<game::CharaMove>()->JellyAnime = true;
  go->AddComponent<game::GetTriggerCollection>();
  return go;
}

void BuildCollectionPanel() {
  GameObject* canvas = widgets::Canvas("CanvasCollection", 30);
  GameObject* panel =
      widgets::Panel(canvas, "CollectionPanel", {1.0f, 1.0f}, {240, 90}, {-130, -150}, Color{0, 0, 0, 0.6f});
  // The manager sits on the canvas and not on the panel, so it stays active while the panel is
  // hidden.
  auto* m = canvas->AddComponent<game::CollectionManager>();
  m->CollectionObj = panel;
  m->titletxt = widgets::Label(panel, "CollectionTitle", {0.5f, 1.0f}, {220, 30}, {0, -18}, "", 20);
  m->Numtxt = widgets::Label(panel, "CollectionNum", {0.5f, 0.0f}, {100, 44}, {-40, 28}, "0", 32);
  m->Maxtxt = widgets::Label(panel, "CollectionMax", {0.5f, 0.0f}, {100, 44}, {50, 28}, "", 26);
  game::CollectionManager::Instance = m;
  panel->SetActive(false);
}

void BuildCollectionQuest() {
  // The template outlives a single town build, so it is registered only when the path is still
  // free.
  if (!engine::Resources::IsRegistered(game::ScrubManager::TemplatePath))
    engine::Resources::Register(game::ScrubManager::TemplatePath, BuildScrubFigure);
  BuildCollectionPanel();
  auto* quest = GameObject::Create("ScrubManager")->AddComponent<game::ScrubManager>();
  game::ScrubManager::Instance = quest;
  // Collects stem0, stem1 and so on up to count. Missing numbers are skipped without a gap: with
  // points 0 and 2 present the list has two entries, and entry 1 is point 2. List positions
  // therefore need not equal the numbers in the names.
  auto points = [](const std::string& stem, int count) {
    std::vector<engine::Handle<engine::Transform>> out;
    for (int i = 0; i < count; ++i)
      if (GameObject* go = Place(stem + std::to_string(i))) out.emplace_back(go->transform());
    return out;
  };
  quest->SpawnPoints = points("ScrubSpawnPoint_", quest->MaxScrub);
  quest->ScrubWalkPoints = points("ScrubWalkPoint_", 4);
  // The celebration stands in a ring round the special character, where the
  // player comes for the reward (round its own point when the character is missing).
  GameObject* centre = nullptr;
  // The name only has to contain the text, and the object must have no parent. The loop does not
  // stop at a match, so the last one found becomes the centre.
  for (GameObject* go : engine::Engine::Get().Objects(true))
    if (go->name.find("Velour") != std::string::npos && !go->transform()->parent()) centre = go;
  if (!centre) centre = Place("ScrubClearPoint");
  if (centre)
    for (int i = 0; i < quest->MaxScrub; ++i) {
      GameObject* at = GameObject::Create("ScrubClearPoint_" + std::to_string(i));
      // The ring is divided evenly: with a MaxScrub of 4 the yaws would be 0, 90, 180 and 270
      // degrees. Each point lies 2.5 m out and 0.3 m up from the centre, in world directions, so
      // the way the character faces does not turn the ring.
      const float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(quest->MaxScrub);
      at->transform()->SetPosition(centre->transform()->position() +
                                   engine::Quaternion::Euler(0, yaw, 0) * Vector3{0, 0.3f, 2.5f});
      // The extra half turn makes whoever stands on the point look back at the centre.
      at->transform()->SetRotation(engine::Quaternion::Euler(0, yaw + 180, 0));
      quest->ScrubClearPoint.emplace_back(at->transform());
    }
  if (GameObject* walk = Place("ScrubWalkON")) walk->AddComponent<game::ScrubWalkON>();
}

// A body of the town by name, shown or not.
GameObject* Body(const std::string& name) {
  // Only objects without a parent count, so a child part that shares a character's name is never
  // returned. The first match wins.
  for (GameObject* go : engine::Engine::Get().Objects(true))
    if (go->name == name && !go->transform()->parent()) return go;
  return nullptr;
}

GameObject* Prop(GameObject* parent, const std::string& name, engine::PrimitiveType shape, const Vector3& size,
                 const Vector3& at, const Color& color) {
  GameObject* go = GameObject::Create(name);
  // Parented before it is placed, so `at` is an offset from the parent. The prop has no collider
  // and blocks nothing.
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->SetLocalPosition(at);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(shape, size);
  r->material()->SetColor(color);
  return go;
}

// The sushi shop: its hours, the chef's order list and the served sets.
void BuildSushiShop() {
  // All five pieces are looked up before anything is created. If one is missing the shop is left
  // out as a whole, with an error, and no half-wired manager remains.
  GameObject* chef = Body("ShopClerk_Susiya");
  GameObject* door = Place("SusiyaDoorTrigger");
  GameObject* plate = Place("SusiyaClosedPlate");
  GameObject* spot = Place("SusiPosition_0");
  GameObject* setPoint = Place("SusiSetPoint");
  if (!chef || !door || !plate || !spot || !setPoint) {
    engine::Debug::LogError("Town: the sushi shop misses its chef, door, sign, serving spot or counter");
    return;
  }
  auto* shop = GameObject::Create("SusiyaManager")->AddComponent<game::SusiyaManager>();
  game::SusiyaManager::Instance = shop;
  shop->OrvekObj = chef;
  shop->DoorTrigger = door->GetComponent<engine::Collider>();
  shop->ClosedPlate = plate;
  // As a child of the plate, the sign shows and hides with it.
  Prop(plate, "ClosedSign", engine::PrimitiveType::Box, {0.6f, 0.3f, 0.03f}, {}, Color::FromRGB255(120, 60, 30));
  // This trigger shares the door object with the collider handed to the manager, and is given to
  // the chef's chat below as the shop's entry point.
  auto* entrance = door->AddComponent<game::ShopEnterTrigger>();

  auto* order = chef->AddComponent<game::EventSusiya>();
  using engine::PrimitiveType;
  const Color rice = Color::FromRGB255(245, 240, 230), wood = Color::FromRGB255(190, 150, 100);
  // Makes one hidden piece on the counter. The pieces are siblings under the set point, so each
  // has to be shown and hidden by itself; SusiSetAll is not their parent.
  auto set = [&](const char* name, const Vector3& size, const Vector3& at, const Color& color) {
    GameObject* go = Prop(setPoint, name, PrimitiveType::Box, size, at, color);
    go->SetActive(false);
    return go;
  };
  order->SusiSetAll = set("SusiSetAll", {0.5f, 0.02f, 0.3f}, {0, 0, 0}, wood);
  // The set is stacked by height. The stand is centred at 0 and reaches up to 0.02, the rice spans
  // 0.02 to 0.06, and the toppings begin at 0.065. The three toppings share one position, so only
  // one of them should show at a time.
  order->SusiSet_Susigeta = set("SusiSet_Susigeta", {0.35f, 0.04f, 0.18f}, {-0.5f, 0, 0}, wood);
  order->SusiSet_Susi = set("SusiSet_Susi", {0.25f, 0.04f, 0.08f}, {-0.5f, 0.04f, 0}, rice);
  order->SusiSet_TokuJou = set("SusiSet_TokuJou", {0.08f, 0.03f, 0.05f}, {-0.45f, 0.08f, 0}, Color::FromRGB255(230, 80, 60));
  order->SusiSet_Jou = set("SusiSet_Jou", {0.08f, 0.03f, 0.05f}, {-0.45f, 0.08f, 0}, Color::FromRGB255(240, 140, 90));
  order->SusiSet_Nami = set("SusiSet_Nami", {0.08f, 0.03f, 0.05f}, {-0.45f, 0.08f, 0}, Color::FromRGB255(200, 200, 200));
  order->SusiSet_WasabiYama = set("SusiSet_WasabiYama", {0.1f, 0.08f, 0.1f}, {-0.45f, 0.1f, 0}, Color::FromRGB255(120, 190, 60));
  order->SusiSet_WasabiGunkan = set("SusiSet_WasabiGunkan", {0.06f, 0.06f, 0.06f}, {-0.45f, 0.09f, 0}, Color::FromRGB255(120, 190, 60));
  order->SusiSet_SakanaHone = set("SusiSet_SakanaHone", {0.2f, 0.01f, 0.04f}, {-0.45f, 0.07f, 0}, Color::FromRGB255(250, 250, 250));
  // The serving spot moves to the player's seat; its volume arms eating there.
  auto* serve = spot->AddComponent<engine::BoxCollider>();
  serve->SetIsTrigger(true);
  serve->SetSize({1.0f, 1.6f, 1.0f});
  // Off at the start, so the empty spot reports nobody standing in it.
  serve->SetEnabled(false);
  auto* eat = spot->AddComponent<game::SusiEatTrigger>();
  eat->SushiObj = order->SusiSet_Susi;
  // The spot is handed over as a list with this single entry.
  order->SusiPosition = {spot->transform()};
  order->m_SusiEatTrigger = eat;

  // A chat component the chef already carries is reused, keeping its other settings; the fields
  // set below are overwritten.
  auto* chat = chef->GetComponent<game::ChatEvent>();
  if (!chat) chat = chef->AddComponent<game::ChatEvent>();
  chat->ShopMember = true;
  chat->SitNearTalk = true;
  chat->SitNearOrder = true;
  chat->str_SitNearTalk = "いらっしゃい！何にしやしょう？";
  chat->str_SentakuTitie = "ご注文は？";
  // The answer goes on to EventSusiSet as a bare number, so reordering or inserting labels calls
  // for a check of the numbers used there.
  chat->str_Sentaku = {"特上 ￥2800", "上 ￥2000", "並 ￥1200", "おまかせ"};
  chat->ShopEnterINPoint = entrance;
  // The callbacks hold a handle instead of a raw pointer. Once the order component is gone, get()
  // gives null and a late answer does nothing.
  engine::Handle<game::EventSusiya> h(order);
  chat->m_EventSentaku = [h](int answer) {
    if (auto* o = h.get()) o->EventSusiSet(answer);
  };
  chat->m_EventExitShop = [h] {
    if (auto* o = h.get()) o->EventExitShop();
  };
}

// The purchase menu: a column of goods, "ShopItem1" …, and a close button.
void BuildShopMenu() {
  GameObject* canvas = widgets::Canvas("CanvasShopping", 32);
  GameObject* panel =
      widgets::Panel(canvas, "ShoppingPanel", {0.5f, 0.5f}, {600, 680}, {0, 0}, Color{0, 0, 0, 0.75f});
  auto* menu = canvas->AddComponent<game::ShoppingSentakuManager>();
  game::ShoppingSentakuManager::Instance = menu;
  // The menu component is on the canvas, which stays active; only this panel is hidden at the end
  // of the build.
  menu->Panel = panel;
  auto* list = panel->AddComponent<game::SentakusiCommandManager>();
  list->TitleObj = widgets::Panel(panel, "Title", {0.5f, 1.0f}, {580, 40}, {0, -24}, Color{0, 0, 0, 0.5f});
  list->Title = widgets::Label(list->TitleObj.get(), "TitleText", {0.5f, 0.5f}, {560, 36}, {0, 0}, "", 20);
  // Makes one button that reports a fixed answer number. The answer is captured by value because
  // the lambda outlives this function, and the press component through a handle that is tested on
  // each click.
  auto option = [&](const std::string& name, float y, int answer) {
    engine::Button* b = widgets::Button(panel, name, {0.5f, 1.0f}, {540, 44}, {0, y}, "");
    auto* press = b->gameObject()->AddComponent<game::ButtonSentakuSi>();
    b->onClick.AddListener([press = engine::Handle<game::ButtonSentakuSi>(press), answer] {
      if (press) press->OnSentakuPress(answer);
    });
    return b;
  };
  // Rows are 44 high and 48 apart: item 1 is at -70, item 2 at -118, item 12 at -598. The close
  // button is at -650, so a 13th row, at -646, would cover it; raising MaxOptions past 12 needs a
  // taller panel or closer rows.
  for (int n = 1; n <= game::ShoppingSentakuManager::MaxOptions; ++n)
    list->Sentakusi.emplace_back(option("ShopItem" + std::to_string(n), -70.0f - 48.0f * static_cast<float>(n - 1), n)->gameObject());
  // Answer 0 means close, which is why goods count from 1. The button is kept out of the Sentakusi
  // list, so that list holds goods only.
  engine::Button* close = option("ShopClose", -650, 0);
  if (auto* text = close->GetComponentInChildren<engine::Text>(true)) text->text = game::Tr("Close");
  panel->SetActive(false);
}

// The goods of a shop as item objects, kept hidden under `holder`.
std::vector<engine::Handle<game::ItemSub>> Goods(const game::ShopRecord& shop, GameObject* holder) {
  GameObject* goods = GameObject::Create("Goods");
  goods->transform()->SetParent(holder->transform(), false);
  // Switched off before any item is made under it, so the items are never active in the scene.
  goods->SetActive(false);
  std::vector<engine::Handle<game::ItemSub>> out;
  const game::ItemCatalogue& catalogue = game::ItemCatalogue::Shipped();
  for (const game::ShopGood& g : shop.goods) {
    const game::ItemRecord* r = catalogue.Find(g.item);
    if (!r) continue;
    GameObject* item = game::MakeItemObject(*r, goods->transform());
    auto* sub = item->GetComponent<game::ItemSub>();
    // A negative price means the catalogue's own value stays. A price of 0 does count and sets the
    // value to 0.
    if (g.price >= 0) sub->value = g.price;
    out.emplace_back(sub);
  }
  return out;
}

// A clerk or waiter: a shop member who thanks for a sale.
void MakeClerk(GameObject* body) {
  // Null is allowed because the café passes its waiter on unchecked.
  if (!body) return;
  auto* chat = body->GetComponent<game::ChatEvent>();
  if (!chat) chat = body->AddComponent<game::ChatEvent>();
  chat->ShopMember = true;
  // Thanks already written for this character are kept.
  if (chat->str_Thankyou.empty()) chat->str_Thankyou = "Thank you!";
}

// The shop building a counter stands in, or null.
GameObject* ShopBuilding(const TownLayout& layout, const std::string& counter) {
  const TownLayout::Volume* v = nullptr;
  for (const TownLayout::Volume& x : layout.volumes)
    if (x.name == counter) v = &x;
  if (!v) return nullptr;
  for (const TownLayout::Building& b : layout.buildings) {
    const Vector3 d = v->center - b.center;
    if (std::abs(d.x) <= b.size.x / 2 && std::abs(d.z) <= b.size.z / 2 && b.use == "shop") return Place(b.name);
  }
  return nullptr;
}

// Every counter with its clerk and goods, and the café's seats with the menu.
void BuildShops(const TownLayout& layout) {
  const game::ShopList& list = game::ShopList::Shipped();
  for (const game::ShopRecord& shop : list.shops) {
    GameObject* counter = Place(shop.place);
    // A missing counter costs only this shop; the remaining ones are still built.
    if (!counter) {
      engine::Debug::LogError("shops/shops.json: no counter \"" + shop.place + "\" in the town");
      continue;
    }
    auto* trigger = counter->AddComponent<game::ShoppingTrigger>();
    // A shop may name no clerk. If the named one is missing, that is logged and the counter still
    // gets its goods.
    if (!shop.clerk.empty()) {
      if (GameObject* clerk = Body(shop.clerk)) {
        trigger->ShopCharacter = clerk;
        MakeClerk(clerk);
      }
      else
        engine::Debug::LogError("shops/shops.json: no clerk \"" + shop.clerk + "\" in the town");
    }
    trigger->itemsub = Goods(shop, counter);
    // Damaging the shop turns its clerk against the culprit.
    if (GameObject* clerk = trigger->ShopCharacter.get())
      if (GameObject* building = ShopBuilding(layout, shop.place)) {
        auto* guard = building->GetComponent<game::ShopDestroyTrigger>();
        // Two counters in one building share a single guard, which then lists both clerks.
        if (!guard) guard = building->AddComponent<game::ShopDestroyTrigger>();
        guard->Clerk.emplace_back(clerk);
      }
  }
  const game::ShopRecord& cafe = list.cafe;
  // An empty place means the town has no café, which is not an error.
  if (cafe.place.empty()) return;
  GameObject* waiter = cafe.clerk.empty() ? nullptr : Body(cafe.clerk);
  MakeClerk(waiter);
  GameObject* menuHolder = GameObject::Create("CafeMenu");
  // The dishes are made once, and each seat receives handles to the same item objects. Changing a
  // dish's value therefore changes it for every seat.
  const auto menu = Goods(cafe, menuHolder);
  int seats = 0;
  for (int i = 0;; ++i) {
    GameObject* seatObj = Place(cafe.place + "_" + std::to_string(i));
    auto* seat = seatObj ? seatObj->GetComponent<game::SitObject>() : nullptr;
    // Seats must be numbered from 0 without gaps, since the first number without a SitObject ends
    // the search. With _0, _1 and _3 only two seats can order.
    if (!seat) break;
    ++seats;
    auto* order = seatObj->AddComponent<game::CafeOrder>();
    order->itemsub = menu;
    order->ShopCharacter = waiter;
    // Turns the seat's event on; the callback below then starts the order of this very seat and
    // ignores the number it is given.
    seat->SitEventON = true;
    engine::Handle<game::CafeOrder> h(order);
    seat->m_Event = [h](int) {
      if (auto* o = h.get()) o->OrderStart();
    };
  }
  if (seats == 0) engine::Debug::LogError("shops/shops.json: no café seats \"" + cafe.place + "_0\" … in the town");
}

}  // namespace

// Runs once the town's tree and characters stand. A step that lacks its objects logs or skips, and
// the following steps still run.
void WireTownPlaces(const TownLayout& layout, game::SystemManager* sm) {
  (void)sm;
  if (GameObject* box = Place("SaisenTrigger")) box->AddComponent<game::SaisenTrigger>();
  BuildCollectionQuest();
  BuildSushiShop();
  BuildShopMenu();
  BuildShops(layout);
  WireTownPlayThings(layout);
}

}  // namespace content

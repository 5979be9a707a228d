#include "content/TownSaveObjects.h"

#include "content/Widgets.h"
#include "core/SystemManager.h"
#include "engine/ui/Text.h"
#include "interface/CanvasSystemMassageManager.h"
#include "packages/controller/ItemPickup.h"
#include "places/MoneyActiveManager.h"
#include "places/PickupItemActiveManager.h"

namespace content {

using engine::GameObject;

void BuildTownSaveObjects(game::SystemManager* sm) {
  // The roster (StudentManager) is the town's people's: content/TownPeople.
  GameObject::Create("MoneyActiveManager")->AddComponent<game::MoneyActiveManager>();
  GameObject::Create("PickupItemActiveManager")->AddComponent<game::PickupItemActiveManager>();

  // The panel is the manager's own object: the town's buttons hide the notice
  // by switching that object off, and Show switches it on again.
  GameObject* canvas = widgets::Canvas("CanvasSystemMassage", 40);
  auto* notice = canvas->AddComponent<game::CanvasSystemMassageManager>();
  GameObject* back = widgets::Panel(canvas, "Back", {0.5f, 0.5f}, {560, 90}, {0, 0}, engine::Color{0, 0, 0, 0.7f});
  notice->MessageText = widgets::Label(back, "MessageText", {0.5f, 0.5f}, {540, 80}, {0, 0}, "", 26);
  // It starts hidden, before its Awake, so it is published here.
  game::CanvasSystemMassageManager::Instance = notice;
  notice->Hide();

  if (!sm) return;
  for (const auto& h : sm->ChangeCharacter)
    if (GameObject* body = h.get(); body && !body->GetComponent<packages::controller::ItemPickup>())
      body->AddComponent<packages::controller::ItemPickup>();
}

}  // namespace content

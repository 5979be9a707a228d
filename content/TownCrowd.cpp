/*
 * Turns the layout's people, spline chains and movers into scene objects. BuildTownCrowd runs the
 * builders one after another; crowd members and figures both get their body from Body, and a
 * missing body template costs that one body but not the rest of the build. A crowd member also
 * gets a template brain for each district list it has a seat in, which the crowd manager holds
 * beside the bodies. Patrol routes, spline paths and movers look up scene objects by name, so the
 * layout's point and chain objects must exist before this runs.
 */
#include "content/TownCrowd.h"

#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "content/TownLayout.h"
#include "content/Widgets.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TSVReader.h"
#include "engine/render/Render.h"
#include "packages/spline/PathContainer.h"
#include "packages/spline/SplineMove.h"
#include "people/AnimeGenericPlayTest.h"
#include "people/CanvasSerihuLongManager.h"
#include "people/CharacterActiveManager.h"
#include "people/CharacterAI.h"
#include "people/CharacterFreezeOnStart.h"
#include "people/CharacterPointManager.h"
#include "people/ChatEvent.h"
#include "people/ChatLongSetting.h"
#include "people/IsRenderedDummy.h"
#include "people/MobPeopleManager.h"
#include "people/MobWayPointSearch.h"
#include "people/ObjectMovePoint.h"
#include "engine/math/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::CharacterAI;

namespace {

// Sex 1 takes the woman's template, any other value the man's. Returns null after logging when the
// template cannot be loaded, so callers must test the result.
GameObject* Body(const std::string& name, int sex, const Vector3& at, float yaw) {
  GameObject* tmpl = engine::Resources::Load(sex == 1 ? "Character/MobTown_Woman" : "Character/MobTown_Man");
  if (!tmpl) {
    engine::Debug::LogError("the town's body templates are missing: no " + name);
    return nullptr;
  }
  GameObject* body = engine::Instantiate(tmpl);
  body->name = name;
  body->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
  // Status and brain are used without a test, so both body templates must carry these components.
  auto* st = body->GetComponent<game::CharacterStatus>();
  st->Sex = sex;
  st->Name = name;
  body->GetComponent<CharacterAI>()->isPurposeMode = CharacterAI::PurposeMode::People;
  return body;
}

// A template brain: never awake (its holder is inactive), only read when a
// member is seated on it.
CharacterAI* Template(GameObject* holder, const TownLayout& layout, const TownLayout::Point& p) {
  GameObject* go = GameObject::Create(p.array + "_" + std::to_string(p.index));
  go->transform()->SetParent(holder->transform(), false);
  go->transform()->SetPositionAndRotation(p.position, Quaternion::Euler(0, p.yaw, 0));
  go->AddComponent<game::ChatEvent>()->str_Aisatu = p.greeting.empty() ? "おはよう。" : p.greeting;
  auto* ai = go->AddComponent<CharacterAI>();
  ai->isPurposeMode = CharacterAI::PurposeMode::People;
  // Dropping the first three letters turns AI_Yuhodo into Crowd_Yuhodo; the loader lets crowd
  // points name only the three AI_ arrays, so the prefix is there to drop.
  ai->AItitle = "Crowd_" + p.array.substr(3);
  if (const TownLayout::Chain* route = p.patrol.empty() ? nullptr : layout.FindChain(p.patrol)) {
    for (const std::string& n : route->points)
      if (GameObject* pt = GameObject::Find(n)) ai->PatrolPoint.emplace_back(pt->transform());
    ai->isPatrolMode = CharacterAI::PatrolMode::NavMesh;
    ai->PatrolLoop = true;
    // Set after the loop: a route whose points are all missing from the scene leaves the list
    // empty, and the brain then gets neither patrol nor movement.
    ai->Patrol = !ai->PatrolPoint.empty();
    ai->isPatroled = -1;
    ai->isMoveMode = ai->Patrol ? CharacterAI::MoveMode::Goto : CharacterAI::MoveMode::None;
  }
  return ai;
}

void BuildCrowd(const TownLayout& layout) {
  auto* mgr = GameObject::Create("MobPeopleManager")->AddComponent<game::MobPeopleManager>();
  if (layout.crowd.empty()) return;
  GameObject* holder = GameObject::Create("MobTemplates");
  // Switched off before a template goes under it, since a component added below an active object
  // could wake at once.
  holder->SetActive(false);
  // Same order as CrowdArrays: list a is filled from the seats of names[a], so the two must change
  // together.
  std::vector<engine::Handle<CharacterAI>>* arrays[] = {&mgr->AI_Yuhodo, &mgr->AI_Jutaku, &mgr->AI_Yuenchi};
  const auto& names = TownLayout::CrowdArrays();
  // Woken once its list is filled (it counts the list when it wakes).
  GameObject* showerObj = GameObject::Create("CrowdActiveManager");
  showerObj->SetActive(false);
  auto* shower = showerObj->AddComponent<game::CharacterActiveManager>();
  for (size_t i = 0; i < layout.crowd.size(); ++i) {
    const TownLayout::CrowdMember& m = layout.crowd[i];
    for (size_t a = 0; a < names.size(); ++a) {
      const TownLayout::Point* p = layout.CrowdSeat(names[a], static_cast<int>(i));
      // A missing seat still adds a null, so that position i in each list belongs to crowd entry
      // i.
      arrays[a]->emplace_back(p ? Template(holder, layout, *p) : nullptr);
    }
    // Until the first pass seats it, a member waits on its promenade seat.
    const TownLayout::Point* first = layout.CrowdSeat(names[0], static_cast<int>(i));
    // Without a promenade seat the body starts at the origin with no turn.
    GameObject* body = Body(m.name, m.sex, first ? first->position : Vector3{}, first ? first->yaw : 0.0f);
    if (!body) continue;
    body->GetComponent<game::CharacterStatus>()->ID = m.num;
    body->GetComponent<CharacterAI>()->WakeupON = true;
    // A scene event may send a member along the school's entrance path.
    body->AddComponent<packages::spline::SplineMove>();
    body->AddComponent<game::MobWayPointSearch>();
    // An empty promenade greeting leaves the one the body template came with.
    if (auto* chat = body->GetComponent<game::ChatEvent>(); chat && first && !first->greeting.empty())
      chat->str_Aisatu = first->greeting;
    // The crowd appears one member per frame.
    body->SetActive(false);
    mgr->Mobs.emplace_back(body);
    shower->ActiveCharacters.emplace_back(body);
  }
  showerObj->SetActive(true);
}

// Makes a single grey capsule, sunk to height -1, and hands it to the manager as its dummy.
void BuildPlaceholders() {
  GameObject* pool = GameObject::Create("CharacterPointManager");
  auto* cpm = pool->AddComponent<game::CharacterPointManager>();
  cpm->Setumei = "Placeholders for hidden crowd members";
  GameObject* dummy = GameObject::Create("Dummy");
  dummy->transform()->SetPosition({0, -1, 0});
  auto* r = dummy->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(engine::PrimitiveType::Capsule, {0.6f, 0.8f, 0.6f});
  r->material()->SetColor(Color{0.5f, 0.5f, 0.5f, 1});
  dummy->AddComponent<game::IsRenderedDummy>();
  cpm->Dummy = dummy;
}

void BuildFigures(const TownLayout& layout) {
  for (const TownLayout::Figure& f : layout.figures) {
    GameObject* body = Body(f.name, f.sex, f.position, f.yaw);
    if (!body) continue;
    if (f.longTalk) body->AddComponent<game::ChatLongSetting>();
    // The loader sets frozen by the mere presence of a freeze object, so the component is added
    // even when no flags are listed; unlisted flags keep the component's own defaults.
    if (f.frozen) {
      auto* freeze = body->AddComponent<game::CharacterFreezeOnStart>();
      for (const auto& [flag, on] : f.freeze) freeze->SetFlag(flag, on);
    }
    if (!f.generic.empty()) body->AddComponent<game::AnimeGenericPlayTest>()->GenericName = f.generic;
  }
}

// Spline chains become path containers on their chain objects, the points as children.
void BuildPaths(const TownLayout& layout) {
  for (const TownLayout::Chain& c : layout.chains) {
    if (c.kind != "spline") continue;
    GameObject* chainObj = GameObject::Find(c.name);
    if (!chainObj) continue;
    for (const std::string& n : c.points) {
      const TownLayout::Point* p = layout.FindPoint(n);
      if (!p) continue;
      // The path gets children of its own, named after the points with "_Path" added; the point
      // objects are not moved under the chain, so a lookup by point name still finds them in
      // place.
      GameObject* wp = GameObject::Create(n + "_Path");
      wp->transform()->SetParent(chainObj->transform(), false);
      wp->transform()->SetPosition(p->position);
    }
    // Comes after the loop because the container takes its points from the children, which must
    // all be there first.
    chainObj->AddComponent<packages::spline::PathContainer>()->SetPointsFromChildren();
  }
}

void BuildMovers(const TownLayout& layout) {
  for (const TownLayout::Mover& m : layout.movers) {
    const TownLayout::Chain* chain = layout.FindChain(m.chain);
    if (!chain) continue;
    GameObject* go = GameObject::Create(m.name);
    // front() needs a chain that is not empty, which the loader ensures by refusing fewer than two
    // points.
    const TownLayout::Point* first = layout.FindPoint(chain->points.front());
    if (first) go->transform()->SetPosition(first->position);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetPrimitive(engine::PrimitiveType::Cube, m.size);
    r->material()->SetColor(m.color);
    auto* mover = go->AddComponent<game::ObjectMovePoint>();
    mover->speed = m.speed;
    mover->SkipFrame = m.skipFrame;
    mover->Loop = m.loop;
    mover->LookAtNextPoint = m.lookAt;
    for (const std::string& n : chain->points)
      if (GameObject* pt = GameObject::Find(n)) mover->MovePoints.emplace_back(pt->transform());
  }
}

}  // namespace

void BuildTownCrowd(const TownLayout& layout, game::SystemManager* sm) {
  (void)sm;
  BuildCrowd(layout);
  BuildPlaceholders();
  BuildFigures(layout);
  BuildPaths(layout);
  BuildMovers(layout);
}

void BuildLongSpeechPanel() {
  GameObject* canvas = widgets::Canvas("CanvasSerihuLong", 45);
  GameObject* panel = widgets::Panel(canvas, "SerihuLongPanel", {0.5f, 0.0f}, {900, 260}, {0, 170}, Color{0, 0, 0, 0.8f});
  engine::Text* name = widgets::Label(panel, "SerihuLongName", {0.0f, 1.0f}, {400, 40}, {220, -26}, "", 26);
  name->alignment = engine::TextAnchor::MiddleLeft;
  engine::Text* chat = widgets::Label(panel, "SerihuLongText", {0.5f, 0.5f}, {860, 150}, {0, -5}, "", 24);
  chat->alignment = engine::TextAnchor::UpperLeft;
  engine::Button* next =
      widgets::Button(panel, "SerihuLongNextButton", {1.0f, 0.0f}, {140, 44}, {-84, 32}, game::Tr("Next"));
  auto* manager = panel->AddComponent<game::CanvasSerihuLongManager>();
  manager->Sname = name;
  manager->Schat = chat;
  manager->NextLabel = next->GetComponentInChildren<engine::Text>(true);
  engine::Handle<game::CanvasSerihuLongManager> m(manager);
  // The listener holds a handle instead of a raw pointer, so a press after the manager is gone
  // does nothing.
  next->onClick.AddListener([m] {
    if (auto* p = m.get()) p->Next();
  });
}

}  // namespace content

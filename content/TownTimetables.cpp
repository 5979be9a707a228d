/*
 * Turns the town layout into what timetables rest on: a table of the names they may use with the
 * kind of each, and a registry of move points resolved to scene objects. BuildTownTimetables
 * indexes the objects under "Town" by name, fills the registry from points and chains, then loads
 * the library with that same index. The objects must exist before it runs, because each name is
 * looked up at that moment.
 */
#include "content/TownTimetables.h"

#include <map>
#include <string>

#include "engine/core/Instance.h"
#include "people/AI_MovePointManager.h"
#include "engine/core/Debug.h"

namespace content {

using engine::GameObject;

game::TimetableNames TimetableNamesOf(const TownLayout& layout) {
  game::TimetableNames n;
  // The loops run from general to specific, and a name met twice keeps the kind written last: a
  // bed replaces a seat, and a seat replaces a point.
  for (const auto& [name, kind] : layout.names) n.kinds[name] = kind;
  for (const TownLayout::Point& p : layout.points) n.kinds[p.name] = "point";
  for (const TownLayout::Seat& s : layout.seats) n.kinds[s.name] = "seat";
  for (const TownLayout::Bed& b : layout.beds) n.kinds[b.name] = "bed";
  for (const TownLayout::Chain& c : layout.chains) n.chains[c.name] = c.points;
  return n;
}

void BuildTownTimetables(const TownLayout& layout) {
  std::map<std::string, GameObject*> byName;
  GameObject* town = GameObject::Find("Town");
  if (town)
    for (engine::Transform* t : town->GetComponentsInChildren<engine::Transform>(true))
      byName.emplace(t->gameObject()->name, t->gameObject());
  auto find = [&](const std::string& name) -> engine::Transform* {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second->transform();
  };

  GameObject* go = GameObject::Create("AI_MovePointManager");
  auto* mp = go->AddComponent<game::AI_MovePointManager>();
  // The people built after it flatten their timetables before anything wakes.
  engine::ClaimInstance(mp, game::AI_MovePointManager::Instance);
  // For a platform the index packs two digits: 23 asks for place 3 in row 2 of the array the point
  // names.
  for (const TownLayout::Point& p : layout.points) {
    if (p.kind == "kyodan" && !p.array.empty()) {
      if (!mp->SetKyodan(p.array, p.index / 10, p.index % 10, find(p.name)))
        engine::Debug::LogError(p.origin.file + ":" + std::to_string(p.origin.line) + ": " + p.name +
                                ": no platform slot " + p.array + " " + std::to_string(p.index));
    } else if (p.kind == "refuge") {
      mp->RunawayPoint.emplace_back(find(p.name));
    }
  }
  for (const TownLayout::Chain& c : layout.chains) {
    if (c.kind != "move") continue;
    game::AI_MovePointManager::MovePoints chain;
    for (const std::string& p : c.points) chain.MovePoint.emplace_back(find(p));
    mp->m_movePoints.push_back(std::move(chain));
  }

  game::TimetableLibrary::LoadAndBuild(TimetableNamesOf(layout), nullptr, byName);
}

}  // namespace content

// Interior groups switched by the area triggers' flags, only on the frame a flag
// differs from the state last applied; the convenience store's clerk and the
// sushi shop's chef stay while they stand near the player. Also the place boxes
// of NowPlace, which come from the town data.
#include "core/SystemManager.h"
#include "places/SusiyaManager.h"
#include "visibility/EnterArea.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace game {

namespace {

void Apply(bool flag, bool& applied, const engine::Handle<engine::GameObject>& group) {
  if (flag == applied) return;
  if (engine::GameObject* go = group.get()) go->SetActive(flag);
  applied = flag;
}

}  // namespace

void SystemManager::AreaSwitchStep() {
  Apply(Visible_SchlTukueIsuSet3_2, Mesh_SchlTukueIsuSet3_2_isActive, Mesh_SchlTukueIsuSet3_2);
  Apply(Visible_SchlTukueIsuSet3_1, Mesh_SchlTukueIsuSet3_1_isActive, Mesh_SchlTukueIsuSet3_1);
  Apply(Visible_SchlTukueIsuSet2_2, Mesh_SchlTukueIsuSet2_2_isActive, Mesh_SchlTukueIsuSet2_2);
  Apply(Visible_SchlTukueIsuSet2_1, Mesh_SchlTukueIsuSet2_1_isActive, Mesh_SchlTukueIsuSet2_1);
  Apply(Visible_SchlTukueIsuSet1_2, Mesh_SchlTukueIsuSet1_2_isActive, Mesh_SchlTukueIsuSet1_2);
  Apply(Visible_SchlTukueIsuSet1_1, Mesh_SchlTukueIsuSet1_1_isActive, Mesh_SchlTukueIsuSet1_1);
  Apply(Visible_SchlTukueIsuSetLOD1, Mesh_SchlTukueIsuSetLOD1_isActive, Mesh_SchlTukueIsuSetLOD1);
  if (Visible_GymDoor != Mesh_GymDoor_isActive) {
    Apply(Visible_GymDoor, Mesh_GymDoor_isActive, Mesh_GymDoor);
    if (engine::GameObject* hall = Mesh_GymNaka1FKaguSyomei.get()) hall->SetActive(Visible_GymDoor);
  }
  Apply(Visible_SchlPoolCaustic, SchlPoolCaustic_isActive, SchlPoolCaustic);

  // The moth group shows while the player is in or at the store.
  const bool inStore = Visible_ConvenienceSyohinCollHit1 || Visible_ConvenienceSyohinCollHit2;
  if (GaVisible != inStore) {
    if (engine::GameObject* moths = GaParentObj.get()) {
      if (moths->activeSelf() != inStore) moths->SetActive(inStore);
      GaVisible = moths->activeSelf();
    } else {
      GaVisible = inStore;  // no group in this scene: nothing to switch
    }
  }

  if (Visible_ConvenienceSyohinCollHit2 != Mesh_ConvenienceSyohinCollHit2_isActive) {
    const bool in = Visible_ConvenienceSyohinCollHit2;
    Mesh_ConvenienceSyohinCollHit2_isActive = in;
    if (engine::GameObject* clerk = Human_Conveni1.get()) {
      if (in)
        clerk->SetActive(true);
      else if (GetDistancePlayer(clerk->transform()->position()) > 800 && !HumanConveniRunaway)
        clerk->SetActive(false);
    }
    if (engine::GameObject* steam = ConvenienceOdenYuge.get()) steam->SetActive(in);
  }

  Apply(Visible_HomeAoiKagu, Mesh_HomeAoiKagu_isActive, Mesh_HomeAoiKagu);
  // The home's dumbbell is put back in place with the desk props' manager.
  Apply(Visible_HomeBokuKagu, Mesh_HomeBokuKagu_isActive, Mesh_HomeBokuKagu);
  Apply(Visible_HomeChildrenKagu, Mesh_HomeChildrenKagu_isActive, Mesh_HomeChildrenKagu);

  if (Visible_SusiyaNaka != Mesh_SusiyaNaka_isActive) {
    const bool in = Visible_SusiyaNaka;
    const bool open = SusiyaManager::Instance && SusiyaManager::Instance->Open;
    // The chef is not brought back into a closed shop, nor hidden next to the player.
    if (Mesh_SusiyaNaka_isActive || !in || open)
      if (engine::GameObject* chef = Human_Susiya1.get())
        if (in || GetDistancePlayer(chef->transform()->position()) >= 800) chef->SetActive(in);
    if (engine::GameObject* hall = Mesh_SusiyaNaka.get()) hall->SetActive(in);
    if (engine::GameObject* set = Mesh_SusiSet.get()) set->SetActive(in);
    Mesh_SusiyaNaka_isActive = in;
  }
}

void SystemManager::VisibleArea(const std::string& AreaName, int /*num*/, bool bl) {
  struct Entry {
    const char* name;
    bool* flag;
  };
  static const Entry kAreas[] = {
      {"SusiyaNaka", &Visible_SusiyaNaka},
      {"SchlTukueIsuSet3_2", &Visible_SchlTukueIsuSet3_2},
      {"SchlTukueIsuSet3_1", &Visible_SchlTukueIsuSet3_1},
      {"SchlTukueIsuSet2_2", &Visible_SchlTukueIsuSet2_2},
      {"SchlTukueIsuSet2_1", &Visible_SchlTukueIsuSet2_1},
      {"SchlTukueIsuSet1_2", &Visible_SchlTukueIsuSet1_2},
      {"SchlTukueIsuSet1_1", &Visible_SchlTukueIsuSet1_1},
      {"SchlTukueIsuSetLOD1", &Visible_SchlTukueIsuSetLOD1},
      {"HomeAoiKagu", &Visible_HomeAoiKagu},
      {"HomeBokuKagu", &Visible_HomeBokuKagu},
      {"HomeChildrenKagu", &Visible_HomeChildrenKagu},
      {"SchlPoolCaustic", &Visible_SchlPoolCaustic},
  };
  for (const Entry& e : kAreas)
    if (AreaName == e.name) {
      *e.flag = bl;
      return;
    }
}

void SystemManager::ResetAreaFlags() {
  for (bool* f : {&Visible_SchlTukueIsuSet3_2, &Visible_SchlTukueIsuSet3_1, &Visible_SchlTukueIsuSet2_2,
                  &Visible_SchlTukueIsuSet2_1, &Visible_SchlTukueIsuSet1_2, &Visible_SchlTukueIsuSet1_1,
                  &Visible_SchlTukueIsuSetLOD1, &Visible_GymDoor, &Visible_SchlPoolCaustic,
                  &Visible_ConvenienceSyohinCollHit1, &Visible_ConvenienceSyohinCollHit2, &Visible_HomeAoiKagu,
                  &Visible_HomeBokuKagu, &Visible_HomeChildrenKagu, &Visible_SusiyaNaka})
    *f = false;
  EnterArea::ResetCounts();
}

}  // namespace game

// ===== Place boxes

namespace game {

namespace {

struct PlaceBoxTable {
  bool set = false;
  std::vector<SystemManager::PlaceBox> boxes;
};

PlaceBoxTable& Table() {
  static PlaceBoxTable table;
  return table;
}

// The town data's areas, read without the scene (the town's own loader checks
// the file in full and installs its areas when it builds the town).
std::vector<SystemManager::PlaceBox> ReadPlaceBoxes() {
  auto text = engine::Resources::LoadText("town/layout");
  if (!text) return {};
  return SystemManager::ParsePlaceBoxes(*text);
}

}  // namespace

std::vector<SystemManager::PlaceBox> SystemManager::ParsePlaceBoxes(const std::string& layoutText) {
  std::vector<SystemManager::PlaceBox> out;
  nlohmann::json root = nlohmann::json::parse(layoutText, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("areas") || !root["areas"].is_array()) {
    engine::Debug::LogError("town/layout: no areas; every position is in no place");
    return out;
  }
  std::size_t index = 0;
  for (const auto& a : root["areas"]) {
    const std::size_t entry = index++;
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
      engine::Debug::LogError("town/layout: area " + std::to_string(entry) + " has no name; skipped");
      continue;
    }
    const std::string name = a["name"].get<std::string>();
    SystemManager::PlaceID id = SystemManager::PlaceID::None;
    for (int i = 1; i <= 9; ++i)
      if (name == SystemManager::PlaceName(static_cast<SystemManager::PlaceID>(i)))
        id = static_cast<SystemManager::PlaceID>(i);
    if (id == SystemManager::PlaceID::None) continue;  // areas that are no place of the clock's table
    float v[4];
    bool ok = true;
    const char* keys[] = {"xMin", "xMax", "zMin", "zMax"};
    for (int i = 0; ok && i < 4; ++i) {
      ok = a.contains(keys[i]) && a[keys[i]].is_number();
      // Read wide first: a value beyond a float's range must not be narrowed.
      const double d = ok ? a[keys[i]].get<double>() : 0.0;
      ok = ok && std::isfinite(d) && std::fabs(d) <= 1.0e6;
      if (ok) v[i] = static_cast<float>(d);
    }
    ok = ok && v[0] <= v[1] && v[2] <= v[3];
    if (ok)
      out.push_back({id, v[0], v[1], v[2], v[3]});
    else
      engine::Debug::LogError("town/layout: area \"" + name + "\" has a bad box; skipped");
  }
  return out;
}

void SystemManager::SetPlaceBoxes(std::vector<PlaceBox> boxes) {
  Table().boxes = std::move(boxes);
  Table().set = true;
}

const std::vector<SystemManager::PlaceBox>& SystemManager::PlaceBoxes() {
  PlaceBoxTable& t = Table();
  if (!t.set) SetPlaceBoxes(ReadPlaceBoxes());
  return t.boxes;
}

SystemManager::PlaceID SystemManager::NowPlace(const engine::Vector3& position) {
  mx = position.x;
  my = position.y;
  mz = position.z;
  // First match wins: the data lists SchoolIn before the SchoolOut box around it.
  for (const PlaceBox& b : PlaceBoxes())
    if (mx > b.x0 && mx < b.x1 && mz > b.z0 && mz < b.z1) return b.id;
  return PlaceID::None;
}

}  // namespace game

/*
 * Reports on the town and its special places as JSON lines and can turn the main camera into a map
 * view. Each line builder looks up its managers when called and returns null when its place isn't
 * in the scene; the command then fails with a message instead of printing "null". Only town_map
 * changes the scene, and it does its own checks and prints nothing.
 */
#include "app/PlacesCommands.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "content/TownLayout.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/CameraHandler.h"
#include "engine/render/MeshRenderer.h"
#include "packages/controller/Health.h"
#include "people/SchoolItagakiManager.h"
#include "places/KateikaManager.h"
#include "places/OodamaManager.h"
#include "places/SyogaibutuManager.h"
#include "places/YakuzaEventManager.h"

namespace app {

nlohmann::json PlacesLine() {
  const content::TownLayout* town = content::CurrentTownLayout();
  // Both are needed: a layout with no SystemManager still counts as no town.
  if (!town || !game::SystemManager::Instance) return nullptr;
  nlohmann::json areas = nlohmann::json::array();
  for (const auto& a : town->areas) areas.push_back(a.name);
  int warps = 0;
  // The comparison adds 1 for a warp and 0 for other kinds of point.
  for (const auto& p : town->points) warps += p.kind == "warp";
  return {{"areas", areas},
          {"seats", town->seats.size()},
          {"beds", town->beds.size()},
          {"doors", town->doors.size()},
          {"waypoints", town->waypoints.size()},
          {"warps", warps}};
}

namespace {

// The main camera looks straight down on the whole ground, north up, with the
// town manager and the HUD out of the way: a map of the town for a screenshot.
void TownMap(Runner&, const ScriptLine& l) {
  const content::TownLayout* town = content::CurrentTownLayout();
  game::SystemManager* sm = game::SystemManager::Instance.get();
  engine::Camera* cam = engine::Camera::main();
  // Tested before the first change, so a failed command leaves the scene as it was.
  if (!town || !sm || !cam) return ScriptFail(l, "there is no town");
  // The scripts that steer the camera go off before it is placed, so that their updates can't
  // write over the new pose. Nothing here turns them or the canvases on again; the map view stays
  // after the command.
  sm->SetEnabled(false);
  if (auto* follow = cam->GetComponent<packages::controller::CameraController>()) follow->SetEnabled(false);
  if (auto* look = cam->GetComponent<packages::controller::CameraHandler>()) look->SetEnabled(false);
  for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>()) canvas->gameObject()->SetActive(false);
  const auto& g = town->ground;
  // A pitch of 90 degrees looks straight down and puts +Z at the top of the screen. In an
  // orthographic view the height of 300 doesn't change the scale, only what lies between the clip
  // planes.
  cam->transform()->SetPositionAndRotation({g.center.x, 300, g.center.z}, engine::Quaternion::Euler(90, 0, 0));
  cam->orthographic = true;
  // The whole ground in view, whichever side is the longer on screen.
  const float aspect = engine::Screen::height() > 0
                           ? static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())
                           : 16.0f / 9.0f;
  // The size is half the visible height, and half the width is that times the aspect, so the X
  // extent is divided by it. For ground 400 wide and 200 deep at 16:9, depth needs 100 and width
  // 200 / 1.778 = 112.5; the larger wins, and the margin of 5 makes 117.5.
  cam->orthographicSize = std::max(g.size.z / 2, g.size.x / 2 / aspect) + 5;
  // From a height of 300 this reaches down to -700, so low ground isn't cut off.
  cam->farClipPlane = 1000;
}

// The yakuza office raid: raid yakuza standing, slots used today, whether the
// office's and the boss room's groups were made, the boss and the jail shown,
// and each weapon pickup with whether it is out.
nlohmann::json RaidLine() {
  const game::YakuzaEventManager* m = game::YakuzaEventManager::Instance.get();
  if (!m) return nullptr;
  bool jail = false;
  // One active piece is enough for the jail to count as shown; empty handles are skipped.
  for (const auto& h : m->YakuzaObj_Rouya) jail = jail || (h && h->activeSelf());
  nlohmann::json weapons = nlohmann::json::array();
  // A pickup whose object is gone is left out, so the array can be shorter than the manager's
  // list, and entries should be matched by name, not by position.
  for (const auto& h : m->YakuzaWeapons)
    if (h) weapons.push_back({{"name", h->name}, {"shown", h->activeSelf()}});
  const engine::GameObject* boss = m->KumityouObj.get();
  return {{"raid", m->RaidCount()}, {"slots", m->ObjCnt},           {"office", m->EnterJimusyo},
          {"boss_room", m->EnterKumityoShitsu}, {"boss", boss && boss->activeSelf()}, {"jail", jail},
          {"weapons", weapons}};
}

// The lesson props: the anglerfish alive and in all, whether the players beat
// them, the eating volume, and the writing shown on each of the three boards.
nlohmann::json LessonsLine() {
  const game::KateikaManager* room = game::KateikaManager::Instance.get();
  const game::SchoolItagakiManager* boards = game::SchoolItagakiManager::Instance.get();
  // One of the two is enough for a line. The keys of the missing one are left out, so a reader
  // must test for them.
  if (!room && !boards) return nullptr;
  nlohmann::json line = nlohmann::json::object();
  if (room) {
    int alive = 0;
    // A fish whose handle is empty counts as not alive. The total below comes from another list,
    // Ankous, and not from the handles counted here.
    for (const auto& h : room->EnemyHealth) alive += h && h->currentHealth() > 0;
    line["fish"] = alive;
    line["fish_total"] = room->Ankous.size();
    line["fish_clear"] = room->AnkouClearFlag;
    line["eat_volume"] = room->EatVolumeOn();
  }
  if (boards) {
    auto shown = [](const engine::Handle<engine::GameObject>& group) {
      int n = 0;
      if (group)
        for (engine::MeshRenderer* r : group->GetComponentsInChildren<engine::MeshRenderer>(false)) n += r->gameObject() != group.get();
      return n;
    };
    line["board"] = {{"sugaku", shown(boards->Itagaki_Sugaku)}, {"eigo", shown(boards->Itagaki_Eigo)},
                     {"kokugo", shown(boards->Itagaki_Kokugo)}};
  }
  return line;
}

// The segway course and the ball game on the field.
nlohmann::json FieldLine() {
  const game::SyogaibutuManager* course = game::SyogaibutuManager::Instance.get();
  const game::OodamaManager* ball = game::OodamaManager::Instance.get();
  // As with the lessons, either manager alone gives a line, holding only its own part.
  if (!course && !ball) return nullptr;
  nlohmann::json line = nlohmann::json::object();
  if (course)
    line["course"] = {{"checked", course->Checked}, {"checkpoints", course->CheckPoint.size()},
                      {"goaled", course->Goaled}, {"bombs", course->BombsFired}, {"timer", course->bTimer}};
  if (ball) line["ball"] = {{"a", ball->scoreA}, {"b", ball->scoreB}, {"goaled", ball->Goaled}};
  return line;
}

}  // namespace

// For the commands that print, the null test must come before dump(), which would turn null into
// the text "null" and hide the failure from the script.
void RegisterPlacesCommands() {
  RegisterCommand("lessons", {0, 0, [](Runner& r, const ScriptLine& l) {
                                nlohmann::json line = LessonsLine();
                                if (line.is_null()) return ScriptFail(l, "there are no lessons here");
                                r.Print(line.dump());
                              }});
  RegisterCommand("field", {0, 0, [](Runner& r, const ScriptLine& l) {
                              nlohmann::json line = FieldLine();
                              if (line.is_null()) return ScriptFail(l, "there is no course field here");
                              r.Print(line.dump());
                            }});
  RegisterCommand("raid", {0, 0, [](Runner& r, const ScriptLine& l) {
                             nlohmann::json line = RaidLine();
                             if (line.is_null()) return ScriptFail(l, "there is no yakuza office here");
                             r.Print(line.dump());
                           }});
  RegisterCommand("town_map", {0, 0, TownMap});
  RegisterCommand("places", {0, 0, [](Runner& r, const ScriptLine& l) {
                               nlohmann::json line = PlacesLine();
                               if (line.is_null()) return ScriptFail(l, "there is no town");
                               r.Print(line.dump());
                             }});
}

}  // namespace app

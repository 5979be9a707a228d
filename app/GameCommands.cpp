/*
 * Registers the whole set of game commands and implements those that move the player, change the
 * language or scene, and print the state. DumpLine gathers the dump line by merging the objects
 * that the other command groups return, so their top-level keys share one namespace. walk spans
 * many frames and runs them itself through the Runner, while warp, lang and scene act at once.
 * Both movement commands go through the controller of the played body, which PlayerController
 * looks up on demand.
 */
#include "app/GameCommands.h"

#include "engine/navigation/NavMesh.h"

#include <nlohmann/json.hpp>

#include "app/ActionCommands.h"
#include "app/AdCommands.h"
#include "app/VehicleCommands.h"
#include "app/RaceCommands.h"
#include "app/ClockCommands.h"
#include "app/FightCommands.h"
#include "app/HudCommands.h"
#include "app/ItemCommands.h"
#include "app/MakerCommands.h"
#include "app/MapShareCommands.h"
#include "app/CrowdCommands.h"
#include "app/PeopleCommands.h"
#include "app/RosterCommands.h"
#include "app/EventCommands.h"
#include "app/OptionCommands.h"
#include "app/PlacesCommands.h"
#include "app/PressCommands.h"
#include "app/Runner.h"
#include "app/SaveCommands.h"
#include "app/SkyCommands.h"
#include "app/TalkCommands.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "places/SwanManager.h"
#include "places/YuenchiFreeFallCycle.h"
#include "places/YuenchiKikyuMove.h"
#include "places/YuenchiWayPointEvent.h"
#include "visibility/AnimeRotate.h"

namespace app {

namespace {

using game::SystemManager;

// Farther than any place of the town: beyond it the physics loses its precision.
constexpr float kWorldLimit = 100000.0f;
// NaN fails both comparisons and is refused along with infinities and far coordinates.
bool InWorld(float v) { return v >= -kWorldLimit && v <= kWorldLimit; }

// Null if the town, the body or the controller component is missing; callers report all three as
// having no player body.
packages::controller::RigidbodyCharacterController* PlayerController() {
  SystemManager* sm = SystemManager::Instance.get();
  engine::GameObject* body = sm ? sm->m_Character.get() : nullptr;
  return body ? body->GetComponent<packages::controller::RigidbodyCharacterController>() : nullptr;
}

// Walks the played body toward (x, z): the controller's move input each frame,
// until it is within a metre or the time is up.
void Walk(Runner& r, const ScriptLine& l) {
  float x = 0, z = 0;
  if (!ParseFloat(l.args[0], x) || !ParseFloat(l.args[1], z)) return ScriptFail(l, "needs two numbers X Z");
  if (!InWorld(x) || !InWorld(z)) return ScriptFail(l, "X and Z are -100000..100000");
  constexpr float kArrive = 1.0f;
  constexpr float kTimeout = 120.0f;  // seconds of game time
  // The limit is game time, so it depends on the frame step: a dt of 0.25 allows 480 frames.
  const int maxFrames = static_cast<int>(kTimeout / r.options().dt);
  for (int frame = 0; frame < maxFrames && !r.quitting(); ++frame) {
    // Looked up on each pass so that no controller pointer is held across RunFrames; a body that
    // disappears on the way ends the walk with a failure.
    auto* c = PlayerController();
    if (!c) return ScriptFail(l, "there is no player body");
    const engine::Vector3 at = c->transform()->position();
    // Height is ignored: a target on another floor counts as reached once the body is within a
    // metre of it seen from above.
    engine::Vector3 to{x - at.x, 0, z - at.z};
    if (to.magnitude() <= kArrive) {
      // Zero input replaces the direction given on the previous pass, so the body is not left
      // walking.
      c->Move(0, 0, engine::Quaternion::identity());
      return;
    }
    // Gives full input at any distance: an offset of (3, 4) becomes (0.6, 0.8). The length is
    // above 1 here, so there is no division by zero.
    to = to.normalized();
    // Input in world axes: no look rotation.
    c->Move(to.x, to.z, engine::Quaternion::identity());
    r.RunFrames(1);
  }
  // The loop also ends here when the runner is quitting; the move input is cleared in both cases.
  if (auto* c = PlayerController()) c->Move(0, 0, engine::Quaternion::identity());
  ScriptFail(l, "did not arrive within " + std::to_string(static_cast<int>(kTimeout)) + " s");
}

void Warp(Runner&, const ScriptLine& l) {
  // All three numbers are checked before the controller is touched, so a bad line moves nothing.
  float v[3];
  for (int i = 0; i < 3; ++i)
    if (!ParseFloat(l.args[static_cast<size_t>(i)], v[i]) || !InWorld(v[i]))
      return ScriptFail(l, "needs three numbers X Y Z, each -100000..100000");
  auto* c = PlayerController();
  if (!c) return ScriptFail(l, "there is no player body");
  // Movement is stopped before the body is placed, and the camera is moved last because it has to
  // follow the new position.
  c->StopMovement();
  c->SetPosition({v[0], v[1], v[2]});
  if (SystemManager* sm = SystemManager::Instance.get())
    if (auto* cam = sm->m_CameraController.get()) cam->ImmediatePosition();
}

void Lang(Runner&, const ScriptLine& l) {
  const std::string& lang = l.args[0];
  // The match is exact, capitals included, and happens before ChangeLanguage, so other text never
  // reaches it.
  if (lang != "English" && lang != "Japanese") return ScriptFail(l, "needs English or Japanese");
  if (!game::Localize::Instance) return ScriptFail(l, "no localisation is loaded");
  game::Localize::Instance->ChangeLanguage(lang);
}

void Scene(Runner&, const ScriptLine& l) {
  // Asked first, so that an unknown name fails the line and the current scene stays.
  if (!engine::SceneManager::HasScene(l.args[0])) return ScriptFail(l, "no scene named " + l.args[0]);
  engine::SceneManager::LoadSceneNow(l.args[0]);
  // A script's frames start on the finished navigation mesh, however busy the machine.
  engine::NavMesh::WaitForPendingWork();
}

// The park ride carrying the player's seat (the coaster, a spinning platform), or null.
nlohmann::json RideOfSeat(const SystemManager& sm) {
  // Works from the seat, not the player's position: unless the Sit ability is active and has a
  // seat, the answer is null. Each ride is then recognised by a component above the seat, and the
  // first match in this order wins.
  engine::GameObject* body = sm.m_Character.get();
  auto* cc = body ? body->GetComponent<packages::controller::RigidbodyCharacterController>() : nullptr;
  game::Sit* sit = cc ? cc->GetAbility<game::Sit>() : nullptr;
  const game::SitObject* seat = sit && sit->IsActive() ? sit->m_SitObject.get() : nullptr;
  if (!seat) return nullptr;
  if (auto* coaster = seat->GetComponentInParent<game::YuenchiWayPointEvent>()) return coaster->gameObject()->name;
  if (auto* balloon = seat->GetComponentInParent<game::YuenchiKikyuMove>()) return balloon->gameObject()->name;
  if (auto* tower = seat->GetComponentInParent<game::YuenchiFreeFallCycle>()) return tower->gameObject()->name;
  // A tea cup turns on the ride's floor: the ride is the outermost spinner.
  const game::AnimeRotate* spinner = nullptr;
  // Climbs to the root without stopping at the first match; each hit overwrites the last, so the
  // one nearest the root remains.
  for (const engine::Transform* t = seat->transform(); t; t = t->parent())
    if (auto* r = t->GetComponent<game::AnimeRotate>()) spinner = r;
  if (spinner) return spinner->gameObject()->name;
  // Boats are compared by hierarchy with the manager's list, and all of them report the same fixed
  // name.
  if (const game::SwanManager* swans = game::SwanManager::Instance.get())
    for (const auto& boat : swans->SwanS)
      if (boat && seat->transform()->IsChildOf(boat->transform())) return "SwanBoat";
  return nullptr;
}

}  // namespace

// update throws on anything but an object, so the merged parts must return one even when they have
// nothing to say. It also overwrites equal keys, so a key reused by a later part would hide the
// earlier value.
std::string DumpLine() {
  nlohmann::json j;
  SystemManager* sm = SystemManager::Instance.get();
  if (sm) {
    const engine::Text* clock = sm->m_CanvasTimeText.get();
    // The text on screen is preferred; TimeStr stands in when there is no clock label.
    j["clock"] = clock ? clock->text : sm->TimeStr;
    j["place"] = SystemManager::PlaceName(sm->m_CharaPlace);
    j["Mx"] = sm->Mx;
    j["My"] = sm->My;
    j["Mz"] = sm->Mz;
    j["messages"] = sm->messtr;
    j.update(ClockDump());
    j.update(SaveDump());
    j["popularity"] = {{"friends", sm->FriendsCnt}, {"lovers", sm->LoversCnt}};
    j.update(FightDump());
    // The sky and the ride sit under keys of their own instead of being merged, so they may be
    // null or hold any names.
    j["sky"] = SkyDump(*sm);
    j.update(ActionDump());
    j.update(HudDump());
    j.update(TalkDump());
    j["ride"] = RideOfSeat(*sm);
  } else {
    j["clock"] = nullptr;
    j["place"] = nullptr;
  }
  // From here on the keys do not depend on a town and are written in both cases.
  j["options"] = OptionsDump();
  j["FrameCnt"] = SystemManager::FrameCnt;
  j["timeScale"] = engine::Time::timeScale();
  j["scene"] = engine::SceneManager::GetActiveScene().name;
  // Merged outside the town branch because the character maker can be reported without a
  // SystemManager.
  j.update(LooksDump());
  return JsonLine(j);
}

// A new command group has to be added to this list, or its commands stay unknown to scripts.
void RegisterGameCommands() {
  RegisterCommand("dump", {0, 0, [](Runner& r, const ScriptLine&) { r.Print(DumpLine()); }});
  RegisterCommand("walk", {2, 2, Walk});
  RegisterCommand("warp", {3, 3, Warp});
  RegisterCommand("lang", {1, 1, Lang});
  RegisterCommand("scene", {1, 1, Scene});
  RegisterClockCommands();
  RegisterSaveCommands();
  RegisterMakerCommands();
  RegisterPlacesCommands();
  RegisterEventCommands();
  RegisterPeopleCommands();
  RegisterCrowdCommands();
  RegisterRosterCommands();
  RegisterPressCommands();
  RegisterFightCommands();
  RegisterActionCommands();
  RegisterVehicleCommands();
  RegisterRaceCommands();
  RegisterTalkCommands();
  RegisterItemCommands();
  RegisterAdCommands();
  RegisterOptionCommands();
  RegisterMapShareCommands();
}

}  // namespace app

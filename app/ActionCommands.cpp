/*
 * Starts and ends the played character's abilities from script lines and describes the current one
 * as JSON. A bare act taps the touch button, while act with a name picks an ability component on
 * the body and asks the controller to start it, so the controller's own conditions still decide.
 * stand stops the active ones among those components, driving excepted, and ActionDump only reads
 * them. They keep no state between calls: each looks the body up anew through SystemManager, and a
 * missing body gives a failure line or default values.
 */
#include "app/ActionCommands.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "characters/Carry.h"
#include "characters/DriveOrmVehicle.h"
#include "characters/GenericAction.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "characters/Sleep.h"
#include "characters/SleepObject.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "packages/controller/Dive.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/controller/Swim.h"
#include "packages/touch/TouchControls.h"
#include "packages/vehicle/VehicleController.h"

namespace app {

namespace {

using game::GenericAction;
using packages::controller::Ability;
using packages::controller::RigidbodyCharacterController;

// Null both without a SystemManager and before a body is set, so one check in the caller covers
// both cases.
engine::GameObject* PlayerBody() {
  game::SystemManager* sm = game::SystemManager::Instance.get();
  return sm ? sm->m_Character.get() : nullptr;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Whether NAME asks for the desk or table action kind `t` ("eat" takes every
// way of eating, "drink" both drinks).
bool NamesKind(const std::string& name, GenericAction::Type t) {
  // A type without a name matches nothing; without this test an empty name would equal it.
  const std::string kind = GenericAction::TypeName(t);
  if (kind.empty()) return false;
  if (name == kind) return true;
  // rfind with position 0 can only match at the start, so this is a prefix test.
  if (name == "eat") return kind.rfind("eat", 0) == 0;
  if (name == "drink") return kind.rfind("drink", 0) == 0;
  return false;
}

// The names `act` knows besides the desk and table kinds.
const std::vector<std::string> kAbilityNames = {"sit", "sleep", "carry", "drive"};

// Separates a misspelt name from a known one that is not on offer, so Act can report them
// differently. The loop starts at 1, which leaves type 0 out.
bool KnownName(const std::string& name) {
  if (std::find(kAbilityNames.begin(), kAbilityNames.end(), name) != kAbilityNames.end()) return true;
  if (name == "eat" || name == "drink") return true;
  for (int i = 1; i < GenericAction::kTypeCount; ++i)
    if (GenericAction::TypeName(static_cast<GenericAction::Type>(i)) == name) return true;
  return false;
}

// act: one press of Action. act NAME: the ability NAME stands for starts as
// that press would start it; a name the player is not offered here fails.
void Act(Runner& r, const ScriptLine& l) {
  if (l.args.empty()) {
    if (!packages::touch::TouchControls::Tap("Action")) return ScriptFail(l, "there is no Action button");
    // The tap only presses the button; frames have to run before the game can react to it.
    r.RunFrames(2);
    return;
  }
  const std::string name = Lower(l.args[0]);
  if (!KnownName(name)) return ScriptFail(l, "unknown action " + l.args[0]);
  engine::GameObject* body = PlayerBody();
  auto* cc = body ? body->GetComponent<RigidbodyCharacterController>() : nullptr;
  if (!cc) return ScriptFail(l, "there is no player body");
  Ability* ability = nullptr;
  if (name == "sit") {
    ability = body->GetComponent<game::Sit>();
  } else if (name == "sleep") {
    // A bed's volume offers lying down; a bed with the sleep action kind is the same press.
    ability = body->GetComponent<game::Sleep>();
  } else if (name == "carry") {
    ability = body->GetComponent<game::Carry>();
  } else if (name == "drive") {
    ability = body->GetComponent<game::DriveOrmVehicle>();
  } else {
    // The body's GenericAction holds one type at a time, so the name is compared with the type set
    // now. A known kind that differs from it counts as not offered.
    auto* action = body->GetComponent<GenericAction>();
    if (action && NamesKind(name, action->type)) ability = action;
    if (!ability) return ScriptFail(l, "the player is offered no " + l.args[0] + " here");
  }
  if (!ability) return ScriptFail(l, "the player's body cannot " + l.args[0]);
  // Checked before the start, because the IsActive test after it could not tell a new start from
  // an ability that was already running.
  if (ability->IsActive()) return ScriptFail(l, "the player is already at " + l.args[0]);
  // The order matters: a disabled ability is never handed to the controller, and a start the
  // controller accepts still fails the line if the ability is not active afterwards.
  if (!ability->enabled() || !cc->TryStartAbility(ability) || !ability->IsActive())
    return ScriptFail(l, "the player is offered no " + l.args[0] + " here");
  r.RunFrames(1);
}

// stand: the current desk action, seat, bed and carry end (a carried body is put down).
void Stand(Runner& r, const ScriptLine& l) {
  engine::GameObject* body = PlayerBody();
  auto* cc = body ? body->GetComponent<RigidbodyCharacterController>() : nullptr;
  if (!cc) return ScriptFail(l, "there is no player body");
  bool any = false;
  // Driving is not in this list, so stand fails for a player who is only driving. Components the
  // body lacks come back null and are skipped.
  for (Ability* a : std::vector<Ability*>{body->GetComponent<GenericAction>(), body->GetComponent<game::Sit>(),
                                          body->GetComponent<game::Sleep>(), body->GetComponent<game::Carry>()})
    if (a && a->IsActive()) {
      any = true;
      cc->TryStopAbility(a, true);
    }
  if (!any) return ScriptFail(l, "the player is not sitting, lying, acting or carrying");
  r.RunFrames(1);
}

}  // namespace

// The three keys are set before any lookup, so they are present even without a body. One action is
// reported: the first active one in the order drive, desk or table action, seat, bed, carry.
nlohmann::json ActionDump() {
  nlohmann::json j = nlohmann::json::object();
  j["action"] = nullptr;
  j["swimming"] = false;
  j["diving"] = false;
  engine::GameObject* body = PlayerBody();
  if (!body) return j;
  auto* action = body->GetComponent<GenericAction>();
  auto* sit = body->GetComponent<game::Sit>();
  auto* sleep = body->GetComponent<game::Sleep>();
  auto* carry = body->GetComponent<game::Carry>();
  auto* drive = body->GetComponent<game::DriveOrmVehicle>();
  if (drive && drive->IsActive()) {
    engine::GameObject* car = drive->m_VehicleController ? drive->m_VehicleController->gameObject() : nullptr;
    // The part after the colon is empty when the ability is active but its object is gone, so a
    // reader can still rely on the prefix.
    j["action"] = "drive:" + (car ? car->name : std::string());
  } else if (action && action->IsActive()) {
    j["action"] = GenericAction::TypeName(action->type);
  } else if (sit && sit->IsActive()) {
    game::SitObject* seat = sit->m_SitObject.get();
    j["action"] = "sit:" + (seat ? seat->gameObject()->name : std::string());
  } else if (sleep && sleep->IsActive()) {
    game::SleepObject* bed = sleep->m_SleepObject.get();
    j["action"] = "sleep:" + (bed ? bed->gameObject()->name : std::string());
  } else if (carry && carry->IsActive()) {
    engine::GameObject* load = carry->m_CarryObject.get();
    j["action"] = "carry:" + (load ? load->name : std::string());
  }
  // Swimming and diving are read apart from the chain above, so they can be true together with an
  // action or while it is null.
  if (auto* cc = body->GetComponent<RigidbodyCharacterController>()) {
    auto* swim = cc->GetAbility<packages::controller::Swim>();
    auto* dive = cc->GetAbility<packages::controller::Dive>();
    j["swimming"] = swim && swim->IsActive();
    j["diving"] = dive && dive->IsActive();
  }
  return j;
}

void RegisterActionCommands() {
  // The two numbers are the fewest and the most arguments; Act tells its two forms apart by
  // whether there is one.
  RegisterCommand("act", {0, 1, Act});
  RegisterCommand("stand", {0, 0, Stand});
}

}  // namespace app

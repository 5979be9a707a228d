/*
 * Describes the town's characters as JSON and sends one of them to a point. Each command starts
 * from the CharacterAI objects found in the scene at that moment, so no pointer is kept between
 * calls. The line for one character and the counts over all of them share the same small tests for
 * dead, shown and place, which keeps the two outputs in agreement. Printing changes nothing in the
 * game; only npc_goto acts on a brain.
 */
#include "app/PeopleCommands.h"

#include <map>

#include "app/Runner.h"
#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "packages/controller/Health.h"
#include "characters/SitObject.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"

namespace app {

namespace {

using game::CharacterAI;
using game::SystemManager;
using Mode = CharacterAI::MoveMode;

// The largest X or Z, in either direction, that npc_goto accepts; its error message repeats the
// number as text, so change both together.
constexpr float kWorldLimit = 100000.0f;

// The table is indexed by the enum's number, so its order must follow MoveMode: 3 gives "Die" and
// 22, the last, "SitClubSeat". A number outside it, such as 23, gives "None", the same text as
// mode 0.
const char* ModeName(Mode m) {
  static const char* const kNames[] = {
      "None",   "Idle",     "Sleep",  "Die",           "Seach",          "Chase",     "Attack",  "Goto",
      "Defend", "Guard",    "PathMotion", "Return",    "Action",         "Itagaki",   "Goumon_Kousoku",
      "SitMySeat", "Runaway", "GotoSeatAuto", "Pannic", "Stop",          "GotoHome",  "GotoClub", "SitClubSeat"};
  const int i = static_cast<int>(m);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "None";
}

// The brain's health, else the body's.
const packages::controller::Health* HealthOf(const CharacterAI& ai) {
  const auto* h = ai.m_Health.get();
  return h ? h : ai.GetComponent<packages::controller::Health>();
}

// Either sign is enough. A character with no Health at all counts as dead only by its flag.
bool Dead(const CharacterAI& ai) {
  const auto* h = HealthOf(ai);
  return ai.isDied || (h && h->currentHealth() <= 0.0f);
}

// Shown: the mesh and root the culling switches are active (a body without
// them counts as shown while it is active).
bool Shown(const CharacterAI& ai) {
  const engine::GameObject* mesh = ai.Mesh_.get();
  const engine::GameObject* root = ai.Root.get();
  // With a mesh or a root, only their own switches count, not those of their parents, and a
  // missing one of the two doesn't make the body hidden.
  if (!mesh && !root) return ai.gameObject()->activeInHierarchy();
  return (!mesh || mesh->activeSelf()) && (!root || root->activeSelf());
}

// Judged by intent, not by speed: a character in one of these modes counts even while it stands
// still, and in any other mode only while it patrols.
bool Moving(const CharacterAI& ai) {
  switch (ai.isMoveMode) {
    case Mode::Chase:
    case Mode::Goto:
    case Mode::Defend:
    case Mode::Return:
    case Mode::Runaway:
    case Mode::PathMotion:
      return true;
    default:
      return ai.Patrol;
  }
}

std::string PlaceOf(const CharacterAI& ai) {
  SystemManager* sm = SystemManager::Instance.get();
  if (!sm) return "None";
  return SystemManager::PlaceName(sm->NowPlace(ai.transform()->position()));
}

std::vector<CharacterAI*> Brains() { return engine::FindObjectsOfType<CharacterAI>(); }

// A plain search through the scene; if two brains share a number, the first one found is used.
CharacterAI* BrainOf(int num) {
  for (CharacterAI* ai : Brains())
    if (ai->CharacterNum() == num) return ai;
  return nullptr;
}

// Reports the failure itself, so a caller that gets null only has to return. A second ScriptFail
// there would report the same line twice.
CharacterAI* ParseBrain(const ScriptLine& l) {
  int num = 0;
  if (!ParseInt(l.args[0], num) || num < 0) {
    ScriptFail(l, "needs a character number N (0 or more)");
    return nullptr;
  }
  CharacterAI* ai = BrainOf(num);
  if (!ai) ScriptFail(l, "no body for character " + std::to_string(num) + " in this scene");
  return ai;
}

}  // namespace

// Following, defending, fleeing and whom it fights (the character number of
// attacker slot 0 while it attacks or chases, -1 for a body without one).
void AddFightFields(const CharacterAI& ai, nlohmann::json& j) {
  const SystemManager* sm = SystemManager::Instance.get();
  const engine::GameObject* defended = ai.DefendHuman ? ai.DefendCharacter.get() : nullptr;
  // Following is defending with the played body as the one defended. The test on defended comes
  // first, so two null pointers never count as a match.
  j["following"] = defended && sm && defended == sm->m_Character.get();
  j["defending"] = defended != nullptr;
  j["fleeing"] = ai.isMoveMode == Mode::Runaway;
  // Three outcomes to keep apart: null for no fight, -1 for an opponent without a CharacterStatus,
  // otherwise its ID.
  nlohmann::json fighting = nullptr;
  if (const engine::GameObject* a = ai.GetAttacker(); a && ai.isAttacker()) {
    const auto* st = a->GetComponent<game::CharacterStatus>();
    fighting = st ? st->ID : -1;
  }
  j["fighting"] = fighting;
}

nlohmann::json NpcLine(const CharacterAI& ai) {
  const game::CharacterStatus* st = ai.m_CharacterStatus.get();
  const engine::Vector3 p = ai.transform()->position();
  int like = 0;
  const SystemManager* sm = SystemManager::Instance.get();
  if (st && sm && sm->m_CharacterStatus) {
    const int player = sm->m_CharacterStatus->ID;
    // Likability is indexed by the played character's ID. With 10 entries, ID 9 is read and ID 10
    // leaves the liking at 0, so 0 can also mean that there is no entry.
    if (player >= 0 && player < static_cast<int>(st->Likability.size()))
      like = st->Likability[static_cast<size_t>(player)];
  }
  const engine::Transform* target = ai.Agent_Target.get();
  // Its timetable: the set, the running entry's window and title, and the seat it sits on or is sent to.
  const game::CharacterAI_Time* tt = ai.m_AI_time.get();
  const game::CharacterAI_Time::NextMove* entry = tt ? tt->Current() : nullptr;
  // The order matters: the seat it is sitting on wins, then one an event sends it to, then its own
  // seat while its present or next mode is to sit there. In other cases the seat is null, even if
  // it owns one.
  const game::SitObject* seat = nullptr;
  if (ai.SitFlag && ai.m_SittingSeat)
    seat = ai.m_SittingSeat.get();
  else if (ai.SitEventObj)
    seat = ai.SitEventObj.get();
  else if (ai.isMoveMode == Mode::SitMySeat || ai.nextMoveMode == Mode::SitMySeat)
    seat = ai.m_MySeat.get();
  nlohmann::json seatName = seat ? nlohmann::json(seat->gameObject()->name) : nlohmann::json(nullptr);
  const auto* ragdoll = ai.GetComponent<game::RagdollGenerater>();
  const packages::controller::Health* health = HealthOf(ai);
  // Health reads 0 when the character has no Health component, so use "dead" and not a zero here
  // to tell whether it died. The name falls back to the object's when the status is missing or its
  // name is empty.
  nlohmann::json j = {{"num", ai.CharacterNum()},
          {"name", st && !st->Name.empty() ? st->Name : ai.gameObject()->name},
          {"place", PlaceOf(ai)},
          {"pos", {p.x, p.y, p.z}},
          {"mode", ModeName(ai.isMoveMode)},
          {"target", target ? target->gameObject()->name : ""},
          {"visible", Shown(ai)},
          {"frozen", ai.isFrozen()},
          {"health", health ? health->currentHealth() : 0.0f},
          {"shield", health ? health->currentShield() : 0.0f},
          {"dead", Dead(ai)},
          {"ragdoll", ragdoll && ragdoll->isRagDoll},
          {"like", like},
          {"mood", ai.MoodName()},
          {"timetable", tt ? tt->CurrentSetName() : ""},
          {"block", tt ? tt->CurrentBlock() : ""},
          {"entry", entry ? entry->title : ""},
          {"seat", seatName}};
  AddFightFields(ai, j);
  return j;
}

nlohmann::json PeopleLine() {
  // The counts overlap, since one brain can be frozen, sitting and visible at once, so they don't
  // add up to "brains". The numbers in "places" do, because each brain adds one to exactly one
  // place.
  int brains = 0, active = 0, frozen = 0, visible = 0, moving = 0, sitting = 0, sleeping = 0, dead = 0;
  std::map<std::string, int> places;
  for (const CharacterAI* ai : Brains()) {
    ++brains;
    active += ai->isActiveAndEnabled();
    frozen += ai->isFrozen();
    visible += Shown(*ai);
    moving += Moving(*ai);
    sitting += ai->SitFlag;
    // Sleep can show as the move mode or as the action mode; joined with "or", a brain with both
    // still counts once.
    sleeping += ai->isMoveMode == Mode::Sleep || ai->isActionMode == CharacterAI::ActionMode::Sleep;
    dead += Dead(*ai);
    ++places[PlaceOf(*ai)];
  }
  return {{"brains", brains},     {"active", active},     {"frozen", frozen}, {"visible", visible},
          {"moving", moving},     {"sitting", sitting},   {"sleeping", sleeping},
          {"dead", dead},         {"places", places}};
}

void RegisterPeopleCommands() {
  RegisterCommand("npc", {1, 1, [](Runner& r, const ScriptLine& l) {
                            if (CharacterAI* ai = ParseBrain(l)) r.Print(NpcLine(*ai).dump());
                          }});
  RegisterCommand("people", {0, 0, [](Runner& r, const ScriptLine&) { r.Print(PeopleLine().dump()); }});
  RegisterCommand("npc_goto", {3, 3, [](Runner&, const ScriptLine& l) {
                                 float x = 0, z = 0;
                                 if (!ParseFloat(l.args[1], x) || !ParseFloat(l.args[2], z))
                                   return ScriptFail(l, "needs a character number N and two numbers X Z");
                                 // The positive form also turns away NaN and infinities, which
                                 // would pass or slip by a test written the other way round.
                                 if (!(x >= -kWorldLimit && x <= kWorldLimit && z >= -kWorldLimit && z <= kWorldLimit))
                                   return ScriptFail(l, "X and Z are -100000..100000");
                                 CharacterAI* ai = ParseBrain(l);
                                 if (!ai) return;
                                 // The script gives only X and Z, so the target keeps the body's
                                 // present height.
                                 ai->GotoPosition({x, ai->transform()->position().y, z});
                               }});
}

}  // namespace app

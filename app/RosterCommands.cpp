/*
 * Reports what the school's students are doing and lets a script change the weekday and the
 * student count. The report walks the six classes, reads each active student's current timetable
 * entry and compares the body's position with the place that entry calls for, adding to one set of
 * counters. The commands work on the same StudentManager and town clock that the report and the
 * timetables use, so a change made by one line shows in a later `roster`. Changing the day also
 * hands out that day's lists, since storing the number alone would leave the current entries in
 * place.
 */
#include "app/RosterCommands.h"

#include <cmath>
#include <string>

#include "app/Runner.h"
#include "characters/CharacterStatus.h"
#include "characters/SitObject.h"
#include "content/TownLayout.h"
#include "content/TownScene.h"
#include "people/ChairManager.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "core/SystemManager.h"
#include "people/StudentManager.h"

namespace app {

namespace {

using game::CharacterAI;
using game::StudentManager;
using Level = StudentManager::HowMany;

// Indexed by the numeric value of HowMany, both to print a level and to turn a typed name back
// into the enum, so the order must follow the enum's.
const char* const kLevels[] = {"Max", "Many", "Normal", "Few", "VeryLittle"};

// The walled room a position stands in ("" outside every room).
std::string RoomAt(const content::TownLayout& layout, const engine::Vector3& p) {
  // Bounds are inclusive, and the first room in layout order wins where two share an edge. The
  // height test separates storeys: a body at y 5 matches a room whose floor is at 4, but not one
  // below it with its floor at 0.
  for (const auto& r : layout.rooms) {
    if (!r.walls) continue;
    if (p.x < r.xMin || p.x > r.xMax || p.z < r.zMin || p.z > r.zMax) continue;
    if (std::fabs(p.y - layout.RoomFloorY(r.name)) > 2.0f) continue;
    return r.name;
  }
  return "";
}

// The special room an entry title names ("Sit_Lesson_PC" -> "SchlRoom_PC"), else "".
std::string SpecialRoom(const std::string& title) {
  // The first word of this list found in the title wins, whatever its position there. It must not
  // open the title: in "Sit_Lesson_PC" the word "PC" is at 11 and counts, while a title starting
  // with "PC" gives no room.
  for (const char* word : {"Ongaku", "Bijutsu", "Rika", "Kateika", "PC", "Tosyo"}) {
    const size_t at = title.find(word);
    if (at != std::string::npos && at > 0) return std::string("SchlRoom_") + word;
  }
  return "";
}

// Turns the names SpecialRoom builds into the key for the seat lookup. Any other name, such as a
// class's own "Classroom2_1", falls through to Classroom.
CharacterAI::Room SeatRoom(const std::string& room) {
  using Room = CharacterAI::Room;
  if (room == "SchlRoom_Ongaku") return Room::Ongaku;
  if (room == "SchlRoom_Bijutsu") return Room::Bijutsu;
  if (room == "SchlRoom_Rika") return Room::Rika;
  if (room == "SchlRoom_Kateika") return Room::Kateika;
  if (room == "SchlRoom_PC") return Room::PC;
  if (room == "SchlRoom_Tosyo") return Room::Tosyo;
  return Room::Classroom;
}

// Distance on the ground plane with height left out: offsets of 3 in x, 9 in y and 4 in z give 5.
float Flat(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

nlohmann::json RosterLine() {
  StudentManager* sm = StudentManager::Instance.get();
  const content::TownLayout* layout = content::CurrentTownLayout();
  if (!sm) return {{"students", 0}};
  int present = 0, vanished = 0, lesson = 0, inRoom = 0, atSeat = 0, seated = 0, lunch = 0, lunchThere = 0,
      members = 0, atClub = 0, club = 0, home = 0, moving = 0;
  // A class number holds the year in its tens and the class in its units; 21 becomes
  // "Classroom2_1" below.
  for (int c : {11, 12, 21, 22, 31, 32}) {
    for (const auto& h : *sm->GetClassBodies(c)) {
      engine::GameObject* body = h.get();
      if (!body) continue;
      auto* ai = body->GetComponent<CharacterAI>();
      const auto* st = body->GetComponent<game::CharacterStatus>();
      if (!ai || !st) continue;
      // Inactive bodies can add to `vanished` alone; the other counters describe active students.
      if (!body->activeInHierarchy()) {
        // Gone home for the day (or thinned out by the student count).
        if (ai->isSleepDiss) ++vanished;
        continue;
      }
      ++present;
      members += st->JoinedClub != game::CharacterStatus::Club::None;
      moving += ai->Patrol && !ai->PatrolEnd;
      const auto* tt = body->GetComponent<game::CharacterAI_Time>();
      const game::CharacterAI_Time::NextMove* e = tt ? tt->Current() : nullptr;
      // Without a current entry the title is empty and matches none of the lesson, lunch or home
      // tests, yet the student still counts as present.
      const std::string title = e ? e->title : "";
      const std::string set = tt ? tt->CurrentSetName() : "";
      const engine::Vector3 p = body->transform()->position();
      // The end of the entry's route, or its target.
      engine::Transform* goal = ai->Agent_Target.get();
      // A route's last point replaces the agent's target, so a student part way along is measured
      // against the end of the walk.
      if (e && e->PatrolPoint && !e->PatrolPoint->empty() && e->PatrolPoint->back()) goal = e->PatrolPoint->back().get();
      if (title.find("Lesson") != std::string::npos) {
        ++lesson;
        const std::string own = "Classroom" + std::to_string(c / 10) + "_" + std::to_string(c % 10);
        const std::string special = SpecialRoom(title);
        const std::string want = special.empty() ? own : special;
        // Seats are looked at only for students already in the right room, so `seated` and
        // `atSeat` cannot exceed `inRoom`. Without a layout all three stay 0.
        if (layout && RoomAt(*layout, p) == want) {
          ++inRoom;
          seated += ai->SitFlag;
          game::ChairManager* chairs = game::ChairManager::Instance.get();
          const game::SitObject* seat = chairs ? chairs->IDCheck(st->ID, SeatRoom(want)) : nullptr;
          // Sitting is enough by itself; a standing student must be within 1.2 units of the seat
          // assigned to that ID. The bool adds 0 or 1.
          atSeat += ai->SitFlag || (seat && Flat(seat->transform()->position(), p) < 1.2f);
        }
      }
      // A prefix test, unlike the lesson test above, which accepts its word anywhere in the title.
      if (title.rfind("Lunch", 0) == 0) {
        ++lunch;
        // A student who is still sitting is not counted as arrived, even inside the 4 unit radius.
        lunchThere += !ai->SitFlag && goal && Flat(goal->position(), p) < 4.0f;
      }
      if (set.rfind("AISet_Club_", 0) == 0) {
        ++club;
        atClub += goal && Flat(goal->position(), p) < 6.0f;
      }
      home += title == "GotoHome" || title == "AtHome";
    }
  }
  // The range check guards the table lookup; a value outside 0 to 4 prints as "?".
  const int level = static_cast<int>(sm->NumberOfStudents);
  return {{"level", level >= 0 && level < 5 ? kLevels[level] : "?"},
          {"shown", sm->SetNumberOfStudents(sm->NumberOfStudents, false)},
          {"students", present},
          {"vanished", vanished},
          {"moving", moving},
          {"lesson", lesson},
          {"in_room", inRoom},
          {"at_seat", atSeat},
          {"seated", seated},
          {"lunch", lunch},
          {"lunch_there", lunchThere},
          {"club_members", members},
          {"club", club},
          {"at_club", atClub},
          {"going_home", home}};
}

void RegisterRosterCommands() {
  RegisterCommand("weekday", {1, 1, [](Runner& r, const ScriptLine& l) {
                                static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
                                int week = -1;
                                // Matching is exact, case included. The index found is both the
                                // clock's day and the index into WeekSets: "Wed" gives 3.
                                for (int i = 0; i < 7; ++i)
                                  if (l.args[0] == kDays[i]) week = i;
                                if (week < 0) return ScriptFail(l, "needs Sun, Mon, Tue, Wed, Thu, Fri or Sat");
                                game::SystemManager* sm = game::SystemManager::Instance.get();
                                if (!sm) return ScriptFail(l, "no town clock in this scene");
                                // Stored before the lists are handed out, so whatever runs below
                                // and reads the clock's day sees the new one.
                                sm->week = week;
                                // Everyone takes the new day's list and catches up with the clock.
                                if (StudentManager* roster = StudentManager::Instance.get())
                                  for (int c : {11, 12, 21, 22, 31, 32})
                                    for (const auto& b : *roster->GetClassBodies(c))
                                      if (b && b->activeSelf()) roster->ReStartAI_School(b.get());
                                // Goes over the timetables found in the scene, not just those of
                                // the six classes. One with no slot or an empty slot for this day
                                // is skipped.
                                for (auto* t : engine::FindObjectsOfType<game::CharacterAI_Time>()) {
                                  if (week >= static_cast<int>(t->WeekSets.size())) continue;
                                  if (game::CharacterAI_Set* set = t->WeekSets[static_cast<size_t>(week)].get()) {
                                    t->SetNextMove(set->GetNextMove());
                                    t->NowState = -1;
                                  }
                                }
                                sm->AItime_UpdateFlagON();
                                r.Print(nlohmann::json{{"weekday", kDays[week]}}.dump());
                              }});
  RegisterCommand("roster", {0, 0, [](Runner& r, const ScriptLine&) { r.Print(RosterLine().dump()); }});
  RegisterCommand("students", {1, 1, [](Runner& r, const ScriptLine& l) {
                                 int level = -1;
                                 for (int i = 0; i < 5; ++i)
                                   if (l.args[0] == kLevels[i]) level = i;
                                 if (level < 0) return ScriptFail(l, "needs Max, Many, Normal, Few or VeryLittle");
                                 StudentManager* sm = StudentManager::Instance.get();
                                 if (!sm) return ScriptFail(l, "no school roster in this scene");
                                 // Stored as well as applied: `roster` reads this field for its
                                 // "level" and its "shown" count.
                                 sm->NumberOfStudents = static_cast<Level>(level);
                                 r.Print(nlohmann::json{{"students", kLevels[level]},
                                                        {"shown", sm->SetNumberOfStudents(sm->NumberOfStudents, true)}}
                                             .dump());
                               }});
}

}  // namespace app

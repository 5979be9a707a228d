#pragma once
// The people of the town: the school's students, teachers, clerks, police and
// townspeople, read from data/people/roster.json and put into the town as
// bodies made from the character models, with the roster, seat and outfit
// managers they need.
//
// The loader is strict: an unknown field, a missing or repeated student
// number, a name the town or the timetables do not know, a number out of range
// is an error naming the file and the entry, and no roster is kept.
#include <set>
#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "content/TownLayout.h"
#include "engine/core/GameObject.h"

namespace game {
class SystemManager;
}

namespace content {

struct RosterData {
  // One character of the roster.
  struct Person {
    int num = -1;            // character number
    std::string role;        // teachers: the Teacher_ field ("Kokugo" ...); clerks: the shop
    int sex = 0;             // 0 man/boy, 1 woman/girl (students: by in-class index)
    game::CharacterStatus::Club club = game::CharacterStatus::Club::None;
    game::CharacterStatus::Personality personality = game::CharacterStatus::Personality::Futu;
    int mood = 0;
    std::string home;        // students: a home point of the town
    std::string gotoSchool;  // students: the set of the walk to school ("" none)
    std::string timetable;   // others: the base name of their weekday sets
    std::string at;          // others: the point or seat where they start
    std::string entry;       // "students[3]" and so on, for messages
  };
  std::string file;
  std::vector<Person> students;  // by number, 1..96 (the players' numbers are left out)
  std::vector<Person> teachers;  // in the order of the roster's teacher fields
  std::vector<Person> clerks;    // the fifth is the weapon shop's
  std::vector<Person> police;
  std::vector<Person> others;

  // The numbers of the player bodies: those students are the players themselves.
  static constexpr int kPlayerNumbers[] = {8, 48};
  // The teacher roles in field order.
  static const std::vector<std::string>& TeacherRoles();

  // Reads and checks a roster against the town (home, start points) and the
  // timetable set names (`sets`; a base name resolves when any of its weekday
  // sets exists). Either may be null to skip those checks.
  static bool Parse(const std::string& text, const std::string& file, const TownLayout* layout,
                    const std::set<std::string>* sets, RosterData& out, std::vector<std::string>* errors = nullptr);
};

// Registers the body templates of the town's people and the outfit bodies.
void RegisterTownPeopleTemplates();

// Builds the seat, outfit and roster managers and every body of the roster
// into the town (after the players, the world and the timetables). A roster
// with errors is logged and the town has only its players.
void BuildTownPeople(const TownLayout& layout, game::SystemManager* sm);

}  // namespace content

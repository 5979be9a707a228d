#pragma once
// The timetable library: every weekday set, block and template entry of the
// town, read from data/people/timetables.json by a strict loader and made into
// scene objects (a set object named after the set with its CharacterAI_Set; a
// template object named after the template with its CharacterAI_Time).
//
// Sets are found by name, `TimetableLibrary::Instance->Find(name)`. Names:
//   class days      "AISet1_1_Sun" ... "AISet3_2_Sat"   (ClassSetName(11, 0) ...;
//                    six classes x seven weekdays)
//   after school    "AISet_AfterSchool_GotoHome"
//   clubs           "AISet_Club_BaseBall", "AISet_Club_Baske", "AISet_Club_Rikujo",
//                   "AISet_Club_Swim", "AISet_Club_Ride", "AISet_Club_Book",
//                   "AISet_Club_StudentCouncil"
//   to school       "AISet_GotoSchool_<home>" (a student's walk from its home point)
//   teachers        "AISet_Sensei_<subject>_<Day>"  (the word "Sensei" marks a teacher's set)
//   clerks          "AISet_Clerk_<shop>_<Day>"
//   police          "AISet_Police_<n>_<Day>"
//   townspeople     "AISet_Town_<name>_<Day>"
// with <Day> one of Sun Mon Tue Wed Thu Fri Sat (WeekSetName(base, week)).
//
// File format (one object):
//   "templates": { "<name>": [ entry, ... ] }
//   "sets":      { "<name>": { "setumei": "...", "blocks": [ block, ... ] } }
// block: { "begin": "HH:MM[:SS]", "end": "HH:MM[:SS]", "template": "<name>", "skip": bool }
//   (a block without "skip" must give both times; a skip block may leave them out)
// entry: the NextMove fields by name: "title", "Skip", "CompliteNext", "DontSkip",
//   "StartPoint", "Purpose", "MoveMode", "nextPurpose", "nextMoveMode", "actionMode",
//   "nextActionMode", "SitEventObj" (a seat), "SleepEventObj" (a bed), "Agent_Target",
//   "nextTarget", "Speed", "DefendHuman", "DefendPoint", "Patrol", "PatrolLoop",
//   "patrolMode", "PatrolPoint" (point names) or "route" (a chain's name), "PatrolWait",
//   "GameObjects" (object names), "Chatstrs", "chatDistance". Enumerations by name.
//   Points, seats and beds are names in the town layout.
//
// Template points for teachers' lessons are named "Tmpl_KyodanC", "Tmpl_KyodanL",
// "Tmpl_KyodanR" and "Tmpl_RotateKyodan": the facing point puts "Rotate" first so
// that it never reads as a right-hand "KyodanR" point. Classroom words "1_1" ...
// "3_2" never start a name (the class test skips a name's first character), so
// routes, templates and titles carry them after a prefix ("Goto_2_1"), and
// nothing follows them that makes another class word: the class test tries the
// words in a fixed order, so "MP_Class2_1_1" would read as class 1_1; walk
// points are "MP_Class2_1_Door", "MP_Class2_1_In", "MP_Class2_1_Back".
// Special rooms' points carry the room word after a prefix ("MP_Ongaku_2"),
// which the sit action reads to find the room.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "people/CharacterAI_Set.h"
#include "people/CharacterAI_Time.h"

namespace game {

// The town's names a timetable may refer to: each name with its kind ("point",
// "seat", "bed", any other kind for other objects) and each chain's points.
struct TimetableNames {
  std::map<std::string, std::string> kinds;
  std::map<std::string, std::vector<std::string>> chains;
};

// The timetable file as read: names, not yet scene objects.
struct TimetableData {
  struct Entry {
    std::string title;
    bool Skip = false, CompliteNext = true, DontSkip = false;
    std::string StartPoint, Agent_Target, nextTarget, DefendPoint;
    CharacterAI::PurposeMode Purpose = CharacterAI::PurposeMode::Patroller;
    CharacterAI::MoveMode MoveMode = CharacterAI::MoveMode::Goto;
    CharacterAI::PurposeMode nextPurpose = CharacterAI::PurposeMode::None;
    CharacterAI::MoveMode nextMoveMode = CharacterAI::MoveMode::None;
    CharacterAI::ActionMode actionMode = CharacterAI::ActionMode::None;
    CharacterAI::ActionMode nextActionMode = CharacterAI::ActionMode::None;
    std::string SitEventObj, SleepEventObj;
    float Speed = 0.5f;
    bool DefendHuman = false;
    bool Patrol = false, PatrolLoop = false;
    CharacterAI::PatrolMode patrolMode = CharacterAI::PatrolMode::Point;
    bool hasRoute = false;
    std::vector<std::string> PatrolPoint;  // the route's point names (a chain expanded)
    float PatrolWait = 0;
    std::vector<std::string> GameObjects;
    std::vector<std::string> Chatstrs;
    float chatDistance = 4;
    int line = 0;
  };
  struct Block {
    bool Skip = false;
    bool hasWindow = false;
    CharacterAI_Time::Times begin, end;
    std::string templ;
    int line = 0;
  };
  struct Set {
    std::string name, setumei;
    std::vector<Block> blocks;
    int line = 0;
  };
  std::string file;
  std::map<std::string, std::vector<Entry>> templates;
  std::map<std::string, Set> sets;

  // Reads and checks a timetable file against the town: an unknown field, an
  // unknown template, point, seat, bed or chain, a bad time, a non-finite number
  // or a non-skip block without a window is an error "file:line: entry: problem";
  // on any error `out` is left empty and false is returned. `names` may be null
  // (names are then not checked, and a "route" cannot be expanded).
  static bool Parse(const std::string& text, const std::string& file, const TimetableNames* names,
                    TimetableData& out, std::vector<std::string>* errors = nullptr);
};

class TimetableLibrary : public engine::Behaviour {
 public:
  static inline engine::Handle<TimetableLibrary> Instance;
  static constexpr const char* kFile = "people/timetables";

  void Awake() override;
  void OnDestroy() override;

  // The set of that name; null (logged once per name) when there is none.
  CharacterAI_Set* Find(const std::string& name);
  // The set of base + "_" + weekday name (Sun ... Sat); null when missing.
  CharacterAI_Set* FindWeek(const std::string& base, int week);
  // The template runner of that name; null when missing.
  CharacterAI_Time* FindTemplate(const std::string& name) const;
  // The seven weekday sets of a base name, missing days null.
  std::vector<engine::Handle<CharacterAI_Set>> WeekSets(const std::string& base);

  static std::string ClassSetName(int classNum, int week);  // 21, 1 -> "AISet2_1_Mon"
  static std::string WeekSetName(const std::string& base, int week);
  static const char* DayName(int week);  // "Sun" ... "Sat"; "?" otherwise

  // Builds the library under `parent` from checked data; points, seats and beds
  // are found among `scene` objects by name. Returns the library's object.
  static engine::GameObject* Build(const TimetableData& data, engine::GameObject* parent,
                                   const std::map<std::string, engine::GameObject*>& scene);
  // Reads the shipped file, checks it against the town's names and builds it;
  // null (every problem logged) on error.
  static engine::GameObject* LoadAndBuild(const TimetableNames& names, engine::GameObject* parent,
                                          const std::map<std::string, engine::GameObject*>& scene);

  std::map<std::string, engine::Handle<CharacterAI_Set>> sets;
  std::map<std::string, engine::Handle<CharacterAI_Time>> templates;

 private:
  std::vector<std::string> m_Missing;
};

}  // namespace game

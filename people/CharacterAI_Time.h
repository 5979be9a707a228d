#pragma once
// A character's timetable: the entries of today's list, each a window of game
// time saying where to go, in which movement mode, with which one-shot action,
// route, speech lines and targets; and the runner that steps through the list.
//
// Lists are built from weekday sets (people/CharacterAI_Set.h), which the
// timetable library (people/Timetable.h) makes from data/people/timetables.json.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "people/CharacterAI.h"

namespace game {

class CharacterAI_Set;
class SitObject;
class SleepObject;

class CharacterAI_Time : public engine::Behaviour {
 public:
  // A time of day. Not normalised: a negative minute or a second of 60 or more
  // simply adds in. Always handled by reference: a block's window objects are
  // shared by every entry copied from it.
  struct Times {
    int Hour = 0, Minute = 0, Second = 0;
    Times() = default;
    Times(int h, int m, int s) : Hour(h), Minute(m), Second(s) {}
    // Game seconds since midnight.
    float Getfloat() const { return static_cast<float>(Hour * 3600 + Minute * 60 + Second); }
  };
  using TimesRef = std::shared_ptr<Times>;

  // Weekday flags (kept with the entry, not consulted: a weekday is chosen by
  // picking a whole weekday set).
  struct Week {
    bool Sun = false, Mon = true, Tue = true, Wed = true, Thu = true, Fri = true, Sat = true;
    // The flag of weekday wk (0 Sunday ... 6 Saturday); false for any other number.
    bool WeekHit(int wk) const;
  };

  using PointRef = engine::Handle<engine::Transform>;
  using PointList = std::vector<PointRef>;

  // One timetable entry. Fields in declaration order with a new entry's values.
  struct NextMove {
    bool Run_______________________ = false;  // this entry is the one being run
    std::string title;                         // words in it carry meaning ("Sit", "Goto_", room names ...)
    bool Skip = false;                         // never started; only gives a room name
    bool Complited = false;                    // done today
    bool CompliteNext = true;                  // left for the next one only once complete
    bool DontSkip = false;                     // not left while incomplete, except by a catch-up
    PointRef StartPoint;                       // placed here when starting more than 1 m away
    std::shared_ptr<Week> week = std::make_shared<Week>();
    TimesRef BeginTimes, EndTimes;  // the window; null = none
    float BeginTime = 0, EndTime = 0;
    CharacterAI::PurposeMode Purpose = CharacterAI::PurposeMode::Patroller;
    CharacterAI::MoveMode MoveMode = CharacterAI::MoveMode::Goto;
    CharacterAI::PurposeMode nextPurpose = CharacterAI::PurposeMode::None;
    CharacterAI::MoveMode nextMoveMode = CharacterAI::MoveMode::None;
    CharacterAI::ActionMode actionMode = CharacterAI::ActionMode::None;
    CharacterAI::ActionMode nextActionMode = CharacterAI::ActionMode::None;
    engine::Handle<SitObject> SitEventObj;
    engine::Handle<SleepObject> SleepEventObj;
    PointRef Agent_Target;
    PointRef nextTarget;
    float Speed = 0.5f;
    bool DefendHuman = false;
    engine::Handle<engine::GameObject> DefendCharacter;
    PointRef DefendPoint;
    bool Patrol = false;
    bool PatrolLoop = false;
    CharacterAI::PatrolMode patrolMode = CharacterAI::PatrolMode::Point;
    std::shared_ptr<PointList> PatrolPoint;  // null = no route
    float PatrolWait = 0;
    std::shared_ptr<std::vector<engine::Handle<engine::GameObject>>> GameObjects;
    std::shared_ptr<std::vector<std::string>> Chatstrs;
    float chatDistance = 4;

    // Not data: the Skip mark the entry got from its set, which a reset of the
    // day's marks gives back (a reset must not wake a room-name-only entry);
    // and the name of the set it was copied from.
    bool SkipFromSet = false;
    std::string SetName;

    // Copies everything but the window, Complited and the run flag; the route is
    // a new array of the same points, the speech lines, objects and weekday
    // flags are shared.
    void DeepCopy(const NextMove& nm);
    // The window's ends in game seconds; false when the entry has no window.
    bool Window(float& begin, float& end) const;
  };
  using NextMoveRef = std::shared_ptr<NextMove>;
  using NextMoveList = std::vector<NextMoveRef>;
  using NextMoveListRef = std::shared_ptr<NextMoveList>;

  // Identifies one start of one entry, so a completion that arrives late (a
  // delayed call) completes the entry it was meant for and not a later one.
  struct Ticket {
    int index = -1;
    std::uint64_t generation = 0;
  };

  std::string Setumei;
  engine::Handle<CharacterAI> m_CharaAI;
  NextMoveListRef nextMove;  // null = no list
  int NowState = -1;
  engine::Handle<CharacterAI_Set> m_CharacterAI_Set;
  int cnt = 0;
  // Optional sets by weekday (0 Sunday ... 6 Saturday) for a body that keeps its
  // own routine day after day (teachers, clerks, police, townspeople): at the
  // first step of a new game day the list is rebuilt from the day's set.
  std::vector<engine::Handle<CharacterAI_Set>> WeekSets;

  void Awake() override;
  void Start() override;

  // Gives a body a routine of weekday sets (TimetableLibrary::WeekSets): today's
  // set becomes the list (NowState -1) and each new day brings that day's set.
  void ApplyWeekSets(std::vector<engine::Handle<CharacterAI_Set>> sets);
  // The catch-up every character asked for by SystemManager.AItimeUpdate, run now
  // rather than at each one's own slot (a clock set by script); the flags are cleared.
  static int CatchUpAll();
  // The running entry's window as "HH:MM-HH:MM" ("" without one), and the set
  // the running entry (or, before the first, the list) was copied from.
  std::string CurrentBlock() const;
  std::string CurrentSetName() const;

  void SetNextMove(NextMoveListRef list);
  NextMoveListRef GetNextMove() const { return nextMove; }
  int GetNextMoveCnt() const;
  std::string GetAITitle(int i) const;
  std::shared_ptr<PointList> GetPatrolPoint(int i) const;
  void SetAddNextMove(const NextMoveListRef& list);
  void SetTime(const Times& begin, const Times& end);
  void SetTimeNextMove(int i, const Times& begin, const Times& end);
  // Own entry i takes Complited of the given entry i, over the indices both
  // lists have (a longer given list does not reach past the own one).
  void CopyCompleted(const NextMoveListRef& list);
  // Every entry's Complited cleared and Skip given back as its set made it; NowState -1.
  void ResetState();
  CharacterAI_Time Clone() const { return *this; }

  // The index of the last entry marked Complited in list order; 0 when none is.
  int GetNowState() const;
  // Marks entry NowState complete (NowState -1 first becomes GetNowState()).
  void SetComplete();
  // Steps the list (normal step, or a catch-up step that may abandon the
  // running entry and places the body where the chosen entry implies).
  bool Next(bool CompleteSkip);

  // The running entry's ticket; a completion meant for it goes through
  // SetCompleteFor, which does nothing once another entry (or another start of
  // the same entry, or another list) has taken over.
  Ticket CurrentTicket() const { return {NowState, m_Generation}; }
  bool IsCurrent(const Ticket& t) const { return t.index == NowState && t.generation == m_Generation && NowState >= 0; }
  bool SetCompleteFor(const Ticket& t);

  // The running entry, null when none.
  const NextMove* Current() const;
  // Steps by the brain's own slot: a catch-up when the clock jumped for this
  // character number, else a normal step (see CharacterAI::OwnSlotStep).
  void SlotStep();

  void DebugLog(const std::string& message) const;
  void DebugLogError(const std::string& message) const;

  // The game clock the steps read (SystemManager.GameTime), and its day count;
  // tests set them without a town.
  static float Now();
  static int Today();
  static inline bool s_UseTestClock = false;
  static inline float s_TestTime = 0;
  static inline int s_TestDay = 0;

 private:
  void CatchUpPlacement(int i);
  void NewDayCheck();
  std::uint64_t m_Generation = 0;
  int m_Day = -1;
  bool m_LoggedNoWindow = false;
};

}  // namespace game

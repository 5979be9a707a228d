/*
 * Runs the six school classes: their daily timetables, how many students are shown, and the return
 * of characters who left the scene. Start launches the classes one after another, and each
 * ClassStart coroutine gives its students a movement list and shows those the thinning tables
 * keep. A student's slot in its class array is also its index in those tables, so slots are
 * emptied but never removed or reordered. Characters queued by AddWakeUpObj are brought back by
 * Update at their wake-up time, and students among them get their school day again through
 * ReStartAI_School.
 */
#include "people/StudentManager.h"

#include <algorithm>

#include "characters/CharacterRespawner.h"
#include "characters/CharacterStatus.h"
#include "core/SaveGameManager.h"
#include "core/SettingManager.h"
#include "core/SystemManager.h"
#include "engine/ui/Text.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "engine/core/Instance.h"
#include "engine/core/Hook.h"
#include "people/ChatEvent.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace game {

using engine::GameObject;

namespace {
// Marks an unused table cell; it cannot match a student, as indices start at 0.
constexpr int N = -1;
// The class numbers in student-number order (1-16 are 1-1, 17-32 are 1-2, ...).
constexpr int kClassNumbers[] = {11, 12, 21, 22, 31, 32};
}

// Row r: in-class indices hidden from student-count level r on.
const StudentManager::Thinning StudentManager::Outc1_1 = {
    {{14, N, N, N, N}, {N, N, N, N, N}, {N, N, N, N, N}, {1, 3, N, N, N}, {5, 7, 11, 13, N}}};
const StudentManager::Thinning StudentManager::Outc1_2 = {
    {{4, 6, 11, 13, N}, {2, 14, 9, N, N}, {0, 8, N, N, N}, {5, 12, N, N, N}, {1, 7, N, N, N}}};
const StudentManager::Thinning StudentManager::Outc2_1 = {
    {{4, 6, 8, N, N}, {7, 9, N, N, N}, {2, 11, N, N, N}, {3, 10, N, N, N}, {5, 15, N, N, N}}};
const StudentManager::Thinning StudentManager::Outc2_2 = {
    {{0, 2, 9, N, N}, {7, N, N, N, 14}, {4, 13, N, N, N}, {3, 11, N, 12, N}, {6, 10, N, N, N}}};
const StudentManager::Thinning StudentManager::Outc3_1 = {
    {{5, 7, 9, 11, 13}, {3, 8, N, N, N}, {1, 14, N, N, N}, {2, 9, N, N, N}, {4, 12, N, N, N}}};
const StudentManager::Thinning StudentManager::Outc3_2 = {
    {{1, 3, 5, 12, N}, {4, 8, N, N, N}, {7, 13, N, N, N}, {2, 14, N, N, N}, {11, 9, 0, N, N}}};

// Start schedules the classes by these strings, so a name changed here must change there too.
void StudentManager::RegisterMethods(engine::MethodTable& m) {
  m.Add("SetAI1_1", &StudentManager::SetAI1_1);
  m.Add("SetAI1_2", &StudentManager::SetAI1_2);
  m.Add("SetAI2_1", &StudentManager::SetAI2_1);
  m.Add("SetAI2_2", &StudentManager::SetAI2_2);
  m.Add("SetAI3_1", &StudentManager::SetAI3_1);
  m.Add("SetAI3_2", &StudentManager::SetAI3_2);
}

void StudentManager::Awake() { engine::ClaimInstance(this, Instance); }

void StudentManager::Start() {
  Teachers = {Teacher_Kokugo, Teacher_Rika,       Teacher_Sugaku,       Teacher_Ongaku, Teacher_Kateika,
              Teacher_PC,     Teacher_TaiikuMan1, Teacher_TaiikuWoMan1, Teacher_Kyoto};
  const bool memorySave = SettingManager::Instance && SettingManager::Instance->MemorySave;
  engine::Debug::Log(std::string("MemorySave=") + (memorySave ? "True" : "False"));
  // Has to come before the first class starts, so that the coroutines find the removed students'
  // slots already empty.
  if (memorySave) DestroyStudent();
  SetAI1_1();
  const char* later[] = {"SetAI1_2", "SetAI2_1", "SetAI2_2", "SetAI3_1", "SetAI3_2"};
  // The first class starts at once and the other five follow at 1 to 5 times ClassStartStep, which
  // spreads the load of waking them.
  for (int k = 0; k < 5; ++k) Invoke(later[k], ClassStartStep * static_cast<float>(k + 1));
  if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) MaxCnt = sm->MaxCharacter;
}

namespace {

bool LowMemory() { return SystemManager::Instance && SystemManager::Instance->isLowMemory; }

// A park day is recognised by the set's object name alone, so renaming that object changes the
// students' day.
bool IsPark(const CharacterAI_Set* set) {
  return set && set->gameObject() && set->gameObject()->name.find("Yuenchi") != std::string::npos;
}

// Adds the timetable component when the body lacks one, so callers use the result without a null
// test.
CharacterAI_Time* RunnerOf(GameObject* body) {
  auto* runner = body->GetComponent<CharacterAI_Time>();
  return runner ? runner : body->AddComponent<CharacterAI_Time>();
}

CharacterAI_Set* GotoSchoolOf(GameObject* body) {
  const auto* g = body->GetComponent<GotoSchoolAIset>();
  return g ? g->GotoSchoolAI.get() : nullptr;
}

CharacterAI_Time::Times Copy(const CharacterAI_Time::TimesRef& t) { return t ? *t : CharacterAI_Time::Times{}; }

// The start-up list: the walk to school (unless the day is a park day) ending
// when the class set's first block ends, then the class's day.
void StartList(GameObject* body, CharacterAI_Set* set) {
  CharacterAI_Time* runner = RunnerOf(body);
  CharacterAI_Set* walk = GotoSchoolOf(body);
  // A missing set gives an empty list rather than null.
  StudentManager::List day = set ? set->GetNextMove() : std::make_shared<CharacterAI_Time::NextMoveList>();
  if (!walk || !set || IsPark(set)) {
    runner->SetNextMove(day);
    return;
  }
  runner->SetNextMove(walk->GetNextMove());
  const CharacterAI_Time::TimesRef begin = walk->GetBeginTime(0);
  // The start of the walk doubles as the wake-up time that AddWakeUpObj and Update compare with
  // the game clock.
  if (auto* ai = body->GetComponent<CharacterAI>(); ai && begin) ai->WakeupTime = begin->Getfloat();
  // Must run before the day is appended: n - 1 is the last entry of the walk now, but would be the
  // last entry of the whole day afterwards.
  if (const int n = runner->GetNextMoveCnt(); n > 0 && begin)
    runner->SetTimeNextMove(n - 1, *begin, Copy(set->GetEndTime(0)));
  runner->SetAddNextMove(day);
}

}  // namespace

// Prepares every present student of the class and shows those the student
// count keeps, one per 0.1 s.
engine::Routine StudentManager::ClassStart(Bodies* bodies, int classNum, SetRef set) {
  // Counts the bodies present, not the slots, so empty slots do not use up Max.
  int started = 0;
  for (size_t slot = 0; slot < bodies->size(); ++slot) {
    GameObject* body = (*bodies)[slot].get();
    if (!body) continue;
    // Hidden students get their list as well, so they have a timetable if they are shown later.
    StartList(body, set.get());
    if (++started > Max) co_return;
    if (ShouldVisibleStudent(static_cast<int>(slot), classNum, static_cast<int>(NumberOfStudents))) {
      body->SetActive(true);
      CharacterAI_Time* runner = RunnerOf(body);
      runner->NowState = -1;
      runner->Next(true);
      // Sixteen shown students take about 1.6 s; a hidden one costs only 0.01 s. The level is read
      // again for each student, so a change during the run applies to the rest.
      co_await engine::WaitForSeconds{0.1f};
    } else {
      co_await engine::WaitForSeconds{0.01f};
    }
  }
}

// Gives an index from 0 to 6 for the week tables. Any other value, or no SystemManager, gives 1.
int StudentManager::Today() {
  const int w = SystemManager::Instance ? SystemManager::Instance->week : 1;
  return w >= 0 && w < 7 ? w : 1;
}

void StudentManager::StartClassDay(int classNum, bool setNowClass) {
  // Tested before NowClass is written, so a class that is not started is not recorded as started.
  if (LowMemory()) return;
  if (setNowClass) NowClass = classNum;
  // The class comes from the array itself, so an empty class is simply empty.
  WeekSets* sets = GetClassSets(classNum);
  // Both lookups are used without a null test, so classNum has to be one of the six known classes.
  // The day is chosen now and stays fixed for the whole coroutine.
  StartCoroutine(ClassStart(GetClassBodies(classNum), classNum, (*sets)[static_cast<size_t>(Today())]));
}

void StudentManager::SetAI(Bodies& objs, CharacterAI_Set* set) {
  // Any array: the class is read from its students' numbers.
  int classNum = -1;
  for (const auto& b : objs)
    if (b)
      if (const auto* st = b->GetComponent<CharacterStatus>()) classNum = GetClassroomFromID(st->ID);
  // The coroutine keeps the address of the array, which must outlive it. The last student with a
  // CharacterStatus decides the class; with none it is -1, and ShouldVisibleStudent then shows
  // everyone.
  StartCoroutine(ClassStart(&objs, classNum, SetRef(set)));
}

// The only one that leaves NowClass alone, so ReStartAI_School uses its default walk time until
// another class has started.
void StudentManager::SetAI1_1() { StartClassDay(11, false); }
void StudentManager::SetAI1_2() { StartClassDay(12, true); }
void StudentManager::SetAI2_1() { StartClassDay(21, true); }
void StudentManager::SetAI2_2() { StartClassDay(22, true); }
void StudentManager::SetAI3_1() { StartClassDay(31, true); }
void StudentManager::SetAI3_2() { StartClassDay(32, true); }

StudentManager::WeekSets* StudentManager::GetClassSets(int classNum) {
  switch (classNum) {
    case 11:
      return &AISet1_1;
    case 12:
      return &AISet1_2;
    case 21:
      return &AISet2_1;
    case 22:
      return &AISet2_2;
    case 31:
      return &AISet3_1;
    case 32:
      return &AISet3_2;
    default:
      return nullptr;
  }
}

// Null for a number outside 1 to 96 or a day without a set, so callers have to test the result.
StudentManager::List StudentManager::GetAI_School(int ID) {
  WeekSets* sets = GetClassSets(GetClassroomFromID(ID));
  if (!sets) return nullptr;
  CharacterAI_Set* set = (*sets)[static_cast<size_t>(Today())].get();
  return set ? set->GetNextMove() : nullptr;
}

StudentManager::List StudentManager::GetAI_Club(CharacterStatus::Club ClubName) {
  using Club = CharacterStatus::Club;
  // Clubs without a case below go home. A listed club whose set is not assigned returns null
  // instead; it does not fall back to this one.
  SetRef* set = &AISet_AfterSchool_GotoHome;
  switch (ClubName) {
    case Club::BaseBall:
      set = &AISet_Club_BaseBall;
      break;
    case Club::Rikujo:
      set = &AISet_Club_Rikujo;
      break;
    case Club::Basket:
      set = &AISet_Club_Baske;
      break;
    case Club::Swim:
      set = &AISet_Club_Swim;
      break;
    case Club::Ride:
      set = &AISet_Club_Ride;
      break;
    case Club::Book:
      set = &AISet_Club_Book;
      break;
    case Club::StudentCouncil:
      set = &AISet_Club_StudentCouncil;
      break;
    default:
      break;
  }
  return *set ? (*set)->GetNextMove() : nullptr;
}

int StudentManager::GetClassroomFromID(int IDnum) {
  if (IDnum <= 0 || IDnum > 96) return -1;
  // With sixteen to a class, 17 gives 16 / 16 = 1 and so class 12, while 96 gives 95 / 16 = 5 and
  // class 32.
  return kClassNumbers[(IDnum - 1) / ClassSize];
}

std::string StudentManager::GetClassroomStringFromClassNum(int ClassNum) {
  switch (ClassNum) {
    case 11:
      return "1-1";
    case 12:
      return "1-2";
    case 21:
      return "2-1";
    case 22:
      return "2-2";
    case 31:
      return "3-1";
    case 32:
      return "3-2";
    default:
      return "";
  }
}

StudentManager::Bodies* StudentManager::GetClassBodies(int classNum) {
  switch (classNum) {
    case 11:
      return &Students1_1;
    case 12:
      return &Students1_2;
    case 21:
      return &Students2_1;
    case 22:
      return &Students2_2;
    case 31:
      return &Students3_1;
    case 32:
      return &Students3_2;
    default:
      return nullptr;
  }
}

const StudentManager::Thinning* StudentManager::GetThinning(int classNum) {
  switch (classNum) {
    case 11:
      return &Outc1_1;
    case 12:
      return &Outc1_2;
    case 21:
      return &Outc2_1;
    case 22:
      return &Outc2_2;
    case 31:
      return &Outc3_1;
    case 32:
      return &Outc3_2;
    default:
      return nullptr;
  }
}

// Levels add up: class 12 at level 1 hides row 0 (4, 6, 11, 13) and row 1 (2, 14, 9). An unknown
// class hides nobody, and a negative level hides only empty slots.
bool StudentManager::ShouldVisibleStudent(int i, int classid, int howmany) {
  Bodies* bodies = GetClassBodies(classid);
  const Thinning* table = GetThinning(classid);
  if (!bodies || !table) return true;
  if (i < 0 || i >= static_cast<int>(bodies->size()) || !(*bodies)[static_cast<size_t>(i)]) return false;
  if (howmany < 0) return true;
  for (int r = 0; r <= howmany && r < 5; ++r)
    for (int cell : (*table)[static_cast<size_t>(r)])
      if (cell == i) return false;
  return true;
}

// Returns how many students the tables keep at this level. Run false only counts; Run true also
// switches the bodies.
int StudentManager::SetNumberOfStudents(HowMany howMany, bool Run) {
  int count = 0;
  for (int classNum : kClassNumbers) {
    Bodies* bodies = GetClassBodies(classNum);
    for (size_t i = 0; i < bodies->size(); ++i) {
      GameObject* body = (*bodies)[i].get();
      if (!body) continue;
      const bool visible = ShouldVisibleStudent(static_cast<int>(i), classNum, static_cast<int>(howMany));
      if (visible) ++count;
      if (!Run || visible == body->activeSelf()) continue;
      // A student who has left the scene waits for its wake-up instead.
      const auto* ai = body->GetComponent<CharacterAI>();
      // Such a student stays hidden but is still part of the returned count.
      if (visible && ai && ai->isSleepDiss) continue;
      body->SetActive(visible);
    }
  }
  return count;
}

void StudentManager::ShowStudentCount(int count) {
  if (auto* t = textNumberOfStudents.get())
    t->text = (NumberOfStudents == HowMany::Max ? "Max" : "") + std::string("(") + std::to_string(count) + ")";
}

void StudentManager::StudentsMinus() {
  // The scale runs backwards: a higher level hides more rows, so fewer students means plus one, up
  // to row 4.
  NumberOfStudents = static_cast<HowMany>(std::min(static_cast<int>(NumberOfStudents) + 1, 4));
  const int n = SetNumberOfStudents(NumberOfStudents, true);
  if (auto* t = textNumberOfStudents.get()) t->text = "(" + std::to_string(n) + ")";
}

void StudentManager::StudentsPlus() {
  NumberOfStudents = static_cast<HowMany>(std::max(static_cast<int>(NumberOfStudents) - 1, 0));
  ShowStudentCount(SetNumberOfStudents(NumberOfStudents, true));
}

void StudentManager::RefreshNumberOfStudents() { ShowStudentCount(SetNumberOfStudents(NumberOfStudents, true)); }

// Counts the bodies active now, unlike SetNumberOfStudents, which counts what the tables allow;
// students who have left are therefore missing here.
int StudentManager::HowManyStudent() {
  int n = 0;
  for (int classNum : kClassNumbers)
    for (const auto& b : *GetClassBodies(classNum)) n += b && b->activeSelf();
  if (auto* t = textNumberOfStudents.get()) t->text = "(" + std::to_string(n) + ")";
  return n;
}

void StudentManager::SetAISkip() {
  auto freeze = [](GameObject* body) {
    if (!body) return;
    // Only those the camera does not see: a seen body keeps moving.
    if (auto* ai = body->GetComponent<CharacterAI>()) ai->IsRenderedCheck();
  };
  for (int classNum : kClassNumbers)
    for (const auto& b : *GetClassBodies(classNum)) freeze(b.get());
  for (const auto& t : Teachers) freeze(t.get());
}

StudentManager::Bodies* StudentManager::GetStudentsObj(int c, int r) {
  if (c < 1 || c > 3 || r < 1 || r > 2) return nullptr;
  // Grade 2, class 1 becomes 21, the numbering used by the lookups.
  return GetClassBodies(c * 10 + r);
}

void StudentManager::AddWakeUpObj(CharacterAI* gAI) {
  if (!gAI || !gAI->GetComponent<CharacterRespawner>()) return;
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  const int day = sm ? sm->day : 0;
  const float now = sm ? sm->GameTime : 0.0f;
  // With WakeupTime 7, a character queued at 5 returns the same day and one queued at 20 the next.
  // An equal time also means the next day.
  gAI->WakeupDay = now < gAI->WakeupTime ? day : day + 1;
  // Characters without a CharacterRespawner were turned away above, since WakeBody needs one to
  // revive the dead.
  WakeUp.emplace_back(gAI);
}

namespace {

bool BodyDead(CharacterAI& ai) {
  const auto* h = ai.m_Health.get();
  // The brain's own handle may be empty, so the component is looked up as a second source.
  if (!h) h = ai.GetComponent<packages::controller::Health>();
  return ai.isDied || (h && h->currentHealth() <= 0.0f);
}

// Brings a character back at its wake-up point, alive and with a fresh brain.
void WakeBody(CharacterAI& ai) {
  GameObject* body = ai.gameObject();
  if (!BodyDead(ai)) {
    // A living character only needs its place back, set in local coordinates before it is shown.
    body->transform()->SetLocalPosition(ai.WakeupPos);
    body->SetActive(true);
  } else {
    // A dead one is activated first and respawned after that; then its brain, controller, mesh and
    // root are switched on one by one.
    body->SetActive(true);
    if (auto* r = body->GetComponent<CharacterRespawner>()) r->SpawnLocal(ai.WakeupPos, engine::Quaternion::identity());
    ai.SetEnabled(true);
    if (auto* cc = ai.m_RigidbodyCC.get()) cc->SetEnabled(true);
    if (GameObject* mesh = ai.Mesh_.get()) mesh->SetActive(true);
    if (GameObject* root = ai.Root.get()) root->SetActive(true);
  }
  if (auto* cc = ai.m_RigidbodyCC.get()) cc->TryStopAllAbilities();
  if (auto* chat = body->GetComponent<ChatEvent>()) chat->Reset();  // its lines start over
  // Comes last, after abilities and chat are cleared, for living and dead alike.
  ai.ResetAI();
}

}  // namespace

// Looks at one queued character per turn, with 0.1 s between turns, so a queue of ten takes about
// a second to go round.
void StudentManager::Update() {
  if (WakeUp.empty()) return;
  if (WakeupLoopWait > 0.0f) {
    WakeupLoopWait -= engine::Time::deltaTime();
    if (WakeupLoopWait > 0.0f) return;
  }
  // The list may have shrunk since the last turn.
  if (count >= static_cast<int>(WakeUp.size())) count = 0;
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  CharacterAI* ai = WakeUp[static_cast<size_t>(count)].get();
  if (!ai) {
    WakeUp.erase(WakeUp.begin() + count);
  } else if (sm && sm->day >= ai->WakeupDay && ai->WakeupTime < sm->GameTime) {
    // The test above accepts any day from WakeupDay on, so a character whose day was missed still
    // returns on a later one, once the clock has passed its time.
    WakeBody(*ai);
    const int num = ai->CharacterNum();
    auto* runner = ai->GetComponent<CharacterAI_Time>();
    // Numbers 1 to 96 are students and get a new school day; others keep their list and only have
    // its state reset.
    if (num >= 1 && num <= 96) {
      RunnerOf(ai->gameObject())->ResetState();
      ReStartAI_School(ai->gameObject());
    } else if (runner) {
      runner->ResetState();
    }
    WakeUp.erase(WakeUp.begin() + count);
  }
  ++count;
  if (count >= static_cast<int>(WakeUp.size())) count = 0;
  WakeupLoopWait = 0.1f;
}

// Gives a returning student today's list again, with the walk to school in front when there is
// one, then shows it and starts the list.
void StudentManager::ReStartAI_School(GameObject* body) {
  if (!body) return;
  const auto* st = body->GetComponent<CharacterStatus>();
  WeekSets* sets = st ? GetClassSets(st->ClassRoom) : nullptr;
  if (!sets && st) {
    // An unknown class is not given another class's day: the class of the
    // character number, else the student stays as it is.
    engine::Debug::LogError(body->name + ": no class " + std::to_string(st->ClassRoom) + " for a school day");
    sets = GetClassSets(GetClassroomFromID(st->ID));
  }
  if (!sets) return;
  CharacterAI_Set* set = (*sets)[static_cast<size_t>(Today())].get();
  CharacterAI_Time* runner = RunnerOf(body);
  StudentManager::List day = set ? set->GetNextMove() : std::make_shared<CharacterAI_Time::NextMoveList>();
  CharacterAI_Set* walk = GotoSchoolOf(body);
  // No walk for a student without one, on a park day or on a day without a set; a missing set
  // leaves an empty list.
  if (walk && set && !IsPark(set)) {
    runner->SetNextMove(walk->GetNextMove());
    // The walk's start by the class started last (06:00 once all have started).
    int h = 7, m = 20;
    // If class 31 was the last to start, the walk's last entry begins at 6:10; a value not listed
    // here keeps 7:20.
    switch (NowClass) {
      case 12:
        h = 6, m = 40;
        break;
      case 21:
        h = 6, m = 30;
        break;
      case 22:
        h = 6, m = 20;
        break;
      case 31:
        h = 6, m = 10;
        break;
      case 32:
        h = 6, m = 0;
        break;
      default:
        break;
    }
    // Unlike in StartList, the walk's last entry ends when the class's first block begins, not
    // when that block ends. Again it has to be timed before the day is appended.
    if (const int n = runner->GetNextMoveCnt(); n > 0)
      runner->SetTimeNextMove(n - 1, CharacterAI_Time::Times(h, m, 0), Copy(set->GetBeginTime(0)));
    runner->SetAddNextMove(day);
  } else {
    runner->SetNextMove(day);
  }
  body->SetActive(true);
  runner->Next(true);
}

// The merchant is the clerk at index 4 of Clerks, so the order of that list matters. The result
// tells whether the shop is open even when there is no such clerk.
bool StudentManager::WeaponShopCheck() {
  // The merchant comes out once a gun is recorded as owned.
  const bool open = SaveGameManager::Instance && SaveGameManager::Instance->CheckWeaponShop();
  if (Clerks.size() > 4)
    if (GameObject* clerk = Clerks[4].get()) clerk->SetActive(open);
  return open;
}

// Reads the clerk's present state, so it follows the last WeaponShopCheck rather than the save
// data.
bool StudentManager::isVisibleWeaponShop() const { return Clerks.size() > 4 && Clerks[4] && Clerks[4]->activeSelf(); }

// Removes the students listed in the tables for good, whatever level is set, so StudentsPlus
// cannot bring them back.
void StudentManager::DestroyStudent() {
  for (int classNum : kClassNumbers) {
    Bodies* bodies = GetClassBodies(classNum);
    const Thinning* table = GetThinning(classNum);
    const std::string prefix = "Destroy:" + GetClassroomStringFromClassNum(classNum) + ":";
    for (const auto& row : *table) {
      for (int cell : row) {
        if (cell < 0) break;  // a row ends at its first empty cell
        if (cell >= static_cast<int>(bodies->size())) continue;
        auto& slot = (*bodies)[static_cast<size_t>(cell)];
        // An index may be listed twice, as 9 is for class 31; the second time its slot is already
        // empty.
        if (!slot) continue;
        engine::Destroy(slot.get());
        // Emptying the slot instead of erasing it keeps the other students on their table indices,
        // and the other loops skip empty slots.
        slot.reset();
        engine::Debug::Log(prefix + std::to_string(cell));
      }
    }
  }
  // What only those students used goes too.
  engine::Resources::UnloadUnusedAssets();
}

}  // namespace game

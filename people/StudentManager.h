#pragma once
// The school roster: six classes of sixteen, teachers, clerks, police and other
// scene bodies; starts each class's day and answers class questions by number.
#include <array>
#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "engine/core/GameObject.h"
#include "people/CharacterAI_Set.h"
#include "people/CharacterAI_Time.h"

namespace engine {
class Text;
}

namespace game {

class CharacterAI;

// A student's walk from home to school, run before its class's day.
class GotoSchoolAIset : public engine::Behaviour {
 public:
  engine::Handle<CharacterAI_Set> GotoSchoolAI;
};

class StudentManager : public engine::Behaviour {
 public:
  enum class HowMany : int { Max = 0, Many = 1, Normal = 2, Few = 3, VeryLittle = 4 };
  using Bodies = std::vector<engine::Handle<engine::GameObject>>;
  // Row r lists the in-class indices hidden from level r on (-1 = no student).
  using Thinning = std::array<std::array<int, 5>, 5>;

  static inline engine::Handle<StudentManager> Instance;
  static constexpr int teacherMax = 9;
  static constexpr int ClassSize = 16;
  // Delays of the five later classes' starts after the first.
  static constexpr float ClassStartStep = 1.5f;

  using SetRef = engine::Handle<CharacterAI_Set>;
  // One set per weekday, 0 Sunday ... 6 Saturday.
  using WeekSets = std::array<SetRef, 7>;
  using List = CharacterAI_Time::NextMoveListRef;

  Bodies Students1_1, Students1_2, Students2_1, Students2_2, Students3_1, Students3_2;
  WeekSets AISet1_1, AISet1_2, AISet2_1, AISet2_2, AISet3_1, AISet3_2;
  std::vector<SetRef> AISet_GotoSchool;  // kept empty
  std::vector<SetRef> AISet_Lunch, AISet_Holiday;
  SetRef AISet_AfterSchool_GotoHome, AISet_AfterSchool_GotoConveni, AISet_AfterSchool_GotoCafe;
  SetRef AISet_Club_BaseBall, AISet_Club_Baske, AISet_Club_Rikujo, AISet_Club_Swim, AISet_Club_Ride, AISet_Club_Book,
      AISet_Club_StudentCouncil;
  engine::Handle<engine::GameObject> Teacher_Kokugo, Teacher_Rika, Teacher_Sugaku, Teacher_Ongaku, Teacher_Kateika,
      Teacher_PC, Teacher_TaiikuMan1, Teacher_TaiikuMan2, Teacher_TaiikuWoMan1, Teacher_Kyoto, Teacher_Eigo,
      Teacher_Kokugo2;
  Bodies Teachers;
  Bodies Clerks;
  Bodies Polices;
  Bodies MobOthers;
  Bodies EnemysTunnel;
  HowMany NumberOfStudents = HowMany::Many;
  engine::Handle<engine::Text> textNumberOfStudents;
  int MaxCnt = 150;
  int NowClass = 11;
  int Max = 16;

  static const Thinning Outc1_1, Outc1_2, Outc2_1, Outc2_2, Outc3_1, Outc3_2;

  // Brains waiting to come back after vanishing or falling, examined one per
  // 0.1 s in turn; `count` is the next one.
  std::vector<engine::Handle<CharacterAI>> WakeUp;
  float WakeupLoopWait = 0.0f;
  int count = 0;

  void Awake() override;
  void Start() override;
  // Runs the wake-up queue.
  void Update() override;

  // Class day starts: the first now, the rest by delayed calls.
  void SetAI1_1();
  void SetAI1_2();
  void SetAI2_1();
  void SetAI2_2();
  void SetAI3_1();
  void SetAI3_2();

  static int GetClassroomFromID(int IDnum);
  static std::string GetClassroomStringFromClassNum(int ClassNum);
  // The body array of a class number (11 .. 32), or null.
  Bodies* GetClassBodies(int classNum);
  // The weekday sets of a class number, or null.
  WeekSets* GetClassSets(int classNum);
  // Today's flattened class list of a student; null outside 1..96 or without a set.
  List GetAI_School(int ID);
  // The flattened list of a club's set (going home for any club without one).
  List GetAI_Club(CharacterStatus::Club ClubName);
  // Starts any class array's day with a set.
  void SetAI(Bodies& objs, CharacterAI_Set* set);
  static const Thinning* GetThinning(int classNum);

  // The student array of grade c (1..3) and class r (1..2), or null.
  Bodies* GetStudentsObj(int c, int r);

  // Queues a vanished or fallen character (one with a respawner) for its
  // wake-up: today when its wake-up time is still ahead, else tomorrow.
  void AddWakeUpObj(CharacterAI* gAI);
  // Rebuilds a student's list for today and puts it back into its day.
  void ReStartAI_School(engine::GameObject* body);

  bool ShouldVisibleStudent(int i, int classid, int howmany);
  int SetNumberOfStudents(HowMany howMany, bool Run);
  // The settings buttons: fewer / more students, applied at once.
  void StudentsMinus();
  void StudentsPlus();
  // Applies the current level again and shows the count (the settings screen opening).
  void RefreshNumberOfStudents();
  int HowManyStudent();
  // Freezes every unseen student and teacher.
  void SetAISkip();

  bool WeaponShopCheck();
  bool isVisibleWeaponShop() const;
  void DestroyStudent();

  static void RegisterMethods(engine::MethodTable& m);

 private:
  // One class's day start; every class but 1-1 also becomes NowClass.
  void StartClassDay(int classNum, bool setNowClass);
  static int Today();
  engine::Routine ClassStart(Bodies* bodies, int classNum, SetRef set);
  void ShowStudentCount(int count);
};

}  // namespace game

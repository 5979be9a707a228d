// Saving and loading the town: every stored key with its type, guarded reads,
// the pending list, a save that fails half-way, and the characters and weapons
// a save must not lose or bring back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <functional>
#include <memory>

#include "characters/CharacterStatus.h"
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/storage/SaveStore.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/PrimaryItemType.h"
#include "people/StudentManager.h"
#include "places/ItemManager.h"
#include "places/ItemSub.h"
#include "places/MoneyActiveManager.h"
#include "places/PickupItemActiveManager.h"
#include "tests/support/Support.h"

using engine::GameObject;
using engine::SaveStore;
using engine::SaveType;
using game::CharacterStatus;
using game::SaveGameManager;
using game::StudentManager;
using game::SystemManager;
using packages::controller::ConsumableItemType;
using packages::controller::Inventory;
using packages::controller::PrimaryItemType;
using testing_support::LogCapture;

namespace {

// These are the saved numbers of the two player bodies. They appear in keys such as
// CharacterStatus8_Slot0 and index Likability. The weapon keys use the position in ChangeCharacter
// instead: the girl is number 8 but Chara1, the boy number 48 but Chara0.
constexpr int kBoy = 48, kGirl = 8;
// Students of class 1-2: numbers 17.. are its bodies 0..
constexpr int kStudentA = 17, kStudentB = 18;

// Builds a small town by hand, changes it, saves it, and either reads the store directly or
// rebuilds the town and lets it load. Build creates the objects and runs the first frame, in which
// a load takes place; SaveNow drives the save routine to its end; Rebuild resets the engine
// between the two. The default store outlives that reset, which is what carries data from one town
// to the next. The object pointers do not: Build assigns them anew, so a copy taken before a
// Rebuild must not be used after it.
class SaveTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  SaveGameManager* save = nullptr;
  StudentManager* roster = nullptr;
  game::TrophyManager* trophies = nullptr;
  game::MoneyActiveManager* money = nullptr;
  game::PickupItemActiveManager* pickups = nullptr;
  CharacterStatus* boy = nullptr;
  CharacterStatus* girl = nullptr;
  std::vector<CharacterStatus*> students;

  // The weapon item types as the town's weapon table names them.
  PrimaryItemType pistol{7101, "Pistol"}, shotgun{7102, "Shotgun"}, katana{7103, "Katana"};
  // The names begin with the weapon's own name, so a check by part of the name would take rounds
  // for a gun.
  ConsumableItemType pistolBullet{7104, "PistolBullet"}, shotgunBullet{7105, "ShotgunBullet"};

  void SetUp() override {
    EngineTest::SetUp();
    // Memory size and platform are set to known values, so that results do not depend on the
    // machine running the tests.
    engine::SystemInfo::SetSystemMemorySize(8192);
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  }
  void TearDown() override {
    EngineTest::TearDown();
    // One test switches to the iPhone, and the platform is shared by the whole process.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  }

  static CharacterStatus* Body(const std::string& name, int id, int sex) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Inventory>();
    auto* st = go->AddComponent<CharacterStatus>();
    st->ID = id;
    st->Sex = sex;
    return st;
  }

  // A small town: the manager, the two player bodies (the girl played), a
  // roster with `studentCount` bodies in class 1-2, trophies, pickups and the
  // save manager; `before` runs before its first frame.
  void Build(bool load, int studentCount = 2, const std::function<void()>& before = {}) {
    // A static that an engine reset does not restore. Without this line, a distance of 321 set
    // before a Rebuild would still be there afterwards and would pass for a loaded one.
    SystemManager::DisplayDistance = 140;
    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    boy = Body("Boy", kBoy, 0);
    girl = Body("Girl", kGirl, 1);
    sm->ChangeCharacter = {boy->gameObject(), girl->gameObject()};
    sm->m_Character = girl->gameObject();
    sm->m_CharacterStatus = girl;
    // Must agree with the two lines above: index 1 in ChangeCharacter is the girl, who is also the
    // played body and status.
    sm->m_CharaNum = 1;
    roster = GameObject::Create("StudentManager")->AddComponent<StudentManager>();
    students.clear();
    for (int i = 0; i < studentCount; ++i) {
      students.push_back(Body("Student" + std::to_string(i), kStudentA + i, 0));
      roster->Students1_2.emplace_back(students.back()->gameObject());
    }
    trophies = GameObject::Create("TrophyManager")->AddComponent<game::TrophyManager>();
    trophies->trophys = {{1, false, false, false}, {2, false, false, true}, {3, false, true, false}};
    money = Pickups<game::MoneyActiveManager>(&game::MoneyActiveManager::Moneys);
    pickups = Pickups<game::PickupItemActiveManager>(&game::PickupItemActiveManager::Items);
    save = GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
    // Has to be set before the first Step, because that is the frame in which the save manager
    // loads.
    save->LoadFlag = load;
    // Runs when all objects exist but none of the stored data has been read, so it can set values
    // that a load should replace or leave alone, or add objects the load needs.
    if (before) before();
    Step(1);
  }
  void Rebuild(bool load, int studentCount = 2, const std::function<void()>& before = {}) {
    // Destroys the old town but leaves the store as it is. The callbacks passed in reach the town
    // through the fixture's members, so they see the new objects.
    engine::Engine::Get().Reset();
    Build(load, studentCount, before);
  }
  // The list is passed as a member pointer, so one helper serves both managers although their
  // lists have different names.
  template <class M>
  static M* Pickups(std::vector<engine::Handle<GameObject>> M::*list) {
    GameObject* go = GameObject::Create("Pickups");
    go->SetActive(false);  // the list is set before it wakes
    auto* m = go->AddComponent<M>();
    for (int k = 0; k < 3; ++k) (m->*list).emplace_back(GameObject::Create("Pickup" + std::to_string(k)));
    go->SetActive(true);
    return m;
  }
  // Runs the save routine to its end.
  bool SaveNow(bool timeReturn = false) {
    save->Save(timeReturn);
    // The routine runs over several frames. The limit of ten turns a save that never ends into a
    // failed expectation rather than a hang.
    for (int i = 0; i < 10 && save->isSaving; ++i) Step(1);
    EXPECT_FALSE(save->isSaving);
    // The end of the routine does not mean success: a failed save also clears isSaving, so the
    // outcome is read separately.
    return save->lastSaveCommitted();
  }
  static void GiveItem(CharacterStatus* st, const std::string& name, int recovery = 0) {
    GameObject* plain = GameObject::Create(name);
    auto* item = plain->AddComponent<game::ItemSub>();
    item->Name = name;
    item->Recovery = recovery;
    ASSERT_TRUE(st->AddItem(item));
    // The original goes at once, so whatever a test later reads from the bag must be the body's
    // own copy.
    engine::DestroyImmediate(plain);
  }
  static std::vector<std::string> Bag(const CharacterStatus* st) {
    std::vector<std::string> names;
    // Entries whose item has been destroyed are passed over, so the result can be shorter than the
    // list.
    for (const auto& h : st->items)
      if (const game::ItemSub* it = h.get()) names.push_back(it->Name);
    return names;
  }
  static Inventory* Inv(CharacterStatus* st) { return st->GetComponent<Inventory>(); }
  static SaveStore& Store() { return SaveStore::Default(); }
};

TEST_F(SaveTest, EveryKeyIsWrittenWithItsTypeAndReadBack) {
  // On the iPhone the pink-weapon choice is kept as saved.
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  Build(false);
  // The values set from here on are chosen to differ from a fresh town's, for example a camera
  // speed of 0.3 against 0.14, so that a field the load forgets shows up.
  girl->Money = 4321;
  boy->Likability[kGirl] = 55;
  GiveItem(girl, "Onigiri", 12);
  // Set directly, which does not queue the student. The first save therefore leaves number 17 out,
  // and QueueSave is called for it further down.
  students[0]->Hungry = 42;
  sm->day = 3;
  trophies->trophys[1].Clear = true;
  save->Unlock_Chara[3] = true;
  money->Moneys[0]->SetActive(false);
  pickups->Items[2]->SetActive(false);
  SystemManager::DisplayDistance = 321;
  roster->NumberOfStudents = StudentManager::HowMany::Few;
  sm->CF2_LookJoyStickON = true;
  save->CameraSpeedX = 0.3f;
  save->CameraSpeedY = 0.25f;
  save->FriendlyFire = false;
  save->EventNotice = false;
  save->WeaponColorChange = false;
  save->CarInsult = false;
  Inv(girl)->PickupItemType(&pistol, 1);
  Inv(girl)->PickupItemType(&katana, 1);
  ASSERT_TRUE(SaveNow());

  struct Row {
    std::string key;
    SaveType type;
    std::function<bool()> restored;  // after a load into a fresh town
  };
  // The checks read through the fixture's members when they are called, not when the table is
  // made. The same rows therefore serve both the key types now and the restored values after the
  // Rebuild.
  const std::vector<Row> rows = {
      {"Saved", SaveType::BoolArray, [&] { return save->Saved[0] && !save->Saved[1]; }},
      {"SavedStatus_Slot0", SaveType::IntArray, [&] { return students[0]->Hungry == 42; }},
      {"CharacterStatus8_Slot0", SaveType::Json, [&] { return girl->Money == 4321; }},
      {"CharacterStatus48_Slot0", SaveType::Json, [&] { return boy->Likability[kGirl] == 55; }},
      {"CharacterStatus_items8_Slot0", SaveType::Json,
       [&] { return Bag(girl) == std::vector<std::string>{"Onigiri"} && girl->items[0]->Recovery == 12; }},
      {"CharacterStatus_items48_Slot0", SaveType::Json, [&] { return boy->items.empty(); }},
      {"day_Slot0", SaveType::Int, [&] { return sm->day == 3; }},
      {"trophys_Slot0", SaveType::Json,
       [&] { return !trophies->trophys[0].Clear && trophies->trophys[1].Clear && !trophies->trophys[2].Clear; }},
      {"Unlock_Chara_Slot0", SaveType::BoolArray,
       [&] { return save->Unlock_Chara == std::array<bool, 6>{true, true, false, true, false, false}; }},
      {"MoneyFlag_Slot0", SaveType::BoolArray, [&] { return !money->Moneys[0]->activeSelf(); }},
      {"IGetFlag_Slot0", SaveType::BoolArray, [&] { return !pickups->Items[2]->activeSelf(); }},
      {"DisplayDistance_Slot0", SaveType::Float, [&] { return SystemManager::DisplayDistance == 321; }},
      {"NumberOfStudents_Slot0", SaveType::Int,
       [&] { return roster->NumberOfStudents == StudentManager::HowMany::Few; }},
      {"CF2_LookJoyStickON_Slot0", SaveType::Bool, [&] { return sm->CF2_LookJoyStickON; }},
      {"CameraSpeedX_Slot0", SaveType::Float, [&] { return save->CameraSpeedX == 0.3f; }},
      {"CameraSpeedY_Slot0", SaveType::Float, [&] { return save->CameraSpeedY == 0.25f; }},
      {"FriendlyFire_Slot0", SaveType::Bool, [&] { return !save->FriendlyFire; }},
      {"EventNotice_Slot0", SaveType::Bool, [&] { return !save->EventNotice; }},
      {"WeaponColorChange_Slot0", SaveType::Bool, [&] { return !save->WeaponColorChange; }},
      {"CarInsult_Slot0", SaveType::Bool, [&] { return !save->CarInsult; }},
      {"HasPistol_Chara1_Slot0", SaveType::Int, [&] { return save->HasPistol[1] == 1; }},
      {"HasKatana_Chara1_Slot0", SaveType::Int, [&] { return save->HasKatana[1] == 1; }},
      {"HasAssaultRifle_Chara1_Slot0", SaveType::Int, [&] { return save->HasAssaultRifle[1] == -1; }},
      {"HasShotGun_Chara1_Slot0", SaveType::Int, [&] { return save->HasShotGun[1] == -1; }},
      {"HasSniperRifle_Chara1_Slot0", SaveType::Int, [&] { return save->HasSniperRifle[1] == -1; }},
      {"HasRocketLauncher_Chara1_Slot0", SaveType::Int, [&] { return save->HasRocketLauncher[1] == -1; }},
      {"HasPistol_Chara0_Slot0", SaveType::Int, [&] { return save->HasPistol[0] == -1; }},
  };
  // The type is part of the format: as the next test shows, a key stored with another type is
  // refused when loading.
  for (const Row& r : rows) EXPECT_EQ(Store().TypeOf(r.key), r.type) << r.key;
  EXPECT_EQ(Store().Load<std::vector<int>>("SavedStatus_Slot0"), (std::vector<int>{kGirl, kBoy}))
      << "the girl queued by her new item, the boy by the save; the student only once changed";

  // The student's change is queued as a game change would queue it, then saved again.
  students[0]->QueueSave();
  ASSERT_TRUE(SaveNow());
  // The list keeps its order from the first save and the student is added at the end: 8, 48, then
  // 17.
  EXPECT_EQ(Store().Load<std::vector<int>>("SavedStatus_Slot0"), (std::vector<int>{kGirl, kBoy, kStudentA}));

  Rebuild(true);
  for (const Row& r : rows) EXPECT_TRUE(r.restored()) << r.key;
}

TEST_F(SaveTest, MissingOrWrongTypedKeysLeaveTheFieldsAsTheyWere) {
  SaveStore& store = Store();
  store.Save("Saved", std::string("yes"));
  // Both numbers are listed so that their records are looked at: number 8 has one bad field, and
  // number 17 is an array where an object belongs.
  store.Save("SavedStatus_Slot0", std::vector<int>{kGirl, kStudentA});
  store.Save("FriendlyFire_Slot0", std::string("off"));
  // Types are not converted: true is not read as a speed of 1, and the 2.5 below does not become
  // day 2.
  store.Save("CameraSpeedX_Slot0", true);
  store.Save("day_Slot0", 2.5f);
  store.Save("Unlock_Chara_Slot0", 7);
  store.Save("HasPistol_Chara1_Slot0", std::string("gun"));
  store.SaveJson("trophys_Slot0", nlohmann::json{{"Clear", true}});
  // A record with one field of the wrong kind: the rest still load.
  store.SaveJson("CharacterStatus8_Slot0", {{"ID", kGirl}, {"Sex", 1}, {"Money", "lots"}, {"Age", 20}});
  store.SaveJson("CharacterStatus17_Slot0", nlohmann::json::array({1, 2}));
  LogCapture log;
  // These values differ from the initial ones, so the checks can tell a field left alone from one
  // reset to its default.
  Build(true, 2, [&] {
    girl->Money = 777;
    students[0]->Hungry = 9;
    sm->day = 5;
  });
  EXPECT_EQ(save->Saved, (std::array<bool, 2>{false, false}));
  EXPECT_TRUE(save->FriendlyFire) << "its initial value, not the store's false";
  EXPECT_FLOAT_EQ(save->CameraSpeedX, 0.14f);
  EXPECT_FLOAT_EQ(save->CameraSpeedY, 0.1f) << "missing";
  EXPECT_EQ(sm->day, 5);
  EXPECT_EQ(save->Unlock_Chara, (std::array<bool, 6>{true, true, false, false, false, false}));
  EXPECT_EQ(save->HasPistol[1], -1);
  EXPECT_FALSE(trophies->trophys[0].Clear);
  EXPECT_EQ(girl->Money, 777);
  EXPECT_EQ(girl->Age, 20);
  EXPECT_EQ(students[0]->Hungry, 9);
  EXPECT_TRUE(save->EventNotice) << "missing";
  EXPECT_FLOAT_EQ(SystemManager::DisplayDistance, 140) << "missing";
  // Each refused key must be named in the log. 'Saved' is looked for with its quotes, since the
  // bare word is also the start of SavedStatus.
  for (const char* key : {"'Saved'", "FriendlyFire_Slot0", "CameraSpeedX_Slot0", "day_Slot0", "Unlock_Chara_Slot0",
                          "HasPistol_Chara1_Slot0", "trophys_Slot0", "field Money", "CharacterStatus17_Slot0"})
    EXPECT_TRUE(log.Contains(key)) << key;
}

TEST_F(SaveTest, StoredItemsComeBackAsTheCatalogueHasThemUnknownOnesAsStored) {
  SaveStore& store = Store();
  // With no numbers listed, the girl's bag must load all the same: the players' bags do not depend
  // on this list.
  store.Save("SavedStatus_Slot0", std::vector<int>{});
  store.SaveJson("CharacterStatus_items8_Slot0", nlohmann::json::array({{{"Name", "Onigiri"}, {"Recovery", 5}},
                                                                        {{"Name", "Mystery"}, {"Recovery", 7}},
                                                                        {{"Recovery", 1}}}));
  LogCapture log;
  // The catalogue has to exist before the first frame, when the bags are read. It holds the name
  // twice, with recovery 20 and 30, while the store says 5; the girl ends up with 30.
  Build(true, 0, [] {
    auto* catalogue = GameObject::Create("ItemManager")->AddComponent<game::ItemManager>();
    for (int recovery : {20, 30}) {
      auto* entry = GameObject::Create("Onigiri")->AddComponent<game::ItemSub>();
      entry->Name = "Onigiri";
      entry->Recovery = recovery;
      catalogue->itemsubs.emplace_back(entry);
    }
  });
  // Three entries are stored and two come back: the one without a name is dropped and logged, and
  // the others keep their order.
  ASSERT_EQ(Bag(girl), (std::vector<std::string>{"Onigiri", "Mystery"}));
  EXPECT_EQ(girl->items[0]->Recovery, 30) << "the last catalogue entry of the name";
  EXPECT_EQ(girl->items[1]->Recovery, 7);
  EXPECT_FALSE(girl->items[0]->gameObject()->activeSelf()) << "a carried copy";
  EXPECT_TRUE(log.Contains("without a name"));
  EXPECT_TRUE(boy->items.empty()) << "no stored bag: an empty one";
}

TEST_F(SaveTest, SavedNumbersFindTheirBodiesByClassAndTable) {
  Build(false, 0);
  auto make = [](const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<CharacterStatus>();
    return go;
  };
  // Six classes of sixteen cover the numbers 1 to 96 in this order. Number 48 gives (48 - 1) / 16
  // = 2, the third class, 21, and remainder 15, so S21_15.
  for (int c : {11, 12, 21, 22, 31, 32}) {
    StudentManager::Bodies& bodies = *roster->GetClassBodies(c);
    bodies.clear();
    for (int i = 0; i < 16; ++i) bodies.emplace_back(make("S" + std::to_string(c) + "_" + std::to_string(i)));
  }
  // Thirteen, because the highest clerk asked for below is index 12, under number 128.
  for (int i = 0; i < 13; ++i) roster->Clerks.emplace_back(make("Clerk" + std::to_string(i)));
  for (int i = 0; i < 6; ++i) roster->MobOthers.emplace_back(make("Mob" + std::to_string(i)));
  roster->Polices = {make("Police0"), make("Police1")};
  roster->Teacher_Eigo = make("Eigo");
  roster->Teacher_Kyoto = make("Kyoto");
  roster->Teacher_Kokugo = make("Kokugo");
  roster->Teacher_Rika = make("Rika");
  roster->Teacher_Kateika = make("Kateika");
  roster->Teacher_PC = make("PC");
  roster->Teacher_Ongaku = make("Ongaku");
  roster->Teacher_TaiikuMan1 = make("TaiikuMan1");
  roster->Teacher_TaiikuMan2 = make("TaiikuMan2");
  roster->Teacher_TaiikuWoMan1 = make("TaiikuWoMan1");
  roster->Teacher_Kokugo2 = make("Kokugo2");
  sm->ChangeCharacter.emplace_back(make("Body2"));
  // An empty slot at index 3, so that the body after it sits at index 4 and a null entry lies
  // within the list.
  sm->ChangeCharacter.emplace_back(nullptr);
  sm->ChangeCharacter.emplace_back(make("Body4"));
  // The numbers cover both ends of a class (16 and 17), the gaps in the table, and values outside
  // it such as -1, 0 and 150. The bodies are all made alike, so where woman is true the Sex of 1
  // can only have been set by the lookup.
  struct Case {
    int n;
    const char* body;  // null: none
    bool woman;
  } cases[] = {
      {1, "S11_0", false},   {16, "S11_15", false},   {17, "S12_0", false},    {48, "S21_15", false},
      {49, "S22_0", false},  {96, "S32_15", false},   {97, nullptr, false},    {100, "Body2", false},
      {144, "Body4", false}, {105, "Mob4", false},    {111, "Kyoto", false},   {113, "Eigo", true},
      {131, "Mob1", true},   {128, "Clerk12", false}, {136, "Police1", false}, {148, "Clerk5", false},
      {114, nullptr, false}, {149, nullptr, false},   {150, nullptr, false},   {-1, nullptr, false},
      {112, "Kokugo", false}, {115, "Rika", false},   {116, "Kateika", false}, {118, "PC", false},
      {119, "Ongaku", true},  {120, "TaiikuMan1", false}, {121, nullptr, false}, {122, "TaiikuWoMan1", false},
      {124, "Kokugo2", false}, {130, "Mob0", false},  {134, "Clerk11", false}, {135, "Police0", false},
      {138, "Clerk3", false}, {140, "Mob5", false},   {142, "Clerk9", false},  {143, "Clerk6", false},
      {101, nullptr, false},  {0, nullptr, false},
  };
  for (const Case& c : cases) {
    GameObject* body = save->BodyOfSavedNumber(c.n);
    // Compares only whether there is a body, so that a number expected to have none can be skipped
    // before anything is read from it.
    ASSERT_EQ(body != nullptr, c.body != nullptr) << c.n;
    if (!body) continue;
    EXPECT_EQ(body->name, c.body) << c.n;
    EXPECT_EQ(body->GetComponent<CharacterStatus>()->Sex == 1, c.woman) << c.n;
  }
}

TEST_F(SaveTest, PendingListHoldsEachNumberOnceAndSavesByNumber) {
  Build(false);
  LogCapture log;
  CharacterStatus* a = students[0];
  save->AddWaitSaveStatus(a);
  save->AddWaitSaveStatus(a);
  ASSERT_EQ(save->CStatusList.size(), 1u);
  // A body without a number would be stored under the key CharacterStatus-1, so it is refused and
  // logged instead of queued.
  auto* unnumbered = Body("Nobody", -1, 0);
  save->AddWaitSaveStatus(unnumbered);
  EXPECT_EQ(save->CStatusList.size(), 1u);
  EXPECT_TRUE(log.Contains("ID=-1"));
  // A changed record queues itself through its link to the manager.
  students[1]->QueueSave();
  ASSERT_EQ(save->CStatusList.size(), 2u);

  // The first body of number 17 goes; its replacement takes the place.
  engine::DestroyImmediate(a->gameObject());
  CharacterStatus* again = Body("StudentAgain", kStudentA, 0);
  again->Hungry = 61;
  // The entry of the destroyed body is dropped and the new one goes to the back, so the count
  // stays 2 and the order is now 18, 17.
  save->AddWaitSaveStatus(again);
  ASSERT_EQ(save->CStatusList.size(), 2u);
  EXPECT_EQ(save->CStatusList.back().get(), again);

  engine::Time::SetTimeScale(0);  // the HUD button pauses; the routine still runs
  ASSERT_TRUE(SaveNow(true));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // The two queued students come first, then the save itself adds the player bodies, which nobody
  // had queued, in the order of ChangeCharacter.
  EXPECT_EQ(Store().Load<std::vector<int>>("SavedStatus_Slot0"), (std::vector<int>{kStudentB, kStudentA, kBoy, kGirl}));
  EXPECT_EQ(Store().LoadJson("CharacterStatus17_Slot0")->at("Hungry"), 61);
  EXPECT_FALSE(Store().KeyExists("CharacterStatus-1_Slot0"));
  EXPECT_EQ(save->CStatusList.size(), 4u) << "a save keeps the list";
  EXPECT_TRUE(log.Contains("SaveGameManager: セーブ中"));
  EXPECT_TRUE(log.Contains("SaveGameManager: セーブ完了"));
}

TEST_F(SaveTest, ASaveFailingHalfWayKeepsThePreviousSaveAndSaysSo) {
  Build(false);
  girl->Money = 1000;
  sm->day = 1;
  ASSERT_TRUE(SaveNow());
  // A copy of the committed record, to compare with after the failed save.
  const nlohmann::json before = *Store().LoadJson("CharacterStatus8_Slot0");

  // Changes are spread over a character, the day and the unlock flags, so that a commit which got
  // only some of them into the store would be noticed.
  girl->Money = 2000;
  boy->Likability[kGirl] = 90;
  sm->day = 2;
  save->Unlock_Chara[5] = true;
  // Makes the next commit break off partway. It applies once: the last save of this test goes
  // through without any reset.
  Store().FailNextCommitAfter(3);
  LogCapture log;
  engine::Time::SetTimeScale(0);
  EXPECT_FALSE(SaveNow(true));
  EXPECT_TRUE(log.Contains("the previous save is kept"));
  EXPECT_FALSE(log.Contains("セーブ完了"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game resumes all the same";
  // Nothing of the broken save may show, not even the parts written before it stopped. The old and
  // the new state must not mix.
  EXPECT_EQ(*Store().LoadJson("CharacterStatus8_Slot0"), before);
  EXPECT_EQ(Store().LoadJson("CharacterStatus48_Slot0")->at("Likability")[kGirl], 0);
  EXPECT_EQ(Store().Load<int>("day_Slot0"), 1);
  EXPECT_FALSE(Store().Load<std::vector<bool>>("Unlock_Chara_Slot0").at(5));

  // The next save writes it all.
  EXPECT_TRUE(SaveNow());
  EXPECT_EQ(Store().LoadJson("CharacterStatus8_Slot0")->at("Money"), 2000);
  EXPECT_EQ(Store().Load<int>("day_Slot0"), 2);
}

TEST_F(SaveTest, ACharacterWhoseBodyIsMissingAtLoadKeepsItsSavedProgress) {
  Build(false);
  students[1]->Hungry = 77;
  students[1]->Likability[kGirl] = 40;
  // Without this the number would not be listed, and the load goes by that list.
  students[1]->QueueSave();
  ASSERT_TRUE(SaveNow());

  // Fewer students this time: number 18 has no body.
  LogCapture log;
  Rebuild(true, 1);
  EXPECT_TRUE(log.Contains("該当がありません"));
  // Saved while number 18 has no body. If the list were made only from the bodies present, its
  // record would stay in the store but never be read again.
  ASSERT_TRUE(SaveNow());
  const std::vector<int> listed = Store().Load<std::vector<int>>("SavedStatus_Slot0");
  EXPECT_NE(std::find(listed.begin(), listed.end(), kStudentB), listed.end()) << "still listed";

  // With the body back, the values from the first save must arrive, though another save was made
  // in between.
  Rebuild(true, 2);
  EXPECT_EQ(students[1]->Hungry, 77);
  EXPECT_EQ(students[1]->Likability[kGirl], 40);
}

TEST_F(SaveTest, WeaponsAreToldByTheirExactItemType) {
  struct Give {
    packages::controller::ItemType* type;
    float amount;
  };
  // A record of -1 means the weapon is not owned, and 1 that it is. The shop column is true only
  // where a firearm is carried, so a katana leaves it false.
  struct Case {
    const char* what;
    std::vector<Give> give;
    int pistol, shotgun, katana;
    bool shop;
  } cases[] = {
      {"ammunition alone is no gun", {{&pistolBullet, 30}, {&shotgunBullet, 8}}, -1, -1, -1, false},
      {"a pistol with its rounds", {{&pistol, 1}, {&pistolBullet, 30}}, 1, -1, -1, true},
      {"a katana is no firearm", {{&katana, 1}}, -1, -1, 1, false},
      {"a shotgun", {{&shotgun, 1}}, -1, 1, -1, true},
  };
  Build(false);
  for (const Case& c : cases) {
    // One town serves all cases, so each starts with an empty inventory. The records are not
    // reset: after the pistol case HasPistol is 1, and the katana case passes only if the check
    // puts it back to -1.
    Inv(girl)->RemoveAllItems();
    for (const Give& g : c.give) Inv(girl)->PickupItemType(g.type, g.amount);
    save->CheckHasWeapon(Inv(girl), 1);
    EXPECT_EQ(save->HasPistol[1], c.pistol) << c.what;
    EXPECT_EQ(save->HasShotGun[1], c.shotgun) << c.what;
    EXPECT_EQ(save->HasKatana[1], c.katana) << c.what;
    // The equip flag has to follow ownership in both directions, so it too must be cleared when
    // the pistol is gone.
    EXPECT_EQ(save->EquipPistol[1], c.pistol >= 0) << c.what;
    EXPECT_EQ(save->CheckWeaponShop(), c.shop) << c.what;
    EXPECT_EQ(roster->WeaponShopCheck(), c.shop) << c.what;
  }
}

TEST_F(SaveTest, WeaponsGivenUpAndThoseOfAnEarlierGameDoNotComeBack) {
  // An earlier game left weapons on both bodies.
  Store().Save("HasShotGun_Chara0_Slot0", 1);
  Store().Save("HasPistol_Chara1_Slot0", 1);
  Build(false);  // a new game: nobody owns anything
  // A new game must overwrite the weapon keys of both characters, not just those of the girl being
  // played.
  ASSERT_TRUE(SaveNow());
  EXPECT_EQ(Store().Load<int>("HasShotGun_Chara0_Slot0"), -1);
  EXPECT_EQ(Store().Load<int>("HasPistol_Chara1_Slot0"), -1);

  // This game: the boy owns a katana, the girl a pistol, saved while each was played.
  sm->m_Character = boy->gameObject();
  // The save takes weapons from the body being played, so the boy has to be the played one when
  // his katana is recorded.
  Inv(boy)->PickupItemType(&katana, 1);
  ASSERT_TRUE(SaveNow());
  sm->m_Character = girl->gameObject();
  Inv(girl)->PickupItemType(&pistol, 1);
  // The girl is played now, so this save must leave the boy's katana record as it was.
  ASSERT_TRUE(SaveNow());

  Rebuild(true);
  EXPECT_EQ(save->HasKatana[0], 1) << "the boy's records are read though the girl is played";
  save->LoadHasWeapon(1);
  EXPECT_TRUE(Inv(girl)->HasItem(&pistol));
  // The test gave her no rounds, yet one comes back together with the pistol.
  EXPECT_EQ(Inv(girl)->GetItemCount(&pistolBullet, false), 1.0f);
  save->WeaponReflect(1);  // back on the same body: nothing doubles
  EXPECT_EQ(Inv(girl)->GetItemCount(&pistol, true), 1.0f);

  // The girl gives her pistol up; the boy's katana stays recorded.
  Inv(girl)->RemoveItem(&pistol);
  // Her weapons have been handed back by now, so an inventory without the pistol means she gave it
  // up, and -1 is written. The next test covers the time before that.
  ASSERT_TRUE(SaveNow());
  EXPECT_EQ(Store().Load<int>("HasPistol_Chara1_Slot0"), -1);
  EXPECT_EQ(Store().Load<int>("HasKatana_Chara0_Slot0"), 1);
}

TEST_F(SaveTest, BeforeItsWeaponsAreGivenBackABodyLosesNoneOfThem) {
  Store().Save("HasPistol_Chara1_Slot0", 1);
  Build(true);
  // Saved within the second before the weapons are handed back.
  ASSERT_TRUE(SaveNow());
  EXPECT_EQ(Store().Load<int>("HasPistol_Chara1_Slot0"), 1);
}

}  // namespace

TEST_F(SaveTest, AStoreThatCannotBeOpenedIsToldAtStartAndNoSaveClaimsSuccess) {
  // The data folder is a file: there is nowhere to save.
  const std::filesystem::path notAFolder =
      std::filesystem::temp_directory_path() / ("quillmere-not-a-folder-" + std::to_string(::getpid()));
  { std::ofstream(notAFolder) << "x"; }
  LogCapture log;
  // Opened before the town is built, so that the manager meets the unusable store when it starts
  // and can tell the player.
  EXPECT_FALSE(SaveStore::OpenDefault(notAFolder.string()));
  Build(false);
  // Looks among the messages the player is shown, not in the log. The key is translated first, so
  // the check holds in whichever language is set.
  auto said = [&](const std::string& key) {
    return std::find(sm->messtr.begin(), sm->messtr.end(), game::Tr(key)) != sm->messtr.end();
  };
  EXPECT_TRUE(said("セーブデータを開けません"));
  EXPECT_TRUE(log.Contains("save store cannot be opened"));

  // Tried twice, because a first failure must not leave anything in memory that makes the second
  // attempt, or a later read, look like a success.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(SaveNow());
    EXPECT_FALSE(log.Contains("SaveGameManager: " + game::Tr("セーブ完了")));
    EXPECT_TRUE(said("セーブできませんでした"));
    EXPECT_FALSE(Store().KeyExists("day_Slot0")) << "nothing kept as though saved";
    // The slot may not be marked as used when nothing was stored.
    EXPECT_FALSE(save->Saved[0]);
  }
  // The default store is shared by the process, so a working one is put back for the tests that
  // follow. The checks above do not stop the test, so this clean-up is reached even when one
  // fails.
  SaveStore::UseMemoryDefault();
  std::filesystem::remove(notAFolder);
}

TEST_F(SaveTest, AbsurdStoredNumbersAreRefusedAndTheFieldsKeepTheirValues) {
  // Finite as a double but far beyond the largest float, about 3.4e38, so it cannot become a
  // usable Stature or Position.
  const double huge = 1e300;
  SaveStore& store = Store();
  // The girl's record is read even though no number is listed, as she is one of the player bodies.
  store.Save("SavedStatus_Slot0", std::vector<int>{});
  store.SaveJson("CharacterStatus8_Slot0", {{"ID", kGirl},
                                            {"Sex", 1},
                                            {"Stature", huge},
                                            {"Position", {huge, 0.0, 2.0}},
                                            {"Rotation", {0.0, -huge, 0.0}},
                                            {"ArmStrength", 1e30},
                                            {"Money", 2147483647},
                                            {"HP", -2147483647},
                                            {"SieldMax", 2000000000},
                                            {"Hungry", 40},
                                            {"Age", 17}});
  store.SaveJson("CharacterStatus_items8_Slot0",
                 nlohmann::json::array({{{"Name", "Onigiri"}, {"Amount", 2147483647}, {"Recovery", 5}}}));
  // No member of HowMany has this value; casting it unchecked would leave the roster with a
  // setting that matches no case.
  store.Save("NumberOfStudents_Slot0", 99);
  store.Save("DisplayDistance_Slot0", -5.0f);
  store.Save("CameraSpeedX_Slot0", 1e30f);
  store.Save("HasPistol_Chara1_Slot0", 2147483647);

  // A refused day leaves the 5 set before loading. Only 12 is accepted, so loaded equals stored
  // there and no complaint about the day is expected.
  struct DayCase {
    int stored;
    int loaded;
  };
  // The values lie on both sides of the accepted range, with kMaxDay + 1 as the first one too
  // large.
  for (const DayCase& c : {DayCase{2147483647, 5}, DayCase{-1, 5}, DayCase{-7, 5},
                           DayCase{SaveGameManager::kMaxDay + 1, 5}, DayCase{12, 12}}) {
    SCOPED_TRACE(c.stored);
    store.Save("day_Slot0", c.stored);
    LogCapture log;
    // The store keeps the same bad values through all passes; the town is made anew each time,
    // with known values for the load to leave alone.
    Rebuild(true, 2, [&] {
      sm->day = 5;
      girl->Stature = 150;
      girl->Position = {1, 2, 3};
      girl->Money = 800;
      girl->HP = 90;
      girl->SieldMax = 100;
    });
    EXPECT_EQ(sm->day, c.loaded);
    EXPECT_EQ(log.Contains("day_Slot0"), c.loaded != c.stored);

    EXPECT_FLOAT_EQ(girl->Stature, 150);
    EXPECT_EQ(girl->Position, (engine::Vector3{1, 2, 3}));
    // Not set before the load, so this is its initial value. The stored 1e30 does fit a float, so
    // the refusal comes from a limit on the field and not from overflow.
    EXPECT_FLOAT_EQ(girl->ArmStrength, 1.0f);
    EXPECT_EQ(girl->Money, 800);
    EXPECT_EQ(girl->HP, 90);
    EXPECT_EQ(girl->SieldMax, 100);
    EXPECT_EQ(girl->Hungry, 40) << "the sound fields of the record still load";
    EXPECT_EQ(girl->Age, 17);
    ASSERT_EQ(Bag(girl).size(), 1u);
    // Only the amount is refused: the item itself still comes into the bag, with an amount of 1.
    EXPECT_EQ(girl->items[0]->Amount, 1);
    EXPECT_EQ(roster->NumberOfStudents, StudentManager::HowMany::Many);
    EXPECT_FLOAT_EQ(SystemManager::DisplayDistance, 140);
    EXPECT_FLOAT_EQ(save->CameraSpeedX, 0.14f);
    EXPECT_EQ(save->HasPistol[1], -1);
    for (const char* field : {"Stature", "Position", "Rotation", "ArmStrength", "Money", "HP", "SieldMax", "Amount",
                              "NumberOfStudents_Slot0", "DisplayDistance_Slot0", "CameraSpeedX_Slot0",
                              "HasPistol_Chara1_Slot0"})
      EXPECT_TRUE(log.Contains(field)) << field;
  }

  // What the next save writes is a number, never null.
  ASSERT_TRUE(SaveNow());
  const nlohmann::json written = *Store().LoadJson("CharacterStatus8_Slot0");
  // JSON has no infinity, and the library writes such a number as null, which a later load could
  // not read as a Stature.
  EXPECT_TRUE(written.at("Stature").is_number());
  EXPECT_EQ(written.at("Position"), nlohmann::json::array({1.0, 2.0, 3.0}));
}

// Parsing is static and fills a table passed in, so these tests need neither a town nor the
// fixture. The counts below are those of the shipped table and change with it.
TEST(SavedBodyTableTest, TheShippedTableReadsCleanly) {
  LogCapture log;
  const std::optional<std::string> text = engine::Resources::LoadText(SaveGameManager::kBodyTableFile);
  ASSERT_TRUE(text);
  SaveGameManager::SavedBodyTable table;
  EXPECT_TRUE(SaveGameManager::ParseSavedBodyTable(*text, "bodies.json", table));
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(table.classes.size(), 6u);
  EXPECT_EQ(table.numbers.size(), 25u);
}

// Every bad entry is placed second, after a good one, so its error must name index 1, as in
// classes[1]. A class also has to start where its sixteen numbers do: classroom 12 follows 1 to
// 16, so 17 is right and both 16 and 18 are refused.
TEST(SavedBodyTableTest, ABadEntryIsAnErrorNamingFileAndEntryAndIsLeftOut) {
  // Each case: one bad entry among good ones, and what its error line says.
  const std::string goodClass = R"({"classroom": 11, "list": "Students1_1", "first": 1})";
  const std::string goodNumber = R"({"number": 111, "body": "Teacher_Kyoto"})";
  struct Case {
    std::string classEntry;   // empty: only the good one
    std::string numberEntry;  // empty: only the good one
    std::string entry;
    std::string says;
  } cases[] = {
      {R"({"classroom": 12, "list": "Students1_2", "first": 17, "size": 16})", "", "classes[1]", "unknown field"},
      {R"({"classroom": 12, "list": "Pupils", "first": 17})", "", "classes[1]", "no list named \"Pupils\""},
      {R"({"classroom": 12, "list": "Students1_2", "first": 18})", "", "classes[1]", "not the first of classroom 12"},
      {R"({"classroom": 12, "list": "Students1_2", "first": 16})", "", "classes[1]", "not the first of classroom 12"},
      {R"({"classroom": 11, "list": "Students1_2", "first": 1})", "", "classes[1]", "classroom 11 again"},
      {R"({"classroom": 12, "list": "Students1_2"})", "", "classes[1]", "no \"first\""},
      {"", R"({"number": 112, "body": "Teacher_Kokugo", "sex": 1})", "numbers[1]", "unknown field \"sex\""},
      {"", R"({"number": 112, "body": "Teacher_Nobody"})", "numbers[1]", "no body named \"Teacher_Nobody\""},
      {"", R"({"number": 128, "list": "Shops", "index": 12})", "numbers[1]", "no list named \"Shops\""},
      {"", R"({"number": 128, "list": "Clerks"})", "numbers[1]", "no index"},
      {"", R"({"number": 128, "list": "Clerks", "index": -2})", "numbers[1]", "no index"},
      {"", R"({"number": 111, "list": "Clerks", "index": 1})", "numbers[1]", "number 111 again"},
      {"", R"({"number": 150, "list": "Clerks", "index": 1})", "numbers[1]", "not from 100 to 149"},
      {"", R"({"number": 99, "body": "Teacher_PC"})", "numbers[1]", "not from 100 to 149"},
      {"", R"({"number": 118, "body": "Teacher_PC", "list": "Clerks", "index": 0})", "numbers[1]", "either"},
      {"", R"({"number": 118})", "numbers[1]", "either"},
      {"", R"({"number": 118, "body": "Teacher_PC", "index": 0})", "numbers[1]", "no index"},
      {"", R"({"number": 118.5, "body": "Teacher_PC"})", "numbers[1]", "not a whole number"},
      {"", R"({"number": 118, "body": "Teacher_PC", "woman": "yes"})", "numbers[1]", "not true or false"},
      {"", R"([118, "Teacher_PC"])", "numbers[1]", "not an entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry + " " + c.says);
    std::string classes = goodClass + (c.classEntry.empty() ? "" : ", " + c.classEntry);
    std::string numbers = goodNumber + (c.numberEntry.empty() ? "" : ", " + c.numberEntry);
    // Put together as text rather than as JSON values, so the parser goes through the same reading
    // as with a file.
    const std::string text = R"({"classes": [)" + classes + R"(], "numbers": [)" + numbers + "]}";
    LogCapture log;
    SaveGameManager::SavedBodyTable table;
    // The result is false as soon as one entry is bad, although the table is still filled with the
    // good ones; a caller has to expect both.
    EXPECT_FALSE(SaveGameManager::ParseSavedBodyTable(text, "bodies.json", table));
    // Exactly one line, so a bad entry must not set off further errors, nor may the good entry
    // cause any.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("bodies.json: " + c.entry), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.says), std::string::npos) << log.lines()[0];
    // The good entries stay.
    ASSERT_EQ(table.classes.size(), 1u);
    EXPECT_EQ(table.classes[0].list, "Students1_1");
    ASSERT_EQ(table.numbers.size(), 1u);
    EXPECT_EQ(table.numbers[0].body, "Teacher_Kyoto");
  }
  // A table that is not one, and one with an unknown list of its own.
  for (const std::string& text : {std::string("[1, 2]"), std::string("{\"classes\": [")}) {
    LogCapture log;
    SaveGameManager::SavedBodyTable table;
    EXPECT_FALSE(SaveGameManager::ParseSavedBodyTable(text, "bodies.json", table));
    EXPECT_TRUE(log.Contains("bodies.json: not a readable table"));
  }
  LogCapture log;
  SaveGameManager::SavedBodyTable table;
  // An unknown field at the top level makes the result false as well, even though both lists are
  // present and empty.
  EXPECT_FALSE(
      SaveGameManager::ParseSavedBodyTable(R"({"classes": [], "numbers": [], "extra": []})", "bodies.json", table));
  EXPECT_TRUE(log.Contains("bodies.json: unknown field \"extra\""));
}

/*
 * Reads the town's roster from JSON, checks it as a whole, and builds a body for each person in
 * it. RosterData::Parse gathers all the problems it can find and hands over data only when there
 * are none. RegisterTownPeopleTemplates gives the resource system a builder for each kind of body,
 * and BuildTownPeople instantiates those templates, fills in status, seat and routine, and files
 * the bodies in the StudentManager. Order matters: templates before loading, seats before
 * students, names before bodies. If the roster fails, the managers still exist but the town stays
 * empty.
 */
#include "content/TownPeople.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "characters/SitObject.h"
#include "content/CharacterModels.h"
#include "content/TownFightKit.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "core/TSVReader.h"
#include "engine/animation/Animator.h"
#include "engine/storage/JsonDepth.h"
#include "people/ChairManager.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "people/CharacterBaseManager.h"
#include "people/ChatEvent.h"
#include "people/StudentManager.h"
#include "people/Timetable.h"
#include "visibility/IsRendered.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace content {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using game::CharacterAI;
using game::CharacterBaseManager;
using game::CharacterStatus;
using nlohmann::json;
using Cloth = CharacterBaseManager::Cloth;

namespace {

constexpr const char* kRosterFile = "people/roster";
// Six classes of 16. The sex rule in ReadPerson and the resize to 16 in BuildTownPeople rest on
// the same class size.
constexpr int kStudents = 96;

// A name's position is cast straight to CharacterStatus::Club, so the order here must follow that
// enum. Inserting a name in the middle would shift the clubs of those after it.
const char* const kClubNames[] = {"None",   "Soccer",     "Valley", "Tennis", "BaseBall", "Takkyu", "Rikujo",
                                  "Kendo",  "KickBoxing", "Basket", "Swim",   "Ride",     "Book",   "StudentCouncil"};
// Also cast by position, to CharacterStatus::Personality.
const char* const kPersonalityNames[] = {"Kurai", "Otonasii", "Futu", "Akarui", "Kappatu", "Kougeki"};

// These numbers are kept for the players: the roster may neither use them nor be blamed for
// leaving them out.
bool IsPlayerNumber(int num) {
  for (int p : RosterData::kPlayerNumbers)
    if (p == num) return true;
  return false;
}

// Collects the problems of one file.
struct Checker {
  std::string file;
  std::vector<std::string> errors;
  // Only records the problem, as "file: entry: problem". Checking goes on, so one run can list
  // many mistakes.
  void Fail(const std::string& entry, const std::string& problem) { errors.push_back(file + ": " + entry + ": " + problem); }
};

// Accepts a set that exists under the plain name or for at least one weekday. A routine covering
// just some days therefore passes.
bool SetKnown(const std::set<std::string>& sets, const std::string& base) {
  if (sets.count(base)) return true;
  for (int w = 0; w < 7; ++w)
    if (sets.count(game::TimetableLibrary::WeekSetName(base, w))) return true;
  return false;
}

// Fills one person and reports whether the entry was free of problems. After a failed field the
// rest are still checked, so p may be half filled when the result is false, and the caller must
// drop it. Null layout or sets skips the checks against them.
bool ReadPerson(Checker& ck, const json& j, const std::string& group, const std::string& entry, const TownLayout* layout,
                const std::set<std::string>* sets, RosterData::Person& p) {
  p.entry = entry;
  if (!j.is_object()) {
    ck.Fail(entry, "is not an object");
    return false;
  }
  const bool student = group == "students";
  // A student has no "sex" field, since it follows from the number, and giving one is refused as
  // unknown. The same goes for "club" on anyone else.
  static const std::set<std::string> kStudentFields = {"num", "club", "personality", "mood", "home", "gotoSchool"};
  static const std::set<std::string> kOtherFields = {"num", "role", "sex", "personality", "mood", "timetable", "at"};
  const auto& allowed = student ? kStudentFields : kOtherFields;
  bool ok = true;
  // Shadows the checker's Fail for this entry and also clears ok, so no reported problem can slip
  // through as a success.
  auto fail = [&](const std::string& problem) {
    ck.Fail(entry, problem);
    ok = false;
  };
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!allowed.count(it.key())) fail("unknown field \"" + it.key() + "\"");
  // A missing or bad value leaves out as it was. Optional fields thus keep the default of Person.
  auto integer = [&](const char* key, int lo, int hi, int& out, bool required) {
    if (!j.contains(key)) {
      if (required) fail(std::string("no \"") + key + "\"");
      return;
    }
    const json& v = j[key];
    // An unsigned value past the signed range would wrap into range as a long long.
    const bool inRange = v.is_number_unsigned() ? v.get<unsigned long long>() <= static_cast<unsigned long long>(hi) &&
                                                      v.get<unsigned long long>() >= static_cast<unsigned long long>(std::max(lo, 0))
                                                : v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= hi;
    if (!inRange) {
      fail(std::string("\"") + key + "\" must be a whole number " + std::to_string(lo) + ".." + std::to_string(hi));
      return;
    }
    out = v.get<int>();
  };
  auto text = [&](const char* key, std::string& out, bool required) {
    if (!j.contains(key)) {
      if (required) fail(std::string("no \"") + key + "\"");
      return;
    }
    // An empty string counts as a mistake. That is why the later checks can skip empty names: a
    // required one has already been reported.
    if (!j[key].is_string() || j[key].get<std::string>().empty()) {
      fail(std::string("\"") + key + "\" must be a name");
      return;
    }
    out = j[key].get<std::string>();
  };
  // Turns a name into its index in the table. A missing key keeps the default, while a value that
  // is not a string matches nothing and is shown in the message as raw JSON.
  auto named = [&](const char* key, const char* const* names, int count, int& out) {
    if (!j.contains(key)) return;
    const std::string v = j[key].is_string() ? j[key].get<std::string>() : std::string();
    for (int i = 0; i < count; ++i)
      if (v == names[i]) {
        out = i;
        return;
      }
    fail(std::string("unknown ") + key + " " + (j[key].is_string() ? "\"" + v + "\"" : j[key].dump()));
  };

  // Students take 1 to 96 and everyone else starts at 97, so the two ranges never overlap. The
  // upper end stays below kCharacterCount.
  integer("num", student ? 1 : kStudents + 1, student ? kStudents : CharacterStatus::kCharacterCount - 1, p.num, true);
  // Goes through an int that starts from the person's default, so leaving the field out changes
  // nothing.
  int personality = static_cast<int>(p.personality);
  named("personality", kPersonalityNames, static_cast<int>(std::size(kPersonalityNames)), personality);
  p.personality = static_cast<CharacterStatus::Personality>(personality);
  integer("mood", -100, 100, p.mood, false);
  if (student) {
    int club = 0;
    named("club", kClubNames, static_cast<int>(std::size(kClubNames)), club);
    p.club = static_cast<CharacterStatus::Club>(club);
    text("home", p.home, true);
    text("gotoSchool", p.gotoSchool, false);
    // The first eight of each block of 16 are girls. Number 8 gives 7 % 16 = 7, a girl; 9 gives 8,
    // a boy; 17 gives 0, a girl again.
    if (p.num >= 1) p.sex = (p.num - 1) % 16 < 8 ? 1 : 0;
    if (layout && !p.home.empty()) {
      const TownLayout::Point* home = layout->FindPoint(p.home);
      if (!home || home->kind != "home") fail("\"" + p.home + "\" is not a home point of the town");
    }
    // This must be the exact name of a set, because BuildTownPeople looks it up as it stands,
    // without a weekday.
    if (sets && !p.gotoSchool.empty() && !sets->count(p.gotoSchool))
      fail("no timetable set \"" + p.gotoSchool + "\"");
  } else {
    // Police and others may go without a role; their body is then named by number.
    text("role", p.role, group == "teachers" || group == "clerks");
    integer("sex", 0, 1, p.sex, true);
    text("timetable", p.timetable, true);
    text("at", p.at, true);
    // A place may be a point or a seat, the two things StartOf can resolve. Any other name would
    // start the person at the world's origin.
    if (layout && !p.at.empty() && !layout->FindPoint(p.at) && !layout->FindSeat(p.at))
      fail("\"" + p.at + "\" is no point or seat of the town");
    if (sets && !p.timetable.empty() && !SetKnown(*sets, p.timetable))
      fail("no timetable set \"" + p.timetable + "\" for any day");
  }
  if (IsPlayerNumber(p.num)) fail("number " + std::to_string(p.num) + " is a player's");
  return ok;
}

}  // namespace

const std::vector<std::string>& RosterData::TeacherRoles() {
  // The order is a contract: Parse compares the teachers with it position by position, and
  // teacherFields in BuildTownPeople lists the roster's fields in the same order. Change them
  // together.
  static const std::vector<std::string> kRoles = {"Kokugo",     "Rika",       "Sugaku",         "Ongaku",
                                                  "Kateika",    "PC",         "TaiikuMan1",     "TaiikuMan2",
                                                  "TaiikuWoMan1", "Kyoto",    "Eigo",           "Kokugo2"};
  return kRoles;
}

bool RosterData::Parse(const std::string& text, const std::string& file, const TownLayout* layout,
                       const std::set<std::string>* sets, RosterData& out, std::vector<std::string>* errors) {
  // Cleared first and filled only at the very end, so after a failure the caller holds an empty
  // roster, never part of one.
  out = RosterData{};
  Checker ck{file, {}};
  json root;
  // Values nested deeper than the format's few levels are dropped while parsing
  // (printing them in a message would recurse once per level) and the file is refused.
  constexpr int kMaxDepth = 32;
  std::string why;
  // Both failures leave a message in ck, and that alone keeps the steps below from reading root.
  const engine::JsonParse parsed = engine::ParseJsonLimited(text, kMaxDepth, root, why);
  if (parsed == engine::JsonParse::NotJson) ck.Fail("file", "not JSON: " + why);
  if (parsed == engine::JsonParse::TooDeep) ck.Fail("file", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
  RosterData data;
  data.file = file;
  if (ck.errors.empty()) {
    if (!root.is_object()) ck.Fail("file", "is not an object");
    else
      for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "students" && it.key() != "teachers" && it.key() != "clerks" && it.key() != "police" &&
            it.key() != "others")
          ck.Fail("file", "unknown field \"" + it.key() + "\"");
  }
  // People are read only when the top level is sound. A misspelt group name is thus reported by
  // itself, without a flood of missing students after it.
  if (ck.errors.empty()) {
    // Shared by all groups, so a number is unique across the whole file.
    std::set<int> numbers;
    struct Group {
      const char* name;
      std::vector<Person>* list;
    } groups[] = {{"students", &data.students}, {"teachers", &data.teachers}, {"clerks", &data.clerks},
                  {"police", &data.police},     {"others", &data.others}};
    for (const Group& g : groups) {
      // An absent group is not an error at this point. Students, teachers and clerks are caught by
      // the counts below, while police and others may be left out.
      if (!root.contains(g.name)) continue;
      const json& arr = root[g.name];
      if (!arr.is_array()) {
        ck.Fail(g.name, "is not a list");
        continue;
      }
      for (size_t i = 0; i < arr.size(); ++i) {
        Person p;
        const std::string entry = std::string(g.name) + "[" + std::to_string(i) + "]";
        // A refused entry never reaches numbers. Student 5 with an unknown club therefore gives
        // two messages: the bad club, and "no student 5" from the check below.
        if (!ReadPerson(ck, arr[i], g.name, entry, layout, sets, p)) continue;
        if (!numbers.insert(p.num).second) {
          ck.Fail(entry, "number " + std::to_string(p.num) + " is given twice");
          continue;
        }
        g.list->push_back(p);
      }
    }
    // Every student number but the players' is there.
    for (int n = 1; n <= kStudents; ++n)
      if (!IsPlayerNumber(n) && !numbers.count(n)) ck.Fail("students", "no student " + std::to_string(n));
    const auto& roles = TeacherRoles();
    if (data.teachers.size() != roles.size())
      ck.Fail("teachers", "needs " + std::to_string(roles.size()) + " teachers");
    // Runs to the shorter of the two lists, so a wrong count still gets its roles compared without
    // reading past the end.
    for (size_t i = 0; i < data.teachers.size() && i < roles.size(); ++i)
      if (data.teachers[i].role != roles[i])
        ck.Fail(data.teachers[i].entry, "is \"" + data.teachers[i].role + "\" where \"" + roles[i] + "\" belongs");
    // Clerks are known by position too: index 4 has to be the weapon shop's, and the size is
    // tested before it is read.
    if (data.clerks.size() < 5) ck.Fail("clerks", "needs at least 5 clerks (the fifth keeps the weapon shop)");
    else if (data.clerks[4].role != "WeaponShop") ck.Fail(data.clerks[4].entry, "the fifth clerk keeps the weapon shop");
    // Only the students are sorted. Teachers and clerks must keep the file's order, since their
    // position has a meaning.
    std::sort(data.students.begin(), data.students.end(),
              [](const Person& a, const Person& b) { return a.num < b.num; });
  }
  // Written on success as well, so a list the caller reuses does not keep old messages.
  if (errors) *errors = ck.errors;
  for (const std::string& e : ck.errors) engine::Debug::LogError(e);
  if (!ck.errors.empty()) return false;
  out = std::move(data);
  return true;
}

namespace {

// ---- bodies

struct BodyModel {
  const char* path;   // the character model
  int sex;            // 1 girl
  bool face;          // with its own face and hair (outfit bodies get the wearer's)
  int faceIndex = 0;
  int hairIndex = 0;
};

// Assembles a body from its model: body parts, fight kit, chat and timetable runner, then face and
// hair if it has its own. Gives null when the model cannot be built, while a missing face, head
// bone or hair does not stop it.
GameObject* BuildPersonBody(const std::string& name, const BodyModel& m) {
  GameObject* body = BuildCharacterModel(m.path);
  if (!body) return nullptr;
  body->name = name;
  body->SetTag("Character 1");
  AddCharacterBodyParts(body, m.sex);
  AddTownFightKit(body);
  body->AddComponent<game::ChatEvent>();
  body->AddComponent<game::CharacterAI_Time>();
  if (Transform* mesh = body->transform()->Find("Mesh")) mesh->gameObject()->AddComponent<game::IsRendered>()->AnimatorStop = true;
  if (m.face) {
    auto* anim = body->GetComponent<engine::Animator>();
    Transform* head = anim ? anim->GetBoneTransform(engine::HumanBodyBones::Head) : nullptr;
    const std::string sexWord = m.sex == 1 ? "Girl" : "Boy";
    // Face numbers are written plain and hair numbers with two digits: a girl with face 2 and hair
    // 3 uses "FaceGirl2" and "HairGirl03".
    GameObject* face = BuildCharacterModel("CharaMakeFace/" + sexWord + "/Face" + sexWord + std::to_string(m.faceIndex));
    if (face && head) {
      face->name = "face";
      face->transform()->SetParent(head, false);
      char hair[8];
      std::snprintf(hair, sizeof hair, "%02d", m.hairIndex);
      // Hair hangs from the face, not the head, so it goes wherever the face goes.
      if (GameObject* h = BuildCharacterModel("CharaMakeHair/" + sexWord + "/Hair" + sexWord + hair))
        h->transform()->SetParent(face->transform(), false);
    }
  }
  return body;
}

// The model of each outfit body, by cloth and sex.
const char* OutfitModelPath(Cloth cloth, int sex) {
  const bool girl = sex == 1;
  // A cloth not listed gives null, and RegisterTownPeopleTemplates then registers nothing for it.
  // Several cloths share a model, for example the girls' Baske, BaseBall, Gym and Rikujo.
  switch (cloth) {
    case Cloth::SeihukuA:
      return girl ? "CharaMakeGirl/kuribaraItokoSailor(Make" : "CharaMakeBoy/Boku_BodyGakuran(Make";
    case Cloth::SeihukuB:
      return girl ? "CharaMakeGirl/Girl_white_brausu(Make" : "CharaMakeBoy/Boku(Make";
    case Cloth::Swim:
      return girl ? "CharaMakeGirl/Girl_SwimSchool(Make" : "CharaMakeBoy/swim_otoko(Make";
    case Cloth::Baske:
      return girl ? "CharaMakeGirl/Girl_Gym(Make" : "CharaMakeBoy/Boku_Body_ShifukuT(Make";
    case Cloth::BaseBall:
      return girl ? "CharaMakeGirl/Girl_Gym(Make" : "CharaMakeBoy/Boku_Body_ShifukuT(Make";
    case Cloth::Ballet:
      return girl ? "CharaMakeGirl/Girl_Hakutyo(Make" : "CharaMakeBoy/Hakutyo_otoko(Make";
    case Cloth::Gym:
      return girl ? "CharaMakeGirl/Girl_Gym(Make" : "CharaMakeBoy/Jaji_otoko(Make";
    case Cloth::Rikujo:
      return girl ? "CharaMakeGirl/Girl_Gym(Make" : "CharaMakeBoy/shifuku_tanpan_otoko(Make";
    default:
      return nullptr;
  }
}

// Builds the key both for registering an outfit and for loading it later, so the two cannot drift
// apart.
std::string OutfitTemplatePath(Cloth cloth, int sex) {
  return std::string("Character/MobBody_") + (sex == 1 ? "Girl" : "Boy") + CharacterBaseManager::ClothName(cloth);
}

struct PersonTemplate {
  const char* path;
  BodyModel model;
};

// Own bodies of the people, by kind and sex; faces and hair vary by template.
const PersonTemplate kPeople[] = {
    {"Character/MobStudent_Girl", {"CharaMakeGirl/kuribaraItokoSailor(Make", 1, true, 0, 1}},
    {"Character/MobStudent_Boy", {"CharaMakeBoy/Boku_BodyGakuran(Make", 0, true, 0, 0}},
    {"Character/MobTeacher_Woman", {"CharaMakeGirl/Girl_taxido(Make", 1, true, 2, 3}},
    {"Character/MobTeacher_Man", {"CharaMakeBoy/taxido_otoko(Make", 0, true, 3, 2}},
    {"Character/MobClerk_Woman", {"CharaMakeGirl/Girl_white_brausu(Make", 1, true, 4, 5}},
    {"Character/MobClerk_Man", {"CharaMakeBoy/shifuku_jacket_otoko(Make", 0, true, 4, 4}},
    {"Character/MobPolice_Woman", {"CharaMakeGirl/Girl_KyukyuTai(Make", 1, true, 1, 2}},
    {"Character/MobPolice_Man", {"CharaMakeBoy/KyukyuTai_otoko(Make", 0, true, 1, 1}},
    {"Character/MobTown_Woman", {"CharaMakeGirl/Girl_red_onepi(Make", 1, true, 5, 6}},
    {"Character/MobTown_Man", {"CharaMakeBoy/Boku_Body_ShifukuT(Make", 0, true, 5, 3}},
};

// Students end in Girl or Boy, the rest in _Woman or _Man: "Teacher" with sex 0 gives
// "Character/MobTeacher_Man". The result points into the constant table, or is null for an unknown
// kind.
const char* PersonTemplatePath(const std::string& kind, int sex) {
  const std::string want = "Character/Mob" + kind + (sex == 1 ? "_Woman" : "_Man");
  const std::string student = std::string("Character/MobStudent_") + (sex == 1 ? "Girl" : "Boy");
  for (const PersonTemplate& t : kPeople)
    if ((kind == "Student" ? student : want) == t.path) return t.path;
  return nullptr;
}

}  // namespace

void RegisterTownPeopleTemplates() {
  // Later calls return at once, so a scene can be built again without registering the templates
  // twice.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterCharacterModels();
  for (const PersonTemplate& t : kPeople) {
    // The builder runs when the template is asked for, after this loop has ended. Keeping the
    // pointer is fine because kPeople lives as long as the program.
    const PersonTemplate* tp = &t;
    engine::Resources::Register(t.path, [tp] {
      const std::string path = tp->path;
      // The part after the slash becomes the object's name, as in "MobPolice_Man".
      GameObject* body = BuildPersonBody(path.substr(path.find('/') + 1), tp->model);
      // The path tells the kind here; only the police templates get the sense volumes.
      if (body && path.find("Police") != std::string::npos) AddSenseVolumes(body);
      return body;
    });
  }
  // The shared outfit bodies and the three templates of track and baseball
  // wear; none has a face of its own.
  for (int sex : {0, 1})
    for (int c = 0; c <= static_cast<int>(Cloth::Rikujo); ++c) {
      // The loop counts through the enum from 0 to Rikujo, so a cloth placed after Rikujo would
      // get no template.
      const auto cloth = static_cast<Cloth>(c);
      const char* model = OutfitModelPath(cloth, sex);
      if (!model) continue;
      const std::string path = OutfitTemplatePath(cloth, sex);
      // Path, model and sex are captured by value, because the locals are gone when the builder
      // runs. The final false leaves out face and hair.
      engine::Resources::Register(path, [path, model, sex] {
        return BuildPersonBody(path.substr(path.find('/') + 1), {model, sex, false});
      });
    }
  struct Tmpl {
    const char* path;
    Cloth cloth;
    int sex;
  } tmpls[] = {{CharacterBaseManager::MobBody_GirlRikujoFilePath, Cloth::Rikujo, 1},
               {CharacterBaseManager::MobBody_BoyRikujoFilePath, Cloth::Rikujo, 0},
               {CharacterBaseManager::MobBody_BoyBaseBallFilePath, Cloth::BaseBall, 0}};
  for (const Tmpl& t : tmpls) {
    const char* model = OutfitModelPath(t.cloth, t.sex);
    const std::string path = t.path;
    // Copied out of the entry, unlike the pointer kept for kPeople: tmpls is a local array and
    // ends with this function.
    const int sex = t.sex;
    engine::Resources::Register(path, [path, model, sex] {
      return BuildPersonBody(path.substr(path.find('/') + 1), {model, sex, false});
    });
  }
}

namespace {

// The town's timetable library (its object may not have woken yet while the scene is built).
game::TimetableLibrary* Library() {
  // The instance is tried first, then the object by name. The result is null if neither is there,
  // and callers then leave the timetables unset.
  if (auto* lib = game::TimetableLibrary::Instance.get()) return lib;
  GameObject* go = GameObject::Find("Timetables");
  return go ? go->GetComponent<game::TimetableLibrary>() : nullptr;
}

std::map<std::string, GameObject*> TownObjectsByName() {
  std::map<std::string, GameObject*> byName;
  // Where a name occurs twice, the first object found keeps it.
  if (GameObject* town = GameObject::Find("Town"))
    for (Transform* t : town->GetComponentsInChildren<Transform>(true)) byName.emplace(t->gameObject()->name, t->gameObject());
  return byName;
}

// Where a person of the roster starts: its point or seat, spread a little by number.
Vector3 StartOf(const TownLayout& layout, const std::string& name, int num) {
  // A point is preferred to a seat of the same name. An unknown name leaves the origin, still with
  // the spread added.
  Vector3 at{0, 0, 0};
  if (const TownLayout::Point* p = layout.FindPoint(name)) at = p->position;
  else if (const TownLayout::Seat* s = layout.FindSeat(name)) at = s->position;
  const float a = static_cast<float>(num) * 2.39996f;  // golden angle: no two bodies on one spot
  // The radius runs from 0.7 to 1.42 in seven steps. Number 10 gives 10 % 7 = 3, so 0.7 + 0.36 =
  // 1.06.
  const float r = 0.7f + 0.12f * static_cast<float>(num % 7);
  return at + Vector3{r * std::cos(a), 0.05f, r * std::sin(a)};
}

GameObject* MakePerson(const std::string& kind, const RosterData::Person& p, const Vector3& at, const std::string& name) {
  // Null means no template for this kind and sex, or one that did not load. Callers have to test
  // the result.
  const char* tmplPath = PersonTemplatePath(kind, p.sex);
  GameObject* tmpl = tmplPath ? engine::Resources::Load(tmplPath) : nullptr;
  if (!tmpl) return nullptr;
  // Works on a copy, so the name, place and status set below do not touch the template that the
  // next person is made from.
  GameObject* body = engine::Instantiate(tmpl);
  body->name = name;
  body->transform()->SetPosition(at);
  auto* st = body->GetComponent<CharacterStatus>();
  st->ID = p.num;
  st->Sex = p.sex;
  st->isPersonality = p.personality;
  st->isMood = p.mood;
  // Looks the name up by number, which is why BuildTownPeople reads the name list before it makes
  // anyone.
  st->Name = game::TSVReader::CharacterName(p.num, false);
  // Fainted or fallen, the roster brings it back at its wake-up time.
  body->GetComponent<CharacterAI>()->WakeupON = true;
  return body;
}

void FillSeats(const TownLayout& layout, game::ChairManager& chairs, const std::map<std::string, GameObject*>& byName) {
  for (const TownLayout::Seat& s : layout.seats) {
    game::ChairManager::Seats* arr = chairs.ArrayByName(s.array);
    // Seats of an array the ChairManager does not know, or with a negative index, are passed over.
    // So are those whose object is missing or has no SitObject.
    if (!arr || s.index < 0) continue;
    auto it = byName.find(s.name);
    auto* seat = it == byName.end() ? nullptr : it->second->GetComponent<game::SitObject>();
    if (!seat) continue;
    // Seats may arrive in any order. The array grows to the index, and slots nobody fills stay
    // empty.
    if (static_cast<int>(arr->size()) <= s.index) arr->resize(static_cast<size_t>(s.index) + 1);
    (*arr)[static_cast<size_t>(s.index)] = seat;
  }
}

// The weekday sets of a base name, for a body that keeps its routine every day.
void GiveWeekSets(GameObject* body, const std::string& base, int week) {
  auto* lib = Library();
  auto* runner = body->GetComponent<game::CharacterAI_Time>();
  if (!lib || !runner) return;
  // The runner gets the whole week's list, and today's set, if there is one, also supplies its
  // first move. A week value outside 0 to 6 gives the list alone.
  runner->WeekSets = lib->WeekSets(base);
  if (week >= 0 && week < 7 && week < static_cast<int>(runner->WeekSets.size()))
    if (game::CharacterAI_Set* today = runner->WeekSets[static_cast<size_t>(week)].get())
      runner->SetNextMove(today->GetNextMove());
}

void GiveStudentSets(game::StudentManager& sm) {
  auto* lib = Library();
  // With no library the roster keeps its sets unassigned, and building goes on.
  if (!lib) return;
  for (int c : {11, 12, 21, 22, 31, 32})
    for (int w = 0; w < 7; ++w)
      (*sm.GetClassSets(c))[static_cast<size_t>(w)] = lib->Find(game::TimetableLibrary::ClassSetName(c, w));
  // Not every club has a field here: Soccer or Tennis, for example, gets no set from this
  // function.
  sm.AISet_AfterSchool_GotoHome = lib->Find("AISet_AfterSchool_GotoHome");
  sm.AISet_Club_BaseBall = lib->Find("AISet_Club_BaseBall");
  sm.AISet_Club_Baske = lib->Find("AISet_Club_Baske");
  sm.AISet_Club_Rikujo = lib->Find("AISet_Club_Rikujo");
  sm.AISet_Club_Swim = lib->Find("AISet_Club_Swim");
  sm.AISet_Club_Ride = lib->Find("AISet_Club_Ride");
  sm.AISet_Club_Book = lib->Find("AISet_Club_Book");
  sm.AISet_Club_StudentCouncil = lib->Find("AISet_Club_StudentCouncil");
}

}  // namespace

void BuildTownPeople(const TownLayout& layout, game::SystemManager* sm) {
  // Has to come before any Load of a person or outfit path, since those paths exist only once
  // their builders are registered.
  RegisterTownPeopleTemplates();
  const std::map<std::string, GameObject*> byName = TownObjectsByName();

  auto* chairs = GameObject::Create("ChairManager")->AddComponent<game::ChairManager>();
  // Done before the students are made, because each of them asks the ChairManager for its seat by
  // number.
  FillSeats(layout, *chairs, byName);

  auto* cbm = GameObject::Create("CharacterBaseManager")->AddComponent<CharacterBaseManager>();
  // Outfit bodies are made the first time a student of that index changes.
  cbm->MakeOutfitBody = [](Cloth cloth, int sex, int index) -> GameObject* {
    GameObject* tmpl = engine::Resources::Load(OutfitTemplatePath(cloth, sex));
    // A cloth with no model was never registered, so the caller may get null.
    if (!tmpl) return nullptr;
    GameObject* body = engine::Instantiate(tmpl);
    // The 10 characters cut off are "Character/", which leaves names such as "MobBody_Girl"
    // followed by the cloth, an underscore and the index.
    body->name = OutfitTemplatePath(cloth, sex).substr(10) + "_" + std::to_string(index);
    return body;
  };

  GameObject* rosterObj = GameObject::Create("StudentManager");
  auto* roster = rosterObj->AddComponent<game::StudentManager>();
  GiveStudentSets(*roster);

  const auto text = engine::Resources::LoadText(kRosterFile);
  RosterData data;
  // Returning here or after a failed parse leaves the chair, outfit and student managers in place
  // with no bodies, so code that reads the class lists must cope with empty ones.
  if (!text) {
    engine::Debug::LogError(std::string("the roster ") + kRosterFile + " could not be read: the town has no people");
    return;
  }
  // Set names are checked with the data; here a missing set is the library's
  // to log, and its people wait where they stand.
  if (!RosterData::Parse(*text, "data/people/roster.json", &layout, nullptr, data)) {
    engine::Debug::LogError("the roster has errors: the town has no people");
    return;
  }

  game::TSVReader::TsvRead(game::TSVReader::kCharacterNameList);  // the names by number
  // Students, in class order; they start hidden and their class's start shows them.
  for (const RosterData::Person& p : data.students) {
    // The number decides both the class and the place in it. The place is padded to two digits in
    // the name, so 5 is written as "05".
    const int classNum = game::StudentManager::GetClassroomFromID(p.num);
    const int index = game::ChairManager::GetID(p.num);
    const std::string name = "Student" + game::StudentManager::GetClassroomStringFromClassNum(classNum) + "_" +
                             (index < 10 ? "0" : "") + std::to_string(index);
    GameObject* body = MakePerson("Student", p, StartOf(layout, p.home, p.num), name);
    if (!body) continue;
    auto* st = body->GetComponent<CharacterStatus>();
    st->ClassRoom = classNum;
    st->JoinedClub = p.club;
    // The starting spot was spread around the home point, but HomePoint refers to the marker
    // itself.
    if (auto it = byName.find(p.home); it != byName.end()) st->HomePoint = it->second->transform();
    st->MySeat = chairs->IDCheck(p.num, CharacterAI::Room::Classroom);
    auto* ai = body->GetComponent<CharacterAI>();
    ai->isPurposeMode = CharacterAI::PurposeMode::Student;
    // The component is added only for students who name a set of their own. The library can still
    // answer null for an unknown name, as the set names were not checked here.
    if (!p.gotoSchool.empty())
      if (auto* lib = Library())
        body->AddComponent<game::GotoSchoolAIset>()->GotoSchoolAI = lib->Find(p.gotoSchool);
    game::StudentManager::Bodies* cls = roster->GetClassBodies(classNum);
    // Grows the list to the student's place, so a body that could not be made leaves an empty slot
    // and the others keep theirs.
    if (static_cast<int>(cls->size()) <= index) cls->resize(static_cast<size_t>(index) + 1);
    (*cls)[static_cast<size_t>(index)] = body;
  }
  // Gives all six classes 16 slots even where the last ones are empty, as with a player's number.
  // Readers must therefore test each slot.
  for (int c : {11, 12, 21, 22, 31, 32}) roster->GetClassBodies(c)->resize(16);

  auto person = [&](const std::string& kind, const RosterData::Person& p, CharacterAI::PurposeMode purpose) {
    // A shop's point already carries the name "Clerk_" + shop; officers answer to "Keikan".
    const std::string word = kind == "Clerk" ? "ShopClerk" : kind == "Police" ? "Keikan" : kind;
    // The role names the body and the number stands in when there is none: a clerk becomes
    // "ShopClerk_WeaponShop", an officer without a role "Keikan_" and the number.
    GameObject* body = MakePerson(kind, p, StartOf(layout, p.at, p.num), word + "_" + (p.role.empty() ? std::to_string(p.num) : p.role));
    if (!body) return body;
    body->GetComponent<CharacterAI>()->isPurposeMode = purpose;
    // Without a system manager, day 1 is used as today.
    GiveWeekSets(body, p.timetable, sm ? sm->week : 1);
    return body;
  };
  const auto& roles = RosterData::TeacherRoles();
  // Same order as TeacherRoles. Parse has checked each role against its position, so the index
  // alone finds the right field.
  engine::Handle<GameObject>* teacherFields[] = {
      &roster->Teacher_Kokugo,       &roster->Teacher_Rika,  &roster->Teacher_Sugaku,     &roster->Teacher_Ongaku,
      &roster->Teacher_Kateika,      &roster->Teacher_PC,    &roster->Teacher_TaiikuMan1, &roster->Teacher_TaiikuMan2,
      &roster->Teacher_TaiikuWoMan1, &roster->Teacher_Kyoto, &roster->Teacher_Eigo,       &roster->Teacher_Kokugo2};
  for (size_t i = 0; i < data.teachers.size() && i < roles.size(); ++i)
    *teacherFields[i] = person("Teacher", data.teachers[i], CharacterAI::PurposeMode::Teacher);
  // A clerk who could not be made is still added, as null, so the fifth clerk stays at index 4.
  for (const auto& p : data.clerks)
    roster->Clerks.emplace_back(person("Clerk", p, CharacterAI::PurposeMode::ShopMember));
  for (const auto& p : data.police) roster->Polices.emplace_back(person("Police", p, CharacterAI::PurposeMode::Police));
  for (const auto& p : data.others) roster->MobOthers.emplace_back(person("Town", p, CharacterAI::PurposeMode::People));

  // Hidden until their class starts them (or for good, by the student count).
  for (int c : {11, 12, 21, 22, 31, 32})
    for (auto& b : *roster->GetClassBodies(c))
      if (b) b->SetActive(false);
  // Called last, when the clerks are already in the roster and the students are hidden.
  roster->WeaponShopCheck();
}

}  // namespace content

// Which body a saved character number belongs to, from data/save/bodies.json.
#include <nlohmann/json.hpp>
#include <set>

#include "characters/CharacterStatus.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "people/StudentManager.h"
#include "engine/core/Hook.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace game {

using engine::GameObject;
using nlohmann::json;

namespace {

using Bodies = std::vector<engine::Handle<GameObject>>;

// The lists and single bodies a table entry may name.
const Bodies* ListNamed(const std::string& name, StudentManager* roster, SystemManager* sm) {
  // Pointers to members let a name be matched without a manager; the roster is only dereferenced
  // after a match.
  struct Named {
    const char* name;
    Bodies StudentManager::*list;
  };
  static const Named kRosterLists[] = {
      {"Students1_1", &StudentManager::Students1_1}, {"Students1_2", &StudentManager::Students1_2},
      {"Students2_1", &StudentManager::Students2_1}, {"Students2_2", &StudentManager::Students2_2},
      {"Students3_1", &StudentManager::Students3_1}, {"Students3_2", &StudentManager::Students3_2},
      {"Clerks", &StudentManager::Clerks},           {"Polices", &StudentManager::Polices},
      {"MobOthers", &StudentManager::MobOthers},     {"Teachers", &StudentManager::Teachers},
      {"EnemysTunnel", &StudentManager::EnemysTunnel},
  };
  // Stands in for a known list whose manager is null, so a known name gives an empty list and only
  // an unknown name gives null.
  static const Bodies kNone;
  if (name == "ChangeCharacter") return sm ? &sm->ChangeCharacter : &kNone;
  for (const Named& n : kRosterLists)
    if (name == n.name) return roster ? &(roster->*n.list) : &kNone;
  return nullptr;
}

// Works with both managers null, so names can be checked while the table is parsed, whether or not
// the managers exist yet.
bool IsList(const std::string& name) { return ListNamed(name, nullptr, nullptr) != nullptr; }

// Same contract as ListNamed for single bodies: null for an unknown name, an empty handle when the
// roster is null, otherwise the roster's own handle.
const engine::Handle<GameObject>* BodyNamed(const std::string& name, StudentManager* roster) {
  struct Named {
    const char* name;
    engine::Handle<GameObject> StudentManager::*body;
  };
  static const Named kBodies[] = {
      {"Teacher_Kokugo", &StudentManager::Teacher_Kokugo},
      {"Teacher_Rika", &StudentManager::Teacher_Rika},
      {"Teacher_Sugaku", &StudentManager::Teacher_Sugaku},
      {"Teacher_Ongaku", &StudentManager::Teacher_Ongaku},
      {"Teacher_Kateika", &StudentManager::Teacher_Kateika},
      {"Teacher_PC", &StudentManager::Teacher_PC},
      {"Teacher_TaiikuMan1", &StudentManager::Teacher_TaiikuMan1},
      {"Teacher_TaiikuMan2", &StudentManager::Teacher_TaiikuMan2},
      {"Teacher_TaiikuWoMan1", &StudentManager::Teacher_TaiikuWoMan1},
      {"Teacher_Kyoto", &StudentManager::Teacher_Kyoto},
      {"Teacher_Eigo", &StudentManager::Teacher_Eigo},
      {"Teacher_Kokugo2", &StudentManager::Teacher_Kokugo2},
  };
  static const engine::Handle<GameObject> kNone;
  for (const Named& n : kBodies)
    if (name == n.name) return roster ? &(roster->*n.body) : &kNone;
  return nullptr;
}

bool IsBody(const std::string& name) { return BodyNamed(name, nullptr) != nullptr; }

// Reads one entry's fields by a fixed list; anything else in it is an error.
class EntryReader {
 public:
  // Keeps a reference to the entry, not a copy, so the parsed json must outlive the reader.
  EntryReader(const json& e, std::string where) : e_(e), where_(std::move(where)) {}
  const std::string& where() const { return where_; }
  // A field counts as seen even when it is absent or bad. An absent optional field returns true
  // and leaves out as it was.
  bool Int(const char* field, int& out, bool required) {
    seen_.insert(field);
    auto it = e_.find(field);
    if (it == e_.end()) return !required || Fail(std::string("no \"") + field + "\"");
    // Compared as 64 bits before narrowing: 3000000000 is refused here instead of wrapping to a
    // negative int. 5.0 is refused too, since the parser stores it as a float.
    if (!it->is_number_integer() || it->get<long long>() < INT32_MIN || it->get<long long>() > INT32_MAX)
      return Fail(std::string("\"") + field + "\" is not a whole number");
    out = it->get<int>();
    return true;
  }
  // Absence is no error here. An empty string is, so the caller can take a still empty out to mean
  // that the field was not given.
  bool Text(const char* field, std::string& out) {
    seen_.insert(field);
    auto it = e_.find(field);
    if (it == e_.end()) return true;
    if (!it->is_string() || it->get<std::string>().empty()) return Fail(std::string("\"") + field + "\" is not a name");
    out = it->get<std::string>();
    return true;
  }
  bool Bool(const char* field, bool& out) {
    seen_.insert(field);
    auto it = e_.find(field);
    if (it == e_.end()) return true;
    if (!it->is_boolean()) return Fail(std::string("\"") + field + "\" is not true or false");
    out = it->get<bool>();
    return true;
  }
  // Tells an absent field from one that holds its default value, which the read value alone can't
  // show.
  bool Has(const char* field) const { return e_.contains(field); }
  // Every field was one of those read.
  bool NoOthers() {
    // Must run after every read of the entry, because it compares against the names those reads
    // have noted.
    for (auto it = e_.begin(); it != e_.end(); ++it)
      if (!seen_.count(it.key())) return Fail("unknown field \"" + it.key() + "\"");
    return true;
  }
  // Returns false every time, so a check can log and fail in one expression.
  bool Fail(const std::string& why) {
    engine::Debug::LogError(where_ + ": " + why + "; the entry is left out");
    return false;
  }

 private:
  const json& e_;
  std::string where_;
  std::set<std::string> seen_;
};

}  // namespace

// Bad entries are dropped and good ones kept, so out is usable even when this returns false. True
// means that nothing at all was reported.
bool SaveGameManager::ParseSavedBodyTable(const std::string& text, const std::string& file, SavedBodyTable& out) {
  out = {};
  // With exceptions off, malformed text yields a discarded value, which is no object, so it ends
  // in the same branch as a readable file of the wrong shape.
  const json root = json::parse(text, nullptr, false);
  if (!root.is_object()) {
    engine::Debug::LogError(file + ": not a readable table; no saved character finds its body");
    return false;
  }
  bool clean = true;
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "classes" && it.key() != "numbers") {
      engine::Debug::LogError(file + ": unknown field \"" + it.key() + "\"");
      clean = false;
    }
  // A missing list marks the table as not clean but gives null instead of stopping, so the other
  // list is still read.
  auto array = [&](const char* name) -> const json* {
    auto it = root.find(name);
    if (it != root.end() && it->is_array()) return &*it;
    engine::Debug::LogError(file + ": no list \"" + std::string(name) + "\"");
    clean = false;
    return nullptr;
  };

  if (const json* classes = array("classes")) {
    std::set<int> seen;
    for (size_t i = 0; i < classes->size(); ++i) {
      const json& e = (*classes)[i];
      EntryReader r(e, file + ": classes[" + std::to_string(i) + "]");
      if (!e.is_object()) {
        clean = r.Fail("not an entry");
        continue;
      }
      SavedBodyTable::Class c;
      // The chain stops at the first failure and the checks below run only while ok holds, so an
      // entry logs one reason at most.
      bool ok = r.Int("classroom", c.classroom, true) && r.Text("list", c.list) && r.Int("first", c.first, true) &&
                r.NoOthers();
      if (ok && c.list.empty()) ok = r.Fail("no \"list\"");
      if (ok && !IsList(c.list)) ok = r.Fail("no list named \"" + c.list + "\"");
      // Classes cover the numbers 0 to 99 and "numbers" covers the rest, the same split
      // BodyOfSavedNumber makes.
      if (ok && (c.first < 0 || c.first >= 100)) ok = r.Fail("\"first\" is not a number below 100");
      // The lookup subtracts first to get a list index, so first must be the lowest number of its
      // classroom. If a room began at 20, an entry with 21 would be refused because 20 is already
      // in that room; accepted, it would shift every body by one.
      if (ok && (StudentManager::GetClassroomFromID(c.first) != c.classroom ||
                 StudentManager::GetClassroomFromID(c.first - 1) == c.classroom))
        ok = r.Fail("number " + std::to_string(c.first) + " is not the first of classroom " +
                    std::to_string(c.classroom));
      // Checked last, so a refused entry doesn't claim its classroom and a later good one can
      // still take it.
      if (ok && !seen.insert(c.classroom).second) ok = r.Fail("classroom " + std::to_string(c.classroom) + " again");
      if (ok)
        out.classes.push_back(std::move(c));
      else
        clean = false;
    }
  }

  if (const json* numbers = array("numbers")) {
    std::set<int> seen;
    for (size_t i = 0; i < numbers->size(); ++i) {
      const json& e = (*numbers)[i];
      EntryReader r(e, file + ": numbers[" + std::to_string(i) + "]");
      if (!e.is_object()) {
        clean = r.Fail("not an entry");
        continue;
      }
      SavedBodyTable::Number n;
      // The index is optional at this point because only a list entry needs one; the checks below
      // settle it.
      bool ok = r.Int("number", n.number, true) && r.Text("list", n.list) && r.Text("body", n.body) &&
                r.Bool("woman", n.woman) && r.Int("index", n.index, false) && r.NoOthers();
      if (ok && (n.number < 100 || n.number >= CharacterStatus::kCharacterCount))
        ok = r.Fail("number " + std::to_string(n.number) + " is not from 100 to " +
                    std::to_string(CharacterStatus::kCharacterCount - 1));
      // Equal answers mean that both names were given or neither was.
      if (ok && n.list.empty() == n.body.empty()) ok = r.Fail("needs either \"list\" and \"index\" or \"body\"");
      if (ok && !n.list.empty() && !IsList(n.list)) ok = r.Fail("no list named \"" + n.list + "\"");
      // Only the lower bound can be checked here. The list is filled at run time, so an index past
      // its end is met in the lookup, which then returns null.
      if (ok && !n.list.empty() && (!r.Has("index") || n.index < 0)) ok = r.Fail("no index of 0 or more");
      if (ok && !n.body.empty() && r.Has("index")) ok = r.Fail("a single body has no index");
      if (ok && !n.body.empty() && !IsBody(n.body)) ok = r.Fail("no body named \"" + n.body + "\"");
      if (ok && !seen.insert(n.number).second) ok = r.Fail("number " + std::to_string(n.number) + " again");
      if (ok)
        out.numbers.push_back(std::move(n));
      else
        clean = false;
    }
  }
  return clean;
}

// Read on the first call and kept for the rest of the run. A failed read is kept as well, as an
// empty table, so changes to the file show only after a restart.
const SaveGameManager::SavedBodyTable& SaveGameManager::SavedBodies() {
  static const SavedBodyTable table = [] {
    SavedBodyTable t;
    std::optional<std::string> text = engine::Resources::LoadText(kBodyTableFile);
    if (!text) {
      engine::Debug::LogError(std::string("No table of saved bodies (data/") + kBodyTableFile +
                              ".json); no saved character finds its body");
      return t;
    }
    // The result isn't needed: faults are already logged and the good entries stand.
    ParseSavedBodyTable(*text, engine::Resources::ResolveDataFile(kBodyTableFile), t);
    return t;
  }();
  return table;
}

// Gives null for a number out of range, a number without an entry, or an index outside its list.
// Callers must expect null.
GameObject* SaveGameManager::BodyOfSavedNumber(int n) {
  if (n < 0 || n >= CharacterStatus::kCharacterCount) return nullptr;
  StudentManager* roster = engine::Required(StudentManager::Instance, "StudentManager");
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // The bounds test also covers negative indexes and lists shorter than the table expects.
  auto at = [](const Bodies* list, int i) -> GameObject* {
    return list && i >= 0 && i < static_cast<int>(list->size()) ? (*list)[static_cast<size_t>(i)].get() : nullptr;
  };
  const SavedBodyTable& table = SavedBodies();
  if (n < 100) {
    // With a class whose first is 20, number 23 gives index 3 of its list. The parser admits a
    // classroom once, so the first match is the only one.
    const int classroom = StudentManager::GetClassroomFromID(n);
    for (const SavedBodyTable::Class& c : table.classes)
      if (c.classroom == classroom) return at(ListNamed(c.list, roster, sm), n - c.first);
    return nullptr;
  }
  for (const SavedBodyTable::Number& e : table.numbers) {
    // The parser refuses repeated numbers, so the first match decides.
    if (e.number != n) continue;
    GameObject* body = nullptr;
    if (!e.list.empty()) {
      body = at(ListNamed(e.list, roster, sm), e.index);
    } else if (const engine::Handle<GameObject>* h = BodyNamed(e.body, roster)) {
      body = h->get();
    }
    // These teachers and the one townswoman are women whatever their body says.
    if (e.woman)
      if (CharacterStatus* st = body ? body->GetComponent<CharacterStatus>() : nullptr) st->Sex = 1;
    return body;
  }
  return nullptr;
}

}  // namespace game

// The stored forms of the status record, the item bag and the trophy list.
// A record holds data only: the fields a load copies onto a body, never the
// scene objects a body refers to.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "characters/CharacterStatus.h"
#include "core/SaveGameManager.h"
#include "core/TrophyManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "places/ItemSub.h"

namespace game {

using nlohmann::json;

namespace {

// The fields a load copies (DeepCopy without the face), one list for writing,
// reading and copying so they never drift apart: f(name, that field of each
// record given).
template <class F, class... S>
void Fields(F&& f, S&... s) {
  // The strings are the keys of the stored record, so renaming one makes existing saves lose that
  // field. A line added here is written, read and copied at once; its type needs a ToJson and a
  // FromJson, and an enum needs a MaxOf as well.
  f("ID", s.ID...);
  f("m_CameraMode", s.m_CameraMode...);
  f("ActiveOnVisible", s.ActiveOnVisible...);
  f("Sex", s.Sex...);
  f("Age", s.Age...);
  f("Stature", s.Stature...);
  f("Name", s.Name...);
  f("NameChange", s.NameChange...);
  f("HPMax", s.HPMax...);
  f("HP", s.HP...);
  f("Sield", s.Sield...);
  f("SieldMax", s.SieldMax...);
  f("MP", s.MP...);
  f("MPMax", s.MPMax...);
  f("ArmStrength", s.ArmStrength...);
  f("LegStrength", s.LegStrength...);
  f("Intelligence", s.Intelligence...);
  f("Position", s.Position...);
  f("Rotation", s.Rotation...);
  f("State", s.State...);
  f("AnimeState", s.AnimeState...);
  f("Goto", s.Goto...);
  f("Hungry", s.Hungry...);
  f("Condition", s.Condition...);
  f("Money", s.Money...);
  f("WantEat", s.WantEat...);
  f("WantGo", s.WantGo...);
  f("Muteki", s.Muteki...);
  f("isMood", s.isMood...);
  f("isPersonality", s.isPersonality...);
  f("ClassRoom", s.ClassRoom...);
  f("LookAt", s.LookAt...);
  f("LookAt_HeadRotate", s.LookAt_HeadRotate...);
  f("LookAt_EyeRotate", s.LookAt_EyeRotate...);
  f("RagdollResetTime", s.RagdollResetTime...);
  f("isDown", s.isDown...);
  f("isSwim", s.isSwim...);
  f("Revenge", s.Revenge...);
  f("Likability", s.Likability...);
  f("JoinedClub", s.JoinedClub...);
  f("TimeCharmON", s.TimeCharmON...);
  f("TimeCharmRecoverUp", s.TimeCharmRecoverUp...);
  f("TimeCharmDamageDown", s.TimeCharmDamageDown...);
  f("TimeCharmLikabilityUp", s.TimeCharmLikabilityUp...);
  f("TimeCharmBarrier", s.TimeCharmBarrier...);
  f("Event_SusiyaZutuki", s.Event_SusiyaZutuki...);
}

// The highest value of each enum a record holds.
constexpr int MaxOf(const CharacterStatus::CameraMode*) { return 5; }
// The pointer is only a tag that selects the overload, and FromJson passes a null one. Raise the
// number when the enum gains a value, or records holding the new value are refused.
constexpr int MaxOf(const CharacterStatus::Personality*) { return 5; }
constexpr int MaxOf(const CharacterStatus::Club*) { return 13; }

json ToJson(bool v) { return v; }
json ToJson(int v) { return v; }
json ToJson(float v) { return v; }
json ToJson(const std::string& v) { return v; }
json ToJson(const engine::Vector3& v) { return json::array({v.x, v.y, v.z}); }
json ToJson(const std::vector<int16_t>& v) {
  json a = json::array();
  for (int16_t x : v) a.push_back(static_cast<int>(x));
  return a;
}
template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
json ToJson(E v) {
  return static_cast<int>(v);
}

// Reads 64 bits first, so a value such as 3000000000 is refused rather than narrowed. On failure
// out is untouched.
bool Int(const json& j, int& out) {
  if (!j.is_number_integer()) return false;
  const long long v = j.get<long long>();
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// Reads one field; false when the value is not of the field's kind.
bool FromJson(const json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}
bool FromJson(const json& j, int& out) { return Int(j, out); }
// Beyond this a stored float is no size, speed or place of this town: 1e300 would
// load as infinity and be saved back as null.
constexpr double kFloatLimit = 1e6;

bool Float(const json& j, float& out) {
  // Whole numbers are accepted too, so a float field stored as 3 still loads.
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  // The negated form also refuses NaN, for which every such comparison is false.
  if (!(std::fabs(v) <= kFloatLimit)) return false;
  out = static_cast<float>(v);
  return true;
}

bool FromJson(const json& j, float& out) { return Float(j, out); }
bool FromJson(const json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}
bool FromJson(const json& j, engine::Vector3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  // Collected in a local first, so a bad third coordinate doesn't leave out half changed.
  engine::Vector3 v;
  if (!Float(j[0], v.x) || !Float(j[1], v.y) || !Float(j[2], v.z)) return false;
  out = v;
  return true;
}
bool FromJson(const json& j, std::vector<int16_t>& out) {
  if (!j.is_array()) return false;
  // Sized for the longer of the stored list and the character count, so the loop can write every
  // stored entry. A short list is padded with 0, the surplus of a long one is cut by the resize
  // below, and a bad entry anywhere refuses the whole list.
  std::vector<int16_t> v(std::max<size_t>(j.size(), CharacterStatus::kCharacterCount), 0);
  for (size_t i = 0; i < j.size(); ++i) {
    int x = 0;
    if (!Int(j[i], x)) return false;
    // Clamped while still an int: 70000 narrowed directly to 16 bits would become 4464.
    v[i] = static_cast<int16_t>(std::clamp(x, -CharacterStatus::kLikeMax, CharacterStatus::kLikeMax));
  }
  v.resize(CharacterStatus::kCharacterCount);
  out = std::move(v);
  return true;
}
template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
bool FromJson(const json& j, E& out) {
  int v = 0;
  // Checked before the cast, so no unnamed value gets into a record. For Club, 13 is accepted and
  // 14 refused.
  if (!Int(j, v) || v < 0 || v > MaxOf(static_cast<const E*>(nullptr))) return false;
  out = static_cast<E>(v);
  return true;
}

// Stored counts the game adds to and shows: beyond these a sum wraps (money is
// capped at 999999999 where it is earned).
struct IntLimit {
  const char* name;
  int lo, hi;
};
constexpr int kCount = 1000000;
// Matched by field name alone, for status records and items alike. An int field whose name isn't
// listed has no range beyond that of int.
constexpr IntLimit kIntLimits[] = {
    {"Money", -999999999, 999999999}, {"HPMax", -kCount, kCount}, {"HP", -kCount, kCount},
    {"Sield", -kCount, kCount},       {"SieldMax", -kCount, kCount}, {"MP", -kCount, kCount},
    {"MPMax", -kCount, kCount},       {"Hungry", -kCount, kCount},   {"Condition", -kCount, kCount},
    {"Age", -kCount, kCount},         {"TimeCharmRecoverUp", -kCount, kCount},
    {"TimeCharmDamageDown", -kCount, kCount}, {"TimeCharmLikabilityUp", -kCount, kCount},
    {"TimeCharmBarrier", -kCount, kCount},
    // Items.
    {"Amount", -kCount, kCount},      {"Recovery", -kCount, kCount}, {"value", -kCount, kCount},
};

// Null means that the field has no limit. The text is compared, since equal literals need not
// share an address.
const IntLimit* LimitOf(const char* name) {
  for (const IntLimit& l : kIntLimits)
    if (std::strcmp(l.name, name) == 0) return &l;
  return nullptr;
}

// Reads one named field or leaves out exactly as it was. A missing field is silent, so a record
// without newer fields still loads; an unusable one is logged with its key.
template <class T>
void Field(const json& j, const char* name, T& out, const std::string& key) {
  auto it = j.find(name);
  if (it == j.end()) return;
  // Both checks work on this copy, and out is assigned only after they pass.
  T v = out;
  if (!FromJson(*it, v)) {
    engine::Debug::LogWarning("SaveGameManager: '" + key + "' field " + name + " has an unusable value " +
                              it->dump().substr(0, 40) + "; kept as it was");
    return;
  }
  // Decided at compile time, because the comparison with the limits wouldn't compile for strings
  // or vectors. A value out of range is refused, not clamped: HP 1000001 leaves the old HP in
  // place.
  if constexpr (std::is_same_v<T, int>) {
    if (const IntLimit* l = LimitOf(name); l && (v < l->lo || v > l->hi)) {
      engine::Debug::LogWarning("SaveGameManager: '" + key + "' field " + name + " holds " + std::to_string(v) +
                                ", out of range " + std::to_string(l->lo) + ".." + std::to_string(l->hi) +
                                "; kept as it was");
      return;
    }
  }
  out = std::move(v);
}

}  // namespace

json SaveGameManager::StatusRecord(const CharacterStatus& cst) {
  json j = json::object();
  Fields([&j](const char* name, const auto& v) { j[name] = ToJson(v); }, cst);
  return j;
}

// False only when the record is no object. True doesn't mean that every field was taken: each is
// judged alone, so cst can end up with a mix of stored and earlier values.
bool SaveGameManager::ApplyStatusRecord(const json& record, CharacterStatus& cst, const std::string& key) {
  if (!record.is_object()) {
    engine::Debug::LogWarning("SaveGameManager: '" + key + "' is not a status record; skipped");
    return false;
  }
  Fields([&](const char* name, auto& v) { Field(record, name, v, key); }, cst);
  return true;
}

// Copies field by field without the range checks of a load, so values pass over just as they are.
void SaveGameManager::CopyStatusRecord(const CharacterStatus& from, CharacterStatus& to) {
  Fields([](const char*, const auto& src, auto& dst) { dst = src; }, from, to);
}

json SaveGameManager::ItemsRecord(const std::vector<engine::Handle<ItemSub>>& items) {
  json a = json::array();
  for (const auto& h : items) {
    const ItemSub* it = h.get();
    // Empty handles are skipped, so the stored list can be shorter than the bag and positions in
    // the two need not agree.
    if (!it) continue;
    a.push_back({{"Name", it->Name},
                 {"Amount", it->Amount},
                 {"Recovery", it->Recovery},
                 {"type", static_cast<int>(it->type)},
                 {"value", it->value},
                 {"OnlyOne", it->OnlyOne}});
  }
  return a;
}

// Builds plain StoredItem values and touches no scene object. No result means an unreadable
// record, while an empty list is a bag with nothing in it.
std::optional<std::vector<SaveGameManager::StoredItem>> SaveGameManager::ReadItemsRecord(const json& record,
                                                                                         const std::string& key) {
  if (!record.is_array()) {
    engine::Debug::LogWarning("SaveGameManager: '" + key + "' is not an item list; skipped");
    return std::nullopt;
  }
  std::vector<StoredItem> out;
  for (const json& e : record) {
    StoredItem s;
    auto name = e.is_object() ? e.find("Name") : e.end();
    // The name is the one field an item can't do without; the others fall back to the StoredItem
    // defaults. One nameless item is left out and the rest still load.
    if (!e.is_object() || name == e.end() || !FromJson(*name, s.Name)) {
      engine::Debug::LogWarning("SaveGameManager: '" + key + "' has an item without a name " + e.dump().substr(0, 40) +
                                "; left out");
      continue;
    }
    Field(e, "Amount", s.Amount, key);
    Field(e, "Recovery", s.Recovery, key);
    // Read through a local, because Field accepts any int here and the range is checked only
    // afterwards. An item with an unknown type is kept with its default type.
    int type = s.type;
    Field(e, "type", type, key);
    if (type >= 0 && type <= static_cast<int>(ItemSub::Type::Charm))
      s.type = type;
    else
      engine::Debug::LogWarning("SaveGameManager: '" + key + "' item " + s.Name + " has no type " +
                                std::to_string(type) + "; kept as None");
    Field(e, "value", s.value, key);
    Field(e, "OnlyOne", s.OnlyOne, key);
    out.push_back(std::move(s));
  }
  return out;
}

// Stores four fields per trophy, of which ApplyTrophyRecord reads back only Clear.
json SaveGameManager::TrophyRecord(const std::vector<Trophy>& trophys) {
  json a = json::array();
  for (const Trophy& t : trophys)
    a.push_back({{"tID", t.tID}, {"Clear", t.Clear}, {"Skip", t.Skip}, {"Secret", t.Secret}});
  return a;
}

bool SaveGameManager::ApplyTrophyRecord(const json& record, std::vector<Trophy>& trophys, const std::string& key) {
  if (!record.is_array()) {
    engine::Debug::LogWarning("SaveGameManager: '" + key + "' is not a trophy list; skipped");
    return false;
  }
  // Entries are matched by position, not by tID, so the order of the trophies must stay the same
  // between saves. With 10 stored and 12 present, the last two keep their state.
  const size_t n = std::min(record.size(), trophys.size());
  for (size_t i = 0; i < n; ++i) {
    const json& e = record[i];
    // An entry that is no object is passed over but still uses up its position, so those after it
    // stay aligned.
    if (e.is_object()) Field(e, "Clear", trophys[i].Clear, key);
  }
  return true;
}

}  // namespace game

/*
 * Builds animator controllers, through calls from code or from a JSON table, and keeps them in one
 * map by name. Find loads the table if that has not been tried yet, LoadTable hands the text to
 * Parse, and Parse feeds the entries through the same Add calls that code uses, so both routes
 * meet the same checks. Order matters: a layer must exist before its states, and states and
 * parameters before the transitions that name them, because names become indexes as a transition
 * is added. Bad input is logged and left out while the rest carries on. Successful Add calls raise
 * version_.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// tableLoaded records that a load was tried, not that it succeeded, so a table without text is not
// read again by Find.
struct ControllerRegistry {
  std::unordered_map<std::string, std::shared_ptr<AnimatorController>> controllers;
  bool tableLoaded = false;
};

// The function-local static is built on first use, so controllers can be created during static
// initialisation of other sources.
ControllerRegistry& Registry() {
  static ControllerRegistry r;
  return r;
}

// The part after the last dot: "Combat.Run" gives "Run", and a name without a dot comes back
// whole. The result is a view into the argument, so it must not outlive that string.
std::string_view ShortName(std::string_view n) {
  auto dot = n.rfind('.');
  return dot == std::string_view::npos ? n : n.substr(dot + 1);
}

// Matching is exact, including case. On false `out` is left untouched, and the caller drops the
// transition instead of using the mode.
bool ParseMode(const std::string& s, AnimatorConditionMode& out) {
  static const std::pair<const char*, AnimatorConditionMode> modes[] = {
      {"If", AnimatorConditionMode::If},         {"IfNot", AnimatorConditionMode::IfNot},
      {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
      {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual},
  };
  for (auto& [name, mode] : modes)
    if (s == name) {
      out = mode;
      return true;
    }
  return false;
}

// Logs keys of `obj` that are not in `known`.
void CheckKeys(const json& obj, std::initializer_list<const char*> known, const std::string& where) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok |= it.key() == k;
    // The value of an unknown key is not read and parsing goes on, so after a misspelt key the
    // setting keeps its default and this warning is the sign of it.
    if (!ok) Debug::LogWarning(where + ": unknown key \"" + it.key() + "\" ignored");
  }
}

// Reads an optional key. The value that `out` holds on entry is the default: it survives both an
// absent key, which is silent, and a wrong type, which is logged. True means that a value was
// really read, which the exitTime handling relies on.
template <class T>
bool Get(const json& obj, const char* key, T& out, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return false;
  try {
    // The conversion throws before the assignment happens, so a failure leaves `out` as it was.
    out = it->get<T>();
    return true;
  } catch (const json::exception&) {
    Debug::LogWarning(where + ": \"" + key + "\" has the wrong type; default kept");
    return false;
  }
}

// Must run before the layers are parsed, since conditions look their parameters up by name.
void ParseParameters(AnimatorController& c, const json& list, const std::string& where) {
  if (!list.is_array()) {
    Debug::LogWarning(where + ": \"parameters\" is not a list");
    return;
  }
  int i = 0;
  for (const json& p : list) {
    // The number advances before the checks, so it is the position in the JSON list even when
    // earlier entries were skipped.
    std::string at = where + " parameter " + std::to_string(i++);
    if (!p.is_object()) {
      Debug::LogWarning(at + ": not an object; skipped");
      continue;
    }
    CheckKeys(p, {"name", "type", "default"}, at);
    std::string name, type = "float";
    Get(p, "name", name, at);
    Get(p, "type", type, at);
    AnimatorControllerParameterType t;
    if (type == "float") {
      t = AnimatorControllerParameterType::Float;
    } else if (type == "int") {
      t = AnimatorControllerParameterType::Int;
    } else if (type == "bool") {
      t = AnimatorControllerParameterType::Bool;
    } else if (type == "trigger") {
      t = AnimatorControllerParameterType::Trigger;
    } else {
      Debug::LogWarning(at + ": unknown type \"" + type + "\"; skipped");
      continue;
    }
    // One float carries the default for the four types: true becomes 1, false becomes 0, and
    // AddParameter derives the int and bool forms from it. A default of another kind costs the
    // entry its default, not the parameter.
    float def = 0;
    if (auto it = p.find("default"); it != p.end()) {
      if (it->is_boolean()) {
        def = it->get<bool>() ? 1.0f : 0.0f;
      } else if (it->is_number()) {
        def = it->get<float>();
      } else {
        Debug::LogWarning(at + ": \"default\" is not a number or a flag; 0 used");
      }
    }
    if (name.empty()) {
      Debug::LogWarning(at + ": no name; skipped");
      continue;
    }
    c.AddParameter(name, t, def);
  }
}

// An entry is either a plain string, meaning a state with that name, speed 1 and the clip name
// derived by AddState, or an object that spells these out.
void ParseStates(AnimatorController& c, int layer, const json& list, const std::string& where) {
  int i = 0;
  for (const json& s : list) {
    std::string at = where + " state " + std::to_string(i++);
    std::string name, clip;
    float speed = 1;
    std::vector<std::string> behaviours;
    if (s.is_string()) {
      name = s.get<std::string>();
    } else if (s.is_object()) {
      CheckKeys(s, {"name", "clip", "speed", "behaviours"}, at);
      Get(s, "name", name, at);
      Get(s, "clip", clip, at);
      Get(s, "speed", speed, at);
      // The list is converted as a whole, so one element that is not a string leaves `behaviours`
      // empty and the state is still added.
      Get(s, "behaviours", behaviours, at);
    } else {
      Debug::LogWarning(at + ": not a name or an object; skipped");
      continue;
    }
    if (name.empty()) {
      Debug::LogWarning(at + ": no name; skipped");
      continue;
    }
    // AddState has already logged the reason. Skipping the rest matters for a duplicate name: its
    // behaviours would otherwise be attached to the state that was added first.
    if (c.AddState(layer, name, clip, speed) < 0) continue;
    for (const std::string& b : behaviours) {
      // Behaviour classes are found by name at parse time, so a class has to be registered before
      // the table is loaded. An unknown one is dropped and the state stays.
      auto f = StateMachineBehaviour::FindFactory(b);
      if (!f) {
        Debug::LogWarning(at + " (\"" + name + "\"): no behaviour class \"" + b + "\"; skipped");
        continue;
      }
      c.AddBehaviour(layer, name, std::move(f));
    }
  }
}

// Runs after the layer's states are in place, as AddTransition refuses names it cannot find.
void ParseTransitions(AnimatorController& c, int layer, const json& list, const std::string& where) {
  int i = 0;
  for (const json& tj : list) {
    std::string at = where + " transition " + std::to_string(i++);
    if (!tj.is_object()) {
      Debug::LogWarning(at + ": not an object; skipped");
      continue;
    }
    CheckKeys(tj, {"from", "to", "conditions", "exitTime", "duration", "fixed", "offset", "canTransitionToSelf"}, at);
    std::string from, to;
    Get(tj, "from", from, at);
    Get(tj, "to", to, at);
    AnimatorStateTransition t;
    // The presence of a readable exitTime is what turns the exit time on. With a wrong type the
    // flag stays as it was, and a transition left without conditions is then refused by
    // AddTransition.
    if (Get(tj, "exitTime", t.exitTime, at)) t.hasExitTime = true;
    Get(tj, "duration", t.duration, at);
    Get(tj, "fixed", t.hasFixedDuration, at);
    Get(tj, "offset", t.offset, at);
    Get(tj, "canTransitionToSelf", t.canTransitionToSelf, at);
    // A bad condition drops the whole transition. Leaving out just that condition would let the
    // transition fire in cases the table meant to block. The flag is needed because `break` leaves
    // the inner loop alone.
    bool ok = true;
    if (auto it = tj.find("conditions"); it != tj.end()) {
      if (!it->is_array()) {
        Debug::LogWarning(at + ": \"conditions\" is not a list; skipped");
        continue;
      }
      for (const json& cj : *it) {
        // ["Param", "Mode"] or ["Param", "Mode", threshold]
        AnimatorCondition cond;
        std::string mode;
        // The size is tested before the elements are read, so cj[0] and cj[1] exist by then.
        // ["Speed", "Greater", 0.5] passes, while ["Speed"] and ["Speed", "Greater", "0.5"] fail.
        if (!cj.is_array() || cj.size() < 2 || cj.size() > 3 || !cj[0].is_string() || !cj[1].is_string() ||
            (cj.size() == 3 && !cj[2].is_number())) {
          Debug::LogWarning(at + ": a condition must be [parameter, mode] or [parameter, mode, number]; skipped");
          ok = false;
          break;
        }
        cond.parameter = cj[0].get<std::string>();
        mode = cj[1].get<std::string>();
        // Without a third element the threshold keeps the default of AnimatorCondition.
        if (cj.size() == 3) cond.threshold = cj[2].get<float>();
        if (!ParseMode(mode, cond.mode)) {
          Debug::LogWarning(at + ": unknown condition mode \"" + mode + "\"; skipped");
          ok = false;
          break;
        }
        t.conditions.push_back(cond);
      }
    }
    if (!ok) continue;
    // AddTransition logs the cause with the state names; this line adds the place in the table.
    if (!c.AddTransition(layer, from, to, t)) Debug::LogWarning(at + ": skipped");
  }
}

// Returns null when the entry is not an object, has no name or has no layer list. Smaller faults
// inside it are logged and the controller is still returned.
std::shared_ptr<AnimatorController> ParseOne(const json& cj, const std::string& where) {
  if (!cj.is_object()) {
    Debug::LogWarning(where + ": not an object; skipped");
    return nullptr;
  }
  CheckKeys(cj, {"name", "parameters", "layers"}, where);
  std::string name;
  Get(cj, "name", name, where);
  if (name.empty()) {
    Debug::LogWarning(where + ": no name; skipped");
    return nullptr;
  }
  std::string at = where + " (\"" + name + "\")";
  auto c = std::make_shared<AnimatorController>(name);
  if (auto it = cj.find("parameters"); it != cj.end()) ParseParameters(*c, *it, at);
  auto layers = cj.find("layers");
  if (layers == cj.end() || !layers->is_array() || layers->empty()) {
    Debug::LogWarning(at + ": no layers; skipped");
    return nullptr;
  }
  // Counts list entries for the log and can differ from the controller's own layer index. If entry
  // 0 has no name, entry 1 becomes layer 0, and so the base layer with weight 1.
  int li = 0;
  for (const json& lj : *layers) {
    std::string lat = at + " layer " + std::to_string(li++);
    if (!lj.is_object()) {
      Debug::LogWarning(lat + ": not an object; skipped");
      continue;
    }
    CheckKeys(lj, {"name", "weight", "default", "states", "transitions", "mask", "blending"}, lat);
    std::string lname, def;
    float weight = 1;
    Get(lj, "name", lname, lat);
    Get(lj, "weight", weight, lat);
    Get(lj, "default", def, lat);
    if (lname.empty()) {
      Debug::LogWarning(lat + ": no name; skipped");
      continue;
    }
    int layer = c->AddLayer(lname, weight);
    if (layer < 0) continue;
    // The reference is used before the next AddLayer call, which may move the layers in memory.
    AnimatorControllerLayer& pl = c->MutableLayer(layer);
    if (auto it = lj.find("mask"); it != lj.end()) {
      // The humanoid bones the layer poses.
      if (!it->is_array()) {
        Debug::LogWarning(lat + ": \"mask\" is not a list of bones; the layer poses every bone");
      } else {
        uint32_t mask = 0;
        for (const json& b : *it) {
          int slot = -1;
          // The is_string test sits in the loop condition, so an element of another type runs no
          // pass, keeps slot -1 and gets the same warning as an unknown name.
          for (int s = 0; s < kPoseSlots && b.is_string(); ++s)
            if (b.get<std::string>() == HumanBodyBoneName(HumanoidPoseBones()[static_cast<size_t>(s)])) slot = s;
          if (slot < 0) {
            Debug::LogWarning(lat + ": mask names an unknown bone " + b.dump() + "; left out");
            continue;
          }
          // One bit per pose slot: slots 0 and 3 together give 1 | 8 = 9. A bone listed twice
          // changes nothing.
          mask |= 1u << slot;
        }
        pl.poseMask = mask;
      }
    }
    if (auto it = lj.find("blending"); it != lj.end()) {
      if (it->is_string() && (*it == "Override" || *it == "Additive")) {
        pl.additive = *it == "Additive";
      } else {
        Debug::LogWarning(lat + ": \"blending\" is Override or Additive; Override used");
      }
    }
    if (auto it = lj.find("states"); it != lj.end() && it->is_array()) {
      ParseStates(*c, layer, *it, lat);
    } else {
      Debug::LogWarning(lat + ": no states");
    }
    // This has to follow ParseStates. On failure SetDefaultState changes nothing, so the default
    // that AddState gave to the first state stands.
    if (!def.empty() && !c->SetDefaultState(layer, def))
      Debug::LogWarning(lat + ": default state \"" + def + "\" is not a state; the first state is the default");
    if (auto it = lj.find("transitions"); it != lj.end()) {
      if (it->is_array()) {
        ParseTransitions(*c, layer, *it, lat);
      } else {
        Debug::LogWarning(lat + ": \"transitions\" is not a list");
      }
    }
  }
  return c;
}

}  // namespace

// Registers the new controller under its name at once, while it is still empty. An earlier one of
// that name is replaced in the map, but holders of its shared_ptr keep the old object.
std::shared_ptr<AnimatorController> AnimatorController::Create(const std::string& name) {
  auto c = std::make_shared<AnimatorController>(name);
  Registry().controllers[name] = c;
  return c;
}

// The table is loaded before the lookup, so the iterator is taken from the finished map. A miss
// stores nothing, and a controller created later under that name will be found.
std::shared_ptr<AnimatorController> AnimatorController::Find(const std::string& name) {
  ControllerRegistry& r = Registry();
  if (!r.tableLoaded) LoadTable();
  auto it = r.controllers.find(name);
  if (it != r.controllers.end()) return it->second;
  // The warning key contains the name, so a repeated lookup does not fill the log while a
  // different wrong name is still reported.
  AnimationSystem::WarnOnce("controller:" + name, "AnimatorController: no controller named \"" + name + "\"");
  return nullptr;
}

// Does not touch the registry: the controllers are just returned, in table order. Text that is not
// valid JSON or lacks the "controllers" list gives an empty result and an error.
std::vector<std::shared_ptr<AnimatorController>> AnimatorController::Parse(const std::string& text,
                                                                           const std::string& source) {
  std::vector<std::shared_ptr<AnimatorController>> out;
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    Debug::LogError(source + ": not valid JSON (" + e.what() + "); no controllers read");
    return out;
  }
  if (!root.is_object() || !root.contains("controllers") || !root["controllers"].is_array()) {
    Debug::LogError(source + ": expected {\"controllers\": [...]}; no controllers read");
    return out;
  }
  CheckKeys(root, {"controllers"}, source);
  int i = 0;
  std::unordered_set<std::string> seen;
  for (const json& cj : root["controllers"]) {
    std::string where = source + ": controller " + std::to_string(i++);
    auto c = ParseOne(cj, where);
    if (!c) continue;
    // A name is noted after its entry parsed, so a rejected entry does not block a later good one
    // with the same name.
    if (!seen.insert(c->name).second) {
      Debug::LogWarning(where + ": \"" + c->name + "\" is listed twice; the first is kept");
      continue;
    }
    out.push_back(std::move(c));
  }
  return out;
}

// Returns how many controllers were added to the registry, which is 0 when there is no text and
// may be less than the number parsed.
int AnimatorController::LoadTable(const std::string& path) {
  // Set before the load, so a failed attempt counts too and Find does not repeat it.
  Registry().tableLoaded = true;
  auto text = Resources::LoadText(path);
  if (!text) return 0;
  // The extension comes from the file the path resolved to, so log messages name the real file: a
  // path "x" found as a .json file is logged as "x.json".
  std::string source = path + std::filesystem::path(Resources::ResolveDataFile(path)).extension().string();
  int added = 0;
  for (auto& c : Parse(*text, source)) {
    // operator[] makes an empty slot for a new name, which is filled just below. A slot already
    // holding a controller is left alone.
    auto& slot = Registry().controllers[c->name];
    if (slot) continue;  // controllers made in code win over the table
    slot = std::move(c);
    ++added;
  }
  return added;
}

// Returns the new parameter's index, or -1 for a name already taken. Parameters are appended, so
// the indexes stored in earlier conditions stay valid.
int AnimatorController::AddParameter(const std::string& pname, AnimatorControllerParameterType type,
                                     float defaultValue) {
  if (ParameterIndex(pname) >= 0) {
    Debug::LogWarning("AnimatorController \"" + name + "\": parameter \"" + pname + "\" already exists");
    return -1;
  }
  AnimatorControllerParameter p;
  p.name = pname;
  p.type = type;
  p.nameHash = AnimatorNameHash(pname);
  // The three forms come from one number: 2.5 is stored as float 2.5, int 2 (the fraction is cut
  // off) and bool true. The type tells which of them applies.
  p.defaultFloat = defaultValue;
  p.defaultInt = static_cast<int>(defaultValue);
  p.defaultBool = defaultValue != 0;
  // A trigger starts unset whatever default was given.
  if (type == AnimatorControllerParameterType::Trigger) p.defaultBool = false;
  parameters_.push_back(std::move(p));
  ++version_;
  return static_cast<int>(parameters_.size()) - 1;
}

// Returns the new layer's index, or -1 for a duplicate name. Beyond the base layer the weight is
// clamped, so 1.5 becomes 1.
int AnimatorController::AddLayer(const std::string& lname, float defaultWeight) {
  if (FindLayer(lname) >= 0) {
    Debug::LogWarning("AnimatorController \"" + name + "\": layer \"" + lname + "\" already exists");
    return -1;
  }
  AnimatorControllerLayer l;
  l.name = lname;
  // The base layer always plays at full weight.
  l.defaultWeight = layers_.empty() ? 1.0f : std::clamp(defaultWeight, 0.0f, 1.0f);
  layers_.push_back(std::move(l));
  ++version_;
  return static_cast<int>(layers_.size()) - 1;
}

// Returns the state's index within the layer, or -1 with a warning for a bad layer, an unusable
// name or a duplicate. The Any State name is refused because AddTransition reads it as a source
// that matches no single state.
int AnimatorController::AddState(int layer, const std::string& sname, const std::string& clipName, float speed) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    Debug::LogWarning("AnimatorController \"" + name + "\": no layer " + std::to_string(layer));
    return -1;
  }
  AnimatorControllerLayer& l = layers_[static_cast<size_t>(layer)];
  if (sname.empty() || sname == kAnyStateName) {
    Debug::LogWarning("AnimatorController \"" + name + "\": \"" + sname + "\" cannot name a state");
    return -1;
  }
  int nameHash = AnimatorNameHash(sname);
  for (auto& s : l.states) {
    // The hash is a quick first test; the name comparison decides, so two names that share a hash
    // are not taken for duplicates.
    if (s.nameHash == nameHash && s.name == sname) {
      Debug::LogWarning("AnimatorController \"" + name + "\" layer \"" + l.name + "\": state \"" + sname +
                        "\" already exists");
      return -1;
    }
  }
  AnimatorState s;
  s.name = sname;
  // Without a clip name the state's short name is used: "Combat.Run" looks for the clip "Run".
  s.clipName = clipName.empty() ? std::string(ShortName(sname)) : clipName;
  s.clip = AnimationClip::Find(s.clipName);
  s.speed = speed;
  s.nameHash = nameHash;
  // In a layer "Base", the state "Combat.Run" gets the keys "Combat.Run", "Base.Combat.Run" and
  // "Run".
  s.fullPathHash = AnimatorNameHash(l.name + "." + sname);
  s.shortNameHash = AnimatorNameHash(ShortName(sname));
  int index = static_cast<int>(l.states.size());
  // The exact name and the full path always win; a short name goes to the first state that has it.
  l.lookup[s.nameHash] = index;
  l.lookup[s.fullPathHash] = index;
  // emplace leaves an existing key alone. With "Combat.Run" added before "Swim.Run", "Run" leads
  // to the first; a state named exactly "Run" added later takes the key over through the
  // assignment above.
  l.lookup.emplace(s.shortNameHash, index);
  l.states.push_back(std::move(s));
  if (l.defaultState < 0) l.defaultState = index;
  ++version_;
  return index;
}

// False for a bad layer or an unknown state, with nothing changed and nothing logged, so reporting
// is up to the caller.
bool AnimatorController::SetDefaultState(int layer, const std::string& stateName) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
  int s = layers_[static_cast<size_t>(layer)].FindState(stateName);
  if (s < 0) return false;
  layers_[static_cast<size_t>(layer)].defaultState = s;
  ++version_;
  return true;
}

// Resolves the names to indexes and checks the whole transition before storing it, so a refusal
// leaves the controller unchanged. `t` is taken by value because its source, destination and
// conditions are filled in here.
bool AnimatorController::AddTransition(int layer, const std::string& from, const std::string& to,
                                       AnimatorStateTransition t) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    Debug::LogWarning("AnimatorController \"" + name + "\": no layer " + std::to_string(layer));
    return false;
  }
  AnimatorControllerLayer& l = layers_[static_cast<size_t>(layer)];
  std::string where = "AnimatorController \"" + name + "\" layer \"" + l.name + "\" transition " + from + " -> " + to;
  bool any = from == kAnyStateName;
  t.source = any ? AnimatorStateTransition::kAnyState : l.FindState(from);
  t.destination = l.FindState(to);
  if (!any && t.source < 0) {
    Debug::LogWarning(where + ": no state \"" + from + "\"");
    return false;
  }
  if (t.destination < 0) {
    Debug::LogWarning(where + ": no state \"" + to + "\"");
    return false;
  }
  // An exit time alone is not enough from Any State, whereas the check below accepts it for a
  // transition with a named source.
  if (any && t.conditions.empty()) {
    Debug::LogWarning(where + ": a transition from Any State needs a condition");
    return false;
  }
  if (!any && !t.hasExitTime && t.conditions.empty()) {
    Debug::LogWarning(where + ": needs an exit time or a condition");
    return false;
  }
  for (AnimatorCondition& c : t.conditions) {
    c.parameterIndex = ParameterIndex(c.parameter);
    if (c.parameterIndex < 0) {
      Debug::LogWarning(where + ": no parameter \"" + c.parameter + "\"");
      return false;
    }
    auto type = parameters_[static_cast<size_t>(c.parameterIndex)].type;
    bool flag = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
    bool flagMode = c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
    bool intOnly = c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual;
    // Bool and Trigger pair with If and IfNot, Int and Float with the comparisons, and Equals and
    // NotEqual need an Int. Equals on a Float has matching flags (both false) but is refused by
    // the second half; Greater on a Bool fails the first.
    if (flag != flagMode || (intOnly && type != AnimatorControllerParameterType::Int)) {
      Debug::LogWarning(where + ": condition mode does not suit parameter \"" + c.parameter + "\"");
      return false;
    }
  }
  if (t.duration < 0) t.duration = 0;
  // The layer owns the transitions in one list, and the states and the Any State list hold indexes
  // into it, in the order of adding. Removing or reordering entries would break those indexes.
  int index = static_cast<int>(l.transitions.size());
  if (any) {
    l.anyStateTransitions.push_back(index);
  } else {
    l.states[static_cast<size_t>(t.source)].transitions.push_back(index);
  }
  l.transitions.push_back(std::move(t));
  ++version_;
  return true;
}

// Adds a factory, not an instance, to the state, so one controller can serve several animators.
// Returns false without a log for a bad layer or an empty factory.
bool AnimatorController::AddBehaviour(int layer, const std::string& stateName, StateMachineBehaviour::Factory factory) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !factory) return false;
  AnimatorControllerLayer& l = layers_[static_cast<size_t>(layer)];
  int s = l.FindState(stateName);
  if (s < 0) {
    Debug::LogWarning("AnimatorController \"" + name + "\": no state \"" + stateName + "\" for a behaviour");
    return false;
  }
  l.states[static_cast<size_t>(s)].behaviours.push_back(std::move(factory));
  ++version_;
  return true;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == layerName) return static_cast<int>(i);
  return -1;
}

// Compares hashes first and then the names, so a hash collision cannot return the wrong parameter.
// Returns -1 when there is none.
int AnimatorController::ParameterIndex(std::string_view paramName) const {
  int h = AnimatorNameHash(paramName);
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].nameHash == h && parameters_[i].name == paramName) return static_cast<int>(i);
  return -1;
}

}  // namespace engine

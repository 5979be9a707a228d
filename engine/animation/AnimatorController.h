#pragma once
// A named set of layers, states and transitions that animators run. Made in
// code, or read from data/animation/controllers.json:
//
// { "controllers": [ {
//     "name": "Door",
//     "parameters": [ {"name": "Open", "type": "bool", "default": false} ],   // float|int|bool|trigger
//     "layers": [ {
//         "name": "Base Layer", "weight": 1, "default": "Closed",
//         "states": [ "Closed", {"name": "Opening", "clip": "door_open", "speed": 1, "behaviours": ["X"]} ],
//         "transitions": [
//           {"from": "Closed", "to": "Opening", "conditions": [["Open", "If"]], "duration": 0.2},
//           {"from": "Any State", "to": "Closed", "conditions": [["State", "Equals", 0]]},
//           {"from": "Opening", "to": "Closed", "exitTime": 1.0, "duration": 0.1, "fixed": false, "offset": 0}
//         ] } ] } ] }
//
// A state's clip defaults to the state's short name (after the last '.').
// Condition modes: If, IfNot, Greater, Less, Equals, NotEqual. "duration" is in
// seconds unless "fixed" is false (then a fraction of the source's length).
// An unknown key, state, parameter or behaviour is logged and that entry skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorControllerLayer.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/AnimatorStateTransition.h"

namespace engine {

class AnimatorController {
 public:
  static constexpr const char* kAnyStateName = "Any State";

  explicit AnimatorController(std::string name) : name(std::move(name)) {}

  std::string name;

  // Registers a new empty controller under `name` (replacing one of that name).
  static std::shared_ptr<AnimatorController> Create(const std::string& name);
  // A registered controller, the shipped table read on first use; null with one log line when unknown.
  static std::shared_ptr<AnimatorController> Find(const std::string& name);

  // Parses a controller table; `source` names the file in log lines.
  static std::vector<std::shared_ptr<AnimatorController>> Parse(const std::string& text, const std::string& source);
  // Reads data/<path> and registers every controller whose name is not taken yet.
  static int LoadTable(const std::string& path = "animation/controllers");

  // Building. Each returns the new index, or -1 with a log line.
  int AddParameter(const std::string& name, AnimatorControllerParameterType type, float defaultValue = 0);
  int AddLayer(const std::string& name, float defaultWeight = 1.0f);
  // The first state of a layer is its default. An empty clip name means the short name.
  int AddState(int layer, const std::string& name, const std::string& clipName = {}, float speed = 1.0f);
  bool SetDefaultState(int layer, const std::string& stateName);
  // `from` may be "Any State". Conditions name their parameters; they are resolved here.
  bool AddTransition(int layer, const std::string& from, const std::string& to, AnimatorStateTransition t = {});
  bool AddBehaviour(int layer, const std::string& stateName, StateMachineBehaviour::Factory factory);
  template <class T>
  bool AddBehaviour(int layer, const std::string& stateName) {
    return AddBehaviour(layer, stateName, [] { return std::make_unique<T>(); });
  }

  const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
  // A layer's settings (pose mask, blending); the index must be valid.
  AnimatorControllerLayer& MutableLayer(int layer) {
    ++version_;
    return layers_[static_cast<size_t>(layer)];
  }
  const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
  int FindLayer(std::string_view layerName) const;
  int ParameterIndex(std::string_view paramName) const;
  // Increases on every edit, so animators know to rebuild.
  uint64_t version() const { return version_; }

 private:
  std::vector<AnimatorControllerLayer> layers_;
  std::vector<AnimatorControllerParameter> parameters_;
  uint64_t version_ = 1;
};

}  // namespace engine

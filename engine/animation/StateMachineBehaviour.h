#pragma once
// Code attached to a controller's state; every animator gets its own instance.
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  // When the state starts (also when a transition into it starts).
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
  // Every animator update that moves time while the state plays.
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
  // When the animator leaves the state.
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}

  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

  // Behaviour classes the controller table may name ("behaviours": ["KickAttackStartEnd"]).
  template <class T>
  static void Register(const std::string& name) {
    RegisterFactory(name, [] { return std::make_unique<T>(); });
  }
  static void RegisterFactory(const std::string& name, Factory f);
  // Null when nothing is registered under the name.
  static Factory FindFactory(const std::string& name);
};

}  // namespace engine

#pragma once
// An event of the spline package. Listeners are either functions added at run
// time or methods called by name on a component (the way scenes bind them);
// a method binding is skipped once its component is gone and is kept, remapped,
// when the owner is cloned with Instantiate. Function listeners are not copied.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Methods.h"

namespace packages::spline {

class SplineEvent {
 public:
  SplineEvent() = default;
  SplineEvent(const SplineEvent& other);
  SplineEvent& operator=(const SplineEvent& other);

  int AddListener(std::function<void()> fn);
  int AddListener(engine::Component* target, const std::string& method, const engine::MessageArg& arg = {});
  void RemoveListener(int id);
  void RemoveAllListeners();
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke();

 private:
  struct Listener {
    int id = 0;
    std::function<void()> fn;
    engine::Handle<engine::Component> target;
    std::string method;
    engine::MessageArg arg;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace packages::spline

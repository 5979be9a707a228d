#pragma once
// A widget event (click, value changed, end of edit) with two kinds of listeners:
//  - runtime listeners: any std::function, added by code;
//  - bound calls: a component and a method name (the class's RegisterMethods table), as the
//    scenes wire their handlers. A bound call passes the event's value, or a fixed argument.
// Instantiate copies the event with the widget. A bound call that targets a component inside
// the copied hierarchy follows the clone (it holds a Handle); a runtime listener is copied
// as-is and so still calls whatever it captured from the original.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Methods.h"
#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    Entry e;
    e.id = nextId_++;
    e.fn = std::move(fn);
    entries_.push_back(std::move(e));
    return entries_.back().id;
  }
  // Calls target->CallMethod(method, value) with the event's value (bool, int, float or string
  // events) or with no argument.
  int AddCall(Component* target, const std::string& method) {
    Entry e;
    e.id = nextId_++;
    e.target = target;
    e.method = method;
    e.passValue = true;
    e.bound = true;
    entries_.push_back(std::move(e));
    return entries_.back().id;
  }
  // The same with a fixed argument, whatever the event's value.
  int AddCall(Component* target, const std::string& method, const MessageArg& fixed) {
    Entry e;
    e.id = nextId_++;
    e.target = target;
    e.method = method;
    e.arg = fixed;
    e.bound = true;
    entries_.push_back(std::move(e));
    return entries_.back().id;
  }
  void RemoveListener(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  // Removes the runtime listeners; bound calls stay, like the scene's wiring.
  void RemoveAllListeners() {
    std::erase_if(entries_, [](const Entry& e) { return !e.bound; });
  }
  void RemoveAllCalls() { entries_.clear(); }
  int GetListenerCount() const { return static_cast<int>(entries_.size()); }

  // Listeners run in the order they were added; a listener may add or remove listeners
  // (the change applies from the next Invoke).
  void Invoke(Args... args) const {
    std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (!e.bound) {
        if (e.fn) e.fn(args...);
        continue;
      }
      Component* c = e.target.get();
      if (!c) continue;  // the target is gone
      if (e.passValue) {
        c->CallMethod(e.method, ValueArg(args...));
      } else {
        c->CallMethod(e.method, e.arg);
      }
    }
  }

 private:
  struct Entry {
    int id = 0;
    Listener fn;
    Handle<Component> target;
    std::string method;
    MessageArg arg;
    bool passValue = false;
    bool bound = false;
  };

  static MessageArg ValueArg() { return {}; }
  template <class A>
  static MessageArg ValueArg(const A& a) {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>) {
      return MessageArg(a);
    } else {
      return {};
    }
  }

  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace engine

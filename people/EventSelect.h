#pragma once
// An event carrying one integer, with handlers bound by the scene (a seat fires
// its event with 0 when the player sits down on it).
#include <functional>
#include <vector>

namespace game {

class EventSelect {
 public:
  using Handler = std::function<void(int)>;
  void AddListener(Handler h) { handlers_.push_back(std::move(h)); }
  void RemoveAllListeners() { handlers_.clear(); }
  int listenerCount() const { return static_cast<int>(handlers_.size()); }
  void Invoke(int value) const {
    // A handler may bind more handlers; only those bound before the call run.
    const auto copy = handlers_;
    for (const auto& h : copy) h(value);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace game

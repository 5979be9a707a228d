#pragma once
// A named call into another part of the game, connected once by whoever
// provides it. Calling one that is not connected does nothing (returns a
// default value) and writes one log line naming it, so a missing connection
// never looks like an intended no-op. Every hook is listed (Hooks()), which
// lets a test check that the built game connects all of them.
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Writes the line once (until Engine::Reset): "hook <name> is not connected"
// for a hook, "<name> is nothing" for a manager lookup that finds none.
void LogMissingOnce(const std::string& line);
// "<name> is nothing", once.
void LogNothingOnce(const char* name);
// Forgets which names were reported (Engine::Reset).
void ResetMissingLog();

// The object a manager slot (a handle or pointer) holds, or null after one
// log line "<name> is nothing":
//   if (auto* pm = Required(ParticleManager::Instance, "ParticleManager")) ...
template <class Slot>
auto* Required(const Slot& slot, const char* name) {
  auto* p = [&] {
    if constexpr (std::is_pointer_v<Slot>)
      return slot;
    else
      return slot.get();
  }();
  if (!p) LogNothingOnce(name);
  return p;
}

class HookBase {
 public:
  explicit HookBase(const char* name);
  virtual ~HookBase();
  HookBase(const HookBase&) = delete;
  HookBase& operator=(const HookBase&) = delete;
  const char* name() const { return name_; }
  virtual bool connected() const = 0;
  virtual void Disconnect() = 0;

 protected:
  void ReportMissing() const;

 private:
  const char* name_;
};

// Every hook alive in the program.
const std::vector<HookBase*>& Hooks();
// Disconnects every hook (Engine::Reset: whoever provided them is gone).
void DisconnectHooks();

template <class Sig>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> final : public HookBase {
 public:
  explicit Hook(const char* name) : HookBase(name) {}
  template <class F>
    requires std::is_constructible_v<std::function<R(Args...)>, F&&>
  Hook& operator=(F&& f) {
    fn_ = std::forward<F>(f);
    return *this;
  }
  Hook& operator=(std::nullptr_t) {
    fn_ = nullptr;
    return *this;
  }
  bool connected() const override { return static_cast<bool>(fn_); }
  void Disconnect() override { fn_ = nullptr; }
  explicit operator bool() const { return connected(); }
  R operator()(Args... args) const {
    if (!fn_) {
      ReportMissing();
      if constexpr (!std::is_void_v<R>) return R{};
      else return;
    }
    return fn_(std::forward<Args>(args)...);
  }

 private:
  std::function<R(Args...)> fn_;
};

}  // namespace engine

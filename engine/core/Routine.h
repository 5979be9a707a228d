#pragma once
// Routines: C++20 coroutines that wait a frame, some seconds, or a condition.
//
//   engine::Routine Blink() {
//     while (true) { Toggle(); co_await engine::WaitForSeconds{0.5f}; }
//   }
//   StartCoroutine(Blink());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, Routine, EndOfFrame };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;      // scaled or real time, by kind
  uint64_t frame = 0;    // frame the wait began
  uint64_t routine = 0;  // routine id awaited
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using handle_type = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(handle_type h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  handle_type release() {
    auto h = h_;
    h_ = {};
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  handle_type h_;
};

// Identifies a started routine; awaiting it waits until it has finished.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool running() const;
};

namespace detail {
uint64_t CurrentFrame();
double ScaledTime();
double RealTime();
}  // namespace detail

// Resumes on the next frame after Update, also while the game is paused.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::handle_type h) const noexcept {
    h.promise().wait = WaitState{WaitKind::NextFrame, 0, detail::CurrentFrame(), 0, {}};
  }
  void await_resume() const noexcept {}
};

// Scaled seconds: stands still at time scale 0.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::handle_type h) const noexcept {
    h.promise().wait = WaitState{WaitKind::Seconds, detail::ScaledTime() + seconds, detail::CurrentFrame(), 0, {}};
  }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::handle_type h) const noexcept {
    h.promise().wait = WaitState{WaitKind::RealSeconds, detail::RealTime() + seconds, detail::CurrentFrame(), 0, {}};
  }
  void await_resume() const noexcept {}
};

// Checked once a frame after Update.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::handle_type h) const {
    h.promise().wait = WaitState{WaitKind::Until, 0, detail::CurrentFrame(), 0, predicate};
  }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate(); }
  void await_suspend(Routine::handle_type h) const {
    auto p = predicate;
    h.promise().wait = WaitState{WaitKind::Until, 0, detail::CurrentFrame(), 0, [p] { return !p(); }};
  }
  void await_resume() const noexcept {}
};

// Resumes at the end of the frame, after LateUpdate and rendering state.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::handle_type h) const noexcept {
    h.promise().wait = WaitState{WaitKind::EndOfFrame, 0, detail::CurrentFrame(), 0, {}};
  }
  void await_resume() const noexcept {}
};

struct RoutineAwaiter {
  uint64_t id;
  bool await_ready() const noexcept { return !RoutineHandle{id}.running(); }
  void await_suspend(Routine::handle_type h) const noexcept {
    h.promise().wait = WaitState{WaitKind::Routine, 0, detail::CurrentFrame(), id, {}};
  }
  void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(RoutineHandle r) { return RoutineAwaiter{r.id}; }

}  // namespace engine

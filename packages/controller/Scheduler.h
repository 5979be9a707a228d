#pragma once
// Delayed calls for the controller package. One scheduler lives in the scene
// (made on first use); its clock runs only while the component is enabled and its
// object active, so disabling it pauses every pending call and enabling it again
// resumes them where they were. Time is scaled game time.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace packages::controller {

// Identifies one pending call; the default value is no call.
struct ScheduledEvent {
  uint64_t id = 0;
  bool valid() const { return id != 0; }
  bool operator==(const ScheduledEvent&) const = default;
};

class Scheduler : public engine::Behaviour {
 public:
  static constexpr int ExecutionOrder = -50;  // pending calls fire before the bodies update

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The scene's scheduler; the first one woken claims it.
  static inline engine::Handle<Scheduler> Instance;
  // The scene's scheduler, made when there is none.
  static Scheduler* Ensure();

  // Runs `fn` after `delay` seconds of running scheduler time (0: at the next
  // update). With an owner, the call is dropped when the owner is gone by then.
  static ScheduledEvent Schedule(float delay, std::function<void()> fn, const engine::Object* owner = nullptr);
  // Drops a pending call and clears the handle; unknown or fired handles are ignored.
  static void Cancel(ScheduledEvent& event);
  static bool IsPending(const ScheduledEvent& event);
  // Seconds until the call fires; negative when it is not pending.
  static float TimeRemaining(const ScheduledEvent& event);

  // Scheduler time: advances only while the scheduler runs.
  float time() const { return m_Time; }
  int pendingCount() const { return static_cast<int>(m_Events.value.size()); }

 private:
  struct Entry {
    uint64_t id;
    float due;
    uint64_t order;
    std::function<void()> fn;
    bool hasOwner;
    engine::Handle<engine::Object> owner;
  };

  static Scheduler* Existing();

  float m_Time = 0;
  uint64_t m_NextOrder = 0;
  // A copy of the scheduler starts with nothing pending.
  engine::detail::Fresh<std::vector<Entry>> m_Events;
};

}  // namespace packages::controller

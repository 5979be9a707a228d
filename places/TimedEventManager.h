#pragma once
// What the town's timed events share: the window and box tests on the clock and
// the player's position, the stepped show routine, the clear walk over the
// tracked health, the one trophy, hiding the bodies made for the show, the
// notice, and the list the `events` query reads.
//
// A manager derives from this, names itself (EventName), and writes its own
// CharacterBeginCheck and show routine with these helpers. Its Update runs the
// clear check through ClearCheck while the component is enabled.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Routine.h"

namespace packages::controller {
class Health;
}

namespace game {

class TimedEventManager : public engine::Behaviour {
 public:
  using HealthList = std::vector<engine::Handle<packages::controller::Health>>;
  using BodyList = std::vector<engine::Handle<engine::GameObject>>;

  // The event's characters are out.
  bool Showed = false;
  // The event's trophy was cleared in this town load; never reset.
  bool Clear = false;
  // The bodies whose death clears the event.
  HealthList m_EnemyHealth;

  TimedEventManager();
  ~TimedEventManager() override;
  TimedEventManager(const TimedEventManager& other);

  // The manager's class name, as the `events` query lists it.
  virtual const char* EventName() const = 0;
  // Out now / cleared in this load (managers with two trophies override Cleared).
  virtual bool Active() const { return Showed; }
  virtual bool Cleared() const { return Clear; }

  // Called by the town manager on this event's value of the 31-frame counter.
  virtual void CharacterBeginCheck() = 0;
  virtual void CharacterHide() = 0;

  // ---- helpers for the managers ----
  // Strictly inside (from, to).
  static bool InWindow(float t, float from, float to) { return t > from && t < to; }
  // The town clock and the player's position (0 and false without a town manager).
  static float GameTime();
  static bool PlayerPosition(float& x, float& y, float& z);
  // The hostile-characters switch: the town's enemy group is active.
  static bool HostileOn();
  static int FrameCnt();

  // Queues Localize.FindEvent(key) + hours unless the trophy is cleared
  // (tid 0: no trophy to test). Returns whether it was queued.
  static bool Notice(const std::string& key, const std::string& hours, int tid);
  static bool TrophyCleared(int tid);

  // Starts `routine` as the show, remembering it so StopShow can cancel it.
  void StartShow(engine::Routine routine);
  // Cancels a show still placing its bodies (a hide during the show).
  void StopShow();
  bool ShowRunning() const;

  // Instantiates `original` (a template or a live body), sets its ragdoll
  // template by sex (0 boy, 1 girl, -1 leaves it), parents it (null: no
  // parent), places it at `marker` (null: where it is) and activates it. The
  // body is remembered in the spawned list; its health is not tracked.
  engine::GameObject* SpawnBody(const engine::GameObject* original, engine::Transform* parent,
                                const engine::Transform* marker, int ragdollSex);
  // Loads a template by resource path (null with a log line when missing).
  static engine::GameObject* LoadTemplate(const std::string& path);
  // Appends the body's health to m_EnemyHealth (false when it has none).
  bool TrackHealth(engine::GameObject* body);

  // Walks the list from the first entry: any living entry ends the walk; true
  // when every entry is dead. An empty list never clears.
  static bool AllDead(const HealthList& list);
  // The usual clear check, for Update: on either counter value, while Clear
  // is false, all of m_EnemyHealth dead clears `tid` once, sets Clear,
  // calls OnCleared and disables the manager.
  void ClearCheck(int frameA, int frameB, int tid);
  virtual void OnCleared() {}

  // Removes every spawned body: off the battle list (when asked), deactivated,
  // destroyed after `delay`; the lists are emptied. Missing bodies are skipped.
  void HideBodies(bool battleList, float delay);
  // Forgets the remembered body without destroying it.
  void Untrack(engine::GameObject* body);
  const BodyList& SpawnedBodies() const { return m_Spawned; }
  // Live bodies this manager made and has not removed.
  int SpawnedCount() const;

  // ---- the list the `events` query reads ----
  // Every live timed-event manager, in creation order.
  static std::vector<TimedEventManager*> All();
  // Live bodies made by every manager (for the no-leak checks).
  static int SpawnedCountAll();

 protected:
  BodyList m_Spawned;

 private:
  engine::RoutineHandle m_ShowRoutine;
};

}  // namespace game

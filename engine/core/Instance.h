#pragma once
// How a manager holds its one instance. The slot is a static weak handle,
//   static inline engine::Handle<X> Instance;
// claimed once, in Awake:
//   void Awake() override { engine::ClaimInstance(this, Instance); }
//   if (!engine::ClaimInstance(this, Instance, engine::Claim::KeepFirst, "X")) return;
// The rule says what happens when a second copy wakes:
//   Newest          the later copy takes the slot (a scene manager: the copy of
//                   the newer scene replaces the one leaving with its scene).
//   ReplaceOlder    the same, and the older copy is switched off and its object
//                   destroyed (a manager whose object outlives its scene).
//   KeepFirst       the first copy keeps the slot and must not be replaced: the
//                   later one logs "X is duplicated" and removes its own component.
//   KeepFirstObject the same, but the later copy's whole object goes; it is
//                   switched off first, so its other components never wake.
// The slot reads null from the moment its manager is destroyed (a destroyed
// older copy never clears a newer one's claim), and Engine::Reset leaves no
// manager behind. Code that needs a manager reaches it through
// engine::Required(X::Instance, "X"), which logs "X is nothing" once.
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

enum class Claim { Newest, ReplaceOlder, KeepFirst, KeepFirstObject };

// "<name> is duplicated: ..." for the copy on `object` that goes.
void LogDuplicate(const char* name, const std::string& object, bool wholeObject);

// True when `self` holds the slot afterwards.
template <class T>
bool ClaimInstance(T* self, Handle<T>& slot, Claim rule = Claim::Newest, const char* name = "") {
  T* held = slot.get();
  if (!held || held == self || held->gameObject()->isDestroying()) {
    slot = self;
    return true;
  }
  switch (rule) {
    case Claim::Newest: break;
    case Claim::ReplaceOlder:
      held->SetEnabled(false);  // its Update must not run again before it goes
      Destroy(held->gameObject());
      break;
    case Claim::KeepFirst:
      LogDuplicate(name, self->gameObject()->name, false);
      Destroy(self);
      return false;
    case Claim::KeepFirstObject: {
      GameObject* go = self->gameObject();
      LogDuplicate(name, go->name, true);
      go->SetActive(false);
      Destroy(go);
      return false;
    }
  }
  slot = self;
  return true;
}

// True when `self` holds the slot, which is then emptied (an OnDestroy that
// also disconnects what the manager connected).
template <class T>
bool ReleaseInstance(T* self, Handle<T>& slot) {
  if (slot.get() != self) return false;
  slot.reset();
  return true;
}

}  // namespace engine

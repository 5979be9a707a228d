#pragma once
// How the game reaches its managers: each keeps itself in a static
// `engine::Handle<T> Instance`, a weak handle that reads null from the moment
// the manager is destroyed (Engine::Reset puts the class statics back too).
// A scene manager claims it in Awake (`Instance = this`); a manager that lives
// for the whole run keeps the first one with KeepFirstInstance below. Code that
// needs a manager reaches it through engine::Required(X::Instance, "X"), which
// logs "X is nothing" once when it is missing.
//
// The one-instance rule of the managers that live for the whole run: the
// instance is the first found by type; a copy that a scene (or a second boot)
// brings removes itself.
#include <string>

#include "engine/Engine.h"

namespace game {

// The instance of T: the cached one while it lives, else the first found by type.
template <class T>
T* FindInstance(engine::Handle<T>& cache) {
  if (T* t = cache.get()) return t;
  T* found = engine::FindObjectOfType<T>(true);
  cache = found;
  return found;
}

// At creation: true when `self` is the instance of T (and caches it). A newcomer
// says so in the log and removes its own component; its object stays.
template <class T>
bool KeepFirstInstance(T* self, engine::Handle<T>& cache, const std::string& typeName) {
  T* first = FindInstance(cache);
  if (!first || first == self) {
    cache = self;
    return true;
  }
  engine::Debug::Log(typeName + " is duplicated: the copy on '" + self->gameObject()->name + "' removes itself");
  engine::Destroy(self);
  return false;
}

// The same, but the newcomer's whole object goes. It is switched off first, so
// the other components of the doomed object never wake and claim anything.
template <class T>
bool KeepFirstObject(T* self, engine::Handle<T>& cache, const std::string& typeName) {
  T* first = FindInstance(cache);
  if (!first || first == self) {
    cache = self;
    return true;
  }
  engine::GameObject* go = self->gameObject();
  engine::Debug::Log(typeName + " is duplicated: '" + go->name + "' destroys itself");
  go->SetActive(false);
  engine::Destroy(go);
  return false;
}

}  // namespace game

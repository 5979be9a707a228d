/*
 * Passes addresses to the engine's own open call and keeps a single instance alive across scene
 * loads; the shared handle is filled by Awake or by an earlier lookup.
 */
#include "interface/URLManager.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace game {

void URLManager::RegisterMethods(engine::MethodTable& m) { m.Add("OpenURL", &URLManager::OpenURL); }

URLManager* URLManager::Instance() {
  if (URLManager* kept = instance.get()) return kept;
  if (URLManager* found = engine::FindObjectOfType<URLManager>()) {
    instance = found;
    return found;
  }
  engine::Debug::LogError("URLManager is nothing");
  return nullptr;
}

void URLManager::Awake() {
  // A second copy destroys its whole object, so any other component on it goes too.
  if (URLManager* kept = instance.get(); kept && kept != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void URLManager::OpenURL(const std::string& url) { engine::Application::OpenURL(url); }

}  // namespace game

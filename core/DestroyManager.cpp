/*
 * Collects objects through AddDestroyObj and destroys them together in DestoryAll; the manager's
 * own object survives scene loads, so the queue does too.
 */
#include "core/DestroyManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

namespace game {

void DestroyManager::Awake() {
  // Every title brings one; only the first stays.
  if (!engine::ClaimInstance(this, Instance, engine::Claim::KeepFirstObject, "DestroyManager")) return;
  engine::DontDestroyOnLoad(gameObject());
}

void DestroyManager::AddDestroyObj(engine::GameObject* obj) {
  if (!obj) {
    engine::Debug::LogWarning("DestroyManager.AddDestroyObj: no object given");
    return;
  }
  DestroyObj.emplace_back(obj);
}

void DestroyManager::DestoryAll() {
  // An object that is already gone reads as null through its handle and is skipped.
  for (auto& h : DestroyObj)
    if (engine::GameObject* go = h.get()) engine::Destroy(go);
  DestroyObj.clear();
}

}  // namespace game

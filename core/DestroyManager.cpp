#include "core/DestroyManager.h"

#include "core/Singleton.h"

namespace game {

DestroyManager* DestroyManager::Instance() {
  DestroyManager* dm = FindInstance(instance);
  if (!dm) engine::Debug::LogError("DestroyManager is nothing");
  return dm;
}

void DestroyManager::Awake() {
  // Every title brings one; only the first stays.
  if (!KeepFirstObject(this, instance, "DestroyManager")) return;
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
  for (auto& h : DestroyObj)
    if (engine::GameObject* go = h.get()) engine::Destroy(go);
  DestroyObj.clear();
}

}  // namespace game

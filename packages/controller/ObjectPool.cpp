/*
 * Keeps returned objects in a list per template and hands them out again before making new ones.
 * One shared table holds those lists and an origin record for each instance the pool made. Return
 * files an instance under its template's id, and Instantiate takes it back from there. The
 * record's returned flag decides whether an instance may be handed out, so the lists can hold
 * stale handles without harm.
 */
#include "packages/controller/ObjectPool.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Systems.h"
#include "engine/core/Transform.h"

namespace packages::controller {
namespace {

class PoolTable final : public engine::EngineSystem {
 public:
  // Created on first call, so code that runs during static initialization can already use the
  // table.
  static PoolTable& Get() {
    static PoolTable* t = [] {
      auto* p = new PoolTable();
      engine::Engine::Get().AddSystem(p);
      return p;
    }();
    return *t;
  }

  int order() const override { return 400; }

  // Only the origin record goes; a handle left in a free list is skipped when Instantiate reaches
  // it.
  void OnDestroying(engine::GameObject* go) override {
    auto it = origin.find(go->GetInstanceID());
    if (it == origin.end()) return;
    origin.erase(it);
  }

  void OnReset() override {
    free.clear();
    origin.clear();
  }

  struct Origin {
    uint64_t original;
    engine::Handle<engine::GameObject> originalObject;
    bool returned = false;
  };

  // template id -> returned instances, most recent last
  std::unordered_map<uint64_t, std::vector<engine::Handle<engine::GameObject>>> free;
  // instance id -> where it came from
  std::unordered_map<uint64_t, Origin> origin;
};

// Forces the table to be created and registered as an engine system at program start, even if
// nothing has used the pool yet.
[[maybe_unused]] const bool kPoolRegistered = (PoolTable::Get(), true);

}  // namespace

engine::GameObject* ObjectPool::Instantiate(const engine::GameObject* original, const engine::Vector3& position,
                                            const engine::Quaternion& rotation, engine::Transform* parent) {
  if (!original) {
    engine::Debug::LogWarning("ObjectPool: no template given; nothing made");
    return nullptr;
  }
  auto& table = PoolTable::Get();
  auto& list = table.free[original->GetInstanceID()];
  // Takes the most recently returned instance first, dropping entries that are dead, being
  // destroyed or not marked as returned.
  while (!list.empty()) {
    engine::GameObject* go = list.back().get();
    list.pop_back();
    if (!go || go->isDestroying()) continue;
    auto it = table.origin.find(go->GetInstanceID());
    if (it == table.origin.end() || !it->second.returned) continue;
    // Cleared before activation, so an object that returns itself while being switched on is
    // accepted by Return. Parent and pose are also set first, so activation code sees the new
    // place.
    it->second.returned = false;
    go->transform()->SetParent(parent, true);
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    go->SetActive(true);
    return go;
  }
  engine::GameObject* go = engine::Instantiate(original, position, rotation, parent);
  if (!go) return nullptr;
  // The id keeps working as a list key after the template is gone, while the handle lets
  // OriginalOf answer null then.
  table.origin[go->GetInstanceID()] = {original->GetInstanceID(), engine::Handle<engine::GameObject>(original), false};
  return go;
}

engine::GameObject* ObjectPool::Get(const engine::GameObject* original, engine::Transform* parent) {
  if (!original) return Instantiate(nullptr, {}, {}, parent);
  return Instantiate(original, original->transform()->position(), original->transform()->rotation(), parent);
}

void ObjectPool::Return(engine::GameObject* instance) {
  if (!instance) return;
  auto& table = PoolTable::Get();
  auto it = table.origin.find(instance->GetInstanceID());
  if (it == table.origin.end()) {
    engine::Destroy(instance);
    return;
  }
  // A second return of the same instance is ignored; otherwise it would be listed twice and could
  // be given to two users.
  if (it->second.returned) return;
  it->second.returned = true;
  instance->SetActive(false);
  // Off its parent, so the parent's destruction cannot take it along.
  instance->transform()->SetParent(nullptr, true);
  table.free[it->second.original].push_back(engine::Handle<engine::GameObject>(instance));
}

bool ObjectPool::IsPooled(const engine::GameObject* instance) {
  return instance && PoolTable::Get().origin.count(instance->GetInstanceID()) > 0;
}

// Counts live handles only, since entries of destroyed instances stay in the list until
// Instantiate pops them.
int ObjectPool::AvailableCount(const engine::GameObject* original) {
  if (!original) return 0;
  auto& table = PoolTable::Get();
  auto it = table.free.find(original->GetInstanceID());
  if (it == table.free.end()) return 0;
  int n = 0;
  for (auto& h : it->second)
    if (h.get()) ++n;
  return n;
}

engine::GameObject* ObjectPool::OriginalOf(const engine::GameObject* instance) {
  if (!instance) return nullptr;
  auto& table = PoolTable::Get();
  auto it = table.origin.find(instance->GetInstanceID());
  return it == table.origin.end() ? nullptr : it->second.originalObject.get();
}

}  // namespace packages::controller

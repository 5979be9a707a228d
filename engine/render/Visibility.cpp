#include "engine/render/Visibility.h"

#include "engine/animation/Animator.h"

#include <array>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Whether a renderer on `t`'s object or under it (active ones) is seen.
bool AnySeen(const Transform* t) {
  const GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return false;
  for (const auto& c : go->components())
    if (auto* r = dynamic_cast<const Renderer*>(c.get()); r && r->isVisible()) return true;
  for (const Transform* child : t->children())
    if (AnySeen(child)) return true;
  return false;
}

}  // namespace

Visibility& Visibility::Get() {
  static Visibility* v = [] {
    auto* p = new Visibility();
    Engine::Get().AddSystem(p);
    // An animator culled completely runs only while a renderer under it is seen.
    Animator::SetVisibilityQuery([](const Animator& a) { return AnySeen(a.transform()); });
    return p;
  }();
  return *v;
}

void Visibility::Add(Renderer* r) {
  if (r->state_->index >= 0) return;
  r->state_->index = static_cast<int>(renderers_.size());
  renderers_.push_back(r);
}

void Visibility::Remove(Renderer* r, bool deliver) {
  int i = r->state_->index;
  if (i < 0) return;
  Renderer* last = renderers_.back();
  renderers_[static_cast<size_t>(i)] = last;
  last->state_->index = i;
  renderers_.pop_back();
  r->state_->index = -1;
  if (r->state_->visible) {
    r->state_->visible = false;
    if (deliver) Deliver(r->gameObject(), false);
  }
}

void Visibility::Add(LODGroup* g) {
  if (g->listed_) return;
  g->listed_ = true;
  lodGroups_.push_back(g);
}

void Visibility::Remove(LODGroup* g) {
  if (!g->listed_) return;
  g->listed_ = false;
  g->current_ = -1;
  std::erase(lodGroups_, g);
}

void Visibility::SetVisible(Renderer* r, bool visible) {
  r->state_->visible = visible;
  Deliver(r->gameObject(), visible);
}

void Visibility::Deliver(GameObject* go, bool visible) {
  if (!go) return;
  Handle<GameObject> alive(go);
  for (size_t i = 0; alive && i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (visible) {
      c->OnBecameVisible();
    } else {
      c->OnBecameInvisible();
    }
  }
}

void Visibility::OnActiveChanged(GameObject* go, bool active) {
  if (active) return;
  std::vector<Handle<Renderer>> visible;
  for (auto& c : go->components()) {
    if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->state_->visible) visible.emplace_back(r);
  }
  for (auto& h : visible) {
    if (Renderer* r = h.get(); r && r->state_->visible) SetVisible(r, false);
  }
}

void Visibility::OnDestroying(GameObject* go) {
  OnActiveChanged(go, false);
  forcedObjects_.erase(go->GetInstanceID());
}

void Visibility::OnReset() {
  // Components are gone by now and have unlisted themselves.
  forcedObjects_.clear();
  forcedAll_.reset();
  changed_.clear();
  RenderSettings::ResetToDefaults();
  Material::ResetDefault();
  Mesh::ResetPrimitives();
}

void Visibility::ForceVisible(GameObject* go, std::optional<bool> visible) {
  if (!go) {
    Debug::LogWarning("Visibility::ForceVisible: no object given");
    return;
  }
  auto& v = Get();
  if (visible) {
    v.forcedObjects_[go->GetInstanceID()] = *visible;
  } else {
    v.forcedObjects_.erase(go->GetInstanceID());
  }
}

void Visibility::ForceAll(std::optional<bool> visible) { Get().forcedAll_ = visible; }

std::optional<bool> Visibility::Forced(const GameObject* go) const {
  if (!forcedObjects_.empty()) {
    auto it = forcedObjects_.find(go->GetInstanceID());
    if (it != forcedObjects_.end()) return it->second;
  }
  return forcedAll_;
}

void Visibility::EvaluateLODs(const Camera* cam) {
  for (LODGroup* g : lodGroups_) {
    if (!cam) {
      g->current_ = -1;
      continue;
    }
    int current = g->SelectLOD(*cam);
    g->current_ = current;
    for (int i = 0; i < g->lodCount(); ++i) {
      if (i == current) continue;
      for (const Handle<Renderer>& h : g->lods_[static_cast<size_t>(i)].renderers)
        if (Renderer* r = h.get()) r->state_->lodCulled = evaluations_;
    }
    if (current >= 0) {
      for (const Handle<Renderer>& h : g->lods_[static_cast<size_t>(current)].renderers)
        if (Renderer* r = h.get()) r->state_->lodCulled = 0;
    }
  }
}

void Visibility::Evaluate() {
  ++evaluations_;
  Camera* cam = Camera::main();
  Vector3 camPos;
  int32_t mask = 0;
  std::array<float, 32> sqrCull{};
  if (cam) {
    frustum_ = cam->frustum();
    camPos = cam->transform()->position();
    mask = cam->cullingMask;
    for (size_t i = 0; i < 32; ++i) {
      float d = cam->layerCullDistances[i];
      sqrCull[i] = d > 0.0f ? d * d : 0.0f;
    }
  }
  EvaluateLODs(cam);

  changed_.clear();
  for (Renderer* r : renderers_) {
    bool visible = false;
    const GameObject* go = r->gameObject();
    if (std::optional<bool> f = Forced(go)) {
      visible = *f;
    } else if (cam && r->state_->lodCulled != evaluations_) {
      const int layer = go->layer() & 31;
      if (mask & (1 << layer)) {
        const Bounds& b = r->bounds();
        visible = frustum_.Intersects(b) && (sqrCull[static_cast<size_t>(layer)] == 0.0f ||
                                             b.SqrDistance(camPos) <= sqrCull[static_cast<size_t>(layer)]);
      }
    }
    if (visible != r->state_->visible) changed_.push_back(r);
  }
  if (changed_.empty()) return;

  // Callbacks may add, remove or destroy renderers: hold handles and the
  // state each should reach, then deliver.
  std::vector<std::pair<Handle<Renderer>, bool>> pending;
  pending.reserve(changed_.size());
  for (Renderer* r : changed_) pending.emplace_back(Handle<Renderer>(r), !r->state_->visible);
  changed_.clear();
  for (auto& [h, target] : pending) {
    Renderer* r = h.get();
    if (!r || r->state_->index < 0 || r->state_->visible == target) continue;
    SetVisible(r, target);
  }
}

}  // namespace engine

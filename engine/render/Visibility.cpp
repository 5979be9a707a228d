/*
 * Decides once per evaluation which listed renderers the main camera sees and tells their objects
 * about changes. Evaluate takes the camera's view, lets the LOD groups mark culled renderers, has
 * Judge collect the renderers whose state differs, and only then delivers callbacks through
 * SetVisible. When nothing but bounds and layers matters it works from kept entries, and with an
 * unchanged view it looks only at the entries that may have changed. renderers_, entries_ and each
 * renderer's state_->index must stay in step, since they are used to find one another.
 */
#include "engine/render/Visibility.h"

#include "engine/animation/Animator.h"

#include <array>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformEpoch.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

// Whether a renderer on `t`'s object or under it (active ones) is seen.
bool AnySeen(const Transform* t) {
  // Walks depth first and stops at the first visible renderer. The answer is the state the last
  // evaluation or delivery left, not a fresh test.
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

// Compares exact types on purpose: a class derived from MeshRenderer may compute its bounds
// differently, so it falls through to Recheck.
Visibility::Kind Visibility::KindOf(const Renderer* r) {
  const std::type_info& t = typeid(*r);
  if (t == typeid(MeshRenderer) || t == typeid(Renderer)) return Kind::Plain;
  if (t == typeid(SkinnedMeshRenderer)) return Kind::Skinned;
  // Lines and kinds not known here may change their bounds without a sign.
  return Kind::Recheck;
}

// An index of 0 or more means already listed, which makes a second Add harmless. The new entry
// starts invalid, so its bounds are measured at the first quick look.
void Visibility::Add(Renderer* r) {
  if (r->state_->index >= 0) return;
  r->state_->index = static_cast<int>(renderers_.size());
  renderers_.push_back(r);
  Entry e;
  e.kind = KindOf(r);
  e.visible = r->state_->visible;
  entries_.push_back(e);
  passAll_ = true;
}

// Fills the gap with the last renderer: removing index 1 of 4 moves index 3 to 1. Unwatch must run
// before the entry is overwritten, and the index is set to -1 last because r may itself be the
// last one.
void Visibility::Remove(Renderer* r, bool deliver) {
  int i = r->state_->index;
  if (i < 0) return;
  Unwatch(r, entries_[static_cast<size_t>(i)]);
  Renderer* last = renderers_.back();
  renderers_[static_cast<size_t>(i)] = last;
  entries_[static_cast<size_t>(i)] = entries_.back();
  last->state_->index = i;
  renderers_.pop_back();
  entries_.pop_back();
  r->state_->index = -1;
  passAll_ = true;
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

// Culling marks the group left on its renderers need no cleanup, as they lapse at the next
// evaluation.
void Visibility::Remove(LODGroup* g) {
  if (!g->listed_) return;
  g->listed_ = false;
  g->current_ = -1;
  std::erase(lodGroups_, g);
}

// State and mirror are updated before the callbacks run, so code called from them already reads
// the new value.
void Visibility::SetVisible(Renderer* r, bool visible) {
  passAll_ = true;
  r->state_->visible = visible;
  if (r->state_->index >= 0) entries_[static_cast<size_t>(r->state_->index)].visible = visible;
  Deliver(r->gameObject(), visible);
}

void Visibility::Deliver(GameObject* go, bool visible) {
  if (!go) return;
  Handle<GameObject> alive(go);
  // A callback may destroy the object or change its components, so the handle and the size are
  // tested again before each step.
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
  // Handles are gathered first because SetVisible runs callbacks that may change the component
  // list being walked.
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

// evaluations_ keeps counting across a reset, so stamps in lookedAt or lodCulled from before can't
// match a later evaluation.
void Visibility::OnReset() {
  // Components are gone by now and have unlisted themselves.
  forcedObjects_.clear();
  forcedAll_.reset();
  changed_.clear();
  ForgetEntries();
  watchers_.clear();
  MovedTransforms().clear();
  shapeSeen_ = 0;
  lastView_.reset();
  passAll_ = true;
  everyTime_.clear();
  movedEntries_.clear();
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
  // Tests whether a value was given, not what it is: an optional holding false is stored and hides
  // the object's renderers.
  if (visible) {
    v.forcedObjects_[go->GetInstanceID()] = *visible;
  } else {
    v.forcedObjects_.erase(go->GetInstanceID());
  }
}

void Visibility::ForceAll(std::optional<bool> visible) { Get().forcedAll_ = visible; }

// An override on the object beats the one for all; nullopt leaves the decision to the camera.
std::optional<bool> Visibility::Forced(const GameObject* go) const {
  if (!forcedObjects_.empty()) {
    auto it = forcedObjects_.find(go->GetInstanceID());
    if (it != forcedObjects_.end()) return it->second;
  }
  return forcedAll_;
}

// Culling is a stamp with the current evaluation's number, so it expires by itself. The selected
// level is cleared last, which keeps a renderer shared between levels visible. With -1 selected,
// every level is culled.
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

// Must run before a renderer leaves the list, or watchers_ would keep a raw pointer that Evaluate
// follows.
void Visibility::Unwatch(Renderer* r, Entry& e) {
  if (!e.space) return;
  auto it = watchers_.find(e.space);
  if (it != watchers_.end()) {
    std::erase(it->second, r);
    if (it->second.empty()) watchers_.erase(it);
  }
  e.space = nullptr;
}

void Visibility::ForgetEntries() {
  for (Entry& e : entries_) e.valid = false;
  passAll_ = true;
}

void Visibility::Refresh(Renderer* r, Entry& e) {
  e.world = r->bounds();
  e.layer = r->gameObject()->layer();
  if (e.kind == Kind::Skinned) e.rootBone = static_cast<const SkinnedMeshRenderer*>(r)->rootBone.get();
  const Transform* space = e.kind == Kind::Recheck ? nullptr : r->cache_->space;
  if (space != e.space) {
    Unwatch(r, e);
    if (space) watchers_[space].push_back(r);
    e.space = space;
  }
  // Recheck entries have no space and so never become valid; each quick look measures them again.
  e.valid = space != nullptr;
  // Armed again on every look: the watch is spent by a move.
  if (space) WatchMove(space);
}

namespace {
// Exact, unlike Vector3's own comparison.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

// With a tolerance, a tiny camera move could leave findings standing that no longer hold.
bool Visibility::View::operator==(const View& o) const {
  for (size_t i = 0; i < frustum.planes.size(); ++i)
    if (!Same(frustum.planes[i].normal, o.frustum.planes[i].normal) ||
        frustum.planes[i].distance != o.frustum.planes[i].distance)
      return false;
  return Same(position, o.position) && mask == o.mask && sqrCull == o.sqrCull;
}

// The mask keeps the layer within 0..31 for the shift and the array. Cull distances are squared,
// with 0 for no limit: a distance of 50 is kept as 2500, and bounds 40 away give 1600 and pass.
bool Visibility::Sees(const Bounds& b, int goLayer) const {
  const size_t layer = static_cast<size_t>(goLayer & 31);
  return (view_.mask & (1 << layer)) && view_.frustum.Intersects(b) &&
         (view_.sqrCull[layer] == 0.0f || b.SqrDistance(view_.position) <= view_.sqrCull[layer]);
}

void Visibility::Judge(size_t i, bool quick, bool sameView, const Camera* cam) {
  Renderer* r = renderers_[i];
  Entry& e = entries_[i];
  // An index can be in both everyTime_ and movedEntries_; the stamp keeps a renderer from entering
  // changed_ twice.
  if (e.lookedAt == evaluations_) return;
  e.lookedAt = evaluations_;
  bool visible = false;
  if (quick) {
    // A root bone can be reassigned without any signal, so skinned entries compare it on every
    // look.
    if (!e.valid ||
        (e.kind == Kind::Skinned && static_cast<const SkinnedMeshRenderer*>(r)->rootBone.get() != e.rootBone)) {
      Refresh(r, e);
      e.seen = Sees(e.world, e.layer);
    } else if (!sameView) {
      e.seen = Sees(e.world, e.layer);
    }
    visible = e.seen;
  } else {
    const GameObject* go = r->gameObject();
    if (std::optional<bool> f = Forced(go)) {
      visible = *f;
    } else if (cam && r->state_->lodCulled != evaluations_) {
      visible = Sees(r->bounds(), go->layer());
    }
  }
  // Only records the change, because callbacks run from here could reshape the lists Evaluate is
  // walking.
  if (visible != e.visible) changed_.push_back(r);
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

  view_ = View{frustum_, camPos, mask, sqrCull};
  // Without overrides and level-of-detail groups a renderer's visibility
  // follows from its bounds and layer alone: the kept entries serve.
  const bool quick = cam && forcedObjects_.empty() && !forcedAll_ && lodGroups_.empty();
  std::vector<Transform*>& moved = MovedTransforms();
  bool sameView = false;
  if (quick) {
    sameView = lastView_ && *lastView_ == view_;
    if (!sameView) lastView_ = view_;
  } else {
    lastView_.reset();
  }
  // Overrides, LOD groups and a missing camera make kept findings useless, as does a changed shape
  // epoch, so everything is measured again at the next quick look.
  if (!quick || ShapeEpoch() != shapeSeen_) {
    ForgetEntries();
    shapeSeen_ = quick ? ShapeEpoch() : 0;
  } else {
    for (const Transform* t : moved) {
      auto it = watchers_.find(t);
      if (it == watchers_.end()) continue;
      // The listing stays: a renderer looked at again mostly keeps its space.
      for (Renderer* r : it->second) {
        entries_[static_cast<size_t>(r->state_->index)].valid = false;
        movedEntries_.push_back(static_cast<uint32_t>(r->state_->index));
      }
    }
  }
  // Cleared before Judge and the callbacks, so moves that callbacks make stay listed for the next
  // evaluation.
  moved.clear();

  changed_.clear();
  if (quick && sameView && !passAll_) {
    for (uint32_t i : everyTime_) Judge(i, quick, sameView, cam);
    for (uint32_t i : movedEntries_) Judge(i, quick, sameView, cam);
  } else {
    // Reset before delivery, since SetVisible and list changes raise it again for the next
    // evaluation.
    passAll_ = false;
    everyTime_.clear();
    for (size_t i = 0; i < renderers_.size(); ++i) {
      Judge(i, quick, sameView, cam);
      if (entries_[i].kind != Kind::Plain || !entries_[i].valid) everyTime_.push_back(static_cast<uint32_t>(i));
    }
  }
  movedEntries_.clear();
  if (changed_.empty()) return;

  // Callbacks may add, remove or destroy renderers: hold handles and the
  // state each should reach, then deliver.
  std::vector<std::pair<Handle<Renderer>, bool>> pending;
  pending.reserve(changed_.size());
  for (Renderer* r : changed_) pending.emplace_back(Handle<Renderer>(r), !r->state_->visible);
  changed_.clear();
  for (auto& [h, target] : pending) {
    Renderer* r = h.get();
    // An earlier callback may have destroyed or unlisted this renderer, or already brought it to
    // its target state.
    if (!r || r->state_->index < 0 || r->state_->visible == target) continue;
    SetVisible(r, target);
  }
}

}  // namespace engine

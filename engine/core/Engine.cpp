/*
 * Owns the game objects and templates and drives a frame: starts, fixed steps, updates, routines,
 * delayed calls, late updates and destroys, with hooks for the registered systems in between.
 * Components enter the update lists through pending lists and leave them as null entries, so a
 * list keeps its indexes while it is being walked. Callbacks may create, disable or destroy nearly
 * anything, which is why handles, copies and swapped queues appear throughout. runEpoch_ is raised
 * when a component may have become able to run, and tells RunList when its recorded indexes are
 * stale.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Hook.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformEpoch.h"

namespace engine {

namespace {
// A parent comes before its descendants; callers walk the result backwards to delete children
// first.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform()->children()) CollectSubtree(c->gameObject(), out);
}

std::string ErrorText(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

// Sorting by (execution order, creation order).
struct SeqLess {
  bool operator()(const Component* a, const Component* b) const;
};

Engine& Engine::Get() {
  // Never destroyed: objects may outlive static destruction order.
  static Engine* e = new Engine();
  return *e;
}

Engine::Engine() = default;

void Engine::AddSystem(EngineSystem* s) {
  // Adding a system twice has no effect. Systems of equal order keep the order in which they were
  // added.
  if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) return;
  systems_.push_back(s);
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
}

void Engine::RemoveSystem(EngineSystem* s) { std::erase(systems_, s); }

// ---- objects

GameObject* Engine::NewObject(const std::string& name) {
  bool tmpl = templateDepth_ > 0;
  auto go = std::unique_ptr<GameObject>(new GameObject(name, tmpl));
  GameObject* raw = go.get();
  raw->seq_ = nextSeq_++;
  auto& list = tmpl ? templates_ : objects_;
  list.push_back(std::move(go));
  // Remembers the object's place in its list, so ForgetObject can erase it without a search.
  raw->self_ = std::prev(list.end());
  // Inside a deferred section the object is only queued; EndDeferredAwake wakes it once the whole
  // batch is built.
  if (!tmpl && deferDepth_ > 0) {
    raw->awakeQueued_ = true;
    deferredObjects_.push_back(raw);
  }
  return raw;
}

std::vector<GameObject*> Engine::Objects(bool includeInactive) const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_) {
    if (!o) continue;
    if (includeInactive || o->activeInHierarchy_) out.push_back(o.get());
  }
  return out;
}

size_t Engine::objectCount() const { return objects_.size(); }

void Engine::OnComponentAttached(Component* c) {
  c->seq_ = nextSeq_++;
  GameObject* go = c->gameObject_;
  // Template components get a creation number but no list entry and no callbacks.
  if (go->isTemplate_) return;
  uint32_t cb = c->class_->callbacks;
  // Goes to the pending lists because this may run inside a callback, while the main lists are
  // being walked. RunList merges them before its next pass.
  if (cb & kHasUpdate) pendingUpdate_.push_back(c);
  if (cb & kHasFixedUpdate) pendingFixed_.push_back(c);
  if (cb & kHasLateUpdate) pendingLate_.push_back(c);
  if (go->awakeQueued_) return;
  if (go->activeInHierarchy_) WakeComponent(c);
}

void Engine::WakeComponent(Component* c) {
  if (c->awoken_) return;
  // Set before the call, so that an Awake which activates its own object does not wake the
  // component twice.
  c->awoken_ = true;
  Handle<Component> h(c);
  c->Awake();
  // Awake may have destroyed the component. It may also have disabled it or deactivated its
  // object, hence the fresh check below.
  if (!h) return;
  if (c->enabled_ && c->gameObject_->activeInHierarchy_) CallOnEnable(c);
}

void Engine::WakeObject(GameObject* go) {
  // Components may be added by Awake; walk by index.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (!c->awoken_) {
      WakeComponent(c);
    } else if (c->enabled_) {
      // The object is being reactivated: Awake is not repeated, but OnEnable is delivered again.
      CallOnEnable(c);
    }
    // A callback switched the object off, so the remaining components wait for the next
    // activation.
    if (!go->activeInHierarchy_) break;
  }
}

void Engine::CallOnEnable(Component* c) {
  // Raised even if OnEnable was already delivered, so that the next RunList looks at the whole
  // list again.
  ++runEpoch_;
  if (c->onEnableCalled_) return;
  // Set before the callback, so a SetEnabled(false) inside OnEnable gets its matching OnDisable.
  c->onEnableCalled_ = true;
  c->OnEnable();
  QueueStart(c);
}

void Engine::CallOnDisable(Component* c) {
  if (!c->onEnableCalled_) return;
  c->onEnableCalled_ = false;
  c->OnDisable();
}

void Engine::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_ || c->isTransform_) return;
  c->startQueued_ = true;
  startQueue_.push_back(c);
}

void Engine::BeginDeferredAwake() { ++deferDepth_; }

void Engine::EndDeferredAwake() {
  // Sections nest, and only the outermost end wakes the batch.
  if (deferDepth_ == 0) return;
  if (--deferDepth_ > 0) return;
  // Held as handles, because one object's Awake may destroy another object of the batch.
  std::vector<Handle<GameObject>> batch(deferredObjects_.begin(), deferredObjects_.end());
  deferredObjects_.clear();
  // Flags are cleared for the whole batch before anything wakes. If A's Awake then activates B,
  // ActiveChanged wakes B at once, and when the loop reaches B its components are already awake
  // and enabled, so nothing is delivered twice.
  for (auto& h : batch) {
    if (h) h->awakeQueued_ = false;
  }
  for (auto& h : batch) {
    GameObject* go = h.get();
    if (go && go->activeInHierarchy_) WakeObject(go);
  }
}

void Engine::BeginTemplateBuild() { ++templateDepth_; }
void Engine::EndTemplateBuild() {
  if (templateDepth_ > 0) --templateDepth_;
}

void Engine::ActiveChanged(GameObject* go, bool active) {
  // Deactivation needs no new epoch: CanRun is checked before each call and skips the object.
  if (active) ++runEpoch_;
  for (EngineSystem* s : systems_) s->OnActiveChanged(go, active);
  if (go->awakeQueued_ || go->isTemplate_) return;
  if (active) {
    WakeObject(go);
  } else {
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      CallOnDisable(c);
      // Routines end with deactivation, while delayed calls are left in place.
      StopRoutinesOf(c);
    }
  }
}

void Engine::DestroyObjectNow(GameObject* root) {
  // destroying_ is set on the whole subtree before any callback, so a destroy call made from
  // OnDisable or OnDestroy on any of these objects returns here.
  if (!root || root->destroying_) return;
  std::vector<GameObject*> all;
  CollectSubtree(root, all);
  for (GameObject* go : all) go->destroying_ = true;
  for (GameObject* go : all) {
    for (EngineSystem* s : systems_) s->OnDestroying(go);
  }
  // Finishes OnDisable for the whole subtree before the first OnDestroy, so no object in it is
  // deleted while these callbacks run.
  for (GameObject* go : all) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      c->destroying_ = true;
      CallOnDisable(c);
      StopRoutinesOf(c);
    }
  }
  for (GameObject* go : all) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      // A component that never woke gets no OnDestroy.
      if (c->awoken_) c->OnDestroy();
    }
  }
  // Only the root has a parent that survives, so only that link has to be cut.
  if (Transform* p = root->transform_->parent_) {
    std::erase(p->children_, root->transform_);
    root->transform_->parent_ = nullptr;
  }
  // Children first, so every Transform is deleted after its descendants.
  for (auto it = all.rbegin(); it != all.rend(); ++it) ForgetObject(*it);
}

void Engine::ForgetObject(GameObject* go) {
  std::erase(deferredObjects_, go);
  auto& list = go->isTemplate_ ? templates_ : objects_;
  auto it = go->self_;
  // Ownership is taken out and the list entry erased before the object is deleted, so code run by
  // its destructors no longer finds it in the list.
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  owned.reset();
}

void Engine::DestroyComponentNow(Component* c) {
  if (!c || c->destroying_) return;
  if (c->isTransform_) {
    Debug::LogError("Can't destroy Transform component of '" + c->gameObject_->name + "'.");
    return;
  }
  c->destroying_ = true;
  CallOnDisable(c);
  StopRoutinesOf(c);
  if (c->awoken_) c->OnDestroy();
  auto& comps = c->gameObject_->components_;
  for (auto it = comps.begin(); it != comps.end(); ++it) {
    if (it->get() == c) {
      // Takes the component out of its object before deleting it; the loop must stop here because
      // erase invalidates the iterator.
      std::unique_ptr<Component> owned = std::move(*it);
      comps.erase(it);
      c->gameObject_->ForgetLookups();
      owned.reset();
      break;
    }
  }
}

void Engine::ForgetComponent(Component* c) {
  ShapeChanged();
  // Writes null rather than erasing, since a list may be in the middle of a pass and its indexes
  // must hold. CompactLists removes the nulls later.
  auto null_out = [c, this](std::vector<Component*>& v) {
    for (auto& p : v)
      if (p == c) {
        p = nullptr;
        listsDirty_ = true;
      }
  };
  uint32_t cb = c->class_ ? c->class_->callbacks : 0;
  if (cb & kHasUpdate) {
    null_out(updateList_);
    null_out(pendingUpdate_);
  }
  if (cb & kHasFixedUpdate) {
    null_out(fixedList_);
    null_out(pendingFixed_);
  }
  if (cb & kHasLateUpdate) {
    null_out(lateList_);
    null_out(pendingLate_);
  }
  if (c->startQueued_) std::erase(startQueue_, c);
  // Only marked here, because RunInvokes may be running; it erases dead entries when it finishes.
  for (auto& inv : invokes_)
    if (inv.target == c) inv.dead = true;
  StopRoutinesOf(c);
  // A routine that destroyed its own owner is still running: it must not reach back to it.
  for (auto& r : routines_)
    if (r.owner == c) r.owner = nullptr;
}

void Engine::QueueDestroy(Object* obj, float delay) {
  if (!obj) return;
  // The delay counts in scaled time, so it stands still while timeScale is 0. At time 10, a delay
  // of 0.5 falls due at 10.5. Zero or less joins the queue for this frame's end.
  if (delay > 0) {
    delayedDestroys_.push_back({Handle<Object>(obj), time + delay});
  } else {
    destroyQueue_.push_back(Handle<Object>(obj));
  }
}

void Engine::ProcessDestroys() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (!delayedDestroys_[i].obj) {
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
    } else if (delayedDestroys_[i].due <= time) {
      // Moved to the queue that is emptied just below, so a due object goes in this same call.
      destroyQueue_.push_back(delayedDestroys_[i].obj);
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // OnDestroy may destroy more; keep going until the queue is empty.
  for (int pass = 0; pass < 16 && !destroyQueue_.empty(); ++pass) {
    std::vector<Handle<Object>> q;
    // Swapped out, so whatever the callbacks queue lands in the next pass. After 16 passes the
    // rest waits for the next frame.
    q.swap(destroyQueue_);
    for (auto& h : q) {
      Object* o = h.get();
      // Already gone, for example because it was queued twice or its parent went first.
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyObjectNow(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(c);
      }
    }
  }
}

void Engine::DestroySceneObjects() {
  // Roots are collected first, since destroying changes objects_. Handles are needed because one
  // root's callbacks may destroy another root.
  std::vector<Handle<GameObject>> roots;
  for (auto& o : objects_) {
    if (o && !o->transform_->parent_ && !o->persistent_) roots.emplace_back(o.get());
  }
  for (auto& r : roots)
    if (r) DestroyObjectNow(r.get());
}

// ---- frame

void Engine::Tick(float realDeltaTime) {
  if (realDeltaTime < 0) realDeltaTime = 0;
  ++frameCount;
  unscaledDeltaTime = realDeltaTime;
  unscaledTime += realDeltaTime;
  realtime += realDeltaTime;
  // The cap applies before the scale. With a cap of 1/3, a one-second hitch at timeScale 2
  // advances scaled time by about 0.67, while unscaledTime gains the full second.
  float scaled = std::min(realDeltaTime, maximumDeltaTime) * timeScale;
  deltaTime = scaled;
  time += scaled;

  // A system may register another from inside a hook: walk a copy.
  const std::vector<EngineSystem*> systems = systems_;

  // 1. Start for everything that has not started.
  RunStarts();

  // 2. Fixed steps owed by scaled time.
  if (timeScale > 0 && fixedDeltaTime > 0) {
    while (fixedTime + fixedDeltaTime <= time + 1e-7) {
      // With steps of 0.02, going from 0 to 0.05 runs the steps ending at 0.02 and 0.04; the
      // remaining 0.01 carries over to the next frame. The small tolerance in the condition keeps
      // rounding from delaying a step that is due.
      fixedTime += fixedDeltaTime;
      inFixedStep = true;
      // FixedUpdate sees the step length as deltaTime; the frame's own value is put back after
      // each step.
      deltaTime = fixedDeltaTime;
      RunList(fixedList_, pendingFixed_, liveFixed_, &Component::FixedUpdate);
      for (EngineSystem* s : systems) s->FixedStep(fixedDeltaTime);
      inFixedStep = false;
      deltaTime = scaled;
    }
  } else {
    // Keeps level with time while stepping is off, so no backlog of steps runs when it is switched
    // on again.
    fixedTime = time;
  }
  for (EngineSystem* s : systems) s->PreUpdate();

  // 3. Update, then routines, then timed waits and delayed calls.
  RunList(updateList_, pendingUpdate_, liveUpdate_, &Component::Update);
  // Frame, predicate and routine waits come first, timed waits second.
  RunRoutines(false, false);
  RunRoutines(true, false);
  RunInvokes();
  for (EngineSystem* s : systems) s->PreLateUpdate();

  // 4. LateUpdate, then visibility and the other late services.
  RunList(lateList_, pendingLate_, liveLate_, &Component::LateUpdate);
  for (EngineSystem* s : systems) s->PostLateUpdate();
  RunRoutines(false, true);

  // 5. Destroys.
  ProcessDestroys();
  if (!endOfFrame_.empty()) {
    std::vector<std::function<void()>> fns;
    // Functions added by these functions wait for the next frame.
    fns.swap(endOfFrame_);
    for (auto& f : fns) f();
  }
  for (EngineSystem* s : systems) s->EndOfFrame();
  CompactLists();
}

void Engine::RunStarts() {
  // A Start may create components that need a Start of their own; those run in a later pass of the
  // same call. After 8 passes the rest waits for the next frame.
  for (int pass = 0; pass < 8 && !startQueue_.empty(); ++pass) {
    std::vector<Component*> q;
    q.swap(startQueue_);
    std::stable_sort(q.begin(), q.end(), SeqLess{});
    std::vector<Handle<Component>> handles(q.begin(), q.end());
    for (auto& h : handles) {
      Component* c = h.get();
      if (!c) continue;
      // Cleared before the check, so a component that is disabled now can be queued again by its
      // next OnEnable.
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      // CanRun requires started(), so this component has just become able to run.
      ++runEpoch_;
      c->Start();
    }
  }
}

namespace {
// The null test covers entries whose component was destroyed during the pass.
bool CanRun(const Component* c) { return c && c->started() && c->enabled() && c->gameObject()->activeInHierarchy(); }
}  // namespace

void Engine::RunList(std::vector<Component*>& list, std::vector<Component*>& pending, LiveEntries& live,
                     void (Component::*fn)()) {
  // Must come before the sort and merge, because SeqLess reads through its pointers and nulls
  // would crash it.
  if (listsDirty_) CompactLists();
  if (!pending.empty()) {
    std::stable_sort(pending.begin(), pending.end(), SeqLess{});
    size_t mid = list.size();
    list.insert(list.end(), pending.begin(), pending.end());
    pending.clear();
    // Both halves are sorted, so merging keeps the update order without sorting the whole list
    // again. Indexes shift, which makes the recorded ones stale, hence the new epoch.
    std::inplace_merge(list.begin(), list.begin() + static_cast<long>(mid), list.end(), SeqLess{});
    ++runEpoch_;
  }
  // live.at holds the indexes that could run in the last whole pass, valid while the epochs match.
  // If entries 1 and 3 of five could run, it holds {1, 3} and the other three are not visited.
  if (live.epoch != runEpoch_) {
    RunFrom(list, 0, live, fn);
    return;
  }
  // Nothing became able to run since the last full pass: only the entries
  // that could then are visited, until a callback changes that.
  const uint64_t epoch = runEpoch_;
  for (size_t k = 0; k < live.at.size(); ++k) {
    const size_t i = live.at[k];
    if (i >= list.size()) break;
    Component* c = list[i];
    // The entries are scattered in memory: the next ones are fetched while
    // this one runs.
    if (k + 2 < live.at.size() && live.at[k + 2] < list.size()) __builtin_prefetch(list[live.at[k + 2]]);
    if (k + 1 < live.at.size() && live.at[k + 1] < list.size())
      if (const Component* n = list[live.at[k + 1]]) __builtin_prefetch(n->gameObject());
    // Still checked, because disabling or destroying does not raise the epoch by itself.
    if (CanRun(c)) (c->*fn)();
    if (runEpoch_ != epoch) {
      // A callback may have enabled a later entry, so every entry after this one is visited. In
      // the example, if entry 1 enables entry 4, entries 2, 3 and 4 are looked at.
      RunFrom(list, i + 1, live, fn);
      return;
    }
  }
}

// Every entry from `from` on, in order; a pass over the whole list records
// the entries that could run.
void Engine::RunFrom(std::vector<Component*>& list, size_t from, LiveEntries& live, void (Component::*fn)()) {
  const uint64_t epoch = runEpoch_;
  const bool whole = from == 0;
  if (whole) live.at.clear();
  // A partial pass leaves 0 here, which forces a whole pass at the next call.
  live.epoch = 0;
  const size_t n = list.size();
  for (size_t i = from; i < n; ++i) {
    Component* c = list[i];
    if (!CanRun(c)) continue;
    // Recorded before the callback runs, since the callback may destroy the component.
    if (whole) live.at.push_back(static_cast<uint32_t>(i));
    (c->*fn)();
  }
  // A change during the pass may have made an earlier entry able to run: the
  // epoch then differs and the next call passes over everything again.
  if (whole) live.epoch = epoch;
}

void Engine::CompactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  // Removing nulls shifts the indexes, so those recorded in LiveEntries must not be used again.
  ++runEpoch_;
  for (auto* v : {&updateList_, &fixedList_, &lateList_, &pendingUpdate_, &pendingFixed_, &pendingLate_})
    std::erase(*v, nullptr);
}

// Lower execution order first; creation numbers differ between attached components, so ties are
// settled the same way each time.
bool SeqLess::operator()(const Component* a, const Component* b) const {
  int oa = a->classInfo().executionOrder, ob = b->classInfo().executionOrder;
  if (oa != ob) return oa < ob;
  return a->creationOrder() < b->creationOrder();
}

// ---- routines

RoutineHandle Engine::StartRoutine(Component* owner, Routine r) {
  if (!r) return {};
  if (!owner->gameObject_->activeInHierarchy_ || owner->gameObject_->isTemplate_) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + owner->gameObject_->name +
                    "' is inactive!");
    return {};
  }
  uint64_t id = nextRoutineId_++;
  // The entry takes over the coroutine frame, and is stored before the first run so that the
  // routine can be stopped from inside itself.
  routines_.push_back(RoutineEntry{id, owner, r.release()});
  ResumeRoutine(routines_.size() - 1);
  // The routine may already have finished; its handle then reports that it is not running.
  return RoutineHandle{id};
}

void Engine::ResumeRoutine(size_t index) {
  // While this is set, the stop calls mark the entry but leave the coroutine frame alone, as
  // destroying a frame that is executing is undefined.
  routines_[index].running = true;
  Routine::handle_type h = routines_[index].h;
  h.promise().wait = {};
  h.resume();
  // The vector may have grown while the routine ran.
  RoutineEntry& e = routines_[index];
  e.running = false;
  // Frees the frame if the routine finished, or if it was stopped during its own run.
  if (h.done() || e.killed) {
    if (h.done() && h.promise().error) {
      // The owner is null if the routine destroyed it.
      std::string who = e.owner ? e.owner->gameObject_->name : std::string("?");
      Debug::LogError("Routine on '" + who + "' failed: " + ErrorText(h.promise().error));
    }
    h.destroy();
    e.h = {};
    e.killed = true;
  }
}

void Engine::RunRoutines(bool timedPhase, bool endOfFramePhase) {
  // Routines started during the pass are left out; they have already run to their first wait.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.killed || !e.h || e.running) continue;
    const WaitState& w = e.h.promise().wait;
    // Stops a wait recorded in this frame from ending in it. The end-of-frame phase ignores this,
    // so such a wait can finish in the frame where it began.
    bool later = w.frame < frameCount;
    bool ready = false;
    if (endOfFramePhase) {
      ready = w.kind == WaitKind::EndOfFrame;
    } else if (timedPhase) {
      // Seconds follow scaled time and stop with timeScale 0; RealSeconds go on.
      ready = later && ((w.kind == WaitKind::Seconds && time >= w.until) ||
                        (w.kind == WaitKind::RealSeconds && realtime >= w.until));
    } else if (later) {
      switch (w.kind) {
        case WaitKind::NextFrame:
        case WaitKind::None: ready = true; break;
        case WaitKind::Until: ready = !w.predicate || w.predicate(); break;
        case WaitKind::Routine: ready = !RoutineRunning(w.routine); break;
        default: break;
      }
    }
    if (ready) ResumeRoutine(i);
  }
  // An entry still running is kept, because ResumeRoutine goes back to it by index.
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.killed && !e.running; });
}

void Engine::StopRoutine(uint64_t id) {
  for (auto& e : routines_) {
    if (e.id != id || e.killed) continue;
    e.killed = true;
    if (!e.running && e.h) {
      e.h.destroy();
      e.h = {};
    }
  }
}

void Engine::StopRoutinesOf(Component* owner) {
  for (auto& e : routines_) {
    if (e.owner != owner || e.killed) continue;
    e.killed = true;
    if (!e.running && e.h) {
      e.h.destroy();
      e.h = {};
    }
  }
}

bool Engine::RoutineRunning(uint64_t id) const {
  for (auto& e : routines_)
    if (e.id == id) return !e.killed;
  // An id that is no longer listed belongs to a finished or stopped routine, so waits on it end.
  return false;
}

bool RoutineHandle::running() const { return id != 0 && Engine::Get().RoutineRunning(id); }

namespace detail {
uint64_t CurrentFrame() { return Engine::Get().frameCount; }
double ScaledTime() { return Engine::Get().time; }
double RealTime() { return Engine::Get().realtime; }
}  // namespace detail

// ---- delayed calls

void Engine::AddInvoke(Component* c, const std::string& method, float delay, float rate) {
  // Checked when the call is scheduled, so an unregistered name is reported here and not when it
  // falls due.
  if (!c->class_->methods.Find(method)) {
    Debug::LogError("Trying to Invoke method: " + c->class_->name + "." + method + " couldn't be called.");
    return;
  }
  // A negative delay counts as zero, and the call is made at the next RunInvokes, not here.
  invokes_.push_back(InvokeEntry{nextInvokeId_++, c, method, time + std::max(0.0f, delay), rate});
}

void Engine::CancelInvokes(Component* c, const std::string* method) {
  // A null method matches all of the component's calls.
  for (auto& e : invokes_)
    if (e.target == c && (!method || e.method == *method)) e.dead = true;
}

bool Engine::HasInvoke(const Component* c, const std::string* method) const {
  for (auto& e : invokes_)
    if (!e.dead && e.target == c && (!method || e.method == *method)) return true;
  return false;
}

void Engine::RunInvokes() {
  // By due time, then by order of the call.
  std::vector<std::pair<double, uint64_t>> order;
  for (auto& e : invokes_)
    if (!e.dead && e.due <= time) order.push_back({e.due, e.id});
  if (!order.empty()) {
    std::sort(order.begin(), order.end());
    for (const auto& due : order) {
      const uint64_t id = due.second;
      // Looked up again by id, because an earlier callback may have cancelled this call or moved
      // the entries.
      auto it = std::find_if(invokes_.begin(), invokes_.end(), [id](const InvokeEntry& e) { return e.id == id; });
      if (it == invokes_.end() || it->dead) continue;
      Component* target = it->target;
      // Copied, since the callback may add calls and invalidate the iterator.
      std::string method = it->method;
      if (it->rate > 0) {
        it->due += it->rate;
        // Missed repeats are dropped. Due at 1.0 with rate 0.25, the next call is at 1.25 if time
        // is 1.1, but at 2.25 if time is already 2.0.
        if (it->due <= time) it->due = time + it->rate;
      } else {
        // Marked before the call, so IsInvoking is false inside the method unless it schedules
        // itself again.
        it->dead = true;
      }
      const MethodTable::Fn* fn = target->class_->methods.Find(method);
      if (!fn) continue;
      try {
        (*fn)(target, MessageArg{});
      } catch (const std::exception& ex) {
        Debug::LogError("Delayed call " + target->class_->name + "." + method + " failed: " + ex.what());
      }
    }
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

// ---- reset

void Engine::Reset() {
  // Unlike DestroySceneObjects, this includes persistent roots.
  std::vector<Handle<GameObject>> roots;
  for (auto& o : objects_)
    if (o && !o->transform_->parent_) roots.emplace_back(o.get());
  for (auto& r : roots)
    if (r) DestroyObjectNow(r.get());
  // Templates never woke: no callbacks, just free them.
  while (!templates_.empty()) {
    // Each round frees one whole template tree, starting from the root of whichever template is
    // first.
    GameObject* t = templates_.front().get();
    GameObject* root = t;
    while (root->transform_->parent_) root = root->transform_->parent_->gameObject_;
    std::vector<GameObject*> all;
    CollectSubtree(root, all);
    for (GameObject* go : all) go->destroying_ = true;
    for (auto it = all.rbegin(); it != all.rend(); ++it) ForgetObject(*it);
  }
  for (auto& e : routines_)
    if (e.h && !e.running) e.h.destroy();
  routines_.clear();
  invokes_.clear();
  destroyQueue_.clear();
  delayedDestroys_.clear();
  startQueue_.clear();
  deferredObjects_.clear();
  endOfFrame_.clear();
  updateList_.clear();
  fixedList_.clear();
  lateList_.clear();
  // The lists are empty now, so indexes recorded for them must not be used.
  ++runEpoch_;
  pendingUpdate_.clear();
  pendingFixed_.clear();
  pendingLate_.clear();
  deferDepth_ = 0;
  templateDepth_ = 0;
  listsDirty_ = false;
  deltaTime = unscaledDeltaTime = 0;
  fixedDeltaTime = 0.02f;
  timeScale = 1.0f;
  maximumDeltaTime = 1.0f / 3.0f;
  time = unscaledTime = realtime = fixedTime = 0;
  frameCount = 0;
  inFixedStep = false;
  ResetMissingLog();
  DisconnectHooks();
  ResetStatics();
  // Systems stay registered and are told last, once objects, queues and clocks are reset. The copy
  // lets a system add or remove systems meanwhile.
  for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->OnReset();
}

}  // namespace engine

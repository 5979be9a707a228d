/*
 * Builds, finds, messages, clones and destroys game objects on top of the one Engine, which holds
 * the object lists and the queues. Creating an object or attaching a component ends in a call to
 * the Engine, and scene searches walk the list it returns. Cloning is the longest path: it copies
 * the object tree, reserves ids for the component copies, copies and attaches the components, then
 * sets parent and active flags, all inside a deferred-awake bracket. Destruction first turns away
 * null and template objects, then either queues the object or removes it at once.
 */
#include "engine/core/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformEpoch.h"

namespace engine {

// Turns `engine::Transform` into `Transform` by cutting after the last `::`. A name with `<` is
// kept whole, since the last `::` may lie inside the template arguments: `Box<engine::Item>` would
// become `Item>`. If demangling fails, the mangled name is used. The demangler allocates its
// result with malloc, hence the free, which accepts null.
std::string DemangleTypeName(const std::type_info& t) {
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && d ? d : t.name();
  std::free(d);
  // Drop namespaces: the game names classes plainly.
  auto pos = out.rfind("::");
  if (pos != std::string::npos && out.find('<') == std::string::npos) out = out.substr(pos + 2);
  return out;
}

// The Transform is built here by hand instead of through AttachComponent, so the Engine gets no
// attach call for it, and it is marked awoken from the start. Being pushed first, it sits at index
// 0, which the destructor relies on.
GameObject::GameObject(const std::string& n, bool isTemplate) : isTemplate_(isTemplate) {
  name = n;
  auto t = std::make_unique<Transform>();
  t->isTransform_ = true;
  transform_ = t.get();
  t->gameObject_ = this;
  t->class_ = &ClassRegistry::Get<Transform>();
  t->awoken_ = true;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Transform last: other components may look at it while they go.
  destroying_ = true;
  // Drops remembered pointers before the components go. With `destroying_` already set,
  // GetComponent stores no new ones, so a look-up made by a dying component leaves nothing behind.
  ForgetLookups();
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

GameObject* GameObject::Create(const std::string& name) { return Engine::Get().NewObject(name); }

// The owner, class and list entry must be in place before the Engine is told, because Awake may
// run inside that last call and look up its neighbours. Look-ups are forgotten because a
// remembered miss for this type would otherwise hide the new component.
void GameObject::AttachComponent(std::unique_ptr<Component> c, const ClassInfo* info) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->class_ = info;
  components_.push_back(std::move(c));
  ForgetLookups();
  ShapeChanged();
  Engine::Get().OnComponentAttached(raw);
}

// The flag counts on the root alone, so a child follows whatever root it has at the moment of the
// call.
bool GameObject::isPersistent() const {
  const Transform* t = transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->persistent_;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  // Under an inactive parent the object's own flag still changes, but the parent's state is passed
  // along with it, so switching a child on cannot make it active by itself.
  bool parentActive = !transform_->parent() || transform_->parent()->gameObject()->activeInHierarchy_;
  Transform::SetHierarchyActive(transform_, parentActive);
}

bool GameObject::SendMessage(const std::string& method, const MessageArg& arg, SendMessageOptions options) {
  bool any = false;
  if (activeInHierarchy_ && !isTemplate_) {
    // A called method may destroy components or add some, so the loop runs over handles taken
    // beforehand instead of over `components_`. Components added during the calls don't get this
    // message.
    std::vector<Handle<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& h : comps) {
      if (Component* c = h.get()) any |= c->CallMethod(method, arg);
    }
  }
  if (!any && options == SendMessageOptions::RequireReceiver) {
    Debug::LogError("SendMessage " + method + " has no receiver on '" + name + "'.");
  }
  return any;
}

void GameObject::BroadcastMessage(const std::string& method, const MessageArg& arg, SendMessageOptions options) {
  std::vector<Handle<GameObject>> all;
  // Walks depth first. Children are pushed in reverse so the first one is popped first: for A with
  // children B and C the order is A, B, B's descendants, C. The whole list is gathered before any
  // method runs, so changes to the tree don't disturb the walk.
  std::vector<Transform*> stack{transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    all.emplace_back(t->gameObject());
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  bool any = false;
  // Uses SendMessage's default option, so a missing receiver is reported at most once, for the
  // whole tree and not per object.
  for (auto& h : all)
    if (h) any |= h->SendMessage(method, arg);
  if (!any && options == SendMessageOptions::RequireReceiver)
    Debug::LogError("BroadcastMessage " + method + " has no receiver under '" + name + "'.");
}

void GameObject::SendMessageUpwards(const std::string& method, const MessageArg& arg, SendMessageOptions options) {
  bool any = false;
  for (Transform* t = transform_; t; t = t->parent()) any |= t->gameObject()->SendMessage(method, arg);
  if (!any && options == SendMessageOptions::RequireReceiver)
    Debug::LogError("SendMessageUpwards " + method + " has no receiver from '" + name + "'.");
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
  Engine& e = Engine::Get();
  // Any slash makes this a path search. "/a/b" sets `rootOnly` and splits into "a" and "b"; "a/b"
  // does the same but accepts an "a" at any depth. When one "a" has no active match below it, the
  // search goes on to the next object named "a".
  if (nameOrPath.find('/') != std::string::npos) {
    std::string path = nameOrPath;
    bool rootOnly = !path.empty() && path[0] == '/';
    if (rootOnly) path = path.substr(1);
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    for (GameObject* go : e.Objects(false)) {
      if (go->name != first) continue;
      if (rootOnly && go->transform_->parent()) continue;
      if (rest.empty()) return go;
      if (Transform* t = go->transform_->Find(rest)) {
        if (t->gameObject()->activeInHierarchy()) return t->gameObject();
      }
    }
    return nullptr;
  }
  for (GameObject* go : e.Objects(false))
    if (go->name == nameOrPath) return go;
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (GameObject* go : Engine::Get().Objects(false))
    if (go->tag_ == tag) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : Engine::Get().Objects(false))
    if (go->tag_ == tag) out.push_back(go);
  return out;
}

namespace detail {
std::vector<GameObject*> AllSceneObjects(bool includeInactive) { return Engine::Get().Objects(includeInactive); }
}  // namespace detail

// ---- Instantiate / Destroy

namespace {
// Parents come before their children, and Instantiate depends on this twice: to find a clone's
// parent already made, and to work out active flags from the top down.
void CollectPreOrder(const GameObject* go, std::vector<const GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform()->children()) CollectPreOrder(c->gameObject(), out);
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) {
    Debug::LogError("Instantiate: the object to clone is null.");
    return nullptr;
  }
  Engine& e = Engine::Get();
  std::vector<const GameObject*> src;
  CollectPreOrder(original, src);

  // Held until parent, pose and active flags are set, so no Awake sees a half-built clone.
  e.BeginDeferredAwake();
  std::unordered_map<uint64_t, uint64_t> remap;
  std::unordered_map<const GameObject*, GameObject*> made;
  for (const GameObject* s : src) {
    GameObject* d = e.NewObject(s->name);
    d->tag_ = s->tag_;
    d->layer_ = s->layer_;
    // Written directly, not through SetActive, which would pass the change down a tree still being
    // built.
    d->activeSelf_ = s->activeSelf_;
    made[s] = d;
    remap[s->GetInstanceID()] = d->GetInstanceID();
    // The clone's Transform already exists, so its id is mapped here and the component pass below
    // skips Transforms.
    remap[s->transform()->GetInstanceID()] = d->transform()->GetInstanceID();
    Transform* dt = d->transform();
    const Transform* st = s->transform();
    dt->localPosition_ = st->localPosition_;
    dt->localRotation_ = st->localRotation_;
    dt->localScale_ = st->localScale_;
    // The top object's own parent is not copied; its clone starts as a root and gets a parent only
    // from the argument.
    if (s != original) {
      GameObject* dp = made[st->parent()->gameObject()];
      dt->parent_ = dp->transform();
      dp->transform()->children_.push_back(dt);
    }
    dt->MarkDirty();
  }
  // Reserve the clones' ids first so handles between them can be redirected.
  std::vector<std::pair<const Component*, uint64_t>> plan;
  for (const GameObject* s : src) {
    for (auto& c : s->components()) {
      if (c->isTransform_) continue;
      uint32_t serial = 0;
      uint32_t idx = detail::ObjectTable::Reserve(serial);
      uint64_t id = detail::PackId(idx, serial);
      remap[c->GetInstanceID()] = id;
      plan.push_back({c.get(), id});
    }
  }
  // The map is shared static state, set just while components are copied. `pendingId` is narrower
  // still: it holds one reserved id during one clone call and is zero again before the copy is
  // attached.
  detail::CloneRemap::map = &remap;
  for (auto& [c, id] : plan) {
    GameObject* d = made[c->gameObject()];
    if (!c->classInfo().clone) {
      Debug::LogError("Instantiate: " + c->classInfo().name + " cannot be copied; left out of '" + d->name + "'.");
      detail::ObjectTable::Release(static_cast<uint32_t>(id));
      continue;
    }
    detail::CloneRemap::pendingId = id;
    Component* n = c->classInfo().clone(*c);
    detail::CloneRemap::pendingId = 0;
    d->AttachComponent(std::unique_ptr<Component>(n), &c->classInfo());
  }
  detail::CloneRemap::map = nullptr;

  GameObject* root = made[original];
  root->name = original->name + "(Clone)";
  // Used only with a parent and `worldPositionStays`. Otherwise the clone keeps the original's
  // local values: local x = 1 under a parent at x = 5 gives an unparented clone at x = 1, not 6.
  Vector3 wp = original->transform()->position();
  Quaternion wr = original->transform()->rotation();
  bool parentActive = true;
  if (parent) {
    // On a mismatch the clone is still returned, as a root.
    if (parent->gameObject()->isTemplate() != root->isTemplate()) {
      Debug::LogError("Instantiate: cannot parent a clone across scene and template.");
    } else {
      root->transform()->parent_ = parent;
      parent->children_.push_back(root->transform());
      root->transform()->MarkDirty();
      parentActive = parent->gameObject()->activeInHierarchy();
      if (worldPositionStays) root->transform()->SetPositionAndRotation(wp, wr);
    }
  }
  // Active flags of the new subtree.
  for (const GameObject* s : src) {
    GameObject* d = made[s];
    Transform* p = d->transform()->parent();
    bool pa = p ? p->gameObject()->activeInHierarchy_ : true;
    if (d == root) pa = parentActive;
    d->activeInHierarchy_ = d->activeSelf_ && pa;
  }
  e.EndDeferredAwake();
  return root;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  // Brackets nest: the inner Instantiate closes its own, but Awake waits for this one and so sees
  // the final position.
  Engine& e = Engine::Get();
  e.BeginDeferredAwake();
  GameObject* go = Instantiate(original, parent, false);
  if (go) go->transform()->SetPositionAndRotation(position, rotation);
  e.EndDeferredAwake();
  return go;
}

namespace {
// Every later clone is made from a template: neither it nor its components may go.
bool RefuseTemplate(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj); go && go->isTemplate()) {
    Debug::LogError("Destroying a template is not permitted: '" + go->name + "'.");
    return true;
  }
  if (auto* c = dynamic_cast<Component*>(obj); c && c->gameObject() && c->gameObject()->isTemplate()) {
    Debug::LogError("Destroying a template's component is not permitted: '" + c->gameObject()->name + "'.");
    return true;
  }
  return false;
}
}  // namespace

void Destroy(Object* obj, float delay) {
  // Null is ignored silently, so callers need no check of their own.
  if (!obj || RefuseTemplate(obj)) return;
  if (auto* t = dynamic_cast<Transform*>(obj)) {
    Debug::LogError("Can't destroy Transform component of '" + t->gameObject()->name +
                    "'. Destroy the GameObject instead.");
    return;
  }
  Engine::Get().QueueDestroy(obj, delay);
}

void DestroyImmediate(Object* obj) {
  if (!obj || RefuseTemplate(obj)) return;
  Engine& e = Engine::Get();
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    e.DestroyObjectNow(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    e.DestroyComponentNow(c);
  }
}

void DontDestroyOnLoad(GameObject* obj) {
  // Only the named root is marked; its descendants are covered because isPersistent climbs to the
  // root.
  if (!obj) return;
  if (obj->transform()->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + obj->name + "'.");
    return;
  }
  obj->persistent_ = true;
}

}  // namespace engine

/*
 * Defines the game object: a named, tagged node that owns its components and answers queries about
 * them, its children and its parents. Components are held in attachment order with the Transform
 * first, and single look-ups go through a small cache that is emptied when the list changes. Tree
 * queries walk Transforms, while scene-wide ones scan the Engine's object list. The template
 * bodies stand below the class, after Transform.h is included, because they need both types
 * complete. The component shortcuts at the end forward to the owning object.
 */
#pragma once
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Methods.h"
#include "engine/core/TransformEpoch.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Transform;

// RequireReceiver only logs an error when nothing took the message; the call still returns
// normally.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class GameObject : public Object {
 public:
  // Creates an object in the current scene (or in a template while one is being built).
  static GameObject* Create(const std::string& name = "GameObject");
  ~GameObject() override;

  Transform* transform() const { return transform_; }

  // Adds a component; Awake and OnEnable run at once when the object is active
  // (deferred while a scene or a template is being built).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    // The raw pointer is taken before the move, which leaves `c` null. The component's constructor
    // runs before it has an owner, so code that needs the game object belongs in Awake or later.
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), &ClassRegistry::Get<T>());
    return raw;
  }

  // Returns the first match in attachment order, so asking for `Component` itself gives the
  // Transform. Matching uses dynamic_cast, so T may be a base class or an interface that does not
  // derive from Component.
  template <class T>
  T* GetComponent() const {
    // Remembered per type (a miss too) until the component list changes.
    const std::type_info* type = &typeid(T);
    // Compares type_info addresses, not names. Should one type have two addresses, the cost is a
    // second search and a second entry, not a wrong result.
    for (unsigned i = 0; i < lookupCount_; ++i)
      if (lookups_[i].type == type) return static_cast<T*>(lookups_[i].found);
    T* found = nullptr;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    }
    // Not stored while the object is being destroyed, since the pointer could outlive its
    // component.
    if (!destroying_) RememberLookup(type, found);
    return found;
  }
  // `out` is overwritten on a miss too, with null.
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  // Not cached: each call walks the list and builds a new vector, so keep the result when it is
  // needed often.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth first, this object first, children in order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The callbacks (CallbackBits) any of its components' classes override;
  // kept until the component list changes.
  uint32_t componentCallbacks() const {
    if (!callbacksKnown_) {
      callbacks_ = 0;
      for (auto& c : components_) callbacks_ |= c->classInfo().callbacks;
      callbacksKnown_ = true;
    }
    return callbacks_;
  }

  void SetActive(bool value);
  // The object's own switch, whatever its parents say. `activeInHierarchy` also takes the
  // ancestors into account: a child left on under a parent switched off reads true here and false
  // there.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }

  const std::string& tag() const { return tag_; }
  void SetTag(const std::string& t) { tag_ = t; }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) {
    // Setting the layer it already has notifies nobody.
    if (l != layer_) ShapeChanged();
    layer_ = l;
  }

  bool isTemplate() const { return isTemplate_; }
  bool isPersistent() const;
  bool isDestroying() const { return destroying_; }

  // Calls the named method on every component of this object that has it.
  bool SendMessage(const std::string& method, const MessageArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
  // The same on this object and all its descendants.
  void BroadcastMessage(const std::string& method, const MessageArg& arg = {},
                        SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
  // The same on this object and then on each ancestor up to the root.
  void SendMessageUpwards(const std::string& method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

  // Finds an active object by name, or by path "a/b" (a anywhere; "/a/b": a must be a root).
  static GameObject* Find(const std::string& nameOrPath);
  static GameObject* FindWithTag(const std::string& tag);
  static GameObject* FindGameObjectWithTag(const std::string& tag) { return FindWithTag(tag); }
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend GameObject* Instantiate(const GameObject*, Transform*, bool);
  friend void DontDestroyOnLoad(GameObject*);
  // Private, so objects come from Create or Instantiate, which go through the Engine.
  explicit GameObject(const std::string& name, bool isTemplate);
  void AttachComponent(std::unique_ptr<Component> c, const ClassInfo* info);
  // GetComponent's memory of recent look-ups; forgotten whenever components_ changes.
  struct Lookup {
    // The address is kept as a T* turned into void*, and it is cast back only for the same T. That
    // matters with multiple inheritance, where a component's T* and Component* can differ.
    const std::type_info* type;
    void* found;
  };
  static constexpr unsigned kLookups = 8;
  // Fills the free slots first, then overwrites in a ring. The ninth type replaces slot 0, the
  // sixteenth replaces slot 7, and the next index wraps to 0. GetComponent is const but writes
  // here, so two threads must not look up on one object at the same time.
  void RememberLookup(const std::type_info* type, void* found) const {
    if (lookupCount_ < kLookups) {
      lookups_[lookupCount_++] = {type, found};
    } else {
      lookups_[lookupNext_] = {type, found};
      lookupNext_ = (lookupNext_ + 1) % kLookups;
    }
  }
  void ForgetLookups() const {
    // Resetting the counters is enough, because entries at or past `lookupCount_` are not read.
    // Whoever changes `components_` must call this, or GetComponent may return a destroyed
    // component.
    lookupCount_ = lookupNext_ = 0;
    callbacksKnown_ = false;
  }
  mutable uint32_t callbacks_ = 0;
  mutable bool callbacksKnown_ = false;
  mutable Lookup lookups_[kLookups];
  mutable unsigned lookupCount_ = 0;
  mutable unsigned lookupNext_ = 0;

  // Points at the first element of `components_`, which owns it; set once in the constructor.
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isTemplate_ = false;
  bool persistent_ = false;  // DontDestroyOnLoad, kept on the root
  bool destroying_ = false;
  bool awakeQueued_ = false;
  uint64_t seq_ = 0;
  // A std::list iterator stays valid while other elements are added or removed, so it can be kept
  // for the object's whole life in its list.
  std::list<std::unique_ptr<GameObject>>::iterator self_;
};

// Free functions in the engine's style.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Clones the whole game object that holds `original` and returns the matching component of the
// clone. For a GameObject pointer the plain function above is chosen, since a non-template wins an
// equal match.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);
// Deferred to the end of the frame (or after a delay in scaled seconds).
void Destroy(Object* obj, float delay = 0.0f);
template <class T>
void Destroy(const Handle<T>& h, float delay = 0.0f) {
  // A null from the handle is ignored by the Destroy it calls.
  Destroy(static_cast<Object*>(h.get()), delay);
}
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* obj);

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

namespace detail {
// Depth-first search behind both child queries. An inactive object ends its whole branch, as
// nothing below it can be active in the hierarchy. With `firstOnly`, `out` must come in empty: a
// non-empty `out` is the signal that unwinds the recursion after a hit.
template <class T>
void CollectInChildren(const Transform* t, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
  GameObject* go = t->gameObject();
  if (!includeInactive && !go->activeInHierarchy()) return;
  for (auto& c : go->components()) {
    if (auto* x = dynamic_cast<T*>(c.get())) {
      out.push_back(x);
      if (firstOnly) return;
    }
  }
  for (int i = 0; i < t->childCount(); ++i) {
    CollectInChildren<T>(t->GetChild(i), includeInactive, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}
std::vector<GameObject*> AllSceneObjects(bool includeInactive);
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  detail::CollectInChildren<T>(transform_, includeInactive, out, true);
  return out.empty() ? nullptr : out.front();
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  detail::CollectInChildren<T>(transform_, includeInactive, out, false);
  return out;
}
template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  // Starts at this object, so its own component wins over a parent's. Inactive objects are passed
  // over but the climb continues.
  for (const Transform* t = transform_; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (auto* x = go->GetComponent<T>()) return x;
  }
  return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  // Results run from this object outwards to the root, and in attachment order within one object.
  for (const Transform* t = transform_; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    for (auto* x : go->GetComponents<T>()) out.push_back(x);
  }
  return out;
}

template <class T>
T* Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  const GameObject* src = original->gameObject();
  // Find which component of the source this is, then return its clone.
  std::vector<Component*> all = src->template GetComponentsInChildren<Component>(true);
  // Inactive objects are counted too, so an original on a switched-off child is still found. For
  // one object with Transform, A and B, a pointer to B gives index 2.
  size_t index = 0;
  for (; index < all.size(); ++index)
    if (all[index] == original) break;
  GameObject* clone = Instantiate(src, parent, worldPositionStays);
  if (!clone || index == all.size()) return nullptr;
  std::vector<Component*> cl = clone->template GetComponentsInChildren<Component>(true);
  // The cast gives null when the component at that index is not a T.
  return index < cl.size() ? dynamic_cast<T*>(cl[index]) : nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  // Objects come in creation order, so the oldest one with a match wins. The list is built anew
  // per call, which makes this a poor fit for per-frame code.
  for (GameObject* go : detail::AllSceneObjects(includeInactive)) {
    for (auto& c : go->components()) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
  }
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  // Grouped by object, in creation order, and by attachment order within each.
  std::vector<T*> out;
  for (GameObject* go : detail::AllSceneObjects(includeInactive)) {
    for (auto& c : go->components()) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  return out;
}

template <class T>
T* Component::GetComponent() const {
  // Needs an owner: `gameObject_` is set when the component is attached, so neither this nor the
  // shortcuts below may be called from a component's constructor.
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

// Convenience on components, as the game code reads.
template <class T>
T* GetComponent(const Component* c) {
  // Accepts a null component, unlike the member version, but a non-null one must already be
  // attached.
  return c ? c->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace engine

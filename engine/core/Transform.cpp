/*
 * Stores each transform's local pose and works out its world pose only when somebody asks. Setters
 * convert their input to local values and call MarkDirty, which flags the whole subtree; the next
 * world read runs UpdateWorld, which climbs to the parents first. MarkDirty also raises the stamps
 * and the global epoch and lists watched transforms. The hierarchy methods keep parent_ and
 * children_ in step, and SetParent also brings the active flags in line with the new parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TransformEpoch.h"

namespace engine {

Transform::Transform() = default;

// Unlinks in both directions so that neither the parent nor the children keep a pointer to this
// object. The children become roots; they are not destroyed here.
Transform::~Transform() {
  if (parent_) std::erase(parent_->children_, this);
  for (Transform* c : children_) c->parent_ = nullptr;
}

namespace {
uint64_t gEpoch = 0;
// Starts at 1, so a reader whose stored value begins at 0 finds a difference on its first check.
uint64_t gShapeEpoch = 1;
std::vector<Transform*> gMoved;
}  // namespace

uint64_t TransformEpoch() { return gEpoch; }

void WatchMove(const Transform* t) { t->watched_ = true; }

std::vector<Transform*>& MovedTransforms() { return gMoved; }

uint64_t ShapeEpoch() { return gShapeEpoch; }

void ShapeChanged() { ++gShapeEpoch; }

// Call this after the local values are written. It flags the whole subtree, so a clean transform
// can trust its cached pose without asking its ancestors. Subtrees that are already dirty are
// walked again, because their stamps, hasChanged and watches must follow each move.
void Transform::MarkDirty() {
  dirty_ = true;
  hasChanged = true;
  ++changeStamp_;
  // Rises once per call, however many descendants are marked.
  ++gEpoch;
  if (watched_) {
    watched_ = false;
    gMoved.push_back(this);
  }
  // Most moved objects are leaves: no stack for them.
  if (children_.empty()) return;
  // Iterative: deep rigs are common and every level needs the stamp. The
  // stack is kept between calls (nothing here calls out).
  static thread_local std::vector<Transform*> stack;
  stack.assign(children_.begin(), children_.end());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->dirty_ = true;
    t->hasChanged = true;
    ++t->changeStamp_;
    if (t->watched_) {
      t->watched_ = false;
      gMoved.push_back(t);
    }
    for (Transform* c : t->children_) stack.push_back(c);
  }
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  Matrix4x4 local = TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // The parent must be current before its matrix is used. The recursion stops at the first clean
    // ancestor.
    parent_->UpdateWorld();
    world_ = parent_->world_ * local;
    // Rotation is combined apart from the matrix, which also holds scale. Normalising keeps
    // rounding errors from building up along deep chains.
    worldRot_ = (parent_->worldRot_ * localRotation_).normalized();
    worldPos_ = Vector3(world_[3].x, world_[3].y, world_[3].z);
  } else {
    world_ = local;
    worldRot_ = localRotation_;
    worldPos_ = localPosition_;
  }
  dirty_ = false;
}

// Inverted anew on each call, so keep the result when converting many points. It needs non-zero
// scales on this transform and its ancestors, as the matrix has no inverse otherwise.
Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Multiplies the local scales up the chain and ignores rotation: 2 under 3 gives 6. Under a
// rotated, unevenly scaled parent this is an approximation.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

// Stores the point in the parent's space: under an unrotated parent at x = 10 with scale 2, world
// x = 14 becomes local x = 2. Setting the same position again still counts as a change.
void Transform::SetPosition(const Vector3& p) {
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint(p);
  } else {
    localPosition_ = p;
  }
  MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
  // Undoes the parent's rotation first, so that parent rotation times local rotation gives q
  // again.
  localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
  MarkDirty();
}

// Sets both parts with a single MarkDirty, so the subtree is walked once and not twice.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint(p);
    localRotation_ = (Quaternion::Inverse(parent_->rotation()) * q).normalized();
  } else {
    localPosition_ = p;
    localRotation_ = q.normalized();
  }
  MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q.normalized();
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = p;
  localRotation_ = q.normalized();
  MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return MultiplyPoint(localToWorldMatrix(), p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return MultiplyPoint(worldToLocalMatrix(), p); }
Vector3 Transform::TransformVector(const Vector3& v) const { return MultiplyVector(localToWorldMatrix(), v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return MultiplyVector(worldToLocalMatrix(), v); }

void Transform::Translate(const Vector3& v, Space space) {
  // Space::Self turns v by the rotation but does not scale it, so the distance is in world units.
  SetPosition(position() + (space == Space::Self ? TransformDirection(v) : v));
}

void Transform::Rotate(const Vector3& eulerDeg, Space space) {
  Quaternion q = Quaternion::Euler(eulerDeg);
  if (space == Space::Self) {
    // The new turn goes on the right to act about the object's own axes, and on the left in the
    // other branch to act about the world axes.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angleDeg, Space space) {
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angleDeg, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(angleDeg, axis) * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDeg) {
  Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
  // Turns the offset from the pivot: around the origin, 180 degrees about y takes (1, 0, 0) to
  // (-1, 0, 0). The orientation below gets the same turn.
  Vector3 p = point + q * (position() - point);
  SetPositionAndRotation(p, q * rotation());
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 d = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// A transform counts as its own child here; SetParent relies on this to refuse making an object
// its own parent. A null p gives false.
bool Transform::IsChildOf(const Transform* p) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == p) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  // Roots have no sibling list and report 0.
  if (!parent_) return 0;
  auto& v = parent_->children_;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int i) {
  if (!parent_) return;
  auto& v = parent_->children_;
  // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C. Values
  // out of range are clamped to the ends.
  std::erase(v, this);
  i = std::clamp(i, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + i, this);
}

void Transform::SetAsLastSibling() {
  // The size still counts this transform, so it is one too high; SetSiblingIndex clamps it to the
  // end.
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
  // Works on a copy because SetParent erases each child from children_.
  auto kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

// Follows the path one name per level: "a/b" looks for a child "a", then for "b" under it. The
// first match at a level is final, so with two children named "a" the second is not tried when the
// first has no "b". A missing name gives null.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

// Checks a child and then its whole subtree before the next sibling, so a deep match under the
// first child wins over a direct match in the second.
Transform* Transform::FindDeep(const std::string& n) const {
  for (Transform* c : children_) {
    if (c->gameObject()->name == n) return c;
    if (Transform* r = c->FindDeep(n)) return r;
  }
  return nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  GameObject* go = gameObject();
  if (p && p->IsChildOf(this)) {
    Debug::LogError("SetParent: '" + go->name + "' cannot become a child of its own descendant.");
    return;
  }
  if (p && p->gameObject()->isTemplate() != go->isTemplate()) {
    Debug::LogError("SetParent: cannot mix scene objects and templates ('" + go->name + "').");
    return;
  }
  // Reads the world pose before relinking; afterwards a dirty transform would work it out through
  // the new parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = p;
  if (p) p->children_.push_back(this);
  // When this is false the local values stay as they are and the object moves along with its new
  // parent's space.
  if (worldPositionStays) {
    if (p) {
      localPosition_ = p->InverseTransformPoint(wp);
      localRotation_ = (Quaternion::Inverse(p->rotation()) * wr).normalized();
      Vector3 ps = p->lossyScale();
      // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent's scale is
      // 0 gets 0 instead of a division by zero.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // Must follow both the relinking and the new local values, since the next world read uses them
  // together.
  MarkDirty();
  // Without a parent only the object's own activeSelf_ decides.
  bool parentActive = !p || p->gameObject()->activeInHierarchy();
  SetHierarchyActive(this, parentActive);
}

void Transform::SetHierarchyActive(Transform* t, bool parentActive) {
  GameObject* go = t->gameObject();
  bool now = go->activeSelf_ && parentActive;
  // Descendants depend on the ancestors only through this flag, so an unchanged flag ends the
  // work.
  if (now == go->activeInHierarchy_) return;
  // Set the flags of the whole subtree first, then deliver the callbacks,
  // so callbacks see a consistent hierarchy.
  std::vector<Handle<GameObject>> changed;
  std::vector<std::pair<Transform*, bool>> stack{{t, parentActive}};
  while (!stack.empty()) {
    auto [cur, pa] = stack.back();
    stack.pop_back();
    GameObject* g = cur->gameObject();
    bool a = g->activeSelf_ && pa;
    // An object whose state stays the same, such as one switched off by itself, shields everything
    // below it.
    if (a == g->activeInHierarchy_) continue;
    g->activeInHierarchy_ = a;
    changed.emplace_back(g);
    // Pushed in reverse so that children are popped in sibling order, which makes the callbacks
    // run parent first.
    for (auto it = cur->children_.rbegin(); it != cur->children_.rend(); ++it) stack.push_back({*it, a});
  }
  // Templates get their flags updated but cause no callbacks.
  if (go->isTemplate()) return;
  Engine& e = Engine::Get();
  for (auto& h : changed) {
    GameObject* g = h.get();
    // An earlier callback may have destroyed this object or switched it back; in both cases it is
    // skipped.
    if (g && g->activeInHierarchy_ == now) e.ActiveChanged(g, now);
  }
}

}  // namespace engine

/*
 * Declares the pose and hierarchy component together with the inline reads that make its lazy
 * world pose work. Setters accept world or local values, but the local ones are what is stored;
 * the world matrix, position and rotation are a cache that is refreshed when dirty_ is set. That
 * cache is mutable, so even const reads may write to it and to the ancestors' caches. Reading one
 * hierarchy from several threads therefore needs outside synchronisation.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Geometry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale in a hierarchy. Every GameObject has exactly one.
class Transform final : public Component {
 public:
  Transform();
  ~Transform() override;

  // World space.
  Vector3 position() const {
    if (dirty_) UpdateWorld();
    return worldPos_;
  }
  void SetPosition(const Vector3& p);
  Quaternion rotation() const {
    if (dirty_) UpdateWorld();
    return worldRot_;
  }
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  // Local space.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }
  // Replaces the whole rotation; the current heading plays no part in the result.
  void SetUp(const Vector3& u) { SetRotation(Quaternion::FromToRotation(Vector3::up(), u) ); }

  // Returns a reference to the cache, whose contents change with a later update. Copy the matrix
  // to keep a pose.
  const Matrix4x4& localToWorldMatrix() const {
    if (dirty_) UpdateWorld();
    return world_;
  }
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  // Applies rotation only, so the length stays the same. TransformVector goes through the matrix
  // and so includes scale.
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& v, Space space = Space::Self);
  void Rotate(const Vector3& eulerDeg, Space space = Space::Self);
  void Rotate(const Vector3& axis, float angleDeg, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angleDeg);
  void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Logs an error and changes nothing if p is this transform or one of its descendants, or if a
  // template and a scene object would be mixed. A null p makes this a root.
  void SetParent(Transform* p, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  // An index out of range throws std::out_of_range; a negative one turns into a huge size_t and
  // throws too.
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  // This is the live list: reparenting or reordering children while iterating over it invalidates
  // the iterators, so copy it first.
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names "a/b/c".
  Transform* Find(const std::string& path) const;
  // Searches the whole subtree by name, depth first.
  Transform* FindDeep(const std::string& name) const;
  bool IsChildOf(const Transform* p) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Increases whenever the world pose changes, also through a parent.
  uint64_t changeStamp() const { return changeStamp_; }

 private:
  // What marking a moved hierarchy writes and reads per transform comes
  // first, close together.
  mutable bool dirty_ = true;
  // Mutable because WatchMove sets it through a const pointer.
  mutable bool watched_ = false;  // listed on its next move (TransformEpoch.h)

 public:
  // Set on each move of this transform or an ancestor. Nothing in this class clears it, so a
  // reader that polls it has to.
  bool hasChanged = false;

 private:
  // Starts at 1, so a stored 0 reads as a change.
  uint64_t changeStamp_ = 1;
  Transform* parent_ = nullptr;
  // Kept in sibling order. The pointers do not own the children.
  std::vector<Transform*> children_;

  friend class GameObject;
  friend class Engine;
  friend GameObject* Instantiate(const GameObject*, Transform*, bool);
  void MarkDirty();
  void UpdateWorld() const;
  static void SetHierarchyActive(Transform* t, bool parentActive);

  // The local pose is the source of truth; the world values below are derived from it and from the
  // parent.
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};

  // Valid only while dirty_ is false, so go through the getters, or call UpdateWorld first.
  mutable Matrix4x4 world_{1.0f};
  mutable Vector3 worldPos_;
  mutable Quaternion worldRot_;

  friend void WatchMove(const Transform* t);
};

}  // namespace engine

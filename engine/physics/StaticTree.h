#pragma once
// The resting static colliders, for ray queries: a BoxTree rebuilt when enough
// has changed. Additions wait in a short list that rays test one by one;
// removals leave a hole until the next build.
#include <vector>

#include "engine/physics/BoxTree.h"

namespace engine {

struct ColliderRecord;

class StaticTree {
 public:
  using Tree = BoxTree<ColliderRecord*>;

  void Add(ColliderRecord* r);
  void Remove(ColliderRecord* r);
  void Clear();
  // Rebuilds if enough changed since the last build.
  void Refresh();

  // Calls visit(record) for the colliders whose boxes the ray enters before
  // `maxT`; visit may lower `maxT`.
  template <class Visit>
  void Ray(const btVector3& from, const btVector3& inv, float& maxT, Visit&& visit) const {
    float e;
    for (const Tree::Item& it : extra_)
      if (Tree::Enter(it.mn, it.mx, from, inv, maxT, e)) visit(it.value);
    tree_.Ray(from, inv, maxT, [&](const Tree::Item& it) {
      if (it.value) visit(it.value);
    });
  }

  // Calls visit(record) for the colliders whose boxes meet the box mn..mx.
  template <class Visit>
  void Query(const float* mn, const float* mx, Visit&& visit) const {
    for (const Tree::Item& it : extra_)
      if (Tree::Meets(it.mn, it.mx, mn, mx)) visit(it);
    tree_.Query(mn, mx, [&](const Tree::Item& it) {
      if (it.value) visit(it);
    });
  }

 private:
  void Build();
  Tree tree_;
  std::vector<Tree::Item> extra_;
  size_t live_ = 0;
  size_t dead_ = 0;
};

}  // namespace engine

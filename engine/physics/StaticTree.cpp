/*
 * Holds collider boxes in a tree plus extra_, a short list of later additions. Add and Remove make
 * small changes, and Refresh calls Build to merge the two once enough has piled up. A record's
 * treeSlot is its index in the tree's items, or -1 when it has none.
 */
#include "engine/physics/StaticTree.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr size_t kMaxExtra = 16;  // tested one by one until the next build
}  // namespace

void StaticTree::Add(ColliderRecord* r) {
  Tree::Item it{r, {}, {}};
  btVector3 mn, mx;
  r->object->getCollisionShape()->getAabb(r->object->getWorldTransform(), mn, mx);
  for (int i = 0; i < 3; ++i) {
    it.mn[i] = mn[i];
    it.mx[i] = mx[i];
  }
  r->treeSlot = -1;
  r->inTree = true;
  extra_.push_back(it);
  ++live_;
}

void StaticTree::Remove(ColliderRecord* r) {
  if (!r->inTree) return;
  r->inTree = false;
  --live_;
  if (r->treeSlot >= 0) {
    // Erasing the item would shift the slots stored in other records, so it is emptied in place.
    tree_.items()[static_cast<size_t>(r->treeSlot)].value = nullptr;
    r->treeSlot = -1;
    ++dead_;
    return;
  }
  auto it = std::find_if(extra_.begin(), extra_.end(), [r](const Tree::Item& i) { return i.value == r; });
  if (it != extra_.end()) extra_.erase(it);
}

void StaticTree::Clear() {
  for (auto& it : tree_.items()) {
    if (!it.value) continue;
    it.value->inTree = false;
    it.value->treeSlot = -1;
  }
  for (auto& it : extra_) it.value->inTree = false;
  tree_.Clear();
  extra_.clear();
  live_ = dead_ = 0;
}

void StaticTree::Refresh() {
  // With 800 live colliders, 101 holes cause a build and 100 do not.
  if (extra_.size() > kMaxExtra || (dead_ > 64 && dead_ * 8 > live_)) Build();
}

void StaticTree::Build() {
  std::vector<Tree::Item> all;
  all.reserve(live_);
  for (auto& it : tree_.items())
    if (it.value) all.push_back(it);
  all.insert(all.end(), extra_.begin(), extra_.end());
  extra_.clear();
  dead_ = 0;
  tree_.Build(std::move(all));
  auto& items = tree_.items();
  // Slots are given out after the build, from the tree's final item order.
  for (size_t i = 0; i < items.size(); ++i) items[i].value->treeSlot = static_cast<int>(i);
}

}  // namespace engine

#pragma once
// A flat bounding-volume tree of boxes for ray queries: built in one go by
// median splits, nodes in depth-first order so a walk reads memory mostly
// forward. (Bullet's own trees keep a node per allocation; walking them is
// mostly waiting on memory.)
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class BoxTree {
 public:
  struct Item {
    T value;
    float mn[3], mx[3];
  };

  // Entry distance of a ray (inverse direction `inv`) into a box, if it
  // enters before `maxT`.
  static bool Enter(const float* mn, const float* mx, const btVector3& o, const btVector3& inv, float maxT,
                    float& enter) {
    // Branch-free slabs: most boxes are tested only to be thrown away.
    float ax = (mn[0] - o[0]) * inv[0], bx = (mx[0] - o[0]) * inv[0];
    float ay = (mn[1] - o[1]) * inv[1], by = (mx[1] - o[1]) * inv[1];
    float az = (mn[2] - o[2]) * inv[2], bz = (mx[2] - o[2]) * inv[2];
    float t0 = std::max(std::max(std::min(ax, bx), std::min(ay, by)), std::max(std::min(az, bz), 0.0f));
    float t1 = std::min(std::min(std::max(ax, bx), std::max(ay, by)), std::min(std::max(az, bz), maxT));
    enter = t0;
    return t0 <= t1;
  }

  void Build(std::vector<Item> items) {
    items_ = std::move(items);
    nodes_.clear();
    nodes_.reserve(items_.size() / kLeafSize * 2 + 1);
    if (!items_.empty()) BuildRange(0, static_cast<int>(items_.size()));
  }
  void Clear() {
    items_.clear();
    nodes_.clear();
  }
  std::vector<Item>& items() { return items_; }

  // Fits every node to its items again after item boxes changed (children
  // follow their parent in the node list, so a backward pass sees them first).
  void Refit() {
    for (size_t i = nodes_.size(); i-- > 0;) {
      Node& n = nodes_[i];
      if (n.count > 0) {
        Fit(n, items_[static_cast<size_t>(n.first)]);
        for (int k = n.first + 1; k < n.first + n.count; ++k) Grow(n, items_[static_cast<size_t>(k)]);
      } else {
        Fit(n, nodes_[i + 1]);
        Grow(n, nodes_[static_cast<size_t>(n.first)]);
      }
    }
  }
  const std::vector<Item>& items() const { return items_; }

  // Calls visit(item) for every item whose box meets the box mn..mx, in no
  // particular order.
  template <class Visit>
  void Query(const float* mn, const float* mx, Visit&& visit) const {
    if (nodes_.empty()) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const Node& n = nodes_[static_cast<size_t>(stack[--top])];
      if (!Meets(n.mn, n.mx, mn, mx)) continue;
      if (n.count > 0) {
        for (int i = n.first; i < n.first + n.count; ++i) {
          const Item& it = items_[static_cast<size_t>(i)];
          if (Meets(it.mn, it.mx, mn, mx)) visit(it);
        }
        continue;
      }
      stack[top++] = n.first;
      stack[top++] = static_cast<int>(&n - nodes_.data()) + 1;
    }
  }
  static bool Meets(const float* amn, const float* amx, const float* bmn, const float* bmx) {
    return amn[0] <= bmx[0] && bmn[0] <= amx[0] && amn[1] <= bmx[1] && bmn[1] <= amx[1] && amn[2] <= bmx[2] &&
           bmn[2] <= amx[2];
  }

  // Calls visit(item) for every item whose box the ray enters before `maxT`;
  // visit may lower `maxT` to prune what lies beyond.
  template <class Visit>
  void Ray(const btVector3& from, const btVector3& inv, float& maxT, Visit&& visit) const {
    if (nodes_.empty()) return;
    struct Entry {
      int node;
      float enter;
    };
    // Balanced by construction: one extra entry per level at most.
    Entry stack[64];
    int top = 0;
    float e;
    if (Enter(nodes_[0].mn, nodes_[0].mx, from, inv, maxT, e)) stack[top++] = {0, e};
    while (top > 0) {
      Entry en = stack[--top];
      if (en.enter > maxT) continue;
      const Node& n = nodes_[static_cast<size_t>(en.node)];
      if (n.count > 0) {
        for (int i = n.first; i < n.first + n.count; ++i) {
          const Item& it = items_[static_cast<size_t>(i)];
          if (Enter(it.mn, it.mx, from, inv, maxT, e)) visit(it);
        }
        continue;
      }
      int l = en.node + 1, r = n.first;
      float el, er;
      bool hl = Enter(nodes_[static_cast<size_t>(l)].mn, nodes_[static_cast<size_t>(l)].mx, from, inv, maxT, el);
      bool hr = Enter(nodes_[static_cast<size_t>(r)].mn, nodes_[static_cast<size_t>(r)].mx, from, inv, maxT, er);
      if (hl && hr) {
        // Nearer child on top, so its hits prune the other.
        if (el <= er) {
          stack[top++] = {r, er};
          stack[top++] = {l, el};
        } else {
          stack[top++] = {l, el};
          stack[top++] = {r, er};
        }
      } else if (hl) {
        stack[top++] = {l, el};
      } else if (hr) {
        stack[top++] = {r, er};
      }
    }
  }

 private:
  static constexpr int kLeafSize = 4;
  struct Node {
    float mn[3], mx[3];
    int first;  // leaf: first item; inner: the right child (the left one follows its parent)
    int count;  // leaf: items (> 0); inner: 0
  };

  template <class Box>
  static void Fit(Node& n, const Box& b) {
    for (int k = 0; k < 3; ++k) {
      n.mn[k] = b.mn[k];
      n.mx[k] = b.mx[k];
    }
  }
  template <class Box>
  static void Grow(Node& n, const Box& b) {
    for (int k = 0; k < 3; ++k) {
      n.mn[k] = std::min(n.mn[k], b.mn[k]);
      n.mx[k] = std::max(n.mx[k], b.mx[k]);
    }
  }

  int BuildRange(int begin, int end) {
    int index = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    Node n{};
    for (int k = 0; k < 3; ++k) {
      n.mn[k] = items_[static_cast<size_t>(begin)].mn[k];
      n.mx[k] = items_[static_cast<size_t>(begin)].mx[k];
    }
    for (int i = begin + 1; i < end; ++i) {
      for (int k = 0; k < 3; ++k) {
        n.mn[k] = std::min(n.mn[k], items_[static_cast<size_t>(i)].mn[k]);
        n.mx[k] = std::max(n.mx[k], items_[static_cast<size_t>(i)].mx[k]);
      }
    }
    if (end - begin <= kLeafSize) {
      n.first = begin;
      n.count = end - begin;
      nodes_[static_cast<size_t>(index)] = n;
      return index;
    }
    // Split at the median of the box centres along the longest side.
    int axis = 0;
    for (int k = 1; k < 3; ++k)
      if (n.mx[k] - n.mn[k] > n.mx[axis] - n.mn[axis]) axis = k;
    int mid = (begin + end) / 2;
    std::nth_element(items_.begin() + begin, items_.begin() + mid, items_.begin() + end,
                     [axis](const Item& a, const Item& b) { return a.mn[axis] + a.mx[axis] < b.mn[axis] + b.mx[axis]; });
    BuildRange(begin, mid);
    n.first = BuildRange(mid, end);
    n.count = 0;
    nodes_[static_cast<size_t>(index)] = n;
    return index;
  }

  std::vector<Node> nodes_;
  std::vector<Item> items_;
};

}  // namespace engine

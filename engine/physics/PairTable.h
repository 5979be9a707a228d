#pragma once
// An index from an unordered pair of pointers to a number, for the physics
// world's per-step pair lists. Open addressing in one flat array: clearing it
// is a counter bump and nothing is allocated once it has grown to the
// step's size.
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class PairTable {
 public:
  // Forgets every entry; keeps the room.
  void Clear() {
    count_ = 0;
    if (++generation_ == 0) {  // wrapped: old marks could read as current
      for (Slot& s : slots_) s.generation = 0;
      generation_ = 1;
    }
  }

  size_t size() const { return count_; }

  // The value for {a, b} (in either order), or nullptr.
  const uint32_t* Find(const void* a, const void* b) const {
    if (slots_.empty()) return nullptr;
    Order(a, b);
    for (size_t i = Hash(a, b) & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.generation != generation_) return nullptr;
      if (s.a == a && s.b == b) return &s.value;
    }
  }

  // Adds {a, b} with `value` unless present; returns the entry's value and
  // whether it was added.
  std::pair<uint32_t, bool> Insert(const void* a, const void* b, uint32_t value) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Order(a, b);
    for (size_t i = Hash(a, b) & mask_;; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.generation != generation_) {
        s = {a, b, value, generation_};
        ++count_;
        return {value, true};
      }
      if (s.a == a && s.b == b) return {s.value, false};
    }
  }

 private:
  struct Slot {
    const void* a = nullptr;
    const void* b = nullptr;
    uint32_t value = 0;
    uint32_t generation = 0;
  };

  static void Order(const void*& a, const void*& b) {
    if (b < a) std::swap(a, b);
  }
  static size_t Hash(const void* a, const void* b) {
    uint64_t h = reinterpret_cast<uintptr_t>(a) * 0x9E3779B97F4A7C15ull;
    h ^= reinterpret_cast<uintptr_t>(b) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(h ^ (h >> 31));
  }

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    const uint32_t current = generation_;
    count_ = 0;
    for (const Slot& s : old)
      if (s.generation == current) Insert(s.a, s.b, s.value);
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t count_ = 0;
  uint32_t generation_ = 1;
};

}  // namespace engine

#pragma once
// Base of every scene object and component, with weak handles that read null
// once the target is destroyed.
#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Object;

namespace detail {

struct ObjectSlot {
  Object* ptr = nullptr;
  uint32_t serial = 0;
};

// Global table of live objects. Serials never repeat, so a stale handle can
// never alias a newer object in the same slot.
struct ObjectTable {
  static ObjectSlot* slots;
  static uint32_t count;
  static uint32_t Reserve(uint32_t& serialOut);
  static void Claim(uint32_t index, Object* obj);
  static void Release(uint32_t index);
  static uint32_t LiveCount();
};

// Active while Instantiate copies components: handles to objects inside the
// copied hierarchy are redirected to their clones.
struct CloneRemap {
  static std::unordered_map<uint64_t, uint64_t>* map;  // main thread only
  static uint64_t pendingId;
};

inline uint64_t PackId(uint32_t index, uint32_t serial) { return (static_cast<uint64_t>(serial) << 32) | index; }

}  // namespace detail

class Object {
 public:
  Object();
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // Unique for the run; never reused.
  uint64_t GetInstanceID() const { return detail::PackId(index_, serial_); }
  uint32_t slotIndex() const { return index_; }
  uint32_t serial() const { return serial_; }

  std::string name;

 private:
  uint32_t index_ = 0;
  uint32_t serial_ = 0;
};

// Weak reference to an Object (or a class derived from it).
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* p) {
    if (p) {
      index_ = p->slotIndex();
      serial_ = p->serial();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& o) : Handle(static_cast<T*>(o.get())) {}

  Handle(const Handle& o) : index_(o.index_), serial_(o.serial_) { Remap(); }
  Handle& operator=(const Handle& o) {
    index_ = o.index_;
    serial_ = o.serial_;
    Remap();
    return *this;
  }

  T* get() const {
    if (serial_ == 0 || index_ >= detail::ObjectTable::count) return nullptr;
    const detail::ObjectSlot& s = detail::ObjectTable::slots[index_];
    if (s.serial != serial_ || !s.ptr) return nullptr;
    return static_cast<T*>(s.ptr);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { index_ = serial_ = 0; }

 private:
  void Remap() {
    auto* m = detail::CloneRemap::map;
    if (!m || serial_ == 0) return;
    auto it = m->find(detail::PackId(index_, serial_));
    if (it != m->end()) {
      index_ = static_cast<uint32_t>(it->second);
      serial_ = static_cast<uint32_t>(it->second >> 32);
    }
  }
  uint32_t index_ = 0;
  uint32_t serial_ = 0;
};

// True while the object behind the handle has not been destroyed.
template <class T>
bool IsAlive(const Handle<T>& h) {
  return h.get() != nullptr;
}

}  // namespace engine

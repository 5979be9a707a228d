/*
 * Gives each Object a slot index and serial in a global table, which weak handles check to learn
 * whether their target still lives. Construction reserves and claims a slot; destruction clears it
 * and queues the index for reuse under a new serial.
 */
#include "engine/core/Object.h"

#include <cstdlib>
#include <vector>

namespace engine {
namespace detail {

namespace {
std::vector<ObjectSlot>& Storage() {
  static std::vector<ObjectSlot> v(1);  // slot 0 stays empty
  return v;
}
std::vector<uint32_t>& FreeList() {
  static std::vector<uint32_t> v;
  return v;
}
uint32_t g_nextSerial = 1;
uint32_t g_live = 0;
}  // namespace

ObjectSlot* ObjectTable::slots = nullptr;
uint32_t ObjectTable::count = 0;
std::unordered_map<uint64_t, uint64_t>* CloneRemap::map = nullptr;
uint64_t CloneRemap::pendingId = 0;

uint32_t ObjectTable::Reserve(uint32_t& serialOut) {
  auto& v = Storage();
  uint32_t index;
  if (!FreeList().empty()) {
    index = FreeList().back();
    FreeList().pop_back();
  } else {
    v.push_back({});
    index = static_cast<uint32_t>(v.size() - 1);
  }
  serialOut = g_nextSerial++;
  // Serial 0 marks an empty handle or slot, so the counter skips it.
  if (g_nextSerial == 0) g_nextSerial = 1;
  v[index].ptr = nullptr;
  v[index].serial = serialOut;
  // push_back may have moved the storage, so the raw pointer that Handle::get reads is refreshed.
  slots = v.data();
  count = static_cast<uint32_t>(v.size());
  return index;
}

void ObjectTable::Claim(uint32_t index, Object* obj) {
  Storage()[index].ptr = obj;
  ++g_live;
}

void ObjectTable::Release(uint32_t index) {
  auto& v = Storage();
  if (index == 0 || index >= v.size()) return;
  if (v[index].ptr) --g_live;
  v[index].ptr = nullptr;
  // No set handle carries serial 0, so handles to the old object read null even before the slot is
  // reused.
  v[index].serial = 0;
  FreeList().push_back(index);
}

uint32_t ObjectTable::LiveCount() { return g_live; }

}  // namespace detail

Object::Object() {
  // A pending id is adopted instead of reserving one: index in the low 32 bits, serial in the
  // high. Clearing it keeps the next object from claiming the same slot.
  if (detail::CloneRemap::pendingId) {
    index_ = static_cast<uint32_t>(detail::CloneRemap::pendingId);
    serial_ = static_cast<uint32_t>(detail::CloneRemap::pendingId >> 32);
    detail::CloneRemap::pendingId = 0;
  } else {
    index_ = detail::ObjectTable::Reserve(serial_);
  }
  detail::ObjectTable::Claim(index_, this);
}

// The copy gets its own identity; only the name carries over.
Object::Object(const Object& other) : Object() { name = other.name; }

Object::~Object() { detail::ObjectTable::Release(index_); }

}  // namespace engine

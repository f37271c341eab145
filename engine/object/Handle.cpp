/*
 * Maps handles to live pointers through one growing slot table. Released slots are reused through
 * a free list, and the generation stored in each slot tells a current handle from one made for an
 * earlier occupant.
 */
#include "engine/object/Handle.h"

#include <vector>

namespace eng {
namespace {
struct Slot {
  void* ptr = nullptr;
  uint32_t gen = 1;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // index 0 is never handed out
  std::vector<uint32_t> freeList;
  size_t live = 0;
};
Table& table() {
  static Table* t = new Table();  // never destroyed: handles may be tested during static destruction
  return *t;
}
}  // namespace

HandleId HandleTable::Acquire(void* ptr) {
  Table& t = table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].ptr = ptr;
  ++t.live;
  return {index, t.slots[index].gen};
}

void HandleTable::Release(HandleId id) {
  Table& t = table();
  if (!id || id.index >= t.slots.size()) return;
  Slot& s = t.slots[id.index];
  if (s.gen != id.gen) return;
  s.ptr = nullptr;
  // Generation 0 marks a null handle, so a counter that wraps goes to 1. If slot 3 is released at
  // generation 1, its next handle is {3, 2} and the old {3, 1} resolves to null.
  if (++s.gen == 0) s.gen = 1;
  t.freeList.push_back(id.index);
  --t.live;
}

void* HandleTable::Resolve(HandleId id) {
  Table& t = table();
  if (!id || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.gen == id.gen ? s.ptr : nullptr;
}

size_t HandleTable::liveCount() { return table().live; }

}  // namespace eng

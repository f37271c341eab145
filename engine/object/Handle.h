#pragma once
// Checked handles: an index plus a generation into one process-wide table. Destroying an object bumps
// the generation of its slot, so every handle to it then resolves to nothing instead of freed memory.
// The table is the one piece of engine state that outlives engines: statics of the game (a service's
// `instance`) may keep handles past the engine that made them, and must still test safely.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace eng {

struct HandleId {
  uint32_t index = 0;
  uint32_t gen = 0;  // 0: null
  explicit operator bool() const { return gen != 0; }
  bool operator==(const HandleId&) const = default;
  uint64_t packed() const { return (static_cast<uint64_t>(gen) << 32) | index; }
};

class HandleTable {
 public:
  static HandleId Acquire(void* ptr);
  static void Release(HandleId id);
  static void* Resolve(HandleId id);
  static bool Alive(HandleId id) { return Resolve(id) != nullptr; }
  static size_t liveCount();
};

// A non-owning reference to an object or component. Compares equal to nullptr once its target is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p), id_(p ? p->handle() : HandleId{}) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.get()), id_(o.get() ? o.id() : HandleId{}) {}  // NOLINT

  T* get() const { return (ptr_ && HandleTable::Alive(id_)) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }  // NOLINT: lets a Ref stand where a pointer is expected
  HandleId id() const { return id_; }
  void reset() { ptr_ = nullptr; id_ = {}; }

  template <class U>
  bool operator==(const Ref<U>& o) const { return static_cast<const void*>(get()) == static_cast<const void*>(o.get()); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  HandleId id_{};
};

}  // namespace eng

#pragma once
// Listener lists. Listeners authored in content (target object, method name, optional constant argument)
// are kept apart from listeners added in code, so code can remove only its own.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Value.h"

namespace eng {

class SceneObject;

struct PersistentListener {
  Ref<SceneObject> target;
  std::string method;
  Value argument;  // none: the invoker's argument (if any) is passed
};

// Calls `method` on the target's components; defined in Event.cpp to keep this header light.
void InvokePersistent(const PersistentListener& l, const Value& dynamicArg);

template <class... Args>
class BasicEvent {
  static_assert(sizeof...(Args) <= 1, "listener lists carry at most one argument");

 public:
  std::vector<PersistentListener> persistent;

  int AddListener(std::function<void(Args...)> fn) {
    int id = nextId_++;
    runtime_.push_back({id, std::move(fn)});
    return id;
  }
  void RemoveListener(int id) {
    for (auto it = runtime_.begin(); it != runtime_.end(); ++it)
      if (it->first == id) {
        runtime_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() { runtime_.clear(); }  // code listeners only; authored ones stay
  size_t listenerCount() const { return runtime_.size(); }

  void Invoke(Args... args) const {
    Value dyn = ToValue(args...);
    auto persistentCopy = persistent;  // listeners may change the list while it runs
    for (const auto& p : persistentCopy) InvokePersistent(p, dyn);
    auto runtimeCopy = runtime_;
    for (const auto& r : runtimeCopy)
      if (r.second) r.second(args...);
  }

 private:
  static Value ToValue() { return {}; }
  template <class A>
  static Value ToValue(const A& a) {
    if constexpr (std::is_same_v<A, bool>) return Value(a);
    else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) return Value(static_cast<int>(a));
    else if constexpr (std::is_floating_point_v<A>) return Value(static_cast<float>(a));
    else if constexpr (std::is_convertible_v<A, std::string>) return Value(std::string(a));
    else return Value{};
  }
  std::vector<std::pair<int, std::function<void(Args...)>>> runtime_;
  int nextId_ = 1;
};

using Event = BasicEvent<>;

}  // namespace eng

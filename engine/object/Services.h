#pragma once
// The engine's service registry: the state that services built on the engine keep for one run (a
// service's live instance, a bus, a table of survivors). Each entry is made on first use, belongs to
// one engine and goes with it, so every new engine, in tests or after a restart, starts clean.
// Entries are destroyed in the reverse order of their creation, after the engine's objects are gone.
//
//   struct Survivors { std::map<std::string, eng::Ref<eng::SceneObject>> byName; };
//   auto& s = engine.services().Get<Survivors>();
//   auto& slot = eng::EngineState<eng::Ref<Camera_Ctrl>, Camera_Ctrl>();  // the current engine's, keyed by Camera_Ctrl
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Services {
 public:
  Services() = default;
  ~Services() { Clear(); }
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // The entry of type S under Key (S itself unless two users share a type), made with S{} if absent.
  template <class S, class Key = S>
  S& Get() {
    auto it = index_.find(std::type_index(typeid(Key)));
    if (it != index_.end()) return *static_cast<S*>(entries_[it->second].get());
    entries_.push_back(std::shared_ptr<void>(std::make_shared<S>()));
    index_.emplace(std::type_index(typeid(Key)), entries_.size() - 1);
    return *static_cast<S*>(entries_.back().get());
  }
  // The entry if it was made, else null; never makes one.
  template <class S, class Key = S>
  S* Find() const {
    auto it = index_.find(std::type_index(typeid(Key)));
    return it == index_.end() ? nullptr : static_cast<S*>(entries_[it->second].get());
  }
  // The entry of type S keyed by an address (a function-local static standing for its user).
  template <class S>
  S& GetAt(const void* key) {
    auto it = byAddress_.find(key);
    if (it != byAddress_.end()) return *static_cast<S*>(entries_[it->second].get());
    entries_.push_back(std::shared_ptr<void>(std::make_shared<S>()));
    byAddress_.emplace(key, entries_.size() - 1);
    return *static_cast<S*>(entries_.back().get());
  }
  size_t count() const { return index_.size() + byAddress_.size(); }
  void Clear() {
    index_.clear();
    byAddress_.clear();
    while (!entries_.empty()) entries_.pop_back();  // newest first
  }

 private:
  std::vector<std::shared_ptr<void>> entries_;  // creation order
  std::unordered_map<std::type_index, size_t> index_;
  std::unordered_map<const void*, size_t> byAddress_;
};

// The current engine's entry (see Engine::Current). With no current engine there is nothing to keep
// state for: callers get a blank S that is thrown away at the next call.
template <class S, class Key = S>
S& EngineState();

}  // namespace eng

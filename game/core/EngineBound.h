#pragma once
// Static state of the game's services belongs to one engine: tests and tools create and throw away many
// engines in one process, and a new engine must start with clean services.
#include <memory>

namespace core_detail {

// A token owned by the current engine (null when there is none); it dies with the engine, so an
// address reused by a later engine never passes for the old one.
std::shared_ptr<void> CurrentEngineToken();

}  // namespace core_detail

// State S as seen from the current engine: reset to S{} whenever the current engine changes.
template <class S>
class EngineBound {
 public:
  S& get() {
    std::shared_ptr<void> token = core_detail::CurrentEngineToken();
    bool hasEngine = token != nullptr;
    if (!initialised_ || hasEngine != boundToEngine_ || owner_.lock() != token) {
      state_ = S{};
      owner_ = token;
      boundToEngine_ = hasEngine;
      initialised_ = true;
    }
    return state_;
  }

 private:
  S state_{};
  std::weak_ptr<void> owner_;
  bool boundToEngine_ = false;
  bool initialised_ = false;
};

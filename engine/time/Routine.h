#pragma once
// Routines: resumable work resumed at one of three points of a frame. Written as C++20 coroutines
// (`eng::Task` functions that co_await the waits below) or as plain step functions.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <deque>
#include <vector>

#include "engine/time/Time.h"

namespace eng {

enum class ResumePoint : uint8_t { NextFrame, EndOfFrame, AfterPhysics };

struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

class Task {
 public:
  struct promise_type {
    ResumePoint point = ResumePoint::NextFrame;
    double until = 0;  // resume no earlier than this time
    bool realTime = false;
    std::function<bool()> condition;  // resume once this answers true
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();
  Handle Release() { Handle h = h_; h_ = {}; return h; }

 private:
  Handle h_{};
};

namespace detail {
struct PointAwait {
  ResumePoint point;
  double until = 0;
  bool realTime = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept {
    h.promise().point = point;
    h.promise().until = until;
    h.promise().realTime = realTime;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// co_await NextFrame();  co_await WaitSeconds(1.5f);  co_await WaitUntil([&]{ return done; });
detail::PointAwait NextFrame();
detail::PointAwait EndOfFrame();
detail::PointAwait AfterPhysics();
detail::PointAwait WaitSeconds(float seconds);      // scaled time
detail::PointAwait WaitRealSeconds(float seconds);  // ignores the time scale
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Task::Handle h) {
    h.promise().point = ResumePoint::NextFrame;
    h.promise().until = 0;
    h.promise().condition = std::move(condition);
  }
  void await_resume() const noexcept {}
};

// Owns every running routine. A stopped routine is never resumed again.
class Routines {
 public:
  explicit Routines(const Time& time) : time_(time) {}
  ~Routines();
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  // Runs the first step at once, inside this call. `owner` lets a group be stopped together (0 = none).
  RoutineId Start(Task task, uint64_t owner = 0, uint64_t ownerObject = 0);
  // A step function: returns true to run again at `point`, false to finish.
  RoutineId StartStep(std::function<bool()> step, ResumePoint point = ResumePoint::NextFrame, uint64_t owner = 0,
                      uint64_t ownerObject = 0);

  void Stop(RoutineId id);
  void StopOwnedBy(uint64_t owner);
  void StopOwnedByObject(uint64_t ownerObject);
  void StopAll();
  bool IsRunning(RoutineId id) const;
  size_t count() const;

  void Resume(ResumePoint point);

 private:
  struct Entry {
    uint64_t id = 0;
    uint64_t owner = 0, ownerObject = 0;
    Task::Handle coro{};
    std::function<bool()> step;
    ResumePoint stepPoint = ResumePoint::NextFrame;
    bool stopped = false;
    bool running = false;
    uint64_t lastRunFrame = 0;  // a "next frame" wait never resumes in the frame the routine last ran
  };
  bool Ready(const Entry& e, ResumePoint point) const;
  bool RunOnce(Entry& e);  // false when finished
  static void Destroy(Entry& e);
  RoutineId Launch(Entry e);
  template <class Pred>
  void StopWhere(Pred pred);
  void Compact();      // drop stopped entries, then join pending ones
  void JoinPending();  // cheap: starts outside a pass must not sweep the whole list

  const Time& time_;
  std::vector<Entry> entries_;
  std::deque<Entry> pending_;  // started while resuming; joins after the pass (deque: stable references)
  uint64_t nextId_ = 1;
  int resuming_ = 0;
};

}  // namespace eng

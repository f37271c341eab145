/*
 * Runs coroutines and plain step functions piecewise at three points of a frame. Launch puts a new
 * entry in pending_ and takes its first step at once; the entry moves to entries_ once no Launch
 * or Resume is active, and Resume then steps it whenever Ready agrees. Stopping marks or destroys
 * an entry in place, so nothing shifts under a running pass; the outermost Resume erases stopped
 * entries when it ends.
 */
#include "engine/time/Routine.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace eng {

void Task::promise_type::unhandled_exception() {
  // A routine that throws ends there; the frame goes on.
  try {
    // Rethrows the exception being handled so the catch clauses can sort it by type. Once this
    // method returns, the coroutine reaches its final suspend, so RunOnce sees done() and reports
    // it finished.
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[error] routine threw: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "[error] routine threw\n");
  }
}

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    // A Task that still holds a handle owns that frame, so it must be freed before the handle is
    // overwritten.
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Task::~Task() {
  if (h_) h_.destroy();
}

detail::PointAwait NextFrame() { return {ResumePoint::NextFrame}; }
detail::PointAwait EndOfFrame() { return {ResumePoint::EndOfFrame}; }
detail::PointAwait AfterPhysics() { return {ResumePoint::AfterPhysics}; }
// The absolute deadline is filled in by the scheduler on suspension (see RunOnce): `until` carries the
// duration until then.
detail::PointAwait WaitSeconds(float s) { return {ResumePoint::NextFrame, static_cast<double>(s), false}; }
detail::PointAwait WaitRealSeconds(float s) { return {ResumePoint::NextFrame, static_cast<double>(s), true}; }

// Entry has no destructor that frees its coroutine frame, so the frames must be destroyed here.
Routines::~Routines() { StopAll(); }

RoutineId Routines::Launch(Entry e) {
  RoutineId id{e.id};
  // Raised so that a Start made inside this first step cannot reach JoinPending, which would move
  // the entries and clear the deque while ref is still in use.
  ++resuming_;
  pending_.push_back(std::move(e));
  Entry& ref = pending_.back();
  if (!RunOnce(ref)) Destroy(ref);
  --resuming_;
  if (resuming_ == 0) JoinPending();
  return id;
}

RoutineId Routines::Start(Task task, uint64_t owner, uint64_t ownerObject) {
  Entry e;
  // Release empties the Task, so its destructor leaves the frame alone; from here the entry owns
  // it and Destroy frees it.
  e.coro = task.Release();
  if (!e.coro) return {};
  e.id = nextId_++;
  e.owner = owner;
  e.ownerObject = ownerObject;
  return Launch(std::move(e));
}

RoutineId Routines::StartStep(std::function<bool()> step, ResumePoint point, uint64_t owner, uint64_t ownerObject) {
  if (!step) return {};
  Entry e;
  e.id = nextId_++;
  e.owner = owner;
  e.ownerObject = ownerObject;
  e.step = std::move(step);
  e.stepPoint = point;
  return Launch(std::move(e));
}

bool Routines::RunOnce(Entry& e) {
  e.running = true;
  e.lastRunFrame = time_.frameCount;
  bool alive;
  if (e.coro) {
    auto& p = e.coro.promise();
    // NextFrame and the timed waits never touch condition, so an old WaitUntil predicate left here
    // would also hold back the wait that follows it.
    p.condition = nullptr;
    p.until = 0;
    e.coro.resume();
    alive = !e.coro.done();
    // WaitSeconds(1.5f) reached at time 10 stores 1.5, which becomes 11.5 here. A wait of zero or
    // less gets no deadline and acts like NextFrame.
    if (alive && p.until > 0) p.until += p.realTime ? time_.unscaledTime : time_.time;  // duration -> deadline
  } else {
    alive = e.step();
  }
  e.running = false;
  // A routine that stopped itself during the step reports false, so the caller destroys it now
  // that its code has returned.
  return alive && !e.stopped;
}

bool Routines::Ready(const Entry& e, ResumePoint point) const {
  if (e.stopped) return false;
  // Started (or last run) during this frame's updates: the next frame is the next one, not this pass.
  if (point == ResumePoint::NextFrame && e.lastRunFrame == time_.frameCount) return false;
  // Step functions have no deadline or condition; only their resume point counts.
  if (!e.coro) return e.stepPoint == point;
  const auto& p = e.coro.promise();
  if (p.point != point) return false;
  if (p.until > 0 && (p.realTime ? time_.unscaledTime : time_.time) < p.until) return false;
  // Called last, so the predicate runs only when the point and the deadline already allow a
  // resume.
  if (p.condition && !p.condition()) return false;
  return true;
}

// Clearing the handle makes a second call harmless. The entry itself stays in its container,
// flagged as stopped, until it is swept.
void Routines::Destroy(Entry& e) {
  if (e.coro) e.coro.destroy();
  e.coro = {};
  e.step = nullptr;
  e.stopped = true;
}

void Routines::Resume(ResumePoint point) {
  ++resuming_;
  // entries_ does not grow during the pass: routines started meanwhile wait in pending_.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!Ready(entries_[i], point)) continue;
    if (!RunOnce(entries_[i])) Destroy(entries_[i]);
  }
  --resuming_;
  // A nested Resume or Launch leaves the sweep to the outermost pass, whose loop still indexes
  // entries_.
  if (resuming_ == 0) Compact();
}

void Routines::JoinPending() {
  // Stopped entries were already destroyed, so clearing them away leaks nothing.
  for (auto& e : pending_)
    if (!e.stopped) entries_.push_back(std::move(e));
  pending_.clear();
}

void Routines::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stopped; }),
                 entries_.end());
  JoinPending();
}

template <class Pred>
void Routines::StopWhere(Pred pred) {
  auto apply = [&](Entry& e) {
    if (e.stopped || !pred(e)) return;
    if (e.running)
      e.stopped = true;  // the running step finishes; it is destroyed when it returns
    else
      Destroy(e);
  };
  for (auto& e : entries_) apply(e);
  for (auto& e : pending_) apply(e);
  // Stopped entries are dropped by the next resume pass; sweeping here would make every stop O(n).
}

void Routines::Stop(RoutineId id) {
  if (id) StopWhere([&](const Entry& e) { return e.id == id.value; });
}

void Routines::StopOwnedBy(uint64_t owner) {
  // Owner 0 means no owner; without this test, passing 0 would stop every unowned routine.
  if (owner) StopWhere([&](const Entry& e) { return e.owner == owner; });
}

void Routines::StopOwnedByObject(uint64_t ownerObject) {
  if (ownerObject) StopWhere([&](const Entry& e) { return e.ownerObject == ownerObject; });
}

void Routines::StopAll() {
  StopWhere([](const Entry&) { return true; });
}

bool Routines::IsRunning(RoutineId id) const {
  for (const auto& e : entries_)
    if (e.id == id.value) return !e.stopped;
  // Routines started during a pass are still here and count as running.
  for (const auto& e : pending_)
    if (e.id == id.value) return !e.stopped;
  return false;
}

size_t Routines::count() const {
  size_t n = 0;
  for (const auto& e : entries_) n += !e.stopped;
  for (const auto& e : pending_) n += !e.stopped;
  return n;
}

}  // namespace eng

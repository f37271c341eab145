/*
 * Runs timed waits, repeated timed actions and polls as engine routines that can be stopped by
 * name, handle or owner. A public call builds a body and, for the name forms, a pack that holds
 * its registration; StartIE then registers it and gives the engine a step that calls the body
 * until it returns false. Named routines sit in iEPool_ with their order in keys_, unnamed packs
 * in noNameIEPoolPack_, and owned routines also in owned_. A body that runs out frees its
 * registration before its end callback, while OwnerLink frees it when the engine drops an owned
 * step early.
 */
#include "game/core/IEPool_Manager.h"

#include <algorithm>
#include <exception>

#include "engine/object/ReflectImpl.h"

TAPES_DEFINE_COMPONENT(IEPool_Manager)

namespace {

// State 0 and values other than 1 and 2 resume on the next frame.
eng::ResumePoint PointOf(TimeScaleState s) {
  switch (s) {
    case 1:
      return eng::ResumePoint::EndOfFrame;
    case 2:
      return eng::ResumePoint::AfterPhysics;
    default:
      return eng::ResumePoint::NextFrame;
  }
}

// End callbacks and frame actions are not absorbed: a failure ends the routine and reaches the log.
void RunReported(const Action& a, const char* what) {
  if (!a) return;
  try {
    a();
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("IEPool_Manager: ") + what + " failed: " + e.what());
  } catch (...) {
    eng::Log::Error(std::string("IEPool_Manager: ") + what + " failed");
  }
}

}  // namespace

// Also true for a routine that never had an owner, so the owned flag must be checked before the
// answer means anything.
bool IERoutine::ownerGone() const {
  eng::Component* c = owner.get();
  return !c || c->isDestroyed() || c->gameObject().isDestroyed();
}

// Rides in an owned routine's step: when the engine drops the step with its owner (destroyed or
// deactivated), the registration is freed as a stop would free it.
struct IEPool_Manager::OwnerLink {
  eng::Ref<IEPool_Manager> pool;
  std::shared_ptr<IERoutine> routine;
  std::shared_ptr<CoroutinePack> pack;
  OwnerLink(IEPool_Manager* p, std::shared_ptr<IERoutine> r, std::shared_ptr<CoroutinePack> k)
      : pool(p), routine(std::move(r)), pack(std::move(k)) {}
  OwnerLink(const OwnerLink&) = delete;
  OwnerLink& operator=(const OwnerLink&) = delete;
  ~OwnerLink() {
    // This runs however the step ended. A stopped or finished routine was already dealt with by
    // whoever ended it, and an expired epoch means the pool was cleared or destroyed since. Only a
    // step dropped while its routine was still live goes on to free the registration.
    if (routine->stopped_ || routine->finished || routine->epoch.expired()) return;
    routine->stopped_ = true;
    if (IEPool_Manager* p = pool.get()) p->Forget(routine, pack);
  }
};

std::shared_ptr<IERoutine> IEPool_Manager::NewRoutine(eng::Component* owner) const {
  auto r = std::make_shared<IERoutine>();
  // The routine does not keep the epoch alive: once the pool replaces epoch_, routines started
  // before count as expired.
  r->epoch = epoch_;
  if (owner) {
    r->owned = true;
    r->owner = owner;
  }
  return r;
}

std::shared_ptr<CoroutinePack> IEPool_Manager::NewPack(std::string_view name, eng::Component* owner) const {
  auto p = std::make_shared<CoroutinePack>();
  p->routine = NewRoutine(owner);
  p->name = std::string(name);
  return p;
}

// Destroyed owners are refused silently, inactive ones with a warning. The engine drops a step
// when its owner is deactivated, so an inactive owner has nothing to carry it.
bool IEPool_Manager::Refuses(eng::Component& owner) const {
  if (owner.isDestroyed() || owner.gameObject().isDestroyed()) return true;
  if (!owner.gameObject().activeInHierarchy()) {
    eng::Log::Warn("IEPool_Manager: " + owner.typeName() + " on inactive \"" + owner.gameObject().path() +
                   "\" cannot own timed work; not started");
    return true;
  }
  return false;
}

// A given source replaces the engine's clock and is read again at each step, so its Value may
// change while the routine runs. Without one, state 2 counts fixedDeltaTime, except on the first
// step, which counts deltaTime like the other states.
float IEPool_Manager::StepTime(const DeltaTimeSource& src, TimeScaleState state, bool first) const {
  if (src) return src->Value;
  const eng::Time& t = engine().time();
  if (state == 2 && !first) return t.fixedDeltaTime;
  return t.deltaTime;
}

void IEPool_Manager::StopRoutine(IERoutine& r) {
  // The flag goes first: stopping may drop the step, and OwnerLink's destructor must then find the
  // routine stopped and leave the registrations alone. A routine without an id yet, stopped from
  // inside its first step, ends through the flag alone.
  r.stopped_ = true;
  if (r.id) Component::StopRoutine(r.id);
}

void IEPool_Manager::StartIE(const std::shared_ptr<IERoutine>& routine, Body body, TimeScaleState state,
                             const std::shared_ptr<CoroutinePack>& pack) {
  std::shared_ptr<IERoutine> r = routine;
  std::shared_ptr<OwnerLink> link;
  if (r->owned) {
    link = std::make_shared<OwnerLink>(this, r, pack);
    // Entries of ended routines stay in owned_ until this sweep. The next sweep waits until the
    // list has doubled, so its cost stays small per start: 200 entries left set the limit to 400,
    // while 10 left set it to the minimum of 64.
    if (owned_.size() >= ownedPruneAt_) {
      std::erase_if(owned_, [](const OwnedEntry& e) {
        auto x = e.routine.lock();
        return !x || x->stopped() || x->finished;
      });
      ownedPruneAt_ = std::max<size_t>(64, owned_.size() * 2);
    }
    owned_.push_back({r, pack});
  }
  // The step holds the link, so the link lives as long as the engine keeps the step. The stop
  // check comes both before and after the body, because the body itself can stop or restart its
  // own routine.
  auto step = [r, body = std::move(body), link, first = true]() mutable {
    if (r->stopped()) return false;
    bool alive = body(*r, first);
    first = false;
    // Marked before the step is dropped, so that OwnerLink does not take a normal end for a lost
    // owner.
    if (!alive) r->finished = true;
    return alive && !r->stopped();
  };
  eng::RoutineId id;
  // An owned step is started under the handles of the owner and its object, which ties it to their
  // life. Work without an owner runs on this component, where StopAllRoutines reaches it.
  if (eng::Component* owner = r->owned ? r->owner.get() : nullptr)
    id = engine().routines().StartStep(std::move(step), PointOf(state), owner->handle().packed(),
                                       owner->gameObject().handle().packed());
  else
    id = StartRoutineStep(std::move(step), PointOf(state));
  // If the first step runs inside the start call and ends the routine, the id is left unset, so a
  // later StopRoutine does not ask the engine to stop something already over.
  if (!r->finished) r->id = id;
}

void IEPool_Manager::StartIE(std::string_view name, const std::shared_ptr<IERoutine>& routine, Body body,
                             TimeScaleState state, const std::shared_ptr<CoroutinePack>& pack) {
  std::string key(name);
  auto it = iEPool_.find(key);
  // A name holds one routine, and a new start replaces the old one. The name keeps its earlier
  // place in keys_. The entry is written before the start below, so a body that ends at once finds
  // its own registration to release.
  if (it != iEPool_.end()) {
    StopRoutine(*it->second);  // no further step, no end callback
    it->second = routine;
  } else {
    keys_.push_back(key);
    iEPool_.emplace(key, routine);
  }
  StartIE(routine, std::move(body), state, pack);
}

void IEPool_Manager::StartIE(const std::shared_ptr<CoroutinePack>& pack, Body body, TimeScaleState state) {
  if (!pack->name.empty()) {
    StartIE(pack->name, pack->routine, std::move(body), state, pack);
    return;
  }
  noNameIEPoolPack_.push_back(pack);
  // The pack remembers its own position, so it can be erased without a search; listed tells
  // whether that position is still valid and prevents a second erase.
  pack->self = std::prev(noNameIEPoolPack_.end());
  pack->listed = true;
  StartIE(pack->routine, std::move(body), state, pack);
}

// Frees the registration of a routine that ended from outside, through its owner or StopOwnedBy.
// Unlike Release it stops nothing. If "fade" was restarted, the entry holds the newer routine, the
// comparison fails and the entry stays.
void IEPool_Manager::Forget(const std::shared_ptr<IERoutine>& routine, const std::shared_ptr<CoroutinePack>& pack) {
  if (!pack) return;  // handle forms hold no registration
  if (pack->name.empty()) {
    if (pack->listed) {
      noNameIEPoolPack_.erase(pack->self);
      pack->listed = false;
    }
    return;
  }
  auto it = iEPool_.find(pack->name);
  if (it != iEPool_.end() && it->second == routine) RemoveIE(pack->name);  // not a newer routine of that name
}

// Drops only the registration and does not stop the routine; StopIE does both. The map and keys_
// must change together, since Clear walks the names in keys_.
void IEPool_Manager::RemoveIE(std::string_view name) {
  auto it = iEPool_.find(std::string(name));
  if (it == iEPool_.end()) return;
  iEPool_.erase(it);
  auto k = std::find(keys_.begin(), keys_.end(), name);
  if (k != keys_.end()) keys_.erase(k);
}

void IEPool_Manager::Release(const std::shared_ptr<CoroutinePack>& pack) {
  if (!pack) return;  // handle forms release nothing
  if (pack->name.empty()) {
    if (pack->listed) {
      noNameIEPoolPack_.erase(pack->self);
      pack->listed = false;
    }
    return;
  }
  // Bodies call this at their own end, so the routine stopped here is normally the caller's own.
  // The bodies therefore check for a stop after running an action, before they come here.
  StopIE(pack->name);
}

IEPool_Manager::Body IEPool_Manager::WaitBody(float time, DeltaTimeSource src, Action endAction,
                                               std::shared_ptr<CoroutinePack> pack, TimeScaleState state) {
  return [this, r = time, src = std::move(src), endAction = std::move(endAction), pack = std::move(pack), state](
             IERoutine&, bool first) mutable {
    // Time is taken off first and the end is noticed one step later. With time 0.25 and steps of
    // 0.1, the rest goes 0.15, 0.05, -0.05, and the fourth step runs the end callback. A time of 0
    // or less ends on the first step.
    if (r > 0) {
      r -= StepTime(src, state, first);
      return true;
    }
    // Released before the callback, so the callback can start new work under the same name without
    // having it stopped by this release.
    Release(pack);
    RunReported(endAction, "end callback");
    return false;
  };
}

IEPool_Manager::Body IEPool_Manager::KeepBody(float time, DeltaTimeSource src, TimeAction action, Action endAction,
                                               std::shared_ptr<CoroutinePack> pack, TimeScaleState state) {
  return [this, r = time, src = std::move(src), action = std::move(action), endAction = std::move(endAction),
          pack = std::move(pack), state](IERoutine& self, bool first) mutable {
    // The action gets the time left before this step is taken off, so it never sees 0 or less:
    // time 0.25 with steps of 0.1 passes about 0.25, 0.15 and 0.05, and the fourth step runs only
    // the end callback. With a time of 0 the action is not called at all.
    if (r > 0) {
      bool ok = false;
      if (action) {
        // A failing step counts as broken, silently: owners may be gone by the time it runs.
        try {
          ok = action(r);
        } catch (...) {
          ok = false;
        }
      }
      // The action may have stopped this routine or started another under the same name. Releasing
      // now would stop that newer routine, so a stopped one leaves without touching the
      // registration.
      if (self.stopped()) return false;
      // A missing action, a false result or an exception ends the routine early: the registration
      // is freed, but the end callback does not run.
      if (!ok) {
        Release(pack);
        return false;
      }
      r -= StepTime(src, state, first);
      return true;
    }
    Release(pack);
    RunReported(endAction, "end callback");
    return false;
  };
}

// Asks the action again at each step for as long as it returns true. There is no time limit and no
// end callback; the first false frees the registration and ends the routine.
IEPool_Manager::Body IEPool_Manager::TrueBody(SwitchAction action, std::shared_ptr<CoroutinePack> pack) {
  return [this, action = std::move(action), pack = std::move(pack)](IERoutine& self, bool) {
    // Failures are not absorbed here: the routine ends, the registration stays.
    if (!action) {
      eng::Log::Error("IEPool_Manager: KeepTrueToDo without an action");
      return false;
    }
    bool more = false;
    try {
      more = action();
    } catch (const std::exception& e) {
      eng::Log::Error(std::string("IEPool_Manager: polling action failed: ") + e.what());
      return false;
    } catch (...) {
      eng::Log::Error("IEPool_Manager: polling action failed");
      return false;
    }
    // As in KeepBody, a routine stopped or replaced by its own action must not release a name that
    // may now belong to a newer one.
    if (self.stopped()) return false;
    if (more) return true;
    Release(pack);
    return false;
  };
}

void IEPool_Manager::WaitTimeToDo(std::string_view name, float time, DeltaTimeSource stepSource, Action endAction,
                                  TimeScaleState state) {
  // The pack is made first because both sides need it: StartIE registers it, and the body uses it
  // to release that registration at the end.
  auto pack = NewPack(name);
  StartIE(pack, WaitBody(time, std::move(stepSource), std::move(endAction), pack, state), state);
}

void IEPool_Manager::WaitTimeToDo(eng::Component& owner, std::string_view name, float time,
                                  DeltaTimeSource stepSource, Action endAction, TimeScaleState state) {
  // A refused start returns before anything is registered, so a routine already running under this
  // name carries on.
  if (Refuses(owner)) return;
  auto pack = NewPack(name, &owner);
  StartIE(pack, WaitBody(time, std::move(stepSource), std::move(endAction), pack, state), state);
}

void IEPool_Manager::WaitHandle(IEHandle& handle, eng::Component* owner, float time, DeltaTimeSource stepSource,
                                Action endAction, TimeScaleState state) {
  // The previous routine of the handle is stopped before the owner is checked, so unlike the name
  // form, a refused start still ends the earlier work. Its end callback does not run.
  if (handle.routine_) StopRoutine(*handle.routine_);
  if (owner && Refuses(*owner)) return;
  auto r = NewRoutine(owner);
  // Set before the start, so that an action run by the first step can already stop the routine
  // through the handle.
  handle.routine_ = r;
  // No pack is passed: the handle is the only way to address this routine, and there is no
  // registration to release.
  StartIE(r, WaitBody(time, std::move(stepSource), std::move(endAction), nullptr, state), state);
}

void IEPool_Manager::WaitTimeToDo(IEHandle& handle, float time, DeltaTimeSource stepSource, Action endAction,
                                  TimeScaleState state) {
  WaitHandle(handle, nullptr, time, std::move(stepSource), std::move(endAction), state);
}

void IEPool_Manager::WaitTimeToDo(eng::Component& owner, IEHandle& handle, float time, DeltaTimeSource stepSource,
                                  Action endAction, TimeScaleState state) {
  WaitHandle(handle, &owner, time, std::move(stepSource), std::move(endAction), state);
}

void IEPool_Manager::KeepTimeToDo(std::string_view name, float time, DeltaTimeSource stepSource, TimeAction action,
                                  Action endAction, TimeScaleState state) {
  auto pack = NewPack(name);
  StartIE(pack, KeepBody(time, std::move(stepSource), std::move(action), std::move(endAction), pack, state), state);
}

void IEPool_Manager::KeepTimeToDo(eng::Component& owner, std::string_view name, float time,
                                  DeltaTimeSource stepSource, TimeAction action, Action endAction,
                                  TimeScaleState state) {
  if (Refuses(owner)) return;
  auto pack = NewPack(name, &owner);
  StartIE(pack, KeepBody(time, std::move(stepSource), std::move(action), std::move(endAction), pack, state), state);
}

void IEPool_Manager::KeepHandle(IEHandle& handle, eng::Component* owner, float time, DeltaTimeSource stepSource,
                                TimeAction action, Action endAction, TimeScaleState state) {
  // Same order as WaitHandle: the old routine ends even if the new owner is refused.
  if (handle.routine_) StopRoutine(*handle.routine_);
  if (owner && Refuses(*owner)) return;
  auto r = NewRoutine(owner);
  handle.routine_ = r;
  StartIE(r, KeepBody(time, std::move(stepSource), std::move(action), std::move(endAction), nullptr, state), state);
}

void IEPool_Manager::KeepTimeToDo(IEHandle& handle, float time, DeltaTimeSource stepSource, TimeAction action,
                                  Action endAction, TimeScaleState state) {
  KeepHandle(handle, nullptr, time, std::move(stepSource), std::move(action), std::move(endAction), state);
}

void IEPool_Manager::KeepTimeToDo(eng::Component& owner, IEHandle& handle, float time, DeltaTimeSource stepSource,
                                  TimeAction action, Action endAction, TimeScaleState state) {
  KeepHandle(handle, &owner, time, std::move(stepSource), std::move(action), std::move(endAction), state);
}

void IEPool_Manager::KeepTrueToDo(std::string_view name, SwitchAction action, TimeScaleState state) {
  auto pack = NewPack(name);
  StartIE(pack, TrueBody(std::move(action), pack), state);
}

void IEPool_Manager::KeepTrueToDo(eng::Component& owner, std::string_view name, SwitchAction action,
                                  TimeScaleState state) {
  // Refusal leaves a poll already running under this name untouched.
  if (Refuses(owner)) return;
  auto pack = NewPack(name, &owner);
  StartIE(pack, TrueBody(std::move(action), pack), state);
}

// Each handle-form poll stands alone: it ends through its own slot (a stop or a restart) or Clear,
// never because an unrelated caller started another poll.
void IEPool_Manager::TrueHandle(IEHandle& handle, eng::Component* owner, SwitchAction action,
                                TimeScaleState state) {
  if (handle.routine_) StopRoutine(*handle.routine_);
  if (owner && Refuses(*owner)) return;
  auto r = NewRoutine(owner);
  handle.routine_ = r;
  StartIE(r, TrueBody(std::move(action), nullptr), state);
}

void IEPool_Manager::KeepTrueToDo(IEHandle& handle, SwitchAction action, TimeScaleState state) {
  TrueHandle(handle, nullptr, std::move(action), state);
}

void IEPool_Manager::KeepTrueToDo(eng::Component& owner, IEHandle& handle, SwitchAction action,
                                  TimeScaleState state) {
  TrueHandle(handle, &owner, std::move(action), state);
}

// Registers neither a name nor a handle, so a pending frame action can be cancelled only through
// its owner or by clearing the pool.
void IEPool_Manager::FrameWait(eng::Component* owner, Action action, int frame) {
  if (owner && Refuses(*owner)) return;
  StartIE(NewRoutine(owner),
          [action = std::move(action), frame](IERoutine&, bool) mutable {
            // Counts steps, not time: with frame 2 the first two steps count down to 0 and the
            // third runs the action. A frame of 0 or less runs it on the first step.
            if (frame > 0) {
              --frame;
              return true;
            }
            RunReported(action, "frame action");
            return false;
          },
          0);
}

void IEPool_Manager::WaitByFrame(Action action, int frame) { FrameWait(nullptr, std::move(action), frame); }

void IEPool_Manager::WaitByFrame(eng::Component& owner, Action action, int frame) {
  FrameWait(&owner, std::move(action), frame);
}

void IEPool_Manager::StopIE(std::string_view name) {
  auto it = iEPool_.find(std::string(name));
  if (it == iEPool_.end()) return;
  // The local copy keeps the routine alive while its map entry is erased. The end callback does
  // not run.
  std::shared_ptr<IERoutine> r = it->second;
  StopRoutine(*r);
  RemoveIE(name);
}

void IEPool_Manager::StopIE(IEHandle& handle) {
  // The handle keeps pointing at the stopped routine until the next start on it puts a new one
  // there.
  if (handle.routine_) StopRoutine(*handle.routine_);
}

void IEPool_Manager::StopOwnedBy(const eng::Component& owner) {
  auto entries = owned_;  // stops may start new work
  for (const OwnedEntry& e : entries) {
    std::shared_ptr<IERoutine> r = e.routine.lock();
    // Entries can be out of date, since ended routines stay listed until the next sweep; those and
    // the routines of other owners are skipped.
    if (!r || r->stopped() || r->finished || r->owner.get() != &owner) continue;
    StopRoutine(*r);
    // StopRoutine marks the routine stopped, which makes OwnerLink skip its own clean-up, so the
    // registration has to be freed here.
    Forget(r, e.pack.lock());
  }
}

void IEPool_Manager::Clear() {
  // Named routines are stopped in reverse order of registration, the newest name first.
  for (auto k = keys_.rbegin(); k != keys_.rend(); ++k) {
    auto it = iEPool_.find(*k);
    if (it != iEPool_.end()) StopRoutine(*it->second);
  }
  StopOwnedWork();
  // Expires the routines started so far before the remaining steps are dropped, so their links
  // leave the registrations alone. Work started from here on belongs to the new epoch.
  epoch_ = std::make_shared<int>(0);
  StopAllRoutines();
}

void IEPool_Manager::StopOwnedWork() {
  // Owned routines sit on their owners' engine entries, out of reach of StopAllRoutines.
  auto entries = std::move(owned_);
  // A moved-from container is not guaranteed to be empty, so it is cleared explicitly. Work
  // started by the stops below then goes into a fresh list and is not part of this round.
  owned_.clear();
  for (const OwnedEntry& e : entries)
    if (std::shared_ptr<IERoutine> r = e.routine.lock()) StopRoutine(*r);
}

void IEPool_Manager::OnDestroy() {
  // Owned steps hang on other components and would outlive this one, so they are stopped
  // explicitly; StopAllRoutines covers the rest.
  StopOwnedWork();
  epoch_ = std::make_shared<int>(0);
  StopAllRoutines();
  // The base class goes last, after this pool's own routines are stopped.
  Singleton_Base<IEPool_Manager>::OnDestroy();
}

#pragma once
// The one place where work spread over time runs: timed steps with the remaining time, delays, polling
// and frame waits. Work is named (a new start under a name replaces the old), anonymous, or kept in a
// handle owned by the caller. Every scene load clears it.
//
// Every operation also comes with the owning component first. Owned work ends with its owner exactly as
// the owner's own engine routines do: when the owner is destroyed (from the moment its destruction is
// requested) or its object is deactivated, the work runs no further step and no end callback, and a
// name it held is free again. Work is not started for an owner that is already on its way out.
//
//   void Door_Ctrl::Open() {
//     IEPool_Manager::instance()->KeepTimeToDo(*this, moveIE, 0.5f, nullptr,
//         [this](float r) { Place(1 - r / 0.5f); return true; },  // no `self` guard: ends with the door
//         [this] { Place(1); });
//   }
//   void Door_Ctrl::Reset() { IEPool_Manager::instance()->StopOwnedBy(*this); }  // all of this door's work
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/Handle.h"
#include "game/core/Singleton_Base.h"

using Action = std::function<void()>;
using TimeAction = std::function<bool(float time)>;  // remaining seconds; false breaks the action
using SwitchAction = std::function<bool()>;          // false ends the polling

// A shared step source: when given, each step subtracts Value instead of the frame time.
class DeltaTimeData {
 public:
  explicit DeltaTimeData(float value) : Value(value) {}
  float Value;
};
using DeltaTimeSource = std::shared_ptr<DeltaTimeData>;

// Where a routine resumes after each step: 0 next frame, 1 end of frame, 2 after the next physics step.
using TimeScaleState = int;

// One running piece of work of the scheduler.
struct IERoutine {
  eng::RoutineId id;
  bool stopped_ = false;
  bool finished = false;
  std::weak_ptr<int> epoch;
  bool owned = false;
  eng::Ref<eng::Component> owner;  // when owned: the component the work ends with
  bool ownerGone() const;
  bool stopped() const { return stopped_ || epoch.expired() || (owned && ownerGone()); }
};

// A registration: a routine and its name (empty: anonymous).
struct CoroutinePack {
  std::shared_ptr<IERoutine> routine;
  std::string name;
  std::list<std::shared_ptr<CoroutinePack>>::iterator self;  // place in noNameIEPoolPack
  bool listed = false;
};

// The caller's slot for a handle-form routine.
class IEHandle {
 public:
  bool running() const { return routine_ && !routine_->stopped() && !routine_->finished; }
  explicit operator bool() const { return routine_ != nullptr; }

 private:
  friend class IEPool_Manager;
  std::shared_ptr<IERoutine> routine_;
};

class IEPool_Manager : public Singleton_Base<IEPool_Manager> {
  TAPES_COMPONENT(IEPool_Manager, Singleton_Base<>)
 public:
  bool isDontDestroy() const override { return true; }

  void WaitTimeToDo(std::string_view name, float time, DeltaTimeSource stepSource, Action endAction,
                    TimeScaleState state = 0);
  void WaitTimeToDo(IEHandle& handle, float time, DeltaTimeSource stepSource, Action endAction,
                    TimeScaleState state = 0);
  void KeepTimeToDo(std::string_view name, float time, DeltaTimeSource stepSource, TimeAction action,
                    Action endAction = {}, TimeScaleState state = 0);
  void KeepTimeToDo(IEHandle& handle, float time, DeltaTimeSource stepSource, TimeAction action,
                    Action endAction = {}, TimeScaleState state = 0);
  void KeepTrueToDo(std::string_view name, SwitchAction action, TimeScaleState state = 0);
  void KeepTrueToDo(IEHandle& handle, SwitchAction action, TimeScaleState state = 0);
  void WaitByFrame(Action action, int frame = 1);

  // The same work, ending with `owner` (see the top of this file).
  void WaitTimeToDo(eng::Component& owner, std::string_view name, float time, DeltaTimeSource stepSource,
                    Action endAction, TimeScaleState state = 0);
  void WaitTimeToDo(eng::Component& owner, IEHandle& handle, float time, DeltaTimeSource stepSource,
                    Action endAction, TimeScaleState state = 0);
  void KeepTimeToDo(eng::Component& owner, std::string_view name, float time, DeltaTimeSource stepSource,
                    TimeAction action, Action endAction = {}, TimeScaleState state = 0);
  void KeepTimeToDo(eng::Component& owner, IEHandle& handle, float time, DeltaTimeSource stepSource,
                    TimeAction action, Action endAction = {}, TimeScaleState state = 0);
  void KeepTrueToDo(eng::Component& owner, std::string_view name, SwitchAction action, TimeScaleState state = 0);
  void KeepTrueToDo(eng::Component& owner, IEHandle& handle, SwitchAction action, TimeScaleState state = 0);
  void WaitByFrame(eng::Component& owner, Action action, int frame = 1);

  void StopIE(std::string_view name);
  void StopIE(IEHandle& handle);
  // Stops every piece of work started for `owner`, without end callbacks.
  void StopOwnedBy(const eng::Component& owner);
  void Clear();

  // Registrations: `keys` lists the names of `iEPool` in order of registration.
  const std::unordered_map<std::string, std::shared_ptr<IERoutine>>& iEPool() const { return iEPool_; }
  const std::list<std::shared_ptr<CoroutinePack>>& noNameIEPoolPack() const { return noNameIEPoolPack_; }
  const std::vector<std::string>& keys() const { return keys_; }

 protected:
  void OnDestroy() override;

 private:
  using Body = std::function<bool(IERoutine& self, bool first)>;  // one step; false: finished
  struct OwnerLink;
  // Registration primitives: by pack (name or anonymous), by name, or bare (handle forms).
  void StartIE(const std::shared_ptr<CoroutinePack>& pack, Body body, TimeScaleState state);
  void StartIE(std::string_view name, const std::shared_ptr<IERoutine>& routine, Body body, TimeScaleState state,
               const std::shared_ptr<CoroutinePack>& pack);
  void StartIE(const std::shared_ptr<IERoutine>& routine, Body body, TimeScaleState state,
               const std::shared_ptr<CoroutinePack>& pack = nullptr);
  void RemoveIE(std::string_view name);
  void Release(const std::shared_ptr<CoroutinePack>& pack);
  void Forget(const std::shared_ptr<IERoutine>& routine, const std::shared_ptr<CoroutinePack>& pack);
  void StopRoutine(IERoutine& r);
  std::shared_ptr<IERoutine> NewRoutine(eng::Component* owner = nullptr) const;
  std::shared_ptr<CoroutinePack> NewPack(std::string_view name, eng::Component* owner = nullptr) const;
  bool Refuses(eng::Component& owner) const;  // true: the owner is on its way out, start nothing
  void WaitHandle(IEHandle& handle, eng::Component* owner, float time, DeltaTimeSource stepSource,
                  Action endAction, TimeScaleState state);
  void KeepHandle(IEHandle& handle, eng::Component* owner, float time, DeltaTimeSource stepSource,
                  TimeAction action, Action endAction, TimeScaleState state);
  void TrueHandle(IEHandle& handle, eng::Component* owner, SwitchAction action, TimeScaleState state);
  void FrameWait(eng::Component* owner, Action action, int frame);
  void StopOwnedWork();
  float StepTime(const DeltaTimeSource& src, TimeScaleState state, bool first) const;
  Body WaitBody(float time, DeltaTimeSource src, Action endAction, std::shared_ptr<CoroutinePack> pack,
                TimeScaleState state);
  Body KeepBody(float time, DeltaTimeSource src, TimeAction action, Action endAction,
                std::shared_ptr<CoroutinePack> pack, TimeScaleState state);
  Body TrueBody(SwitchAction action, std::shared_ptr<CoroutinePack> pack);

  std::unordered_map<std::string, std::shared_ptr<IERoutine>> iEPool_;
  std::list<std::shared_ptr<CoroutinePack>> noNameIEPoolPack_;
  std::vector<std::string> keys_;
  std::shared_ptr<int> epoch_ = std::make_shared<int>(0);  // replaced by Clear: every older routine is stopped
  struct OwnedEntry {
    std::weak_ptr<IERoutine> routine;
    std::weak_ptr<CoroutinePack> pack;
  };
  std::vector<OwnedEntry> owned_;  // owned work, for StopOwnedBy; pruned as it grows
  size_t ownedPruneAt_ = 64;
};

/*
 * Owns the live scene objects and drives them through each frame: clock, input, starts, updates,
 * routines, fixed steps and rendering, then queued destruction, scene switches and saving of
 * preferences. New objects enter through Adopt, which gives them an index entry and their
 * components a slot in one shared update list. Removal leaves null holes in that list, closed only
 * while no loop is walking it. Destroy only marks and queues; FlushDestroys frees what was queued.
 * A scene change builds the new objects before it removes the old ones, so a failed build leaves
 * the running scene in place.
 */
#include "engine/object/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/data/Log.h"
#include "engine/data/Preferences.h"
#include "engine/data/Random.h"
#include "engine/input/Input.h"
#include "engine/object/Assets.h"
#include "engine/object/SceneLoader.h"

namespace eng {
namespace {
// Not owned, and one per thread: engines run on different threads do not displace each other.
thread_local Engine* g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }
void Engine::MakeCurrent() { g_current = this; }

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  resources_ = std::make_unique<Resources>(*this, config_.assetsRoot);
  input_ = std::make_unique<Input>();
  random_ = std::make_unique<Random>(config_.seed);
  prefs_ = std::make_unique<Preferences>(config_.prefsFile);
  if (!config_.prefsFile.empty()) prefs_->Load();
  // Reads from the preferences, so it has to follow their load from disk.
  input_->map().Load(*prefs_);
  MakeCurrent();
}

Services& Engine::services() {
  if (!services_) services_ = std::make_unique<Services>();
  return *services_;
}

// The previous registry is destroyed by the assignment, so references taken from services() before
// this call must not be kept.
void Engine::InstallServices(std::unique_ptr<Services> services) { services_ = std::move(services); }

Engine::~Engine() {
  // Destroy hooks may reach the engine through Current(), so it must name this one before they
  // run.
  MakeCurrent();
  shuttingDown_ = true;
  DestroyAllNow();
  routines_.StopAll();
  services_.reset();  // after the objects: their destroy hooks still reach their services
  if (prefs_ && prefs_->dirty()) prefs_->Save();
  // Done here rather than left to the members, so modules go while resources, input and
  // preferences still exist.
  modules_.clear();
  modulesInOrder_.clear();
  if (g_current == this) g_current = nullptr;
}

// ---------------------------------------------------------------- objects

SceneObject* Engine::Adopt(std::unique_ptr<SceneObject> o) {
  SceneObject* raw = o.get();
  raw->instanceId_ = nextInstanceId_++;
  // Taken before the push, so it is the index the object is about to get. DestroyNow depends on it
  // to find the object without a search.
  objectIndex_[raw->handle().packed()] = objects_.size();
  objects_.push_back(std::move(o));
  if (!raw->transform().parent()) AddRoot(raw);
  // Components that were built before the object joined the engine get their update slot here;
  // later ones get it in OnComponentAttached.
  for (auto& c : raw->components_) {
    updateList_.push_back(c.get());
    c->updateSlot_ = static_cast<uint32_t>(updateList_.size() - 1);
  }
  return raw;
}

SceneObject* Engine::CreateObject(std::string name, Transform* parent) {
  auto o = std::make_unique<SceneObject>(*this, std::move(name));
  o->staged_ = true;  // no hooks until it is placed
  SceneObject* raw = Adopt(std::move(o));
  // Cleared before activation, since Find and roots() pass over staged objects and a hook may look
  // for this one.
  raw->staged_ = false;
  if (parent) {
    raw->transform().SetParent(parent, false);
  } else {
    // A root has no parent that could hide it, so it is activated as if it stood under an active
    // one. Unstage does the same.
    raw->UpdateActiveInHierarchy(true);
  }
  return raw;
}

// Keeps the root list in step with parent changes. A staged object that is not yet indexed is left
// alone because Adopt adds it later, and adding it here too would list it twice.
void Engine::OnParentChanged(SceneObject& o, bool wasRoot) {
  if (o.staged_ && objectIndex_.find(o.handle().packed()) == objectIndex_.end()) return;  // template copy
  bool isRoot = o.transform().parent() == nullptr;
  if (wasRoot && !isRoot) RemoveRoot(&o);
  if (!wasRoot && isRoot) AddRoot(&o);
}

void Engine::AddRoot(SceneObject* o) {
  // Compacts once holes fill more than half the list, which keeps the average cost of adding low.
  // With 10 slots, 5 holes are left alone, while 6 are closed and the new root gets slot 4.
  if (rootHoles_ > 0 && rootHoles_ * 2 > roots_.size()) CompactRoots();
  o->rootSlot_ = roots_.size();
  roots_.push_back(o);
}

void Engine::RemoveRoot(SceneObject* o) {
  // The pointer is compared as well as the range, so an outdated slot can't clear another root's
  // entry.
  if (o->rootSlot_ < roots_.size() && roots_[o->rootSlot_] == o) {
    roots_[o->rootSlot_] = nullptr;
    ++rootHoles_;
  }
  o->rootSlot_ = SIZE_MAX;
}

void Engine::CompactRoots() {
  if (rootHoles_ == 0) return;
  std::erase(roots_, nullptr);
  // Erasing keeps sibling order but moves each root behind a hole: in {A, null, B}, B goes from
  // slot 2 to slot 1.
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootSlot_ = i;
  rootHoles_ = 0;
}

void Engine::OnComponentAttached(Component& c) {
  updateList_.push_back(&c);
  c.updateSlot_ = static_cast<uint32_t>(updateList_.size() - 1);
  SceneObject& o = c.gameObject();
  if (o.activeInHierarchy()) {
    Ref<Component> keep(&c);
    RunAwake(c);
    // Awake may have removed the component or switched its object off, so both are tested again.
    // On an inactive object no hook runs here; OnActiveChanged wakes the component later.
    if (keep && o.activeInHierarchy()) SetComponentActive(c, true);
  }
}

void Engine::RunAwake(Component& c) {
  if (c.awoken_) return;
  // Set before the hook, so an Awake that causes another activation can't run a second time.
  c.awoken_ = true;
  c.Awake();
}

// Keeps OnEnable and OnDisable strictly alternating through enabledCalled_. The flag changes
// before the hook runs, so a component that disables itself inside OnEnable still gets its
// matching OnDisable.
void Engine::SetComponentActive(Component& c, bool active) {
  if (active) {
    if (c.enabledCalled_ || !c.enabled_ || c.destroyPending_) return;
    c.enabledCalled_ = true;
    c.OnEnable();
    // Start waits for the next RunStarts. A component switched off and on again before then is
    // queued twice, and the second entry is skipped because started_ is set by that time.
    if (!c.started_) startQueue_.push_back(&c);
  } else {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
  }
}

void Engine::OnActiveChanged(SceneObject& o) {
  // Hooks may add components: iterate by index over a snapshot of the count.
  Ref<SceneObject> self(&o);
  if (o.activeInHierarchy()) {
    o.everActive_ = true;
    for (size_t i = 0; i < o.components_.size() && self; ++i) {
      Component* c = o.components_[i].get();
      if (c->destroyPending_) continue;
      Ref<Component> keep(c);
      // Awake runs even when the component's own enabled flag is off; only OnEnable depends on
      // that flag.
      RunAwake(*c);
      // Awake may have switched the object off, and enabling the component then would leave it
      // enabled on an inactive object.
      if (keep && o.activeInHierarchy()) SetComponentActive(*c, true);
    }
  } else {
    for (size_t i = 0; i < o.components_.size() && self; ++i) SetComponentActive(*o.components_[i], false);
    routines_.StopOwnedByObject(o.handle().packed());
  }
}

void Engine::OnComponentEnabledChanged(Component& c) {
  // On an inactive object only the flag changes. It is read when OnActiveChanged next activates
  // the object.
  if (!c.gameObject().activeInHierarchy()) return;
  SetComponentActive(c, c.enabled_);
}

SceneObject* Engine::Instantiate(const SceneObject& original, Transform* parent) {
  std::vector<std::unique_ptr<SceneObject>> made;
  SceneObject* root = CopyTree(*this, original, made);
  std::vector<SceneObject*> created;
  // The whole copy is adopted and parented before Unstage runs the first hook, so hooks see a
  // complete tree in its final place.
  for (auto& m : made) created.push_back(Adopt(std::move(m)));
  if (parent) root->transform().SetParent(parent, false);
  Unstage(created);
  return root;
}

SceneObject* Engine::Instantiate(const Template& tpl, Transform* parent) {
  if (!tpl.root()) return nullptr;
  return Instantiate(*tpl.root(), parent);
}

SceneObject* Engine::InstantiateTemplate(std::string_view path, Transform* parent) {
  auto t = resources_->LoadTemplate(path);
  return t ? Instantiate(*t, parent) : nullptr;
}

// Clears every staged flag first, then activates only the top of each new tree. If A has child B
// and C stands apart, only A and C are started from here. The tops are held as Refs because a hook
// in one tree may destroy another.
void Engine::Unstage(const std::vector<SceneObject*>& created) {
  for (SceneObject* o : created) o->staged_ = false;
  std::vector<Ref<SceneObject>> rootsMade;
  for (SceneObject* o : created) {
    const Transform* p = o->transform().parent();
    bool parentIsNew = p && std::find(created.begin(), created.end(), &p->gameObject()) != created.end();
    if (!parentIsNew) rootsMade.emplace_back(o);
  }
  for (auto& r : rootsMade)
    if (SceneObject* o = r.get()) {
      const Transform* p = o->transform().parent();
      // Under an inactive parent the new tree starts inactive, and its Awake hooks wait until the
      // parent is activated.
      o->UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
    }
}

void Engine::Destroy(SceneObject* obj) {
  if (!obj || obj->destroyPending_) return;
  std::vector<SceneObject*> stack{obj};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->destroyPending_ = true;
    // Nothing of a doomed object runs again: its routines stop now, its hooks are skipped until it goes.
    routines_.StopOwnedByObject(o->handle().packed());
    for (auto& comp : o->components_) routines_.StopOwnedBy(comp->handle().packed());
    for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
  }
  // The whole subtree is marked, but only its top is queued, since DestroyNow takes the children
  // along.
  destroyQueue_.push_back(obj);
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyPending_) return;
  // From now on Runs refuses this component, though it stays allocated until FlushDestroys.
  c->destroyPending_ = true;
  routines_.StopOwnedBy(c->handle().packed());
  destroyComponentQueue_.push_back(c);
}

void Engine::DontDestroyOnLoad(SceneObject* obj) {
  if (!obj) return;
  // ApplySceneDesc looks at the flag on roots only, so the mark goes on the root and the entire
  // tree survives.
  obj->transform().root()->gameObject().dontDestroy_ = true;
}

// Ids start at 1, so the 0 returned for an empty function means no watch, and CancelWatch ignores
// it.
uint64_t Engine::WatchDestroy(const Component& c, std::function<void()> fn) {
  if (!fn) return 0;
  uint64_t id = nextWatchId_++;
  destroyWatches_[c.handle().packed()].push_back({id, std::move(fn)});
  return id;
}

void Engine::CancelWatch(uint64_t id) {
  if (!id) return;
  // An id does not tell which component it belongs to, so all watches are searched. An id whose
  // watch has already fired is not found, and the call does nothing.
  for (auto it = destroyWatches_.begin(); it != destroyWatches_.end(); ++it) {
    auto& v = it->second;
    for (auto w = v.begin(); w != v.end(); ++w)
      if (w->id == id) {
        v.erase(w);
        if (v.empty()) destroyWatches_.erase(it);
        return;
      }
  }
}

void Engine::FireDestroyWatches(const Component& c) {
  if (destroyWatches_.empty()) return;
  auto it = destroyWatches_.find(c.handle().packed());
  if (it == destroyWatches_.end()) return;
  // Moved out and erased before any callback runs, because a callback may add or cancel watches
  // and so change the map. Cancelling a watch of this same batch from a callback comes too late:
  // it still runs.
  std::vector<DestroyWatch> watches = std::move(it->second);
  destroyWatches_.erase(it);
  for (auto& w : watches) w.fn();
}

// Runs OnDisable, OnDestroy and the watches in that order, then frees the component. Either hook
// may already have freed it, so the Ref is tested after both.
void Engine::DestroyComponentNow(Component* c) {
  Ref<Component> alive(c);
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  if (!alive) return;
  c->OnDestroy();
  if (!alive) return;
  FireDestroyWatches(*c);
  routines_.StopOwnedBy(c->handle().packed());
  // The slot is emptied, not erased: Frame may be walking the list, and erasing would shift the
  // components behind it.
  if (c->updateSlot_ < updateList_.size() && updateList_[c->updateSlot_] == c) {
    updateList_[c->updateSlot_] = nullptr;
    updateListHoles_ = true;
  }
  auto& v = c->gameObject().components_;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->get() == c) {
      v.erase(it);  // frees c
      break;
    }
}

void Engine::DestroyNow(SceneObject* root) {
  Ref<SceneObject> alive(root);
  // Disable the whole tree first (OnDisable), then OnDestroy, then free, children before parents.
  root->destroyPending_ = true;
  root->UpdateActiveInHierarchy(false);
  // Collects parents before their descendants. For A with children B and C, and D under B, the
  // order is A, C, B, D: OnDestroy runs that way round, and freeing goes backwards as D, B, C, A.
  std::vector<SceneObject*> order;
  std::vector<SceneObject*> stack{root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
  }
  std::vector<Ref<SceneObject>> refs(order.begin(), order.end());
  for (auto& r : refs) {
    SceneObject* o = r.get();
    if (!o) continue;
    o->destroyPending_ = true;
    // By index with the size read anew each time, since a hook may add components and move the
    // vector's storage.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      Ref<Component> keep(c);
      c->destroyPending_ = true;
      if (c->awoken_) c->OnDestroy();  // never woke: no destroy hook either
      // The object was freed inside the hook, and its component list went with it.
      if (!r) break;
      if (keep) FireDestroyWatches(*c);
    }
  }
  if (!alive) return;
  // The parent lies outside the doomed tree and lives on, so its child list must lose this pointer
  // before the transform is freed.
  if (Transform* p = root->transform().parent()) {
    auto& ch = p->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), &root->transform()), ch.end());
    root->transform().parent_ = nullptr;
  } else {
    RemoveRoot(root);
  }
  for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
    SceneObject* o = it->get();
    if (!o) continue;
    // Stopped again even if Destroy did so earlier, because the destroy hooks may have started new
    // routines.
    routines_.StopOwnedByObject(o->handle().packed());
    for (auto& c : o->components_) {
      routines_.StopOwnedBy(c->handle().packed());
      if (c->updateSlot_ < updateList_.size() && updateList_[c->updateSlot_] == c.get()) {
        updateList_[c->updateSlot_] = nullptr;
        updateListHoles_ = true;
      }
    }
    o->transform().children_.clear();
    o->transform().parent_ = nullptr;
    auto idx = objectIndex_.find(o->handle().packed());
    if (idx != objectIndex_.end()) {
      size_t i = idx->second;
      objectIndex_.erase(idx);
      // Fills the gap with the last object instead of shifting the rest: removing B from {A, B, C,
      // D} gives {A, D, C}, with D's index corrected to 1. The order of objects_ is therefore not
      // creation order.
      if (i != objects_.size() - 1) {
        std::swap(objects_[i], objects_.back());
        objectIndex_[objects_[i]->handle().packed()] = i;
      }
      objects_.pop_back();  // frees o
    }
  }
}

void Engine::FlushDestroys() {
  // Destroy hooks may destroy more: loop until quiet.
  for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !destroyComponentQueue_.empty()); ++guard) {
    // Moved out so that hooks add to an empty queue, which the next round handles, and not to the
    // one being walked.
    auto comps = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) DestroyComponentNow(c);
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : objs)
      if (SceneObject* o = r.get()) DestroyNow(o);
  }
  // A scene loaded directly from an Update gets here in the middle of a walk. The holes then stay,
  // because the walk counts on fixed indices.
  if (updateListHoles_ && iterating_ == 0) {
    updateList_.erase(std::remove(updateList_.begin(), updateList_.end(), nullptr), updateList_.end());
    for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateSlot_ = static_cast<uint32_t>(i);
    updateListHoles_ = false;
  }
  CompactRoots();
}

void Engine::DestroyAllNow() {
  // A copy of the roots, since each DestroyNow changes roots_ and its hooks may destroy other
  // roots.
  std::vector<Ref<SceneObject>> refs;
  for (SceneObject* r : roots_)
    if (r) refs.emplace_back(r);
  for (auto& r : refs)
    if (SceneObject* o = r.get()) DestroyNow(o);
  // Hooks may have created objects while the rest went away.
  for (int guard = 0; guard < 16 && !objects_.empty(); ++guard) DestroyNow(&objects_.back()->transform().root()->gameObject());
  destroyQueue_.clear();
  destroyComponentQueue_.clear();
  // With both queues empty this only closes the holes in the update list and the root list.
  FlushDestroys();
}

// For "Root/Child/Leaf" the head is "Root", and "Child/Leaf" is looked up below it. If several
// roots share the name, the next is tried when the rest of the path is not found under the first.
SceneObject* Engine::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (SceneObject* r : roots_) {
    if (!r || r->staged_ || r->destroyPending_ || r->name() != head) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

std::vector<SceneObject*> Engine::roots() const {
  std::vector<SceneObject*> out;
  for (SceneObject* r : roots_)
    if (r && !r->staged_ && !r->destroyPending_) out.push_back(r);
  return out;
}

// ---------------------------------------------------------------- frame

bool Engine::Runs(const Component* c) {
  // Asked right before each call, because an earlier component's hook in the same walk may have
  // disabled or doomed this one. Requiring started_ ensures that no update comes before Start.
  return c && c->started_ && c->enabled_ && !c->destroyPending_ && c->object_->activeInHierarchy() &&
         !c->object_->destroyPending_;
}

void Engine::RunStarts() {
  // Moved out, so components enabled by a Start hook wait for the next frame.
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (auto& r : queue) {
    Component* c = r.get();
    // Skipped entries are dropped. A component disabled before its Start is queued again by
    // SetComponentActive when it is next enabled.
    if (!c || c->started_ || !c->isActiveAndEnabled() || c->destroyPending_ || c->object_->destroyPending_) continue;
    c->started_ = true;
    c->Start();
  }
}

double Engine::ClockNow() const {
  if (clock_) return clock_();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Engine::Frame(float unscaledDt) {
  MakeCurrent();
  const double frameStart = ClockNow();
  if (unscaledDt < 0) unscaledDt = 0;
  // Limits how far one long frame moves the game. With a maximum of 0.1 s and a time scale of 1, a
  // 2 s stall adds 0.1 s to time but the full 2 s to unscaledTime.
  float clamped = std::min(unscaledDt, time_.maximumDeltaTime);
  time_.unscaledDeltaTime = unscaledDt;
  time_.deltaTime = clamped * time_.timeScale;
  time_.unscaledTime += unscaledDt;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  input_->BeginFrame(time_.frameCount);
  StepPendingLoads();

  RunStarts();
  // While this is above zero FlushDestroys does not shorten the list, so n stays within range
  // whatever the hooks destroy.
  ++iterating_;
  size_t n = updateList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (Runs(c)) c->Update();
  }
  --iterating_;

  routines_.Resume(ResumePoint::NextFrame);

  ++iterating_;
  // Components added during Update now fall within n, but they have not had Start, so Runs passes
  // over them this frame.
  n = updateList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (Runs(c)) c->LateUpdate();
  }
  --iterating_;

  const double physicsStart = ClockNow();
  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  // With 0.05 s saved up and a step of 0.02 s, two steps run and 0.01 s carries over. The small
  // tolerance lets a step through when float rounding leaves the sum just short, and a time scale
  // of zero runs none.
  while (time_.timeScale > 0 && fixedAccumulator_ + 1e-6f >= time_.fixedDeltaTime && steps < 8) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
    time_.inFixedStep = true;
    time_.fixedTime += time_.fixedDeltaTime;
    ++iterating_;
    n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = updateList_[i];
      if (Runs(c)) c->FixedUpdate();
    }
    --iterating_;
    // Modules step after the FixedUpdate walk, so they work on what those hooks have set.
    // AfterPhysics routines follow once inFixedStep is off again.
    for (EngineModule* m : modulesInOrder_) m->FixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    routines_.Resume(ResumePoint::AfterPhysics);
  }
  if (steps == 8) fixedAccumulator_ = 0;  // fell too far behind: drop the backlog

  const double renderStart = ClockNow();
  for (EngineModule* m : modulesInOrder_) m->Render();
  const double renderEnd = ClockNow();
  routines_.Resume(ResumePoint::EndOfFrame);
  // Measured apart from Render, so routines resumed between the two count as update time and not
  // as drawing.
  const double endFrameStart = ClockNow();
  for (EngineModule* m : modulesInOrder_) m->EndFrame();
  const double endFrameEnd = ClockNow();

  FlushDestroys();
  if (!pendingScene_.empty()) {
    // Taken out and cleared before the load, so a LoadScene call made by one of its hooks is kept
    // for the end of the next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(name);
  }
  for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
    auto& op = *it;
    if (op->abandoned_ || op->failed_) {
      it = asyncLoads_.erase(it);
      continue;
    }
    // A load that is ready waits here for as long as allowSceneActivation is false. On failure
    // progress stays at 0.9.
    if (op->stage_ >= 3 && op->allowSceneActivation) {
      bool ok = ApplySceneDesc(op->name_, *op->desc);
      op->progress_ = ok ? 1.0f : op->progress_;
      op->done_ = ok;
      op->failed_ = !ok;
      // The caller may hold on to the handle, so the description is released now.
      op->desc.reset();
      it = asyncLoads_.erase(it);
      continue;
    }
    ++it;
  }
  // A save that fails (full disk) is retried after a growing pause, not every frame.
  if (prefs_->dirty() && time_.frameCount >= nextAutosaveFrame_) {
    if (prefs_->Save()) {
      autosaveBackoff_ = 0;
    } else {
      // Consecutive failures wait 100, 200, 400, 800, 1600, 3200 and then 6000 frames; a
      // successful save resets this.
      autosaveBackoff_ = std::min<uint64_t>(autosaveBackoff_ ? autosaveBackoff_ * 2 : 100, 6000);
      nextAutosaveFrame_ = time_.frameCount + autosaveBackoff_;
    }
  }
  const double frameEnd = ClockNow();
  FrameTiming& t = lastTiming_;
  t.frame = (frameEnd - frameStart) * 1000;
  t.physics = (renderStart - physicsStart) * 1000;
  t.drawing = ((renderEnd - renderStart) + (endFrameEnd - endFrameStart)) * 1000;
  // Whatever is left over: starts, updates, most routines, destruction, scene loads and saves.
  // AfterPhysics routines are counted under physics.
  t.update = std::max(0.0, t.frame - t.physics - t.drawing);
}

// ---------------------------------------------------------------- scenes

static std::string SceneLabel(std::string_view name) { return "scenes/" + std::string(name) + ".scene.json"; }

// Checks only the name and that the file exists. Bad contents are reported when LoadSceneNow reads
// the file at the end of the frame.
bool Engine::LoadScene(std::string_view name) {
  std::string why;
  std::filesystem::path f = SceneFile(config_.assetsRoot, name, &why);
  if (f.empty()) {
    Log::Error("scene \"" + std::string(name) + "\" refused: " + why);
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(f, ec)) {
    Log::Error("scene \"" + std::string(name) + "\" not found (" + SceneLabel(name) + ")");
    return false;
  }
  // One slot only: a later request in the same frame replaces this one.
  pendingScene_ = std::string(name);
  return true;
}

// Tears the old scene down inside the call, so the caller must not use pointers to its objects
// afterwards, except for survivors.
bool Engine::LoadSceneNow(std::string_view name) {
  std::string error;
  std::string why;
  std::filesystem::path f = SceneFile(config_.assetsRoot, name, &why);
  if (f.empty()) {
    Log::Error("scene \"" + std::string(name) + "\" refused: " + why);
    return false;
  }
  auto desc = ReadSceneFile(f, &error, SceneLabel(name));
  if (!desc) {
    Log::Error("scene \"" + std::string(name) + "\" not loaded: " + error);
    return false;
  }
  return ApplySceneDesc(std::string(name), *desc);
}

bool Engine::LoadSceneFromText(std::string_view name, std::string_view jsonText, std::string_view fileLabel) {
  std::string error;
  auto desc = ParseSceneText(jsonText, std::string(fileLabel), &error);
  if (!desc) {
    Log::Error("scene \"" + std::string(name) + "\" not loaded: " + error);
    return false;
  }
  return ApplySceneDesc(std::string(name), *desc);
}

// Requested during Update in frame 1, a load shows 0.1 in frame 2, is read in frame 3 (0.5),
// reaches 0.9 in frame 4 and is applied at the end of that frame if allowed.
std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncLoad>();
  op->name_ = std::string(name);
  asyncLoads_.push_back(op);
  return op;
}

void Engine::StepPendingLoads() {
  // One stage per frame, so progress is visible: read, parse, check.
  for (auto& op : asyncLoads_) {
    if (op->abandoned_ || op->failed_ || op->stage_ >= 3) continue;
    if (op->stage_ == 0) {
      op->progress_ = 0.1f;
    } else if (op->stage_ == 1) {
      std::string error;
      std::filesystem::path f = SceneFile(config_.assetsRoot, op->name_, &error);
      if (!f.empty()) op->desc = ReadSceneFile(f, &error, SceneLabel(op->name_));
      // Covers a refused name, where nothing was read, as well as a failed read; error holds the
      // reason in both cases.
      if (!op->desc) {
        Log::Error("scene \"" + op->name_ + "\" not loaded: " + error);
        op->failed_ = true;
        continue;
      }
      op->progress_ = 0.5f;
    } else if (op->stage_ == 2) {
      op->progress_ = 0.9f;
    }
    ++op->stage_;
  }
}

bool Engine::ApplySceneDesc(const std::string& name, SceneDesc& desc) {
  MakeCurrent();
  std::vector<std::string> errors, warnings;
  std::vector<std::unique_ptr<SceneObject>> made;
  // The new objects belong only to made until Adopt, so a failed build is dropped without touching
  // the live scene.
  if (!BuildSceneObjects(*this, desc, made, errors, warnings)) {
    for (auto& e : errors) Log::Error(e);
    Log::Error("scene \"" + name + "\" not loaded; \"" + activeScene_ + "\" keeps running");
    made.clear();
    return false;
  }
  for (auto& w : warnings) Log::Warn(w);

  // Tear down everything but the survivors.
  std::vector<Ref<SceneObject>> old;
  for (SceneObject* r : roots_)
    if (r && !r->dontDestroy_) old.emplace_back(r);
  for (auto& r : old)
    if (SceneObject* o = r.get()) DestroyNow(o);
  // Also clears what the teardown hooks queued, so none of it lingers into the new scene.
  FlushDestroys();
  // Called between the two scenes: the old objects are gone and the new ones not yet adopted.
  for (EngineModule* m : modulesInOrder_) m->OnSceneUnloaded();

  // Set before Unstage, so the creation hooks of the new objects read the new scene's name.
  activeScene_ = name;
  std::vector<SceneObject*> created;
  for (auto& m : made) created.push_back(Adopt(std::move(m)));
  Unstage(created);
  if (onSceneLoaded) onSceneLoaded(name);
  return true;
}

}  // namespace eng

#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Services.h"
#include "engine/time/FrameStats.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace eng {

class Input;
class Random;
class Preferences;
class Resources;
class Template;
struct SceneDesc;

// A subsystem attached to the engine (physics, rendering, audio); called at fixed points of the frame.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void OnAttach(Engine&) {}
  virtual void FixedStep(float dt) {}   // after FixedUpdate; deliver contact notices here
  virtual void Render() {}
  virtual void EndFrame() {}
  virtual void OnSceneUnloaded() {}
};

struct EngineConfig {
  std::filesystem::path assetsRoot;  // content folder
  std::filesystem::path prefsFile;   // empty: preferences kept in memory only
  uint64_t seed = 1;
};

// Background scene load: progress runs to 0.9 while activation is not allowed, then waits at the gate.
class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }
  void Abandon() { abandoned_ = true; }

 private:
  friend class Engine;
  std::string name_;
  float progress_ = 0;
  bool done_ = false, failed_ = false, abandoned_ = false;
  int stage_ = 0;
  std::shared_ptr<SceneDesc> desc;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine whose frame or set-up is running; services reached without an object use it.
  static Engine* Current();
  void MakeCurrent();

  Time& time() { return time_; }
  Routines& routines() { return routines_; }
  Resources& resources() { return *resources_; }
  Input& input() { return *input_; }
  Random& random() { return *random_; }
  Preferences& prefs() { return *prefs_; }
  // The registry of the services built on this engine. The app installs it when it sets the engine up;
  // an engine made without one (a test, a tool) gets an empty one on first use.
  Services& services();
  void InstallServices(std::unique_ptr<Services> services);
  // True while the engine is being destroyed: services are no longer built then.
  bool isShuttingDown() const { return shuttingDown_; }
  const EngineConfig& config() const { return config_; }

  // Objects. New objects join the active scene (or the parent's).
  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Deep copy; references inside the copy point into the copy. Creation hooks run inside this call.
  SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
  SceneObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
  SceneObject* InstantiateTemplate(std::string_view path, Transform* parent = nullptr);  // null if missing
  void Destroy(SceneObject* obj);
  void Destroy(Component* c);
  void DontDestroyOnLoad(SceneObject* obj);
  // "Root/Child": first segment names a root object (active or not) of the active scene or the survivors.
  SceneObject* Find(std::string_view path) const;
  std::vector<SceneObject*> roots() const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  size_t objectCount() const { return objects_.size(); }

  // Scenes: a load takes effect at the end of the frame and replaces everything but the survivors.
  const std::string& activeSceneName() const { return activeScene_; }
  bool LoadScene(std::string_view name);  // false (and a diagnostic) when the scene file is missing or bad
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  // Builds a scene right now (tests and start-up); false leaves the current scene as it was.
  bool LoadSceneNow(std::string_view name);
  bool LoadSceneFromText(std::string_view name, std::string_view jsonText, std::string_view fileLabel);
  std::function<void(const std::string&)> onSceneLoaded;

  void Frame(float unscaledDt);
  // What the last finished frame cost (see FrameTiming); read during a frame, it is the one before.
  const FrameTiming& lastFrameTiming() const { return lastTiming_; }
  // Seconds on a steady clock, read a few times a frame for the timing; tests give a fake one.
  void SetFrameClock(std::function<double()> secondsNow) { clock_ = std::move(secondsNow); }
  void SetTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }

  template <class M>
  M* module() const {
    auto it = modules_.find(std::type_index(typeid(M)));
    return it == modules_.end() ? nullptr : static_cast<M*>(it->second.get());
  }
  template <class M>
  M* AddModule(std::unique_ptr<M> m) {
    M* raw = m.get();
    modulesInOrder_.push_back(raw);
    modules_[std::type_index(typeid(M))] = std::move(m);
    raw->OnAttach(*this);
    return raw;
  }

  // Runs `fn` once, right after `c`'s OnDestroy (or when the engine goes): for registries outside the
  // scene tree that must forget a component with it. The id cancels the watch.
  uint64_t WatchDestroy(const Component& c, std::function<void()> fn);
  void CancelWatch(uint64_t id);

  // Called by SceneObject and Component; not for game code.
  void OnComponentAttached(Component& c);
  void OnActiveChanged(SceneObject& o);
  void OnComponentEnabledChanged(Component& c);
  void OnParentChanged(SceneObject& o, bool wasRoot);
  void DestroyAllNow();

 private:
  friend class SceneObject;
  friend class SceneBuilder;
  void Register(SceneObject* o);
  void ActivateTree(SceneObject& root);  // Awake + OnEnable for a tree that just became live
  void RunAwake(Component& c);
  SceneObject* Adopt(std::unique_ptr<SceneObject> o);
  void Unstage(const std::vector<SceneObject*>& created);
  void SetComponentActive(Component& c, bool active);
  static bool Runs(const Component* c);  // gets Update, LateUpdate and FixedUpdate this frame
  void RunStarts();
  void FlushDestroys();
  void DestroyNow(SceneObject* o);
  void DestroyComponentNow(Component* c);
  bool ApplySceneDesc(const std::string& name, SceneDesc& desc);
  void StepPendingLoads();
  void FireDestroyWatches(const Component& c);

  EngineConfig config_;
  Time time_;
  Routines routines_{time_};
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<Services> services_;
  bool shuttingDown_ = false;
  std::string activeScene_;
  std::string pendingScene_;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // all live objects (owning)
  std::vector<SceneObject*> roots_;                    // root objects in sibling order; null: removed
  size_t rootHoles_ = 0;
  void AddRoot(SceneObject* o);
  void RemoveRoot(SceneObject* o);  // constant time: leaves a hole, closed by CompactRoots
  void CompactRoots();
  std::unordered_map<uint64_t, size_t> objectIndex_;   // handle -> index in objects_
  std::vector<Component*> updateList_;                 // every component, creation order; null = removed
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> destroyComponentQueue_;
  std::unordered_map<std::type_index, std::unique_ptr<EngineModule>> modules_;
  std::vector<EngineModule*> modulesInOrder_;
  struct DestroyWatch {
    uint64_t id;
    std::function<void()> fn;
  };
  std::unordered_map<uint64_t, std::vector<DestroyWatch>> destroyWatches_;  // by component handle
  uint64_t nextWatchId_ = 1;
  uint64_t nextAutosaveFrame_ = 0;  // frame of the next try after a failed save
  uint64_t autosaveBackoff_ = 0;
  double ClockNow() const;
  std::function<double()> clock_;
  FrameTiming lastTiming_;
  float fixedAccumulator_ = 0;
  int nextInstanceId_ = 1;
  int iterating_ = 0;
  bool updateListHoles_ = false;
};

template <class S, class Key>
S& EngineState() {
  if (Engine* e = Engine::Current()) return e->services().Get<S, Key>();
  thread_local S blank;
  blank = S{};
  return blank;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : objects_) {
    if (o->staged_ || o->destroyPending_) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (auto* c = o->GetComponent<T>()) {
      if (includeInactive || c->enabled()) return c;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& o : objects_) {
    if (o->staged_ || o->destroyPending_) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    std::vector<T*> tmp;
    o->GetComponents(tmp);
    for (T* c : tmp)
      if (includeInactive || c->enabled()) out.push_back(c);
  }
  return out;
}

}  // namespace eng

#pragma once
// Base of every service component. A service is reached through its static `instance()`: found, loaded
// from the template "Pack/Singleton/<className>", or created empty on first use. A surviving service
// (isDontDestroy) exists once per engine and outlives scene loads. The static state of each service
// lives in the engine's service registry, so a new engine starts with none.
#include <map>
#include <string>

#include "engine/data/Log.h"
#include "engine/object/Component.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"

// Singleton_Base<> is the plain abstract base; Singleton_Base<T> the generic form, one static state per T.
template <class T = void>
class Singleton_Base;

template <>
class Singleton_Base<void> : public eng::Component {
  TAPES_COMPONENT(Singleton_Base<>, eng::Component)
 public:
  virtual bool isDontDestroy() const = 0;
};

// T: the concrete service class, declared with TAPES_COMPONENT(T, Singleton_Base<>).
template <class T>
class Singleton_Base : public Singleton_Base<> {
 public:
  struct StaticState {
    eng::Ref<T> _instance;
    std::map<std::string, eng::Ref<eng::SceneObject>> survivors;  // at most one entry, keyed by className
    bool isApplictionQuit = false;
    bool isMultipleDestory = false;
  };

  static const std::string& className() { return T::StaticType().name(); }

  static T* instance() {
    StaticState& s = state();
    if (s.isApplictionQuit) return nullptr;
    if (!s._instance) {
      eng::Engine* e = eng::Engine::Current();
      if (!e || e->isShuttingDown()) return nullptr;  // nothing is built on the way out
      eng::SceneObject* obj = e->InstantiateTemplate("Pack/Singleton/" + className());
      T* c = obj ? obj->GetComponent<T>() : nullptr;
      if (obj && !c) c = obj->AddComponent<T>();
      if (!obj) {
        obj = e->CreateObject(className());
        c = obj->AddComponent<T>();
      }
      obj->SetName(className());
      state()._instance = c;
    }
    return state()._instance.get();
  }

  static StaticState& state() {
    return eng::EngineState<StaticState, Singleton_Base<T>>();
  }

  void MultipleDestory() {
    state().isMultipleDestory = true;
    engine().Destroy(&gameObject());
  }

 protected:
  // The creation step; a service that overrides Awake calls this first.
  void Awake() override {
    StaticState& s = state();
    if (s.survivors.count(className())) {
      isDuplicate_ = true;
      MultipleDestory();
      return;
    }
    if (isDontDestroy()) {
      s.survivors[className()] = &gameObject();
      engine().DontDestroyOnLoad(&gameObject());
    }
    if (!s._instance) s._instance = static_cast<T*>(this);
  }

  // The destruction step; an override does its own clean-up, then calls this.
  void OnDestroy() override {
    StaticState& s = state();
    if (s.isMultipleDestory) {
      s.isMultipleDestory = false;
      return;
    }
    eng::Log::Info("-" + gameObject().name() + " (" + className() + ")");
    s._instance.reset();
    if (isDontDestroy()) s.isApplictionQuit = true;
  }

  // Set when the creation step found a surviving copy; this one is on its way out.
  bool isDuplicate_ = false;
};

#pragma once
// Base of every behaviour. The engine calls the hooks below in the order documented in Lifecycle.h.
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/Handle.h"
#include "engine/object/TypeInfo.h"
#include "engine/object/Value.h"
#include "engine/time/Routine.h"

namespace eng {

class Engine;
class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;
class Component;

struct ComponentType {
  TypeInfo info;
  const ComponentType* base = nullptr;
  std::unique_ptr<Component> (*create)() = nullptr;  // null for abstract classes
  void* (*self)(Component*) = nullptr;                 // Component* -> most-derived pointer for fields
  const void* (*selfConst)(const Component*) = nullptr;
  bool IsA(const ComponentType& other) const;
  const std::string& name() const { return info.name; }
};

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  static const ComponentType& StaticType();
  virtual const ComponentType& type() const { return StaticType(); }
  template <class R>
  static void Reflect(R&) {}

  SceneObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  HandleId handle() const { return handle_; }
  const std::string& typeName() const { return type().name(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyPending_; }

  template <class T>
  T* GetComponent() const;

  // Lifecycle hooks (see Lifecycle.h for when each one runs).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics notices, delivered after each physics step.
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  virtual void OnTriggerStay2D(Collider2D& other) {}
  virtual void OnTriggerExit2D(Collider2D& other) {}
  virtual void OnCollisionEnter2D(const Collision2D& c) {}
  virtual void OnCollisionStay2D(const Collision2D& c) {}
  virtual void OnCollisionExit2D(const Collision2D& c) {}

  // Calls a reflected method by name. False when this class has no such method or the argument does not fit.
  bool InvokeMethod(std::string_view method, const Value& arg = {});
  // Called for a message with no reflected method of that name (e.g. animation events named in content).
  virtual bool OnUnhandledMessage(std::string_view method, const Value& arg) { return false; }

  // Routines owned by this component; all stop when its object is deactivated or destroyed.
  RoutineId StartRoutine(Task task);
  RoutineId StartRoutineStep(std::function<bool()> step, ResumePoint point = ResumePoint::NextFrame);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 private:
  friend class SceneObject;
  friend class Engine;
  friend class SceneBuilder;
  SceneObject* object_ = nullptr;
  HandleId handle_{};
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyPending_ = false;
  uint32_t updateSlot_ = UINT32_MAX;  // index in the engine's update list
};

}  // namespace eng

// Inside a component class: TAPES_COMPONENT(MyClass, BaseClass)
#define TAPES_COMPONENT(Class, BaseClass)                                            \
 public:                                                                             \
  using Super = BaseClass;                                                           \
  static const ::eng::ComponentType& StaticType();                                  \
  const ::eng::ComponentType& type() const override { return StaticType(); }        \
                                                                                     \
 private:

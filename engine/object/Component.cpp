/*
 * Connects a component to its object and engine, and handles type checks, calls by name and
 * routines. Most methods work through object_, so they need the component to be attached first;
 * only the enabled checks allow for a missing object.
 */
#include "engine/object/Component.h"

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"

namespace eng {

const ComponentType& Component::StaticType() {
  // Built once, on the first call. Its base stays null, which ends the walks in IsA and
  // InvokeMethod.
  static const ComponentType t = [] {
    ComponentType c;
    c.info.name = "Component";
    c.self = [](Component* x) -> void* { return x; };
    c.selfConst = [](const Component* x) -> const void* { return x; };
    return c;
  }();
  return t;
}

bool ComponentType::IsA(const ComponentType& other) const {
  for (const ComponentType* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

Component::Component() = default;

Component::~Component() { HandleTable::Release(handle_); }

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before the component is attached, only the flag changes and no one is notified.
  if (object_) object_->engine().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

bool Component::InvokeMethod(std::string_view method, const Value& arg) {
  for (const ComponentType* t = &type(); t; t = t->base) {
    if (const MethodInfo* m = t->info.FindMethod(method)) {
      // The search runs from derived to base, so the nearest match wins, but self comes from
      // type(), the most-derived class, even for an inherited method.
      if (m->arity == 0 || HasValue(arg)) return m->call(type().self(this), arg);
      return m->call(type().self(this), Value{});
    }
  }
  // Reached only when no class in the chain has the name; a found method that returns false does
  // not fall through to here.
  return OnUnhandledMessage(method, arg);
}

RoutineId Component::StartRoutine(Task task) {
  // Tagged with both handles, so it can be stopped by component, as StopAllRoutines does, or by
  // object.
  return engine().routines().Start(std::move(task), handle_.packed(), object_->handle().packed());
}

RoutineId Component::StartRoutineStep(std::function<bool()> step, ResumePoint point) {
  return engine().routines().StartStep(std::move(step), point, handle_.packed(), object_->handle().packed());
}

void Component::StopRoutine(RoutineId id) { engine().routines().Stop(id); }

void Component::StopAllRoutines() { engine().routines().StopOwnedBy(handle_.packed()); }

}  // namespace eng

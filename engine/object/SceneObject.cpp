/*
 * Implements the scene node's lifetime, activation and component handling. The constructor
 * acquires a handle that resolves to the object, and the destructor releases it last. SetActive
 * and OnParentChanged both end in UpdateActiveInHierarchy, which recomputes the effective state
 * down the tree and tells the engine about each object whose state flips.
 */
#include "engine/object/SceneObject.h"

#include "engine/object/Engine.h"
#include "engine/object/Registry.h"

namespace eng {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {
  handle_ = HandleTable::Acquire(this);
}

SceneObject::~SceneObject() {
  // Components go first, so their destructors run while this object's handle is still acquired.
  components_.clear();
  HandleTable::Release(handle_);
}

bool SceneObject::survivesLoads() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().dontDestroy_;
}

std::string SceneObject::path() const {
  std::string p = name_;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

void SceneObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  const Transform* p = transform_.parent();
  UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
  // A staged or destroy-pending object counts as inactive whatever its own flag says, and its
  // children inherit that through the recursion.
  bool now = parentActive && activeSelf_ && !staged_ && !destroyPending_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    engine_->OnActiveChanged(*this);
  }
  auto children = transform_.children();  // hooks may re-parent
  for (Transform* c : children)
    if (c->parent() == &transform_) c->gameObject().UpdateActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::OnParentChanged(bool wasRoot) {
  engine_->OnParentChanged(*this, wasRoot);
  const Transform* p = transform_.parent();
  UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  raw->handle_ = HandleTable::Acquire(raw);
  components_.push_back(std::move(c));
  if (!staged_) engine_->OnComponentAttached(*raw);  // staged trees join the engine when adopted
}

Component* SceneObject::AddComponent(std::string_view typeName) {
  const ComponentType* t = TypeRegistry::FindComponent(typeName);
  if (!t || !t->create) return nullptr;
  auto c = t->create();
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
  const ComponentType* want = TypeRegistry::FindComponent(typeName);
  for (const auto& c : components_) {
    if (c->destroyPending_) continue;
    // A registered type also matches components derived from it; an unregistered name needs an
    // exact match on the component's type name.
    if (want ? c->type().IsA(*want) : c->typeName() == typeName) return c.get();
  }
  return nullptr;
}

bool SceneObject::SendMessage(std::string_view method, const Value& arg) {
  bool any = false;
  // Copy: a method may add or remove components.
  std::vector<Ref<Component>> list;
  list.reserve(components_.size());
  for (const auto& c : components_) list.emplace_back(c.get());
  for (auto& r : list)
    if (Component* c = r.get()) any |= c->InvokeMethod(method, arg);
  return any;
}

}  // namespace eng

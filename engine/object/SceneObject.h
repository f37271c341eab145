/*
 * Declares the tree node that joins a Transform with a list of owned components, and defines the
 * typed component searches. Those searches rest on GetComponent, which matches by dynamic_cast and
 * passes over components awaiting destruction; the wider ones follow the links between transforms
 * to children or parents. Unless told to include inactive objects they look at activeInHierarchy_,
 * with staged objects exempt so that trees still being prepared can be searched.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "engine/object/Value.h"

namespace eng {

class Engine;
class Scene;

// A named node of the scene tree carrying a transform and components. Owned by its engine; everything
// else refers to it through Ref<SceneObject>.
class SceneObject {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  HandleId handle() const { return handle_; }
  int instanceId() const { return instanceId_; }
  Engine& engine() const { return *engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool isDestroyed() const { return destroyPending_; }
  bool survivesLoads() const;

  // Path from the root, "Root/Child/Leaf".
  std::string path() const;

  // The object owns the component; the returned pointer is only borrowed.
  template <class T>
  T* AddComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponent(std::string_view typeName);  // null when the type is unknown or abstract

  // Returns the first match in the list's order. T may be a base class or interface, since the
  // match is a dynamic_cast.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  Component* GetComponent(std::string_view typeName) const;
  // Appends to `out` without clearing it, which lets GetComponentsInChildren gather a whole tree
  // in one list.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  // The raw list: unlike GetComponent it still includes components awaiting destruction.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named reflected method on every component that has it. True if any did.
  bool SendMessage(std::string_view method, const Value& arg = {});

 private:
  friend class Engine;
  friend class Transform;
  // SceneBuilder fills the private fields directly while an object is staged.
  friend class SceneBuilder;
  void Attach(std::unique_ptr<Component> c);
  void UpdateActiveInHierarchy(bool parentActive);
  void OnParentChanged(bool wasRoot);

  Engine* engine_;
  size_t rootSlot_ = SIZE_MAX;  // index in the engine's root list while a root
  HandleId handle_{};
  int instanceId_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the object joins a scene
  bool everActive_ = false;         // creation hooks ran
  bool destroyPending_ = false;
  bool staged_ = false;             // built by a loader or a template, not yet live
  bool dontDestroy_ = false;
  // Held by value, so the Transform pointers in the tree point into their objects and an object
  // must stay at its address. Being declared before components_, it is destroyed after them.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because the body needs the complete SceneObject.
template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

// Checks this object first, then each child's subtree in sibling order. An inactive object that is
// not staged ends the search of its whole branch.
template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !staged_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* c : transform_.children())
    if (auto* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::vector<const SceneObject*> stack{this};
  // depth first, in sibling order
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    if (!includeInactive && !o->activeInHierarchy_ && !o->staged_) continue;
    o->GetComponents(out);
    const auto& ch = o->transform_.children();
    // Pushed in reverse because the stack pops the last one first: for children B and C, C goes in
    // before B, so B and all its descendants are visited before C.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  return out;
}

// Starts at this object itself. An inactive object is passed over but the climb goes on, so an
// active ancestor can still match.
template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const SceneObject& o = t->gameObject();
    if (!includeInactive && !o.activeInHierarchy_ && !o.staged_) continue;
    if (auto* c = o.GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace eng

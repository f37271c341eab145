#pragma once
// Recycles scene objects that are shown and hidden often. Hiding parks an object in its pool; the next
// request for that pool name takes it back.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/Engine.h"
#include "game/core/Singleton_Base.h"

class ObjectPool_Manager : public Singleton_Base<ObjectPool_Manager> {
  TAPES_COMPONENT(ObjectPool_Manager, Singleton_Base<>)
 public:
  bool isDontDestroy() const override { return true; }

  // template_ null: an empty object. parent null: the scene root.
  eng::SceneObject* Create(std::string_view name, const eng::SceneObject* template_, eng::Transform* parent = nullptr);
  template <class T>
  T* Create(std::string_view name, const T* template_, eng::Transform* parent = nullptr);
  void Hide(std::string_view name, eng::SceneObject* target, float delay = 0);
  void HideGroup(std::string_view name);
  std::vector<eng::Ref<eng::SceneObject>>& CreateAciveGroup(std::string_view name);
  void Reset();

  std::unordered_map<std::string, std::vector<eng::Ref<eng::SceneObject>>> activeObjectPool;
  std::unordered_map<std::string, std::deque<eng::Ref<eng::SceneObject>>> unactiveObjectPool;
  std::vector<std::function<void()>> selfDestroyAction;

 private:
  eng::SceneObject* TakeWaiting(std::string_view name);
  void TrackMade(eng::SceneObject* obj);
  void HandOut(std::string_view name, eng::SceneObject* obj, eng::Transform* parent, bool attach);
  void HideNow(const std::string& name, eng::SceneObject* target);
};

template <class T>
T* ObjectPool_Manager::Create(std::string_view name, const T* template_, eng::Transform* parent) {
  eng::SceneObject* obj = TakeWaiting(name);
  bool reused = obj != nullptr;
  if (!reused) {
    // A new copy is made directly under the parent; a reused one is attached afterwards.
    obj = template_ ? engine().Instantiate(template_->gameObject(), parent) : engine().CreateObject("GameObject", parent);
    TrackMade(obj);
  }
  HandOut(name, obj, parent, reused);
  return obj ? obj->GetComponent<T>() : nullptr;
}

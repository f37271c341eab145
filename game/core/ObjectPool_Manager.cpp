/*
 * Keeps two tables by pool name: handles of objects on show and a queue of hidden ones waiting for
 * reuse. Create takes from the front of the queue or makes a new object, and hiding moves the
 * object back. Each object made here also leaves a destroy action, which Reset runs before
 * emptying both tables.
 */
#include "game/core/ObjectPool_Manager.h"

#include <algorithm>

#include "engine/object/ReflectImpl.h"
#include "game/core/IEPool_Manager.h"

TAPES_DEFINE_COMPONENT(ObjectPool_Manager)

eng::SceneObject* ObjectPool_Manager::TakeWaiting(std::string_view name) {
  // Indexing creates an empty queue for a name not seen before. One call pops at most one handle,
  // and null tells the caller to make a new object.
  auto& q = unactiveObjectPool[std::string(name)];
  if (q.empty()) return nullptr;
  eng::Ref<eng::SceneObject> r = q.front();
  q.pop_front();
  return r.get();  // destroyed with an earlier scene: counts as none
}

// Called for new objects only; a reused one already has its destroy action from when it was made.
void ObjectPool_Manager::TrackMade(eng::SceneObject* obj) {
  if (!obj) return;
  selfDestroyAction.push_back([r = eng::Ref<eng::SceneObject>(obj)] {
    if (eng::SceneObject* o = r.get()) o->engine().Destroy(o);
  });
}

void ObjectPool_Manager::HandOut(std::string_view name, eng::SceneObject* obj, eng::Transform* parent, bool attach) {
  if (!obj) return;
  // The parent is set before activation, so the object is already in place when it becomes active.
  // attach is false when a new copy was made directly under its parent.
  if (attach) obj->transform().SetParent(parent);
  obj->SetActive(true);
  activeObjectPool[std::string(name)].emplace_back(obj);
}

eng::SceneObject* ObjectPool_Manager::Create(std::string_view name, const eng::SceneObject* template_,
                                             eng::Transform* parent) {
  eng::SceneObject* obj = TakeWaiting(name);
  if (!obj) {
    obj = template_ ? engine().Instantiate(*template_) : engine().CreateObject("GameObject");
    TrackMade(obj);
  }
  HandOut(name, obj, parent, true);
  return obj;
}

void ObjectPool_Manager::HideNow(const std::string& name, eng::SceneObject* target) {
  if (!target) return;
  auto& list = activeObjectPool[name];
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == target; });
  if (it != list.end()) list.erase(it);
  auto& q = unactiveObjectPool[name];
  // Hiding the same object twice must not queue it twice, or two later requests would share one
  // object.
  if (std::none_of(q.begin(), q.end(), [&](const auto& r) { return r.get() == target; })) q.emplace_back(target);
  target->SetActive(false);
}

void ObjectPool_Manager::Hide(std::string_view name, eng::SceneObject* target, float delay) {
  // The name is copied because the delayed callback runs after the caller's string_view may have
  // expired.
  std::string key(name);
  if (delay > 0) {
    IEPool_Manager* pool = IEPool_Manager::instance();
    if (!pool) return;
    eng::Ref<eng::SceneObject> t(target);
    eng::Ref<ObjectPool_Manager> self(this);
    pool->WaitTimeToDo("", delay, nullptr, [self, key, t] {
      if (self) self->HideNow(key, t.get());
    });
    return;
  }
  HideNow(key, target);
}

void ObjectPool_Manager::HideGroup(std::string_view name) {
  std::string key(name);
  auto& list = activeObjectPool[key];
  auto& q = unactiveObjectPool[key];
  while (!list.empty()) {
    // Taken from the back, so a group shown as A, B, C joins the queue as C, B, A.
    eng::Ref<eng::SceneObject> r = list.back();
    list.pop_back();
    q.push_back(r);
    if (eng::SceneObject* o = r.get()) o->SetActive(false);
  }
}

// Returns the live list, not a copy: later Create and Hide calls under this name change it, and
// Reset invalidates the reference.
std::vector<eng::Ref<eng::SceneObject>>& ObjectPool_Manager::CreateAciveGroup(std::string_view name) {
  return activeObjectPool[std::string(name)];
}

void ObjectPool_Manager::Reset() {
  // Covers shown and waiting objects alike, but not those made elsewhere and only hidden through
  // this pool.
  for (auto& f : selfDestroyAction) f();
  selfDestroyAction.clear();
  activeObjectPool = {};
  unactiveObjectPool = {};
}

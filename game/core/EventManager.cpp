/*
 * Delivers string-named events to registered handlers, at most one per owner id and event name.
 * Regist fills eventListeners and DispatchEvent calls the handlers in registration order;
 * DispatchReadyEvent stores its arguments in readyEvents when nobody listens yet, for a later
 * Regist that asks for replay. Component owners are also tracked in owners_, so that their
 * destruction removes their handlers. The mimetic functions at the end keep a separate subscriber
 * list under a mutex, which the event maps do not use.
 */
#include "game/core/EventManager.h"

#include <mutex>

#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"

EventManager& EventManager::Instance() {
  return eng::EngineState<EventManager>();
}

EventManager::OwnerId EventManager::IdOf(const eng::Component& owner) {
  return static_cast<OwnerId>(owner.handle().packed());
}

void EventManager::Regist(std::string_view eventName, const eng::Component& owner, EventDelegate handler,
                          bool isRunReadyEvent) {
  if (!handler) return;
  if (owner.isDestroyed() || owner.gameObject().isDestroyed()) return;  // it would never be forgotten
  OwnerId id = IdOf(owner);
  // The entry outlives UnRegist, so a component that registers again, for the same event or
  // another, is still watched only once.
  if (!owners_.count(id)) {
    // The bus lives as long as the engine that destroys the owner, so `this` is still here then.
    uint64_t watch = owner.engine().WatchDestroy(owner, [this, id] {
      owners_.erase(id);
      RemoveOwner(id);
    });
    owners_[id] = Owner{watch, eng::Ref<eng::Component>(const_cast<eng::Component*>(&owner))};
  }
  Regist(eventName, id, std::move(handler), isRunReadyEvent);
}

void EventManager::UnRegist(std::string_view eventName, const eng::Component& owner) {
  UnRegist(eventName, IdOf(owner));
}

void EventManager::UnRegistAll(const eng::Component& owner) { RemoveOwner(IdOf(owner)); }

// Ids without an entry in owners_, such as plain integers, are not silenced. A component owner is
// silenced as soon as its reference is empty or it or its object is destroyed.
bool EventManager::Silenced(OwnerId id) const {
  auto it = owners_.find(id);
  if (it == owners_.end()) return false;
  const eng::Component* c = it->second.component.get();
  return !c || c->isDestroyed() || c->gameObject().isDestroyed();
}

// Event names left without handlers are erased too, because DispatchReadyEvent takes the mere
// presence of a name to mean that somebody listens.
void EventManager::RemoveOwner(OwnerId id) {
  for (auto it = eventListeners.begin(); it != eventListeners.end();) {
    auto& owners = it->second;
    std::erase_if(owners, [id](const auto& o) { return o.first == id; });
    it = owners.empty() ? eventListeners.erase(it) : std::next(it);
  }
}

void EventManager::Regist(std::string_view eventName, OwnerId id, EventDelegate handler, bool isRunReadyEvent) {
  if (!handler) return;
  auto it = eventListeners.find(eventName);
  if (it == eventListeners.end()) it = eventListeners.emplace(std::string(eventName), OwnerMap{}).first;
  OwnerMap& owners = it->second;
  bool replaced = false;
  for (auto& [owner, h] : owners)
    if (owner == id) {
      // Replacing in place keeps the owner's position in the call order. The handler is copied,
      // not moved, because the replay below may still call it.
      h = handler;
      replaced = true;
      break;
    }
  if (!replaced) owners.emplace_back(id, handler);
  if (!isRunReadyEvent) return;
  auto r = readyEvents.find(eventName);
  if (r == readyEvents.end()) return;
  // Working on a copy also lets a handler store or erase ready events without breaking the loop.
  std::vector<EventArgs> stored = r->second;  // kept: later replaying registrants get them too
  for (const auto& args : stored) handler(args);
}

void EventManager::UnRegist(std::string_view eventName, OwnerId id) {
  auto it = eventListeners.find(eventName);
  if (it == eventListeners.end()) return;
  OwnerMap& owners = it->second;
  for (auto o = owners.begin(); o != owners.end(); ++o)
    if (o->first == id) {
      owners.erase(o);
      break;
    }
  if (owners.empty()) eventListeners.erase(it);
}

int EventManager::HashOf(const EventDelegate& handler) {
  // Closures made by one lambda expression share a type and so a hash, whatever they captured.
  if (auto* fp = handler.target<void (*)(const EventArgs&)>())
    return static_cast<int>(std::hash<const void*>{}(reinterpret_cast<const void*>(*fp)));
  return static_cast<int>(handler.target_type().hash_code());
}

void EventManager::UnRegist(std::string_view eventName, const EventDelegate& handLer) {
  if (!handLer) return;
  eng::Log::Info(eventName);
  UnRegist(eventName, static_cast<OwnerId>(HashOf(handLer)));
  // The stored arguments of this name go even when no handler matched; the other UnRegist forms
  // keep them.
  if (auto r = readyEvents.find(eventName); r != readyEvents.end()) readyEvents.erase(r);
}

void EventManager::DispatchEvent(std::string_view eventName, const EventArgs& objs) {
  auto it = eventListeners.find(eventName);
  if (it == eventListeners.end()) return;
  // Handlers may register or unregister while we call them; they change the live map only.
  OwnerMap snapshot = it->second;
  // If A unregisters B during the event, B still gets this one; a handler added meanwhile waits
  // for the next.
  for (auto& [owner, h] : snapshot)
    if (!Silenced(owner)) h(objs);
}

void EventManager::DispatchReadyEvent(std::string_view eventName, const EventArgs& objs) {
  if (eventListeners.find(eventName) != eventListeners.end()) {
    DispatchEvent(eventName, objs);
    return;
  }
  // Two dispatches with nobody listening store two argument sets, replayed in that order.
  auto r = readyEvents.find(eventName);
  if (r == readyEvents.end()) r = readyEvents.emplace(std::string(eventName), std::vector<EventArgs>{}).first;
  r->second.push_back(objs);
}

// Only handlers go; arguments stored for replay stay.
void EventManager::ClearEvents(std::string_view eventName) {
  if (auto it = eventListeners.find(eventName); it != eventListeners.end()) eventListeners.erase(it);
}

void EventManager::ClearAllEvents() { eventListeners.clear(); }

namespace {
struct MimeticState {
  std::vector<std::pair<int, EventHandler::Callback>> subscribers;
  int nextId = 1;
};
// One mutex serves the whole process, though the state it guards is kept per engine.
std::mutex& MimeticMutex() {
  static std::mutex m;
  return m;
}
MimeticState& Mimetic() {
  return eng::EngineState<MimeticState>();
}
}  // namespace

int EventHandler::AddPlayerMimeticEvent(Callback cb) {
  std::lock_guard<std::mutex> lock(MimeticMutex());
  MimeticState& s = Mimetic();
  int id = s.nextId++;
  s.subscribers.emplace_back(id, std::move(cb));
  return id;
}

void EventHandler::RemovePlayerMimeticEvent(int id) {
  std::lock_guard<std::mutex> lock(MimeticMutex());
  auto& subs = Mimetic().subscribers;
  for (auto it = subs.begin(); it != subs.end(); ++it)
    if (it->first == id) {
      subs.erase(it);
      return;
    }
}

void EventHandler::CallPlayerMimeticEvent() {
  // Callbacks run on a copy after the lock is released: one that adds or removes a subscriber
  // takes the same non-recursive mutex and would otherwise deadlock.
  std::vector<std::pair<int, Callback>> copy;
  {
    std::lock_guard<std::mutex> lock(MimeticMutex());
    copy = Mimetic().subscribers;
  }
  for (auto& [id, cb] : copy)
    if (cb) cb();
}

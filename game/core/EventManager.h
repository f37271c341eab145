#pragma once
// A string-keyed notification bus: one handler per owner id and event name, dispatched with an array of
// untyped arguments. One bus per engine, alive for the engine's whole run.
//
// Components register with themselves as the owner; the bus then forgets them when they are destroyed:
//   EventManager::Instance().Regist("OnUse", *this, [this](const EventArgs& a) { ... });
// Their owner id is the component's checked handle, unique among everything the engine ever made, so
// no two owners can meet under one id. Plain integer ids (the hash form) are below 2^32 and never
// collide with a handle's id.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object/Handle.h"

namespace eng {
class Component;
}

using EventArgs = std::vector<std::any>;
using EventDelegate = std::function<void(const EventArgs& args)>;

class EventManager {
 public:
  static EventManager& Instance();

  using OwnerId = int64_t;

  void Regist(std::string_view eventName, const eng::Component& owner, EventDelegate handler,
              bool isRunReadyEvent = false);
  void UnRegist(std::string_view eventName, const eng::Component& owner);
  // Every registration of one owner, all events.
  void UnRegistAll(const eng::Component& owner);
  static OwnerId IdOf(const eng::Component& owner);

  void Regist(std::string_view eventName, OwnerId id, EventDelegate handler, bool isRunReadyEvent = false);
  void UnRegist(std::string_view eventName, OwnerId id);
  // Finds the handler registered with the handler's own hash (HashOf) as its owner id.
  void UnRegist(std::string_view eventName, const EventDelegate& handLer);
  void DispatchEvent(std::string_view eventName, const EventArgs& objs = {});
  void DispatchReadyEvent(std::string_view eventName, const EventArgs& objs = {});
  void ClearEvents(std::string_view eventName);
  void ClearAllEvents();

  // A handler's hash: its plain function's address, else its callable type.
  static int HashOf(const EventDelegate& handler);

  using OwnerMap = std::vector<std::pair<OwnerId, EventDelegate>>;  // registration order
  std::map<std::string, OwnerMap, std::less<>> eventListeners;
  std::map<std::string, std::vector<EventArgs>, std::less<>> readyEvents;

 private:
  void RemoveOwner(OwnerId id);
  bool Silenced(OwnerId id) const;  // a component owner on its way out hears nothing more
  struct Owner {
    uint64_t watch = 0;
    eng::Ref<eng::Component> component;
  };
  std::unordered_map<OwnerId, Owner> owners_;  // component owners, whose destruction we watch
};

// One static notification nobody raises today; kept for the scripts that may.
class EventHandler {
 public:
  using Callback = std::function<void()>;
  static int AddPlayerMimeticEvent(Callback cb);
  static void RemovePlayerMimeticEvent(int id);
  static void CallPlayerMimeticEvent();
};

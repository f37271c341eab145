#pragma once
// A string-keyed notification bus: one handler per owner id and event name, dispatched with an array of
// untyped arguments. One bus per engine, alive for the engine's whole run.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using EventArgs = std::vector<std::any>;
using EventDelegate = std::function<void(const EventArgs& args)>;

class EventManager {
 public:
  static EventManager& Instance();

  void Regist(std::string_view eventName, int id, EventDelegate handler, bool isRunReadyEvent = false);
  void UnRegist(std::string_view eventName, int id);
  // Finds the handler registered with the handler's own hash (HashOf) as its owner id.
  void UnRegist(std::string_view eventName, const EventDelegate& handLer);
  void DispatchEvent(std::string_view eventName, const EventArgs& objs = {});
  void DispatchReadyEvent(std::string_view eventName, const EventArgs& objs = {});
  void ClearEvents(std::string_view eventName);
  void ClearAllEvents();

  // A handler's hash: its plain function's address, else its callable type.
  static int HashOf(const EventDelegate& handler);

  using OwnerMap = std::vector<std::pair<int, EventDelegate>>;  // registration order
  std::map<std::string, OwnerMap, std::less<>> eventListeners;
  std::map<std::string, std::vector<EventArgs>, std::less<>> readyEvents;
};

// One static notification nobody raises today; kept for the scripts that may.
class EventHandler {
 public:
  using Callback = std::function<void()>;
  static int AddPlayerMimeticEvent(Callback cb);
  static void RemovePlayerMimeticEvent(int id);
  static void CallPlayerMimeticEvent();
};

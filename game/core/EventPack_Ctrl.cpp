/*
 * Fires an object's named events by index, by name or through an unhandled message. The map turns
 * a name into a position in events, so it holds only as long as entries are appended and never
 * removed or reordered. Authored entries enter the map in Start, or earlier when a message with an
 * unknown name arrives.
 */
#include "game/core/EventPack_Ctrl.h"

#include "engine/object/ReflectImpl.h"

TAPES_DEFINE_COMPONENT(EventPack_Ctrl)

void EventPack_Ctrl::IndexEntries() {
  // Can run repeatedly, since known names are skipped: open, shut, open gives open 0 and shut 1,
  // and a second run adds nothing.
  for (size_t i = 0; i < events.size(); ++i) {
    const std::string& n = events[i].name;
    if (eventDictionary.count(n)) continue;  // the first entry of a name wins
    eventDictionary.emplace(n, static_cast<int>(i));
    eventNameList.push_back(n);
  }
}

void EventPack_Ctrl::Start() { IndexEntries(); }

void EventPack_Ctrl::TriggerEventByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(eventNameList.size())) return;
  if (index < static_cast<int>(events.size())) events[static_cast<size_t>(index)].target.Invoke();
}

void EventPack_Ctrl::TriggerEventByName(std::string name) {
  auto it = eventDictionary.find(name);
  if (it == eventDictionary.end()) return;
  events[static_cast<size_t>(it->second)].target.Invoke();
}

void EventPack_Ctrl::AddEvent(std::string_view name, eng::Event _event) {
  events.emplace_back(std::string(name), std::move(_event));
  // A name already present now points to the new entry; the old one stays in events.
  eventDictionary[std::string(name)] = static_cast<int>(events.size()) - 1;
  eventNameList.emplace_back(name);
}

void EventPack_Ctrl::SetEvent(std::string_view name, eng::Event _event) {
  auto it = eventDictionary.find(name);
  if (it == eventDictionary.end()) {
    AddEvent(name, std::move(_event));
    return;
  }
  events[static_cast<size_t>(it->second)].target = std::move(_event);
}

void EventPack_Ctrl::SetEvent(std::string_view name, std::function<void()> action) {
  auto it = eventDictionary.find(name);
  if (it == eventDictionary.end()) {
    AddEvent(name, eng::Event{});
    it = eventDictionary.find(name);
  }
  // The reference is taken only after AddEvent, whose emplace_back may move the entries.
  eng::Event& e = events[static_cast<size_t>(it->second)].target;
  e.RemoveAllListeners();  // authored listeners stay
  if (action) e.AddListener(std::move(action));
}

bool EventPack_Ctrl::OnUnhandledMessage(std::string_view method, const eng::Value&) {
  // Entries authored with the object count even before the first frame has indexed them.
  if (eventDictionary.find(method) == eventDictionary.end()) IndexEntries();
  auto it = eventDictionary.find(method);
  if (it == eventDictionary.end()) return false;
  events[static_cast<size_t>(it->second)].target.Invoke();
  return true;
}

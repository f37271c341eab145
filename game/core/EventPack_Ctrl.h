#pragma once
// Named event lists of one object, fired by name from animation clip events or by code.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "game/core/ObjectGroup.h"

class EventPack_Ctrl : public eng::Component {
  TAPES_COMPONENT(EventPack_Ctrl, eng::Component)
 public:
  std::vector<ObjectPack<eng::Event>> events;
  std::map<std::string, int, std::less<>> eventDictionary;
  std::vector<std::string> eventNameList;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("events", &EventPack_Ctrl::events);
    r.Method("TriggerEventByIndex", &EventPack_Ctrl::TriggerEventByIndex);
    r.Method("TriggerEventByName", &EventPack_Ctrl::TriggerEventByName);
  }

  void Start() override;
  void TriggerEventByIndex(int index);
  void TriggerEventByName(std::string name);
  void AddEvent(std::string_view name, eng::Event _event);
  void SetEvent(std::string_view name, eng::Event _event);
  void SetEvent(std::string_view name, std::function<void()> action);

  // A clip event named after an entry fires that entry.
  bool OnUnhandledMessage(std::string_view method, const eng::Value& arg) override;

 private:
  void IndexEntries();
};

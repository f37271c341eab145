/*
 * Turns the level's trigger calls and its bell event into text lines, which Write collects in one
 * bounded list. Both trigger hooks return true whatever their arguments.
 */
#include "app/testrooms/Story_TestRooms_Manager.h"

#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/EventManager.h"
#include "game/world/Unit_Base.h"

TAPES_DEFINE_COMPONENT(Story_TestRooms_Manager)

namespace {
// Either unit of a trigger may be null; it then shows as "none".
std::string Name(const Unit_Base* u) { return u ? u->unitName : "none"; }
constexpr const char* kBellEvent = "Test_RingBell";
}  // namespace

bool Story_TestRooms_Manager::logTriggers = false;

// Logging comes before the move, which leaves line unusable. At 300 stored lines, one more pushes
// out the oldest.
void Story_TestRooms_Manager::Write(std::string line) {
  if (logTriggers) DebugPanel_Ctrl::Log(line);
  triggerLog.push_back(std::move(line));
  while (triggerLog.size() > kMaxLines) triggerLog.pop_front();
}

bool Story_TestRooms_Manager::BeforeUnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target) {
  Write("before " + TriggerTypeName(t) + " " + Name(source) + " -> " + Name(target));
  return true;
}

bool Story_TestRooms_Manager::UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target,
                                               const std::string& sign) {
  // The sign is added in brackets only when there is one.
  Write("trigger " + TriggerTypeName(t) + " " + Name(source) + " -> " + Name(target) + (sign.empty() ? "" : " [" + sign + "]"));
  return true;
}

void Story_TestRooms_Manager::Start() {
  EventManager::Instance().Regist(kBellEvent, *this, [this](const EventArgs&) {
    Write("event " + std::string(kBellEvent));
  });
}

void RegisterTestRoomsTypes() {
  eng::RegisterType<Story_TestRooms_Manager>();
}

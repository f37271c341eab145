#include "app/testrooms/Story_TestRooms_Manager.h"

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/EventManager.h"
#include "game/world/BiologyUnit_Ctrl.h"

TAPES_DEFINE_COMPONENT(Story_TestRooms_Manager)
TAPES_DEFINE_COMPONENT(TestRoomsFootsteps)

namespace {
std::string Name(const Unit_Base* u) { return u ? u->unitName : "none"; }
constexpr const char* kBellEvent = "Test_RingBell";
}  // namespace

void Story_TestRooms_Manager::Write(std::string line) {
  DebugPanel_Ctrl::Log(line);
  triggerLog.push_back(std::move(line));
}

bool Story_TestRooms_Manager::BeforeUnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target) {
  Write("before " + TriggerTypeName(t) + " " + Name(source) + " -> " + Name(target));
  return true;
}

bool Story_TestRooms_Manager::UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target,
                                               const std::string& sign) {
  Write("trigger " + TriggerTypeName(t) + " " + Name(source) + " -> " + Name(target) + (sign.empty() ? "" : " [" + sign + "]"));
  return true;
}

void Story_TestRooms_Manager::Start() {
  EventManager::Instance().Regist(kBellEvent, *this, [this](const EventArgs&) {
    Write("event " + std::string(kBellEvent));
  });
}

void TestRoomsFootsteps::Update() {
  auto* actor = GetComponent<BiologyUnit_Ctrl>();
  if (!actor || !actor->isMove()) {
    timer_ = 0;
    return;
  }
  timer_ += engine().time().deltaTime;
  if (timer_ >= interval) {
    timer_ -= interval;
    ++steps;
    actor->OnStep();
  }
}

void RegisterTestRoomsTypes() {
  eng::RegisterType<Story_TestRooms_Manager>();
  eng::RegisterType<TestRoomsFootsteps>();
}

/*
 * Checks the event bus and the named action lists of EventPack_Ctrl against a live engine. The bus
 * tests register lambdas that write to locals of the test, dispatch, and compare which handlers
 * ran and in what order. Those locals are captured by reference, so a dispatch must happen while
 * they are in scope. EventManager::Instance() answers for the current engine and the fixture
 * builds one per test, so registrations don't carry over. The pack tests load their own scene and
 * drive the pack by messages, names and indices.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "CoreTestUtil.h"
#include "game/core/EventManager.h"
#include "game/core/EventPack_Ctrl.h"

using ::testing::ElementsAre;

using EventBusTest = CoreTest;

// A registration is identified by event and owner. The second one for owner 1 swaps the handler
// but keeps its place, which is why "one-new" still comes before "two" although it was registered
// last.
TEST_F(EventBusTest, RegisteringTwiceUnderOneOwnerReplacesInPlace) {
  EventManager& bus = EventManager::Instance();
  std::vector<std::string> calls;
  bus.Regist("OnInto", 1, [&](const EventArgs&) { calls.push_back("one-old"); });
  bus.Regist("OnInto", 2, [&](const EventArgs&) { calls.push_back("two"); });
  // any_cast needs the exact stored type and throws otherwise, so the dispatch below wraps its
  // literal in std::string.
  bus.Regist("OnInto", 1, [&](const EventArgs& a) { calls.push_back(std::any_cast<std::string>(a.at(0))); });
  bus.DispatchEvent("OnInto", {std::string("one-new")});
  EXPECT_THAT(calls, ElementsAre("one-new", "two"));
  bus.UnRegist("OnInto", 1);
  bus.UnRegist("OnInto", 2);
  // Removing the last listener drops the event's whole entry, not just its contents.
  EXPECT_EQ(bus.eventListeners.count("OnInto"), 0u);
  bus.DispatchEvent("Nobody", {});  // nothing happens
  bus.UnRegist("Nobody", 5);
}

// The first dispatch walks the listeners as they stood at its start, 1 and 2, so "late" has to
// wait. The second finds 2 and 3.
TEST_F(EventBusTest, DispatchWorksOnASnapshot) {
  EventManager& bus = EventManager::Instance();
  std::vector<std::string> calls;
  bus.Regist("E", 1, [&](const EventArgs&) {
    calls.push_back("self-removing");
    // The handler removes itself while running and still uses its captures in the next statement,
    // so its closure must outlive the removal.
    bus.UnRegist("E", 1);
    bus.Regist("E", 3, [&](const EventArgs&) { calls.push_back("late"); });
  });
  bus.Regist("E", 2, [&](const EventArgs&) {
    calls.push_back("second");
    // Owner 1 is already gone by now, so this also checks that a repeated removal does nothing.
    bus.UnRegist("E", 1);
  });
  bus.DispatchEvent("E");
  EXPECT_THAT(calls, ElementsAre("self-removing", "second"));
  calls.clear();
  bus.DispatchEvent("E");
  EXPECT_THAT(calls, ElementsAre("second", "late"));
}

// An exception from a handler passes through DispatchEvent to the caller, and the listeners behind
// it are not called.
TEST_F(EventBusTest, AFailingHandlerEndsTheDispatch) {
  EventManager& bus = EventManager::Instance();
  int later = 0;
  bus.Regist("E", 1, [](const EventArgs&) { throw std::runtime_error("handler"); });
  bus.Regist("E", 2, [&](const EventArgs&) { ++later; });
  EXPECT_THROW(bus.DispatchEvent("E"), std::runtime_error);
  EXPECT_EQ(later, 0);
}

// Ready events sent while nobody listens are stored in order. Registering with true replays them
// at once without using them up, so b gets 1 and 2 just as a did, while c, which didn't ask, gets
// nothing.
TEST_F(EventBusTest, ReadyEventsReplayToEveryRegistrantThatAsks) {
  EventManager& bus = EventManager::Instance();
  bus.DispatchReadyEvent("Ready", {1});
  bus.DispatchReadyEvent("Ready", {2});
  std::vector<int> a, b, c;
  // The returned closure refers to the caller's vector itself, so it stays valid after this helper
  // has returned.
  auto into = [](std::vector<int>& v) { return [&v](const EventArgs& args) { v.push_back(std::any_cast<int>(args[0])); }; };
  bus.Regist("Ready", 1, into(a), true);
  bus.Regist("Ready", 2, into(b), true);
  bus.Regist("Ready", 3, into(c));
  EXPECT_THAT(a, ElementsAre(1, 2));
  EXPECT_THAT(b, ElementsAre(1, 2));
  EXPECT_TRUE(c.empty());
  bus.DispatchReadyEvent("Ready", {3});  // listened to now: dispatched, not stored
  EXPECT_THAT(a, ElementsAre(1, 2, 3));
  EXPECT_EQ(bus.readyEvents["Ready"].size(), 2u);
}

// The owner is the component, not its object: controller and hint sit on one object, yet both keep
// an entry under "OnUse".
TEST_F(EventBusTest, ComponentOwnersNeverShareAnIdAndLeaveWithTheirDestruction) {
  EventManager& bus = EventManager::Instance();
  eng::SceneObject* player = engine->CreateObject("Player");
  auto* controller = player->AddComponent<WidgetProbe>();
  auto* hint = player->AddComponent<WidgetProbe>();  // a second owner on the same object
  auto* panel = engine->CreateObject("Panel")->AddComponent<WidgetProbe>();
  std::vector<std::string> calls;
  bus.Regist("OnUse", *controller, [&](const EventArgs&) { calls.push_back("controller"); });
  bus.Regist("OnPickUp", *controller, [&](const EventArgs&) { calls.push_back("controller pick"); });
  bus.Regist("OnUse", *hint, [&](const EventArgs&) { calls.push_back("hint"); });
  bus.Regist("OnUse", *panel, [&](const EventArgs&) { calls.push_back("panel"); });
  // Integer ids that once stood for owners (a slot index, an instance id) meet none of them.
  bus.Regist("OnUse", static_cast<int>(panel->handle().index), [&](const EventArgs&) { calls.push_back("slot"); });
  bus.Regist("OnUse", player->instanceId(), [&](const EventArgs&) { calls.push_back("instance"); });
  bus.DispatchEvent("OnUse");
  EXPECT_THAT(calls, ElementsAre("controller", "hint", "panel", "slot", "instance"));

  calls.clear();
  bus.Regist("OnUse", *hint, [&](const EventArgs&) { calls.push_back("hint again"); });  // same owner: replaced
  bus.DispatchEvent("OnUse");
  EXPECT_THAT(calls, ElementsAre("controller", "hint again", "panel", "slot", "instance"));

  // From the destroy request on, the owner hears nothing; at the end of the frame it is gone from every event.
  engine->Destroy(controller);
  calls.clear();
  bus.DispatchEvent("OnUse");
  bus.DispatchEvent("OnPickUp");
  EXPECT_THAT(calls, ElementsAre("hint again", "panel", "slot", "instance"));
  Step();
  // The controller was the only listener here, so the entry itself goes. "OnUse" drops from five
  // listeners to four.
  EXPECT_EQ(bus.eventListeners.count("OnPickUp"), 0u);
  EXPECT_EQ(bus.eventListeners.at("OnUse").size(), 4u);
  engine->Destroy(player);  // the hint goes with its object
  Step();
  // This clears an owner that is still alive. The entry under the player's instance id survives
  // even the player's destruction, because a plain integer is tied to no lifetime.
  bus.UnRegistAll(*panel);
  calls.clear();
  bus.DispatchEvent("OnUse");
  EXPECT_THAT(calls, ElementsAre("slot", "instance"));
}

// The new engine is built before the assignment destroys the old one, so both exist for a moment.
// Instance() must still end up at the new engine's bus, where nothing is registered.
TEST_F(EventBusTest, EachEngineHasItsOwnBus) {
  int calls = 0;
  EventManager::Instance().Regist("E", 1, [&](const EventArgs&) { ++calls; });
  engine = std::make_unique<eng::Engine>(eng::EngineConfig{TAPES_TEST_DIR "/fixtures", {}, 7});
  EventManager::Instance().DispatchEvent("E");
  EXPECT_EQ(calls, 0);
}

// Adds the "Events" scene to the fixture. The pointers are borrowed from that scene, and the base
// SetUp has to run first because it creates the engine.
class EventPackTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    ASSERT_TRUE(engine->LoadSceneNow("Events"));
    door = engine->Find("Door");
    pack = door->GetComponent<EventPack_Ctrl>();
    listener = engine->Find("Listener")->GetComponent<WidgetProbe>();
  }
  eng::SceneObject* door = nullptr;
  EventPack_Ctrl* pack = nullptr;
  WidgetProbe* listener = nullptr;
};

// SendMessage reports whether the name was handled. The pack must answer before any Step has run,
// and one message gives one ping.
TEST_F(EventPackTest, AClipEventFiresTheListOfItsNameEvenBeforeTheFirstFrame) {
  EXPECT_TRUE(door->SendMessage("Finish"));  // what the animator does for a clip event
  EXPECT_EQ(listener->pings, 1);
  Step();
  EXPECT_THAT(pack->eventNameList, ElementsAre("Finish", "attackStart"));  // the first "Finish" wins
  door->SendMessage("Finish");
  EXPECT_EQ(listener->pings, 2);
  EXPECT_FALSE(door->SendMessage("NoSuchEvent"));
}

// A code action set twice for one name keeps the latest, while the list authored in the scene
// still fires beside it: "Finish" yields "second" and one ping. An unknown name, "success", is
// appended as index 2.
TEST_F(EventPackTest, SetEventReplacesCodeActionsAndKeepsAuthoredOnes) {
  Step();
  std::vector<std::string> calls;
  pack->SetEvent("Finish", [&] { calls.push_back("first"); });
  pack->SetEvent("Finish", [&] { calls.push_back("second"); });
  pack->SetEvent("success", [&] { calls.push_back("new"); });
  door->SendMessage("Finish");
  pack->TriggerEventByName("success");
  pack->TriggerEventByIndex(1);  // "attackStart": nothing bound
  // Past the end of the three names, so it must be ignored.
  pack->TriggerEventByIndex(7);
  EXPECT_THAT(calls, ElementsAre("second", "new"));
  EXPECT_EQ(listener->pings, 1);
  EXPECT_THAT(pack->eventNameList, ElementsAre("Finish", "attackStart", "success"));
}

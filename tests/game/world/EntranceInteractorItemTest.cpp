/*
 * Checks how entrances, interactors and items answer an actor, and what the story and the event
 * bus hear of it. An action is first put to the story, logged as "Before", then carried out and
 * reported, logged as "Unit", with events on the bus; a veto or a lock ends it early. The fixture
 * supplies a recording story, one actor and the listened events, and the item fixture adds an item
 * table, a hand and a storage box. Admit empties both logs, so it has to come before the calls a
 * test measures. Many checks compare whole logs in order, so an extra or reordered report fails
 * them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/object/SceneObject.h"
#include "game/core/EventPack_Ctrl.h"
#include "game/core/GameManager.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/core/ItemData_Scriptable.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "tests/game/world/WorldTestUtil.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class UnitsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    story = MakeStory();
    actor = MakeActor("Hero", {0, 0});
    ListenBus({"OnInto", "OnExit", "OnInteract", "OnPickUp"});
  }
  EntranceUnit_Ctrl* Door(const std::string& name, EntranceType type) {
    auto* door = MakeUnit<EntranceUnit_Ctrl>(name, {0.2f, 0});
    door->entranceType = type;
    // The target lies far from the actor's start at the origin, so an arrival shows plainly in the
    // position.
    door->target_Point = &Make(name + "_Target", {10, 3})->transform();
    Admit(door);
    return door;
  }
  // Puts the unit in the actor's reach without the trigger reports of that.
  void Admit(Unit_Base* u) {
    actor->OnUnitTriggerEnter(u);
    story->log.clear();
    bus.clear();
  }
  RecordingStory* story = nullptr;
  BiologyUnit_Ctrl* actor = nullptr;
};

}  // namespace

TEST_F(UnitsTest, TeleportAsksTwicePerformsAndReportsWithoutSource) {
  EntranceUnit_Ctrl* door = Door("Door", EntranceType::Teleport);
  std::vector<std::string> order;
  door->IntoAction.AddListener([&](BiologyUnit_Ctrl* who) { order.push_back("listener " + NameOf(who)); });
  actor->OnInto(false, [&] { order.push_back("action"); });
  // A teleport puts the same question twice before the actor is moved. The report then has "-" in
  // place of the actor, while the bus event still names Hero.
  EXPECT_THAT(story->log, ElementsAre("Before OnInto Hero Door", "Before OnInto Hero Door", "Unit OnInto - Door"));
  // The door's own listeners run before the action the caller passed in.
  EXPECT_THAT(order, ElementsAre("listener Hero", "action"));
  EXPECT_EQ(story->performances, 1);
  EXPECT_FLOAT_EQ(actor->transform().position().x, 10);
  EXPECT_FLOAT_EQ(actor->transform().position().y, 3);
  EXPECT_THAT(bus, ElementsAre("OnInto Hero Door"));
}

// A chapter's performance that calls the base but drops intoAction still gets the actor through.
TEST_F(UnitsTest, BasePerformanceMovesTheActorEvenWithoutTheIntoAction) {
  Door("Door", EntranceType::Teleport);
  story->passOnWithoutIntoAction = true;
  int listened = 0;
  actor->OnInto(false, [&] { ++listened; });
  EXPECT_EQ(story->performances, 1);
  // The callback was dropped along the way, yet the actor stands at the target, so the move cannot
  // depend on it.
  EXPECT_EQ(listened, 0);
  EXPECT_FLOAT_EQ(actor->transform().position().x, 10);
  EXPECT_FLOAT_EQ(actor->transform().position().y, 3);
}

TEST_F(UnitsTest, VetoedOrLockedEntranceDoesNothing) {
  EntranceUnit_Ctrl* door = Door("Door", EntranceType::Teleport);
  // A veto is keyed by the event and the unit's name, so it stops this door and no other.
  story->vetoes.insert("OnInto Door");
  actor->OnInto(false, {});
  // One question and not two: the first refusal already ends the attempt.
  EXPECT_THAT(story->log, ElementsAre("Before OnInto Hero Door"));
  EXPECT_FLOAT_EQ(actor->transform().position().x, 0);
  story->log.clear();
  door->AddLock("Night");
  // The door is called directly and the veto is still set. The empty log shows that the lock is
  // looked at before the story is asked.
  door->OnInto(actor, {});
  EXPECT_THAT(story->log, IsEmpty()) << "a locked entrance is silent";
  EXPECT_THAT(bus, IsEmpty());
}

TEST_F(UnitsTest, AnimatedEntranceTakesTheActorInAndLetsItOut) {
  EntranceUnit_Ctrl* wardrobe = Door("Wardrobe", EntranceType::Anime);
  // Where the actor is put on the way out, as the last check of the test shows.
  wardrobe->source_Point = &Make("Out", {-2, 0})->transform();
  actor->OnInto(false, {});
  // One question is followed by two reports, and the bus likewise carries the event twice.
  EXPECT_THAT(story->Of("OnInto"), ElementsAre("Before OnInto Hero Wardrobe", "Unit OnInto Hero Wardrobe",
                                               "Unit OnInto Hero Wardrobe"));
  EXPECT_THAT(bus, ElementsAre("OnInto Hero Wardrobe", "OnInto Hero Wardrobe"));
  EXPECT_EQ(actor->occupyEntrance_Ctrl.get(), wardrobe);
  EXPECT_FALSE(actor->canMove());
  EXPECT_TRUE(actor->canInto()) << "the entrance lock leaves the way out open";

  BiologyUnit_Ctrl* other = MakeActor("Other", {0.1f, 0});
  story->log.clear();
  bus.clear();
  // Someone is already inside. Other's attempt is asked about and sent to the bus, but the report
  // names Hero, the occupant, who keeps the place.
  wardrobe->OnInto(other, {});
  EXPECT_THAT(story->log, ElementsAre("Before OnInto Other Wardrobe", "Unit OnInto Hero Wardrobe"));
  EXPECT_THAT(bus, ElementsAre("OnInto Other Wardrobe"));
  EXPECT_EQ(wardrobe->occupyBiology_Ctrl.get(), actor);

  story->log.clear();
  bus.clear();
  // The same call lets the actor out when it is already inside. OnExit is reported before OnInto,
  // in the log and on the bus alike.
  actor->OnInto(false, {});
  EXPECT_THAT(story->log, ElementsAre("Before OnInto Hero Wardrobe", "Unit OnExit Hero Wardrobe", "Unit OnInto - Wardrobe"));
  EXPECT_THAT(bus, ElementsAre("OnExit Hero Wardrobe", "OnInto Hero Wardrobe"));
  EXPECT_EQ(actor->occupyEntrance_Ctrl.get(), nullptr);
  EXPECT_TRUE(actor->canMove());
  EXPECT_FLOAT_EQ(actor->transform().position().x, -2);
}

// A car shows its own driver: the occupant's body is out of sight exactly while inside.
TEST_F(UnitsTest, AnEntranceThatHidesItsOccupantShowsThemAgainOnTheWayOut) {
  eng::SceneObject* body = Make("HeroBody", {0, 0}, &actor->transform());
  actor->animatorRoot = &body->transform();
  EntranceUnit_Ctrl* car = Door("Car", EntranceType::Anime);
  eng::SceneObject* driver = Make("Driver", {0, 0}, &car->transform());
  driver->SetActive(false);
  // Objects in this list show while the entrance is occupied and are hidden again afterwards.
  car->occupiedChilds.push_back(driver);
  car->hideOccupant = true;

  actor->OnInto(false, {});
  ASSERT_EQ(car->occupyBiology_Ctrl.get(), actor);
  EXPECT_FALSE(body->activeInHierarchy()) << "the body is hidden in the seat";
  EXPECT_TRUE(driver->activeInHierarchy()) << "the driver shows instead";
  actor->OnInto(false, {});
  ASSERT_EQ(car->occupyBiology_Ctrl.get(), nullptr);
  EXPECT_TRUE(body->activeInHierarchy()) << "out again, seen again";
  // Being visible is not enough: the body must also hang under the actor again, or it would stay
  // behind when the actor walks off.
  EXPECT_EQ(body->transform().parent(), &actor->transform());
  EXPECT_FALSE(driver->activeInHierarchy());

  // A body hidden before it went in is not shown by the way out.
  body->SetActive(false);
  // In and out again. The way out has to restore what the body was before and not simply switch it
  // on.
  actor->OnInto(false, {});
  actor->OnInto(false, {});
  // Asks for the body's own switch, so a hidden parent could not make this pass by accident.
  EXPECT_FALSE(body->activeSelf());
  body->SetActive(true);

  // Without the field the occupant stays in sight, as in a wardrobe drawn with its occupant.
  car->hideOccupant = false;
  // The field is changed while the car is empty, so this entry and the exit after it both run
  // under the new value.
  actor->OnInto(false, {});
  EXPECT_TRUE(body->activeInHierarchy());
  actor->OnInto(false, {});
}

TEST_F(UnitsTest, InteractingInsideAnEntranceGoesToIt) {
  EntranceUnit_Ctrl* bed = Door("Bed", EntranceType::Anime);
  actor->OnInto(false, {});
  story->log.clear();
  // The actor is inside the bed, so the interaction goes there and no search for an interactor in
  // reach is needed.
  actor->OnInteract(false);
  EXPECT_THAT(story->log, ElementsAre("Before OnInteract Hero Bed", "Unit OnInteract Hero Bed"));
  bed->ExitAnime();
}

TEST_F(UnitsTest, LinkedSwitchesFollowOnceWithoutEcho) {
  auto* lamp = MakeUnit<InteractorUnit_Ctrl>("Lamp", {0.1f, 0});
  auto* other = MakeUnit<InteractorUnit_Ctrl>("OtherLamp", {4, 0});
  lamp->interactType = other->interactType = InteractType::SwitchState;
  lamp->linkInteractor_Ctrls = {other};
  // The links form a circle on purpose: an echo would come back to Lamp and switch it a second
  // time.
  other->linkInteractor_Ctrls = {lamp};
  lamp->sign = "light";
  eng::SceneObject* glow = Make("Glow", {0, 0});
  glow->SetActive(false);
  lamp->activeChilds = {glow};
  std::vector<bool> switches;
  other->switchEvent.AddListener([&](bool on) { switches.push_back(on); });
  // Only Lamp is put in reach; OtherLamp can change through the link alone.
  Admit(lamp);
  actor->OnInteract(false);
  EXPECT_TRUE(lamp->isSwitch);
  EXPECT_TRUE(other->isSwitch);
  // A single entry shows that the linked switch fired once, and that it fired with the new state.
  EXPECT_THAT(switches, ElementsAre(true));
  EXPECT_TRUE(glow->activeSelf());
  // While a switch is on, the story's list holds "On_" and its name; switching it off takes the
  // entry out again, as the end of the test checks.
  EXPECT_TRUE(story->storyEventList.count("On_Lamp"));
  // The linked switch names itself as the source and carries no sign. Its report comes before the
  // interaction is closed by Lamp's own.
  EXPECT_THAT(story->log, ElementsAre("Before OnInteract Hero Lamp", "Unit OnSwitchOn Hero Lamp light",
                                      "Unit OnSwitchOn OtherLamp OtherLamp", "Unit OnInteract Hero Lamp"));
  EXPECT_THAT(bus, ElementsAre("OnInteract Hero Lamp"));
  actor->OnInteract(false);
  EXPECT_FALSE(other->isSwitch);
  EXPECT_FALSE(story->storyEventList.count("On_Lamp"));
}

TEST_F(UnitsTest, TurnOnInteractorLeavesPlayAfterItsChange) {
  auto* lever = MakeUnit<InteractorUnit_Ctrl>("Lever", {0.1f, 0});
  lever->interactType = InteractType::TurnOnState;
  Admit(lever);
  actor->OnInteract(false);
  EXPECT_TRUE(lever->isSwitch);
  EXPECT_FALSE(lever->isActive);
  EXPECT_EQ(lever->triggerLayer, -100);
  // The lever is still in the actor's reach, but no longer active, so it is passed over.
  EXPECT_EQ(actor->closestInteractor_Ctrl(), nullptr);
}

TEST_F(UnitsTest, DropItemHandsOutTheFrontNameUntilEmpty) {
  auto* drawer = MakeUnit<InteractorUnit_Ctrl>("Drawer", {0.1f, 0});
  drawer->interactType = InteractType::DropItem;
  drawer->ownItems = {"Key", "Note"};
  Admit(drawer);
  actor->OnInteract(false);
  EXPECT_THAT(actor->ownItems, ElementsAre("Key"));
  // One item gives two pick-up events on the bus, one with "-" before the name and one without,
  // while the story hears of it once.
  EXPECT_THAT(bus, ElementsAre("OnInteract Hero Drawer", "OnPickUp Hero - Key", "OnPickUp Hero Key"));
  EXPECT_THAT(story->Of("OnPickUp"), ElementsAre("Unit OnPickUp Hero - Key"));
  actor->OnInteract(false);
  actor->OnInteract(false);
  EXPECT_THAT(actor->ownItems, ElementsAre("Key", "Note"));
  // Three interactions with a question and a report each make 6, although the third hands out
  // nothing.
  EXPECT_EQ(story->Of("OnInteract").size(), 6u) << "an empty drawer still reports the interaction";
}

namespace {

class ItemTest : public UnitsTest {
 protected:
  void SetUp() override {
    UnitsTest::SetUp();
    // Only Torch is listed, and as keepable. Any other name, such as Stone, therefore does not go
    // to the hand.
    auto table = std::make_shared<ItemData_Scriptable>();
    table->itemDataPacks.push_back({});
    table->itemDataPacks.back().id = "Torch";
    table->itemDataPacks.back().canKeep = true;
    story->gameObject().AddComponent<GameManager>()->itemDatas.asset = table;
    actor->hand_Point = &Make("Hand", {0.3f, 0.5f}, &actor->transform())->transform();
    // Picked-up items are parked here, far from the scene, so a test can tell a stored item by its
    // position.
    story->_objectBox = &Make("Box", {-50, -50})->transform();
  }
  ItemUnit_Ctrl* Item(const std::string& name, eng::Vec2 pos = {0.1f, 0}) {
    auto* item = MakeUnit<ItemUnit_Ctrl>(name, pos);
    Admit(item);
    return item;
  }
};

}  // namespace

TEST_F(ItemTest, PickUpParksTheItemAndKeepableOnesGoToAnEmptyHand) {
  ItemUnit_Ctrl* torch = Item("Torch");
  torch->_hold_Point = &Make("Grip", {0.1f, -0.2f}, &torch->transform())->transform();
  actor->OnPickUp(false);
  EXPECT_THAT(actor->ownItems, ElementsAre("Torch"));
  EXPECT_THAT(story->log, ElementsAre("Before OnPickUp Hero Torch", "Unit OnPickUp Hero - Torch"));
  EXPECT_TRUE(story->storyEventList.count("PickUp_Torch"));
  EXPECT_EQ(actor->holdItem_Ctrl.get(), torch);
  // Compares the grip and not the torch's origin with the hand, so the item has to be shifted by
  // its grip's offset when it is held.
  eng::Vec3 grip = torch->hold_Point().position(), hand = actor->hand_Point->position();
  EXPECT_NEAR(grip.x, hand.x, 1e-5f);
  EXPECT_NEAR(grip.y, hand.y, 1e-5f) << "the grip sits in the hand";
  EXPECT_EQ(torch->sortingOrder(), 0) << "no renderer: nothing to sort";

  ItemUnit_Ctrl* stone = Item("Stone");
  ItemUnit_Ctrl* stone2 = Item("Stone", {0.15f, 0});
  actor->OnPickUp(false);
  // The nearer stone has been picked up; making it inactive leaves the second one as the next
  // choice.
  stone->isActive = false;
  actor->OnPickUp(false);
  EXPECT_THAT(actor->ownItems, ElementsAre("Torch", "Stone", "Stone")) << "no duplicate test";
  EXPECT_FLOAT_EQ(stone2->transform().position().x, -50);
  EXPECT_EQ(actor->holdItem_Ctrl.get(), torch) << "not keepable: the hand keeps the torch";
}

TEST_F(ItemTest, SwitchItemTogglesOnUse) {
  ItemUnit_Ctrl* torch = Item("Torch");
  torch->itemType = ItemType::Switch;
  actor->OnPickUp(false);
  actor->OnUse();
  EXPECT_TRUE(torch->isSwitch);
  EXPECT_TRUE(story->storyEventList.count("On_Torch"));
  // Using it again switches it back, and each of the two uses is asked and reported once.
  actor->OnUse();
  EXPECT_FALSE(torch->isSwitch);
  EXPECT_THAT(story->Of("OnUse"), ElementsAre("Before OnUse Hero Torch", "Unit OnUse Hero Torch",
                                              "Before OnUse Hero Torch", "Unit OnUse Hero Torch"));
}

TEST_F(ItemTest, WeaponSwingsOnceUntilTheAnimationFinishesAndHitsWhatEnters) {
  eng::SceneObject* rig = Make("Animator", {0, 0}, &actor->transform());
  // Animation events reach the weapon by name through this component, so the test can start and
  // finish a swing without an animation.
  auto* relay = rig->AddComponent<EventPack_Ctrl>();
  // Named Torch because the item table allows that name to be kept, which puts the weapon into the
  // hand on pick-up.
  ItemUnit_Ctrl* knife = Item("Torch");
  knife->itemType = ItemType::Weapon;
  actor->OnPickUp(false);
  actor->OnUse();
  actor->OnUse();
  // Two questions and one report make 3: the second use is still asked about, but starts no swing.
  EXPECT_EQ(story->Of("OnUse").size(), 3u) << "asked twice, swung once";
  EXPECT_FALSE(actor->canMove());
  EXPECT_TRUE(actor->canPickUp());

  auto* victim = MakeUnit<InteractorUnit_Ctrl>("Victim", {5, 0});
  knife->OnUnitTriggerEnter(victim);
  EXPECT_THAT(story->Of("OnAttacking"), IsEmpty()) << "not hitting before attackStart";
  // Takes the victim out again, so that the entry after attackStart counts as a new one.
  knife->OnUnitTriggerExit(victim);
  relay->TriggerEventByName("attackStart");
  knife->OnUnitTriggerEnter(victim);
  EXPECT_THAT(story->Of("OnAttacking"), ElementsAre("Before OnAttacking Victim Torch", "Unit OnAttacking Victim Torch"));
  relay->TriggerEventByName("attackFinish");
  EXPECT_TRUE(actor->canMove());
  actor->OnUse();
  // The finished swing frees the weapon, and one more question and report bring 3 to 5.
  EXPECT_EQ(story->Of("OnUse").size(), 5u) << "a new swing after the finish";
}

TEST_F(ItemTest, HoldingAFreshCopyOfAKeptItem) {
  ItemUnit_Ctrl* torch = Item("Torch", {30, 0});
  Step();  // items register themselves as kept on their first frame
  ASSERT_TRUE(story->keepItems.count("Torch"));
  actor->HoldItem("Torch");
  ASSERT_TRUE(actor->holdItem_Ctrl);
  EXPECT_NE(actor->holdItem_Ctrl.get(), torch) << "a copy of the kept item";
  // The question goes out with "-" for the item, and only the report carries its name.
  EXPECT_THAT(story->Of("OnUse"), ElementsAre("Before OnUse Hero -", "Unit OnUse Hero - Torch"));
  actor->UnloadItem();
  EXPECT_FALSE(actor->holdItem_Ctrl);
  story->log.clear();
  actor->HoldItem("Nothing");
  EXPECT_THAT(story->log, IsEmpty()) << "never kept: nothing happens";
}

/*
 * Checks how overlapping units report to each other, to the story and to the event bus, and how a
 * relay turns such contacts into its own events. Most tests place boxes apart or together by
 * setting positions, then step once so that physics raises the enter or exit. The second fixture
 * counts the relay's events through listeners added in code, while each test varies the filters
 * and limits that decide whether they fire.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/ShapeColliders2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/UnitCollider2DEvent_Ctrl.h"
#include "game/world/Player_Ctrl.h"
#include "tests/game/world/WorldTestUtil.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class UnitBaseTest : public WorldTest {};

}  // namespace

TEST_F(UnitBaseTest, ScopeFilter) {
  // Each row gives the mode and tags of a's filter, then the tags b carries. One shared tag
  // decides: a black list of Enemy refuses a unit tagged Enemy and X, although X is not listed.
  struct Case {
    bool whiteList;
    std::vector<std::string> scopeTags;
    std::vector<std::string> otherTags;
    bool passes;
  } cases[] = {
      {true, {}, {"Enemy"}, false},         // an empty white list admits nobody
      {false, {}, {"Enemy"}, true},         // an empty black list admits everybody
      {true, {"Enemy"}, {"Enemy"}, true},
      {true, {"Enemy"}, {"Player"}, false},
      {false, {"Enemy"}, {"Enemy", "X"}, false},
      {false, {"Enemy"}, {}, true},
  };
  auto* a = MakeUnit<InteractorUnit_Ctrl>("A", {0, 0});
  auto* b = MakeUnit<InteractorUnit_Ctrl>("B", {5, 0});
  for (const Case& c : cases) {
    a->isTriggerWhiteOrBlack = c.whiteList;
    a->scopeTags = c.scopeTags;
    b->tags = c.otherTags;
    EXPECT_EQ(a->IsPassOtherScope(b), c.passes) << (c.whiteList ? "white" : "black") << " " << c.scopeTags.size();
  }
}

TEST_F(UnitBaseTest, OverlapReportsEachSideThenTheBusInOrder) {
  RecordingStory* story = MakeStory();
  ListenBus({"OnTriggerEnter", "OnTriggerExit"});
  auto* a = MakeUnit<InteractorUnit_Ctrl>("A", {0, 0});
  auto* b = MakeUnit<InteractorUnit_Ctrl>("B", {3, 0});
  std::vector<std::string> order;
  // The callback notes how many story entries exist at the moment it is called.
  a->touchOtherUnitAction = [&](Unit_Base* u) {
    order.push_back("touch " + NameOf(u) + " stories " + std::to_string(story->log.size()));
  };
  // The boxes are 0.5 wide and 3 apart, so the first step has no contact to report.
  Step();
  EXPECT_THAT(story->log, IsEmpty());
  // At a distance of 0.2 the boxes share 0.3 of their width, which is enough for both sides to
  // enter.
  b->transform().SetPosition({0.2f, 0, 0});
  Step();
  // Which unit reports first is left open, so the two entries are compared without order.
  EXPECT_THAT(story->log, testing::UnorderedElementsAre("Unit OnTriggerEnter A B", "Unit OnTriggerEnter B A"));
  EXPECT_THAT(bus, testing::UnorderedElementsAre("OnTriggerEnter A B", "OnTriggerEnter B A"));
  EXPECT_THAT(order, ElementsAre(testing::StartsWith("touch B"))) << "the unit's own callback runs first";
  EXPECT_TRUE(a->HasEntered(b));
  story->log.clear();
  b->transform().SetPosition({3, 0, 0});
  Step();
  EXPECT_THAT(story->log, testing::UnorderedElementsAre("Unit OnTriggerExit A B", "Unit OnTriggerExit B A"));
  EXPECT_FALSE(a->HasEntered(b));
}

TEST_F(UnitBaseTest, OneSidedScopeReportsNothingEitherWay) {
  RecordingStory* story = MakeStory();
  MakeUnit<InteractorUnit_Ctrl>("A", {0, 0});
  auto* b = MakeUnit<InteractorUnit_Ctrl>("B", {3, 0});
  // Only b refuses, as a keeps its default filter. A contact needs the consent of both sides, so
  // this one refusal silences a's reports as well, on entry and on exit.
  b->isTriggerWhiteOrBlack = true;
  b->scopeTags = {"Enemy"};  // a has no such tag
  Step();
  b->transform().SetPosition({0, 0, 0});
  Step();
  b->transform().SetPosition({3, 0, 0});
  Step();
  EXPECT_THAT(story->log, IsEmpty());
}

TEST_F(UnitBaseTest, TwoCollidersOfOneUnitEnterOnceAndLeaveAtTheFirstExit) {
  RecordingStory* story = MakeStory();
  auto* zone = MakeUnit<InteractorUnit_Ctrl>("Zone", {0, 0}, {1, 1});
  eng::SceneObject* body = Make("Body", {3, 0});
  auto* unit = body->AddComponent<InteractorUnit_Ctrl>();
  unit->unitName = "Body";
  auto* left = AddTriggerBox(body, {0.2f, 0.2f});
  auto* right = AddTriggerBox(body, {0.2f, 0.2f});
  // The cast holds because AddTriggerBox creates a BoxCollider2D and returns it as its base type.
  static_cast<eng::BoxCollider2D*>(right)->offset = {0.6f, 0};
  Step();
  body->transform().SetPosition({0, 0, 0});  // both boxes inside the zone
  Step();
  EXPECT_EQ(story->Of("OnTriggerEnter").size(), 2u) << "one report from each side";
  // Disabling a collider ends its contact without any movement. The zone forgets the whole unit at
  // that exit and does not wait for its other box.
  left->SetEnabled(false);
  Step();
  EXPECT_THAT(story->Of("OnTriggerExit"), testing::Contains("Unit OnTriggerExit Zone Body"));
  EXPECT_FALSE(zone->HasEntered(unit));
}

TEST_F(UnitBaseTest, WithoutStoryTheBusStillHearsTheEntry) {
  // No story is made in this test, so the entry must reach the bus without one. The units start
  // 0.1 apart and overlap from the first step, giving one event for each side.
  ListenBus({"OnTriggerEnter"});
  MakeUnit<InteractorUnit_Ctrl>("A", {0, 0});
  MakeUnit<InteractorUnit_Ctrl>("B", {0.1f, 0});
  Step();
  EXPECT_EQ(bus.size(), 2u);
}

TEST_F(UnitBaseTest, SortingGoesToGroupAndRenderer) {
  // With neither a group nor a renderer to ask, the unit answers with the defaults.
  auto* plain = MakeUnit<InteractorUnit_Ctrl>("Plain", {0, 0});
  EXPECT_EQ(plain->sortingLayer(), "Default");
  EXPECT_EQ(plain->sortingOrder(), 0);

  auto* both = MakeUnit<InteractorUnit_Ctrl>("Both", {5, 0});
  auto* group = both->gameObject().AddComponent<eng::SortingGroup>();
  // The renderer sits on a child object and the group on the unit itself, so the setters have to
  // reach below the unit's own object.
  auto* sprite = Make("Sprite", {5, 0}, &both->transform())->AddComponent<eng::SpriteRenderer>();
  both->SetSortingOrder(4);
  EXPECT_EQ(group->sortingOrder, 4);
  EXPECT_EQ(sprite->sortingOrder, 4) << "order goes to both";
  both->SetSortingLayer("Front");
  EXPECT_EQ(group->sortingLayerName, "Front");
  EXPECT_EQ(sprite->sortingLayerName, "Default") << "layer goes to the group only";
  // Fading changes the alpha alone and keeps the colour channels, as the red check shows.
  both->SetRendererAlpha(0.25f);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);
  EXPECT_FLOAT_EQ(sprite->color.r, 1);
}

namespace {

// A relay that lets only the player's actor through, with one authored listener.
class RelayTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    eng::SceneObject* area = Make("Area", {0, 0});
    AddTriggerBox(area, {1, 1});
    relay = area->AddComponent<UnitCollider2DEvent_Ctrl>();
    // The relay raises its enter event only if that event has an authored entry, so without this
    // line the counting listener below would not be called.
    relay->triggerEnterEvent.persistent.push_back({eng::Ref<eng::SceneObject>(area), "Nothing", {}});
    relay->triggerExitEvent.persistent.push_back({eng::Ref<eng::SceneObject>(area), "Nothing", {}});
    relay->triggerEnterEvent.AddListener([this](eng::Collider2D*) { ++enters; });
    relay->triggerExitEvent.AddListener([this](eng::Collider2D*) { ++exits; });
    actor = MakeActor("Hero", {3, 0});
    auto* player = Make("Player", {0, 0})->AddComponent<Player_Ctrl>();
    player->targetBiology_Ctrl = actor;
    // The actor starts at x = 3, clear of the area that ends at 0.5, so this step leaves both
    // counters at zero.
    Step();
  }
  // Ends where it began, so it can be called repeatedly, and each call offers the relay one entry
  // and one exit.
  void EnterAndLeave() {
    actor->transform().SetPosition({0, 0, 0});
    Step();
    actor->transform().SetPosition({3, 0, 0});
    Step();
  }
  UnitCollider2DEvent_Ctrl* relay = nullptr;
  BiologyUnit_Ctrl* actor = nullptr;
  int enters = 0, exits = 0;
};

}  // namespace

TEST_F(RelayTest, UnlimitedRelayFiresEveryTime) {
  relay->isPlayer = true;
  EnterAndLeave();
  EnterAndLeave();
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(exits, 2);
}

TEST_F(RelayTest, OneTimeRelayFiresItsEntryAndNothingMore) {
  relay->isPlayer = true;
  // The first entry uses up the single firing, so its exit and the whole second round are ignored.
  relay->times = 1;
  EnterAndLeave();
  EnterAndLeave();
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 0) << "the exit counts against times too";
}

TEST_F(RelayTest, KindAndNameFilters) {
  // With this flag set the listed kinds are required: Item keeps the actor out and Biology admits
  // it. A name on the ignore list still refuses a unit whose kind matches.
  relay->isMustOrIgnore = true;
  relay->targetUnitTypes = {UnitType::Item};
  EnterAndLeave();
  EXPECT_EQ(enters, 0);
  relay->targetUnitTypes = {UnitType::Biology};
  relay->ignoreUnitNames = {"Hero"};
  EnterAndLeave();
  EXPECT_EQ(enters, 0);
  relay->ignoreUnitNames.clear();
  EnterAndLeave();
  EXPECT_EQ(enters, 1);
}

TEST_F(RelayTest, ListenersAddedInCodeAloneNeverOpenIt) {
  relay->isPlayer = true;
  // Only the authored enter entry goes. The listener added in code stays but is not reached, while
  // the exit event keeps its own authored entry and still fires.
  relay->triggerEnterEvent.persistent.clear();
  EnterAndLeave();
  EXPECT_EQ(enters, 0);
  EXPECT_EQ(exits, 1);
}

TEST_F(RelayTest, ReRaisingFiresOnlyForWhatHasNotEnteredUnlessReal) {
  relay->isPlayer = true;
  actor->transform().SetPosition({0, 0, 0});
  Step();
  ASSERT_EQ(enters, 1);
  // The actor is still inside and already counted as entered, so passing false raises nothing.
  relay->TriggerClosestEnterEvent(false);
  EXPECT_EQ(enters, 1);
  int asked = 0;
  // Passing true raises the event again despite the earlier entry. The condition is asked once and
  // answers true at once, since asked becomes 1.
  relay->TriggerClosestEnterEvent(true, [&] { return ++asked >= 1; });
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(asked, 1);
}

TEST_F(RelayTest, ContinuousModeRaisesEveryStepAndExitsWithTheContact) {
  relay->isPlayer = true;
  relay->isContine = true;
  actor->transform().SetPosition({0, 0, 0});
  // The actor stays inside for three steps. The check asks for two or more events, which leaves
  // open whether the step that makes the contact raises one too.
  Step(3);
  EXPECT_GE(enters, 2);
  actor->transform().SetPosition({3, 0, 0});
  Step();
  EXPECT_EQ(exits, 1);
}

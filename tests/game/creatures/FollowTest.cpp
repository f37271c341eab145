/*
 * Drives actors along planned routes through a small two-floor world and checks where they walk,
 * when they stop and how they cross a door. The fixture builds rooms and route nodes inactive,
 * wires them, then wakes them together, so a test starts from a complete graph. Follower tests let
 * the component plan and walk by itself, while walker tests hand a route to the actor and step a
 * RouteWalker directly. Both advance the world frame by frame with Step, and several read the
 * route's currentIndex to see how far it was followed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/ShapeColliders2D.h"
#include "game/creatures/BiologyFollowTarget_Ctrl.h"
#include "game/creatures/FollowTarget_Ctrl.h"
#include "game/creatures/RouteWalker.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/navigation/RoutePathFindManager.h"
#include "game/navigation/RouteNodes.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "tests/game/world/WorldTestUtil.h"

namespace {

// Two rooms one above the other, a door at x 8 with its entrance units and its route nodes.
class FollowTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    story = MakeStory();
    finder = Make("RouteFinder", {0, 0})->AddComponent<RoutePathFindManager>();
    low = Room("Low", 0);
    up = Room("Up", 2);
    auto* a = Node("NodeLow", {8, 0}, low);
    auto* b = Node("NodeUp", {8, 2}, up);
    a->targetEntance = b;
    b->targetEntance = a;
    doorLow = MakeUnit<EntranceUnit_Ctrl>("DoorLow", {8, 0});
    doorLow->target_Point = &Make("DoorLowOut", {8, 2})->transform();
    doorUp = MakeUnit<EntranceUnit_Ctrl>("DoorUp", {8, 2});
    doorUp->target_Point = &Make("DoorUpOut", {8, 0})->transform();
    // Waking comes last because an entrance joins its parent room as it wakes, so parentNode and
    // targetEntance must already be set. Rooms were queued before the nodes and so wake first.
    for (eng::SceneObject* o : pending) o->SetActive(true);
  }
  // The room is centred at x 5 with a box of 10 by 1, so it spans x 0 to 10 and half a unit above
  // and below y. It stays inactive until SetUp wakes it.
  RouteNode_Scene_Ctrl* Room(const std::string& name, float y) {
    eng::SceneObject* o = Make(name, {5, y});
    o->SetActive(false);
    o->SetLayer(14);
    AddTriggerBox(o, {10, 1});
    pending.push_back(o);
    return o->AddComponent<RouteNode_Scene_Ctrl>();
  }
  RouteNode_Entrance_Ctrl* Node(const std::string& name, eng::Vec2 pos, RouteNode_Scene_Ctrl* room) {
    eng::SceneObject* o = Make(name, pos);
    o->SetActive(false);
    pending.push_back(o);
    auto* n = o->AddComponent<RouteNode_Entrance_Ctrl>();
    n->parentNode = room;
    return n;
  }
  BiologyFollowTarget_Ctrl* Follower(eng::Vec2 from, eng::Vec2 to) {
    BiologyUnit_Ctrl* walker = MakeActor("Walker", from);
    auto* follow = walker->gameObject().AddComponent<BiologyFollowTarget_Ctrl>();
    follow->target = &Make("Target", to)->transform();
    return follow;
  }

  std::vector<eng::SceneObject*> pending;
  RecordingStory* story = nullptr;
  RoutePathFindManager* finder = nullptr;
  RouteNode_Scene_Ctrl *low = nullptr, *up = nullptr;
  EntranceUnit_Ctrl *doorLow = nullptr, *doorUp = nullptr;
};

}  // namespace

TEST_F(FollowTest, RoomsAreFoundThroughThePathFindLayer) {
  Step();
  EXPECT_EQ(RoutePathFindManager::RoomAt({2, 0, 0}), low);
  // Up's box reaches from y 1.5 to 2.5, so y 2.2 is inside it; y 1 falls in the gap above Low,
  // which ends at 0.5.
  EXPECT_EQ(RoutePathFindManager::RoomAt({2, 2.2f, 0}), up);
  EXPECT_EQ(RoutePathFindManager::RoomAt({2, 1, 0}), nullptr);
  EXPECT_EQ(RoutePathFindManager::Instance.get(), finder);
  auto path = finder->FindRoutePath({2, 0, 0}, {3, 2, 0}, nullptr);
  ASSERT_TRUE(path);
  // Start, near door node, far door node and target make four waypoints. The length is 6 from x 2
  // to the door at 8 plus 5 from there back to x 3; the crossing itself adds nothing.
  EXPECT_EQ(path->Count(), 4);
  EXPECT_FLOAT_EQ(path->length(), 6 + 5);
  EXPECT_EQ(finder->FindRoutePath({2, 0, 0}, {3, 5, 0}, nullptr), nullptr) << "a target outside every room";
}

TEST_F(FollowTest, FollowerWalksToTheDoorGoesThroughAndArrives) {
  BiologyFollowTarget_Ctrl* follow = Follower({2, 0}, {3, 2});
  BiologyUnit_Ctrl* walker = follow->sourceBiology();
  for (int i = 0; i < 1000 && eng::Vec3::Distance(walker->transform().position(), {3, 2, 0}) >= 0.04f; ++i) Step();
  EXPECT_NEAR(walker->transform().position().x, 3, 0.04f);
  EXPECT_FLOAT_EQ(walker->transform().position().y, 2);
  EXPECT_EQ(walker->ai_Ctrl->currentStateName(), "FollowPlayer");
  EXPECT_EQ(story->Of("OnInto").size(), 3u) << "one door crossed: asked twice, reported once";
  Step(10);
  EXPECT_FALSE(walker->isMove()) << "arrived: it stands";
}

TEST_F(FollowTest, ArrivalDistance) {
  // The two offsets sit on either side of 0.04: at 0.03 the follower counts as arrived and stands,
  // at 0.05 it still walks.
  struct Case {
    float offset;
    bool walks;
  } cases[] = {{0.03f, false}, {0.05f, true}};
  for (const Case& c : cases) {
    BiologyFollowTarget_Ctrl* follow = Follower({2, 0}, {2 + c.offset, 0});
    Step(2);  // the first step only passes the start waypoint
    EXPECT_EQ(follow->sourceBiology()->isMove(), c.walks) << c.offset;
    engine.Destroy(&follow->gameObject());
    Step();
  }
}

TEST_F(FollowTest, DoorIsTakenOnlyWhenItsFarSideIsNearerTheNextWaypoint) {
  BiologyFollowTarget_Ctrl* follow = Follower({8, 0}, {9, 0});
  BiologyUnit_Ctrl* walker = follow->sourceBiology();
  Step();
  // A made-up route through the door's node to a point of the same room: the far side is farther.
  auto path = std::make_shared<RouteNodePath>();
  path->Add({{8, 0, 0}, nullptr});
  path->Add({{8, 0, 0}, eng::Ref<RouteNode_Base>(low->childNodes[0].get())});
  // This point is 1 unit from the door within the room, but about 2.24 from the door's far side at
  // (8, 2), so crossing would lengthen the walk.
  path->Add({{9, 0, 0}, nullptr});
  path->currentIndex = 1;
  walker->SetPath(path);
  Step();
  EXPECT_FLOAT_EQ(walker->transform().position().y, 0) << "stayed in the room";
  EXPECT_EQ(path->currentIndex, 2);
}

// The shared walker on a route planned by hand into the actor's path, stepped once per frame.
class WalkerTest : public FollowTest {
 protected:
  BiologyUnit_Ctrl* Actor(eng::Vec2 at) {
    BiologyUnit_Ctrl* a = MakeActor("Walker", at);
    Step();
    return a;
  }
  // Returns the result of the last frame alone, so a route that ended earlier within the run reads
  // as UsedUp, not Arrived. With zero frames it returns NoRoute.
  RouteWalker::Result Walk(RouteWalker& w, BiologyUnit_Ctrl* a, int frames) {
    RouteWalker::Result r = RouteWalker::Result::NoRoute;
    for (int i = 0; i < frames; ++i) {
      r = w.Step(*a);
      Step();
    }
    return r;
  }
};

TEST_F(WalkerTest, ThresholdDecidesWhenAWaypointIsReached) {
  using R = RouteWalker::Result;
  struct Case {
    float threshold, offset;
    R result;
  } cases[] = {{0.04f, 0.03f, R::Arrived}, {0.04f, 0.06f, R::Walking}, {0.12f, 0.1f, R::Arrived}, {0.12f, 0.14f, R::Walking}};
  for (const Case& c : cases) {
    BiologyUnit_Ctrl* a = Actor({2, 0});
    auto path = finder->FindRoutePath({2, 0, 0}, {2 + c.offset, 0, 0}, nullptr);
    ASSERT_TRUE(path);
    a->SetPath(path);
    RouteWalker w(c.threshold);
    // No engine frame runs between the two calls: the first uses up the start waypoint and the
    // second measures the target. An offset of 0.1 arrives with threshold 0.12, though it would be
    // too far for 0.04.
    EXPECT_EQ(w.Step(*a), R::Passed) << "the start waypoint is where it stands";
    EXPECT_EQ(w.Step(*a), c.result) << c.threshold << " " << c.offset;
    EXPECT_EQ(a->isMove(), c.result == R::Walking);
    if (c.result == R::Arrived) {
      EXPECT_EQ(w.Step(*a), R::UsedUp);
    }
    engine.Destroy(&a->gameObject());
    Step();
  }
  RouteWalker w;
  BiologyUnit_Ctrl* a = Actor({2, 0});
  EXPECT_EQ(w.Step(*a), R::NoRoute);
}

TEST_F(WalkerTest, AdvancingOnTheDoorsCallbackWaitsAtTheDoorUntilThePassageEnds) {
  using R = RouteWalker::Result;
  // Passage callbacks are kept in heldPassages until the test calls them, which stretches a
  // crossing over as many frames as needed.
  story->holdPassages = true;
  BiologyUnit_Ctrl* a = Actor({6, 0});
  auto path = finder->FindRoutePath({6, 0, 0}, {3, 2, 0}, nullptr);
  ASSERT_TRUE(path);
  a->SetPath(path);
  RouteWalker w(0.12f, true);
  Walk(w, a, 400);
  ASSERT_EQ(story->heldPassages.size(), 1u) << "it went into the door once";
  EXPECT_TRUE(w.waiting());
  EXPECT_EQ(path->currentIndex, 1) << "still at the near side";
  EXPECT_EQ(Walk(w, a, 20), R::Waiting);
  EXPECT_FALSE(a->isMove()) << "standing at the door";
  EXPECT_EQ(story->heldPassages.size(), 1u) << "and not asking again";
  story->heldPassages[0]();
  EXPECT_FALSE(w.waiting());
  EXPECT_EQ(path->currentIndex, 2) << "the callback advanced past the near side";
  EXPECT_FLOAT_EQ(a->transform().position().y, 2);
  EXPECT_EQ(Walk(w, a, 400), R::UsedUp);
  EXPECT_NEAR(a->transform().position().x, 3, 0.12f);
}

TEST_F(WalkerTest, ANewRouteEndsTheWaitAndALateCallbackMovesNothing) {
  story->holdPassages = true;
  // x 7.95 is 0.05 short of the door, within the 0.12 threshold, so three frames are enough to
  // pass the start waypoint and begin waiting.
  BiologyUnit_Ctrl* a = Actor({7.95f, 0});
  auto first = finder->FindRoutePath({7.95f, 0, 0}, {3, 2, 0}, nullptr);
  a->SetPath(first);
  RouteWalker w(0.12f, true);
  Walk(w, a, 3);
  ASSERT_TRUE(w.waiting());
  auto second = finder->FindRoutePath({7.95f, 0, 0}, {1, 0, 0}, nullptr);
  a->SetPath(second);
  EXPECT_EQ(w.Step(*a), RouteWalker::Result::Passed);
  EXPECT_FALSE(w.waiting());
  int index = second->currentIndex;
  // The two routes are separate objects, so the test can tell which one a late callback would
  // touch; both indices must stay put.
  story->heldPassages[0]();
  EXPECT_EQ(second->currentIndex, index) << "the old door's callback leaves the new route alone";
  EXPECT_EQ(first->currentIndex, 1);
}

TEST_F(WorldTest, FollowTargetKeepsItsOffset) {
  auto* follower = Make("Label", {0, 0})->AddComponent<FollowTarget_Ctrl>();
  eng::SceneObject* target = Make("Thing", {3, 1});
  follower->target = &target->transform();
  Step();
  // The expected y is the target's 1 plus a default offset of 0.8; x has no offset.
  EXPECT_FLOAT_EQ(follower->transform().position().y, 1.8f);
  EXPECT_FLOAT_EQ(follower->transform().position().x, 3);
}

/*
 * Checks route finding on graphs built in code, from a pair of rooms up to seeded random graphs.
 * Searches start from known rooms, bypassing the collider lookup, and return waypoints whose door
 * nodes and walked length are compared with hand-worked values. Rooms and doors must be woken by
 * the builder's Finish before a search, since that fills the rooms' entrance lists and the doors'
 * lists of reachable rooms. The closing test compares the fast search with a full listing of
 * routes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "game/navigation/RegisterNavigationTypes.h"
#include "game/navigation/RoutePathFindManager.h"
#include "game/navigation/RouteNodes.h"
#include "tests/game/navigation/RouteGraphBuilder.h"

using routetest::Door;
using routetest::RouteGraphBuilder;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// Start and target waypoints have no node, so they come out as nullptr; that is why expected lists
// begin and end with it. The pointers are borrowed from the engine's objects.
std::vector<RouteNode_Base*> Nodes(const RouteNodePath& p) {
  std::vector<RouteNode_Base*> out;
  for (const auto& w : p.node_Bases) out.push_back(w.second.get());
  return out;
}

class RouteTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterNavigationTypes(); }

  std::shared_ptr<RouteNodePath> Find(RouteNode_Scene_Ctrl* from, float xFrom, RouteNode_Scene_Ctrl* to, float xTo,
                                      const std::vector<std::string>* tags = nullptr) {
    return RoutePathFindManager::FindBetween(from, to, RouteGraphBuilder::PointIn(from, xFrom),
                                             RouteGraphBuilder::PointIn(to, xTo), tags);
  }

  eng::Engine engine{eng::EngineConfig{}};
  RouteGraphBuilder g{engine};
};

// Two rooms, one above the other, joined by a door near each end.
class TwoDoorsTest : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    low = g.Room("Low", 0);
    up = g.Room("Up", 1);
    // The left door is connected first, so it wakes first and heads childNodes in both rooms; the
    // tie test relies on that.
    left = g.Connect(low, 2, up, 2);
    right = g.Connect(low, 8, up, 8);
    g.Finish();
  }
  RouteNode_Scene_Ctrl *low = nullptr, *up = nullptr;
  Door left, right;
};

}  // namespace

TEST_F(TwoDoorsTest, ShorterWalkWinsAndWaypointsPairTheDoorSides) {
  auto p = Find(low, 5, up, 3);
  ASSERT_TRUE(p);
  // Left costs 3 from x 5 to 2 plus 1 from 2 to 3, in all 4; right would cost 3 plus 5, in all 8.
  EXPECT_THAT(Nodes(*p), ElementsAre(nullptr, left.a, left.b, nullptr));
  EXPECT_FLOAT_EQ(p->length(), 3 + 1) << "crossing the door is free";
  EXPECT_EQ(p->targetPos.x, 3);
  EXPECT_EQ(p->currentIndex, 0);
}

TEST_F(TwoDoorsTest, TieGoesToTheDoorListedFirstInTheStartRoom) {
  auto p = Find(low, 5, up, 5);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Item(1).second.get(), left.a);
  // Both doors cost 3 + 3 = 6 here. Swapping the start room's entries alone flips the winner, so
  // the order of childNodes is part of the result and reordering it changes routes.
  std::swap(low->childNodes[0], low->childNodes[1]);
  p = Find(low, 5, up, 5);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Item(1).second.get(), right.a);
}

TEST_F(TwoDoorsTest, LockOnEitherSideClosesTheDoor) {
  left.b->AddLock("Night");
  auto p = Find(low, 5, up, 3);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Item(1).second.get(), right.a);
  left.b->RemoveLock("Night");
  left.a->_isLock = true;
  EXPECT_EQ(Find(low, 5, up, 3)->Item(1).second.get(), right.a);
  right.b->AddLock("Night");
  EXPECT_EQ(Find(low, 5, up, 3), nullptr);
}

TEST_F(TwoDoorsTest, DoorScopes) {
  const std::vector<std::string> enemy{"Enemy"}, player{"Player"}, none;
  struct Case {
    bool whiteList;
    const std::vector<std::string>* tags;
    bool usesLeftDoor;
  } cases[] = {
      {true, &enemy, true},    // white list, shared tag
      {true, &player, false},  // white list, nothing shared
      {true, &none, false},    // white list, walker without tags
      {true, nullptr, true},   // the search ignores scopes
      {false, &enemy, false},  // black list, shared tag
      {false, &player, true},
      {false, nullptr, true},
  };
  // The scope is set on one side of the left door and the right door has none, so a refusal costs
  // a detour of 8 instead of 4 but still yields a route.
  left.a->scopeTags = {"Enemy"};
  for (const Case& c : cases) {
    left.a->_isPassOrIgnore = c.whiteList;
    auto p = Find(low, 5, up, 3, c.tags);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Item(1).second.get() == left.a, c.usesLeftDoor)
        << (c.whiteList ? "white" : "black") << " list, tags " << (c.tags ? c.tags->size() : 99);
  }
}

TEST_F(RouteTest, SameRoomRouteIsDirectUnlessALoopWalksLess) {
  // Doors far apart below, close together above.
  RouteNode_Scene_Ctrl* low = g.Room("Low", 0);
  RouteNode_Scene_Ctrl* up = g.Room("Up", 1);
  Door a = g.Connect(low, 1, up, 5);
  Door b = g.Connect(low, 9, up, 5.2f);
  g.Finish();
  EXPECT_THAT(a.a->prepareSceneIds, UnorderedElementsAre(up->id, low->id)) << "a door can lead back to its own room";

  auto direct = Find(low, 4, low, 6);
  ASSERT_TRUE(direct);
  EXPECT_THAT(Nodes(*direct), ElementsAre(nullptr, nullptr));
  EXPECT_FLOAT_EQ(direct->length(), 2);

  // The loops walk 3 + 0.2 + 3 = 6.2 when leaving at x 1 and 5 + 0.2 + 5 = 10.2 when leaving at x
  // 9, so the direct 2 wins.
  auto all = RoutePathFindManager::EnumerateRoutes(low, low, RouteGraphBuilder::PointIn(low, 4),
                                                   RouteGraphBuilder::PointIn(low, 6), nullptr);
  EXPECT_EQ(all.size(), 3u) << "direct, and out and back through either door pair";

  // Direct would be 7.8; going up at x 1 and down at x 9 costs about 0.4, since crossings are
  // free. A route within one room may therefore still need doors.
  auto loop = Find(low, 1.1f, low, 8.9f);
  ASSERT_TRUE(loop);
  EXPECT_THAT(Nodes(*loop), ElementsAre(nullptr, a.a, a.b, b.b, b.a, nullptr));
  EXPECT_NEAR(loop->length(), 0.1f + 0.2f + 0.1f, 1e-5f);
}

TEST_F(RouteTest, ReachableRoomsOfADoor) {
  RouteNode_Scene_Ctrl* r0 = g.Room("R0", 0);
  RouteNode_Scene_Ctrl* r1 = g.Room("R1", 1);
  RouteNode_Scene_Ctrl* r2 = g.Room("R2", 2);
  RouteNode_Scene_Ctrl* lone = g.Room("Lone", 3);
  Door d01 = g.Connect(r0, 1, r1, 1);
  Door d12 = g.Connect(r1, 9, r2, 9);
  g.Finish();
  // R0 is absent: turning back through the door just taken does not count as reaching a room,
  // unlike a second door that leads back. Lone has no doors, so no list names it.
  EXPECT_THAT(d01.a->prepareSceneIds, UnorderedElementsAre(r1->id, r2->id));
  EXPECT_THAT(d12.b->prepareSceneIds, UnorderedElementsAre(r1->id, r0->id));
  EXPECT_THAT(r1->childNodes, ElementsAre(d01.b, d12.a)) << "entrances join their room as they wake";
  EXPECT_EQ(Find(r0, 5, r2, 5)->Count(), 6);
  EXPECT_EQ(Find(r0, 5, lone, 5), nullptr);
  EXPECT_EQ(RoutePathFindManager::FindBetween(r0, nullptr, {}, {}, nullptr), nullptr);
}

TEST_F(RouteTest, RemainingLengthAndNextWaypoint) {
  RouteNode_Scene_Ctrl* low = g.Room("Low", 0);
  RouteNode_Scene_Ctrl* up = g.Room("Up", 1);
  Door d = g.Connect(low, 2, up, 6);
  g.Finish();
  auto p = Find(low, 5, up, 9);
  ASSERT_TRUE(p);
  EXPECT_FLOAT_EQ(p->length(), 3 + 3);
  // Waypoints (5,0) (2,0) | (6,2) (9,2): from (5,1), 1 + ... the near leg to the door is 3D.
  p->currentIndex = 1;
  EXPECT_EQ(p->GetNextNode(), d.a);
  // From (2, 1) the next waypoint (2, 0) is 1 away, the crossing to (6, 2) is not counted, and the
  // leg from x 6 to 9 adds 3.
  EXPECT_FLOAT_EQ(p->GetRemainingLength({2, 1, 0}), 1 + 3) << "to the next waypoint, then the counted legs after it";
  // An index equal to Count marks a finished route, and the queries below must then give an empty
  // answer rather than read past the end.
  p->currentIndex = p->Count();
  EXPECT_FALSE(p->GetNextPos().has_value());
  EXPECT_EQ(p->GetNextNode(), nullptr);
  EXPECT_EQ(p->GetRemainingLength({0, 0, 0}), 0);
  RouteNodePath copy(*p);
  EXPECT_EQ(copy.Count(), p->Count());
  EXPECT_EQ(copy.currentIndex, 0) << "a copy takes the waypoints only";
}

TEST_F(RouteTest, PointsOfARoomAreTransforms) {
  RouteNode_Scene_Ctrl* room = g.Room("Room", 0);
  g.Finish();
  EXPECT_EQ(room->GetRamdomPoint().x, room->position().x) << "no points: the room's own position";
  EXPECT_EQ(room->GetRamdomPointTransform(), &room->transform());
  std::vector<eng::Transform*> made;
  for (float x : {1.0f, 2.0f, 3.0f}) {
    eng::SceneObject* o = engine.CreateObject("Point");
    o->transform().SetPosition({x, 0, 0});
    made.push_back(&o->transform());
    room->points.emplace_back(&o->transform());
  }
  std::set<eng::Transform*> drawn;
  // If the three points are equally likely, 40 draws miss one of them about three times in ten
  // million, so the size check at the end is practically stable.
  for (int i = 0; i < 40; ++i) {
    eng::Transform* t = room->GetRamdomPointTransform();
    ASSERT_TRUE(std::find(made.begin(), made.end(), t) != made.end());
    drawn.insert(t);
    float x = room->GetRamdomPoint().x;
    EXPECT_TRUE(x == 1 || x == 2 || x == 3);
  }
  EXPECT_EQ(drawn.size(), 3u);
}

// A floor built while playing: its doors are linked to the existing graph after every door's first
// frame, so the old doors do not know the new rooms until the lists are recomputed.
TEST_F(RouteTest, ReachableRoomsRecomputedAfterAFloorIsLinkedWhilePlaying) {
  RouteNode_Scene_Ctrl* hall = g.Room("Hall", 0);
  RouteNode_Scene_Ctrl* stairs = g.Room("Stairs", 1);
  Door d = g.Connect(hall, 2, stairs, 2);
  g.Finish();
  RouteNode_Scene_Ctrl* floor = g.Room("Floor", 2);
  Door down = g.Connect(stairs, 8, floor, 8);
  down.a->targetEntance = nullptr;  // wired below, as the floor's builder does
  down.b->targetEntance = nullptr;
  g.Finish();
  EXPECT_EQ(Find(hall, 5, floor, 5), nullptr) << "unlinked";
  down.b->targetEntance = down.a;
  down.b->Link();
  EXPECT_EQ(Find(hall, 5, floor, 5), nullptr) << "linked, but the hall's door still lists only the stairs";
  // The refresh starts at the new room but reaches across the graph: the hall's door, which does
  // not touch the floor, gains it in its list.
  RouteNode_Entrance_Ctrl::RefreshReachableRooms(*floor);
  EXPECT_THAT(d.a->prepareSceneIds, UnorderedElementsAre(stairs->id, floor->id));
  EXPECT_THAT(down.b->prepareSceneIds, UnorderedElementsAre(stairs->id, hall->id));
  auto p = Find(hall, 5, floor, 5);
  ASSERT_TRUE(p);
  EXPECT_THAT(Nodes(*p), ElementsAre(nullptr, d.a, d.b, down.a, down.b, nullptr));
}

// The search must return exactly the route the full listing's first shortest is: on graphs with free
// positions, on whole-unit positions where many routes tie, and with one-way door links.
TEST(RouteSearchAgreement, SearchMatchesFullListingOnRandomGraphs) {
  RegisterNavigationTypes();
  const std::vector<std::string> tagSets[] = {{}, {"Enemy"}, {"Player"}};
  struct Kind {
    int rooms, doors;
    bool wholeUnits, oneWay;
  } kinds[] = {{6, 11, false, false}, {6, 11, true, false}, {7, 13, true, true}, {5, 9, false, true}};
  int compared = 0, found = 0, ties = 0;
  for (const Kind& kind : kinds)
    for (uint64_t seed = 1; seed <= 15; ++seed) {
      eng::Engine engine{eng::EngineConfig{}};
      RouteGraphBuilder g{engine};
      g.Random(kind.rooms, kind.doors, seed, kind.wholeUnits);
      // A stream of its own, seeded from the graph's seed, so a reported seed brings back the same
      // locks, scopes and positions.
      eng::Random rnd(seed * 7919);
      for (Door& d : g.doors) {
        if (rnd.Range(0, 6) == 0) d.a->AddLock("x");
        if (rnd.Range(0, 5) == 0) {
          d.b->scopeTags = {"Enemy"};
          d.b->_isPassOrIgnore = rnd.Range(0, 2) == 0;
        }
        // A one-way link: the far side leads somewhere else; the lists are refreshed below.
        if (kind.oneWay && rnd.Range(0, 4) == 0) d.b->targetEntance = g.doors[static_cast<size_t>(rnd.Range(0, kind.doors))].a;
      }
      // This is a second pass because a door's list depends on the links of other doors; computing
      // it while links are still being changed would leave stale entries.
      if (kind.oneWay)
        for (Door& d : g.doors) {
          d.a->ComputePrepareSceneIds();
          d.b->ComputePrepareSceneIds();
        }
      for (auto* from : g.rooms)
        for (auto* to : g.rooms)
          for (int t = -1; t < 3; ++t) {
            // -1 gives no tag list, so scopes are ignored, while 0 gives an empty one, for which a
            // white list refuses the door.
            const std::vector<std::string>* tags = t < 0 ? nullptr : &tagSets[t];
            auto x = [&] { return kind.wholeUnits ? static_cast<float>(rnd.Range(0, 11)) : rnd.Range(0.0f, 10.0f); };
            eng::Vec3 a = RouteGraphBuilder::PointIn(from, x());
            eng::Vec3 b = RouteGraphBuilder::PointIn(to, x());
            auto fast = RoutePathFindManager::FindBetween(from, to, a, b, tags);
            auto listed = RoutePathFindManager::FindBetweenByListing(from, to, a, b, tags);
            ++compared;
            ASSERT_EQ(fast == nullptr, listed == nullptr) << "seed " << seed;
            if (!fast) continue;
            ++found;
            ASSERT_EQ(Nodes(*fast), Nodes(*listed)) << "seed " << seed << " rooms " << kind.rooms;
            // The lengths must agree exactly, without tolerance, so even a change in the order in
            // which legs are added can fail here.
            ASSERT_EQ(fast->length(), listed->length());
            // The listed winner counts itself, so a tie needs a count above 1.
            int shortest = 0;
            for (auto& r : RoutePathFindManager::EnumerateRoutes(from, to, a, b, tags))
              shortest += r->length() == listed->length();
            ties += shortest > 1;
          }
    }
  // The room counts give 36 + 36 + 49 + 25 = 146 pairs per seed; times 15 seeds and 4 tag choices
  // that is 8760 searches, so more than 4380 must find a route.
  EXPECT_GT(found, compared / 2) << "the random graphs should mostly be connected";
  EXPECT_GT(ties, 60) << "the whole-unit graphs should give many ties";
}

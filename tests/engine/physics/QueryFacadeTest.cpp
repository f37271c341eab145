/*
 * Checks the static Physics2D queries and the matching BoxCollider2D methods on components that
 * live in an engine. Box places a named half-unit square, a query runs over the scene, and Names
 * turns the hits into object names so that content and order are compared in one step. The last
 * test runs the same kind of queries on an engine to which no physics module is added, where they
 * must come back empty.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/object/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeColliders2D.h"
#include "tests/engine/physics/ComponentTestUtil.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class QueryFacade : public PhysicsComponentTest {
 protected:
  BoxCollider2D* Box(const std::string& name, Vec2 pos, int layer = 0, bool trigger = false) {
    SceneObject* o = Make(name, pos);
    o->SetLayer(layer);
    auto* b = o->AddComponent<BoxCollider2D>();
    b->size = {0.5f, 0.5f};
    b->isTrigger = trigger;
    return b;
  }
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.collider->gameObject().name());
    return out;
  }
};

// Squares reach 0.25 from their centres, so Near at x = 1 is entered at 0.75 and Mid at x = 2 at
// 1.75. They are created out of order so that creation order cannot pass for distance order.
TEST_F(QueryFacade, RaycastAllOrdersByDistance) {
  Box("Far", {3, 0});
  Box("Near", {1, 0}, 0, true);
  Box("Mid", {2, 0});
  Box("Start", {0, 0});
  Box("Off", {2, 3});
  auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 10);
  EXPECT_THAT(Names(hits), ElementsAre("Start", "Near", "Mid", "Far")) << "triggers included, origin's collider first";
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_NEAR(hits[1].point.x, 0.75f, 1e-4);
  EXPECT_NEAR(hits[1].normal.x, -1, 1e-4);
  EXPECT_NEAR(hits[2].distance, 1.75f, 1e-4);
  // fraction is the distance over the ray's length: 1.75 / 10.
  EXPECT_NEAR(hits[2].fraction, 0.175f, 1e-4);
  // Start ends at x = 0.25, so a ray from 0.5 begins outside it and meets Near first.
  EXPECT_EQ(Physics2D::Raycast({0.5f, 0}, {1, 0}).collider->gameObject().name(), "Near");
  EXPECT_THAT(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 1.5f)), ElementsAre("Start", "Near")) << "length limits";
  EXPECT_FALSE(Physics2D::Raycast({0, 5}, {1, 0}));
}

TEST_F(QueryFacade, LayerMasksFilter) {
  int wall = 15, item = 10;
  Layers::Set(wall, "Wall");
  Layers::Set(item, "Item");
  Box("Wall", {1, 0}, wall);
  Box("Item", {2, 0}, item);
  Box("Hidden", {3, 0}, 2);  // "Ignore Raycast"
  // Without a mask layer 2 is skipped; kAllLayers below brings it back.
  EXPECT_THAT(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 10)), ElementsAre("Wall", "Item"));
  EXPECT_THAT(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 10, Layers::Mask({"Item"}))), ElementsAre("Item"));
  EXPECT_THAT(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 10, Physics2D::kAllLayers)),
              ElementsAre("Wall", "Item", "Hidden"));
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}, Layers::Mask({"Wall"})), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}, Layers::Mask({"Item"}))->gameObject().name(), "Item");
  // Spans x 0.5 to 2.5, which takes in the squares at 1 and 2 but not Hidden, whose edge is at
  // 2.75.
  EXPECT_EQ(Physics2D::OverlapBoxAll({1.5f, 0}, {2, 1}).size(), 2u);
  EXPECT_THAT(Physics2D::OverlapBoxAll({1.5f, 0}, {2, 1}, 0, Layers::Mask({"Wall"})),
              ElementsAre(Physics2D::OverlapPoint({1, 0})));
}

TEST_F(QueryFacade, ColliderQueries) {
  auto* a = Box("A", {0, 0});
  auto* b = Box("B", {3, 0});
  Rect r = a->bounds();
  EXPECT_NEAR(r.x, -0.25f, 1e-4);
  EXPECT_NEAR(r.width, 0.5f, 1e-3);
  EXPECT_TRUE(a->OverlapPoint({0.2f, 0.2f}));
  EXPECT_FALSE(a->OverlapPoint({3, 0}));
  Vec2 cp = a->ClosestPoint({2, 0});
  EXPECT_NEAR(cp.x, 0.25f, 1e-4);
  auto d = a->Distance(*b);
  EXPECT_TRUE(d.isValid);
  EXPECT_FALSE(d.isOverlapped);
  // Centres 3 apart less 0.25 for each box.
  EXPECT_NEAR(d.distance, 2.5f, 1e-4);
  EXPECT_NEAR(d.normal.x, 1, 1e-4);
  // b now spans x 0.05 to 0.55. The overlap must show at once, as no frame runs between the move
  // and the query.
  b->transform().SetPosition({0.3f, 0});
  EXPECT_TRUE(a->Distance(*b).isOverlapped);
  b->SetEnabled(false);
  EXPECT_FALSE(a->Distance(*b).isValid);
  EXPECT_EQ(b->bounds().width, 0);
}

TEST(QueryWithoutPhysics, FindsNothing) {
  Engine engine{EngineConfig{}};
  SceneObject* o = engine.CreateObject("A");
  auto* box = o->AddComponent<BoxCollider2D>();
  engine.Frame(0.02f);
  // This ray would cross the box at the origin if a physics world held it.
  EXPECT_THAT(Physics2D::RaycastAll({-5, 0}, {1, 0}, 10), IsEmpty());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_FALSE(box->OverlapPoint({0, 0}));
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace eng::test

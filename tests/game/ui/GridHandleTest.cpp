#include "game/ui/GridHandle.h"

#include <gtest/gtest.h>

#include "engine/object/Engine.h"

namespace {

TEST(GridHandle, CatchesNearestActiveCellWithTiesToTheEarlier) {
  eng::Engine engine{eng::EngineConfig{TAPES_TEST_DIR, {}, 1}};
  auto* a = engine.CreateObject("A");
  auto* b = engine.CreateObject("B");
  auto* c = engine.CreateObject("C");
  auto* hidden = engine.CreateObject("Hidden");
  hidden->SetActive(false);
  GridHandle g;
  g.gridPacks = {{{0, 0}, a}, {{2, 0}, b}, {{1, 1}, hidden}, {{1, -5}, c}};

  // (1, 0) is 1 from both A and B: A is listed first. The hidden cell at distance 1 is never chosen.
  GridPack* p = g.CatchGrid({1, 0});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->item.get(), a);
  EXPECT_EQ(g.currentIndex, 0);

  EXPECT_EQ(g.MoveCatchGrid({1.5f, 0})->item.get(), b);
  EXPECT_EQ(g.currentPos, (eng::Vec2{2, 0}));
  EXPECT_EQ(g.MoveCatchGrid({0, -4})->item.get(), c);

  a->SetActive(false);
  b->SetActive(false);
  c->SetActive(false);
  EXPECT_EQ(g.CatchGrid({0, 0}), nullptr);
  EXPECT_EQ(g.currentIndex, 3);  // unchanged
}

}  // namespace

/*
 * Checks a scrolling grid that shows a long list through a small ring of reused cells. The fixture
 * loads a scene with a two-column grid and hooks its enter and exit events, so each cell's last
 * reported entry is known. The tests then initialise the grid, scroll it or jump to an index, and
 * compare the visible entries, the current row and the cell identities with hand-worked values.
 * The hooks are set before any Init, because the first fill already reports through them.
 */
#include "game/ui/GridLoopScroll_Ctrl.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/ui/UiTypes.h"
#include "game/ui/GameUiTypes.h"

namespace {

class GridLoopScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::RegisterObjectTypes();
    eng::RegisterUiTypes();
    RegisterGameUiTypes();
    ASSERT_TRUE(engine.LoadSceneNow("Grid"));
    grid = engine.Find("Canvas/Scroll")->GetComponent<GridLoopScroll_Ctrl>();
    ASSERT_NE(grid, nullptr);
    // An entering cell stores its entry n, a leaving one stores -1 - n. The shift by one keeps
    // entry 0 apart from its own exit, which becomes -1. Only entering counts as a fill.
    grid->scrollEnterEvent = [this](int n, int, int, eng::ui::RectTransform* cell) { shown[cell] = n; ++fills; };
    grid->scrollExitEvent = [this](int n, int, int, eng::ui::RectTransform* cell) { shown[cell] = -1 - n; };
  }
  eng::ui::RectTransform* content() { return grid->scrollRect()->content.get(); }
  // Entries on visible cells, in ascending order.
  std::vector<int> visibleEntries() {
    std::vector<int> out;
    // Ring order changes with scrolling, hence the sort afterwards. An active cell whose last
    // event was an exit would show up as a negative number and fail the comparison.
    for (auto& cell : grid->items)
      if (cell->gameObject().activeSelf()) out.push_back(shown[cell.get()]);
    std::sort(out.begin(), out.end());
    return out;
  }

  eng::Engine engine{eng::EngineConfig{TAPES_TEST_DIR "/fixtures", {}, 1}};
  GridLoopScroll_Ctrl* grid = nullptr;
  std::map<eng::ui::RectTransform*, int> shown;
  int fills = 0;
};

TEST_F(GridLoopScrollTest, RingCoversTheViewPlusOneRowAndRecyclesWhileScrolling) {
  grid->offset.top = 5;
  grid->offset.bottom = 7;
  grid->Init(15);
  EXPECT_EQ(grid->viewRowCount, 4);  // ceil(300 / 100) + 1
  // Four rows of two columns.
  EXPECT_EQ(grid->itemCount, 8);
  ASSERT_EQ(grid->items.size(), 8u);
  // 15 entries in two columns take 8 rows of 100, and the top and bottom offsets come on top of
  // that.
  EXPECT_FLOAT_EQ(content()->rect().height, 800 + 5 + 7);
  EXPECT_EQ(visibleEntries(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_FALSE(grid->item_Prefab->gameObject().activeSelf());

  // Entry 3 sits in column 1 of row 1.
  eng::ui::RectTransform* c3 = grid->GetItemByRealIndex(3);
  ASSERT_NE(c3, nullptr);
  EXPECT_EQ(c3->anchoredPosition, (eng::Vec2{100, -(100 + 5)}));

  // Dragging the content up by two rows reuses the cells of rows 0 and 1 for rows 4 and 5.
  eng::ui::RectTransform* c0 = grid->GetItemByRealIndex(0);
  grid->scrollRect()->ScrollBy({0, 200});
  EXPECT_EQ(grid->currentRow, 2);
  EXPECT_EQ(visibleEntries(), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));
  // Entry n lives in cell n % 8, so entry 8 takes over the cell that held entry 0, and entry 0 no
  // longer has one.
  EXPECT_EQ(grid->GetItemByRealIndex(8), c0);
  EXPECT_EQ(grid->GetItemByRealIndex(0), nullptr);
  EXPECT_EQ(grid->items.size(), 8u);
}

TEST_F(GridLoopScrollTest, EntriesPastTheEndAreHiddenAndPositionsClampToTheContent) {
  grid->Init(15);
  // Entry 8 is in row 8 / 2 = 4. The ring then spans entries 8 to 15, but the last entry is 14, so
  // one of the eight cells stays hidden.
  grid->SetPosByIndex(8);
  EXPECT_EQ(grid->currentRow, 4);
  EXPECT_EQ(visibleEntries(), (std::vector<int>{8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(shown[grid->items[15 % 8].get()], -1 - 15);  // the cell for 15 went through scrollExitEvent

  grid->SetPosByIndex(14);  // row 7 would scroll 700; the content only allows 500
  // 800 of content minus the 300 high view leaves 500 to scroll, which puts row 5 at the top.
  EXPECT_FLOAT_EQ(content()->anchoredPosition.y, 500);
  EXPECT_EQ(grid->currentRow, 5);
}

TEST_F(GridLoopScrollTest, SmallScrollsDoNotRelayout) {
  grid->Init(15);
  int before = fills;
  grid->scrollRect()->ScrollBy({0, 80});  // (80 + 10) / 100 truncates to row 0
  EXPECT_EQ(grid->currentRow, 0);
  EXPECT_EQ(fills, before);
  // The offset is now 95, and (95 + 10) / 100 gives row 1: the switch comes 10 units before the
  // row's edge.
  grid->scrollRect()->ScrollBy({0, 15});
  EXPECT_EQ(grid->currentRow, 1);
  EXPECT_GT(fills, before);
}

TEST_F(GridLoopScrollTest, EmptyListAndReInitReuseCells) {
  grid->Init(0);
  EXPECT_EQ(visibleEntries(), std::vector<int>{});
  EXPECT_EQ(grid->GetItemByRealIndex(0), nullptr);
  // The ring has its cells even with no entries to show; their addresses are kept to prove that
  // the next Init takes from them.
  std::vector<eng::ui::RectTransform*> first;
  for (auto& c : grid->items) first.push_back(c.get());

  // A shorter viewport needs fewer cells: the surplus waits hidden in the pool, nothing new is made.
  grid->scrollRect()->GetComponent<eng::ui::RectTransform>()->sizeDelta.y = 150;
  size_t objects = engine.objectCount();
  grid->Init(5);
  // ceil(150 / 100) + 1 is 3 rows, so 6 cells; the other 2 of the former 8 go to the pool.
  EXPECT_EQ(grid->itemCount, 6);
  EXPECT_EQ(engine.objectCount(), objects);
  ASSERT_EQ(grid->itemPool.size(), 2u);
  for (auto& c : grid->itemPool) EXPECT_FALSE(c->gameObject().activeSelf());
  for (auto& c : grid->items) EXPECT_NE(std::find(first.begin(), first.end(), c.get()), first.end());
  // Five entries on six cells: the last cell stays hidden.
  EXPECT_EQ(visibleEntries(), (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace

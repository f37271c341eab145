/*
 * Shows a long list with a small set of recycled cells. Init makes enough cells to cover the
 * viewport, sizes the content for the whole list and jumps to the start. From then on the scroll
 * listener calls OnScroll, which works out the first visible row and, when it changes, moves the
 * cells to their new entries and reports them through scrollEnterEvent and scrollExitEvent. Entry
 * n sits in cell n modulo itemCount, and activeIndexs records the pairs that show something.
 */
#include "game/ui/GridLoopScroll_Ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"

using eng::ui::RectTransform;

TAPES_DEFINE_COMPONENT(GridLoopScroll_Ctrl)

eng::ui::ScrollRect* GridLoopScroll_Ctrl::scrollRect() {
  if (!_scrollRect) _scrollRect = GetComponent<eng::ui::ScrollRect>();
  return _scrollRect.get();
}

void GridLoopScroll_Ctrl::Awake() {
  if (auto* sr = scrollRect()) listener_ = sr->onValueChanged.AddListener([this](eng::Vec2) { OnScroll(false); });
}

// Distance from one cell to the next, gap included. Without a prefab only the spacing is left.
eng::Vec2 GridLoopScroll_Ctrl::pitch() const {
  eng::Vec2 size = item_Prefab ? eng::Vec2{item_Prefab->rect().width, item_Prefab->rect().height} : eng::Vec2{};
  return {spacing.x + size.x, spacing.y + size.y};
}

float GridLoopScroll_Ctrl::viewportLength() {
  auto* sr = scrollRect();
  // A scroll rect with no viewport assigned is measured by its own rectangle.
  RectTransform* v = sr ? (sr->viewport ? sr->viewport.get() : sr->GetComponent<RectTransform>()) : nullptr;
  if (!v) return 0;
  return vertical() ? v->rect().height : v->rect().width;
}

float GridLoopScroll_Ctrl::contentLength() {
  auto* sr = scrollRect();
  RectTransform* c = sr ? sr->content.get() : nullptr;
  if (!c) return 0;
  return vertical() ? c->rect().height : c->rect().width;
}

// Converts the content's offset into a distance scrolled from the start that is positive for each
// of the four directions. Pulling past the start reads as 0.
float GridLoopScroll_Ctrl::scrollPosition() {
  auto* sr = scrollRect();
  RectTransform* c = sr ? sr->content.get() : nullptr;
  if (!c) return 0;
  eng::Vec2 p = c->anchoredPosition;
  float v = 0;
  switch (directionType) {
    case DirectionType::Up: v = p.y; break;
    case DirectionType::Down: v = -p.y; break;
    case DirectionType::Left: v = -p.x; break;
    case DirectionType::Right: v = p.x; break;
  }
  return v < 0 ? 0 : v;
}

float GridLoopScroll_Ctrl::leadingOffset() const {
  switch (directionType) {
    case DirectionType::Up: return offset.top;
    case DirectionType::Down: return offset.bottom;
    case DirectionType::Left: return offset.left;
    case DirectionType::Right: return offset.right;
  }
  return 0;
}

void GridLoopScroll_Ctrl::Init(int newCount, int /*currentRow*/, std::function<void(RectTransform*)> itemAction) {
  if (item_Prefab) item_Prefab->gameObject().SetActive(false);
  count = newCount;
  float ap = axisPitch();
  // The extra row covers the moment when one row is partly out and another partly in. A viewport
  // of 500 with a pitch of 120 gives 5 + 1 = 6 rows.
  viewRowCount = ap > 0 ? static_cast<int>(std::ceil(viewportLength() / ap)) + 1 : 1;
  int cols = std::max(column, 1);
  itemCount = viewRowCount * cols;
  // Rounds up so a part-filled last row counts: 7 entries in 3 columns make 3 rows.
  int rows = (count + cols - 1) / cols;

  for (auto& cell : items) {
    if (!cell) continue;
    // A repeated Init returns its cells to the pool; the search keeps a cell from being listed
    // twice.
    if (std::find(itemPool.begin(), itemPool.end(), cell) == itemPool.end()) itemPool.push_back(cell);
    cell->gameObject().SetActive(false);
  }
  items.clear();
  // Cells destroyed with their scene cannot be reused.
  itemPool.erase(std::remove_if(itemPool.begin(), itemPool.end(), [](const auto& c) { return !c; }), itemPool.end());

  auto* sr = scrollRect();
  eng::Transform* parent = sr && sr->content ? &sr->content->gameObject().transform() : nullptr;
  int poolSize = static_cast<int>(itemPool.size());
  // Runs downwards so that erasing at p leaves the lower positions, still to be visited,
  // unchanged. Positions from itemCount up are spare cells and stay hidden in the pool; those
  // beyond the pool's end are instantiated.
  for (int p = std::max(poolSize, itemCount) - 1; p >= 0; --p) {
    if (p >= itemCount) {
      itemPool[static_cast<size_t>(p)]->gameObject().SetActive(false);
      continue;
    }
    RectTransform* cell = nullptr;
    if (p < static_cast<int>(itemPool.size())) {
      cell = itemPool[static_cast<size_t>(p)].get();
      itemPool.erase(itemPool.begin() + p);
    } else if (item_Prefab) {
      eng::SceneObject* o = engine().Instantiate(item_Prefab->gameObject(), parent);
      cell = o ? o->GetComponent<RectTransform>() : nullptr;
    }
    if (!cell) continue;
    items.push_back(cell);
    cell->gameObject().SetActive(true);
    if (itemAction) itemAction(cell);
  }
  // Must precede SetPosByIndex, which limits the position by the content length.
  SetContentSizeByItemCount(rows);
  SetPosByIndex(0);
}

void GridLoopScroll_Ctrl::SetContentSizeByItemCount(int rows) {
  auto* sr = scrollRect();
  RectTransform* c = sr ? sr->content.get() : nullptr;
  if (!c) return;
  eng::Vec2 pt = pitch();
  if (vertical())
    c->SetSizeWithCurrentAnchors(1, pt.y * static_cast<float>(rows) + offset.top + offset.bottom);
  else
    c->SetSizeWithCurrentAnchors(0, pt.x * static_cast<float>(rows) + offset.left + offset.right);
}

void GridLoopScroll_Ctrl::SetPosByIndex(int index) {
  int cols = std::max(column, 1);
  currentRow = static_cast<int>(std::floor(static_cast<float>(index) / static_cast<float>(cols)));
  float d = static_cast<float>(currentRow) * axisPitch();
  // Stops at the last full view: content of 1000 in a viewport of 600 scrolls no further than 400,
  // even for the final entry.
  d = std::clamp(d, 0.0f, std::max(contentLength() - viewportLength(), 0.0f));
  auto* sr = scrollRect();
  if (RectTransform* c = sr ? sr->content.get() : nullptr) {
    switch (directionType) {
      case DirectionType::Up: c->anchoredPosition.y = d; break;
      case DirectionType::Down: c->anchoredPosition.y = -d; break;
      case DirectionType::Left: c->anchoredPosition.x = -d; break;
      case DirectionType::Right: c->anchoredPosition.x = d; break;
    }
  }
  // Forced, because currentRow was just set and the cells would otherwise not be placed.
  OnScroll(true);
}

void GridLoopScroll_Ctrl::OnScroll(bool isReal) {
  if (!item_Prefab || itemCount <= 0) return;
  float ap = axisPitch();
  if (ap <= 0) return;
  float sp = vertical() ? spacing.y : spacing.x;
  // Adding the spacing moves on as soon as a row itself has left, without waiting for its gap.
  // With cells of 100, spacing 10 and offset 20, row 1 ends at 230, and (230 - 20 + 10) / 110
  // gives row 2.
  int r = static_cast<int>((scrollPosition() - leadingOffset() + sp) / ap);
  if (r == currentRow && !isReal) return;
  currentRow = std::max(r, 0);
  activeIndexs.clear();
  int cols = std::max(column, 1);
  eng::Vec2 pt = pitch();
  for (int i = 0; i < itemCount; ++i) {
    int n = i + currentRow * cols;
    // The window holds itemCount consecutive entries, so no two share a cell, and an entry keeps
    // its cell while in the window. With 12 cells in 2 columns, moving from row 0 to row 1 gives
    // entries 12 and 13 to cells 0 and 1.
    int k = n % itemCount;
    // Only cells that show an entry are listed, so an entry past the end has no cell.
    if (n >= 0 && n < count) activeIndexs.push_back({k, n});
    int c = n % cols;
    int w = n / cols;
    // Init skips cells it could not create, so items may be shorter than itemCount.
    if (k >= static_cast<int>(items.size())) continue;
    RectTransform* cell = items[static_cast<size_t>(k)].get();
    if (!cell) continue;
    float fc = static_cast<float>(c), fw = static_cast<float>(w);
    switch (directionType) {
      case DirectionType::Up: cell->anchoredPosition = {pt.x * fc + offset.left + offset.right, -(pt.y * fw + offset.top)}; break;
      case DirectionType::Down: cell->anchoredPosition = {pt.x * fc + offset.left + offset.right, pt.y * fw + offset.bottom}; break;
      case DirectionType::Left: cell->anchoredPosition = {pt.x * fw + offset.left, -pt.y * fc + offset.top + offset.bottom}; break;
      case DirectionType::Right: cell->anchoredPosition = {-(pt.x * fw + offset.right), -pt.y * fc + offset.top + offset.bottom}; break;
    }
    if (n >= 0 && n < count) {
      cell->gameObject().SetActive(true);
      // Sent for each shown cell at every refresh, not only for new arrivals, so handlers must
      // cope with repeats.
      if (scrollEnterEvent) scrollEnterEvent(n, w, c, cell);
    } else {
      cell->gameObject().SetActive(false);
      // Here n lies past the end of the list, so a handler must not use it to index the data.
      if (scrollExitEvent) scrollExitEvent(n, w, c, cell);
    }
  }
}

// Null means the entry is outside the current window, even if it exists in the list.
RectTransform* GridLoopScroll_Ctrl::GetItemByRealIndex(int realIndex) const {
  for (const Int2& a : activeIndexs)
    if (a.realIndex == realIndex)
      return a.itemIndex < static_cast<int>(items.size()) ? items[static_cast<size_t>(a.itemIndex)].get() : nullptr;
  return nullptr;
}

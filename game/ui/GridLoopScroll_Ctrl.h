#pragma once
// A scroll view that shows a long list with one ring of cells: as the view moves by a row, cells are
// placed again and refilled through scrollEnterEvent with the entry they now show.
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// Inner margins of the content, reference px.
struct int4 {
  float left = 0, right = 0, top = 0, bottom = 0;
  template <class R>
  static void Reflect(R& r) {
    r.Field("left", &int4::left);
    r.Field("right", &int4::right);
    r.Field("top", &int4::top);
    r.Field("bottom", &int4::bottom);
  }
};

struct Int2 {
  int itemIndex = 0;  // place in items
  int realIndex = 0;  // entry shown
};

class GridLoopScroll_Ctrl : public eng::Component {
  TAPES_COMPONENT(GridLoopScroll_Ctrl, eng::Component)
 public:
  // The way the content moves when scrolling forward.
  enum class DirectionType { Up = 0, Left = 1, Down = 2, Right = 3 };
  using CellEvent = std::function<void(int realIndex, int row, int column, eng::ui::RectTransform* cell)>;

  DirectionType directionType = DirectionType::Up;
  eng::Ref<eng::ui::RectTransform> item_Prefab;
  int column = 1;
  int4 offset;
  eng::Vec2 spacing;

  int itemCount = 0;
  int count = 0;
  int viewRowCount = 0;
  int currentRow = -1;
  std::vector<eng::Ref<eng::ui::RectTransform>> items;
  std::vector<eng::Ref<eng::ui::RectTransform>> itemPool;
  std::vector<Int2> activeIndexs;
  CellEvent scrollEnterEvent;
  CellEvent scrollExitEvent;

  template <class R>
  static void Reflect(R& r);

  void Awake() override;

  void Init(int count, int currentRow = 0, std::function<void(eng::ui::RectTransform*)> itemAction = {});
  void OnScroll(bool isReal);
  void SetPosByIndex(int index);
  eng::ui::RectTransform* GetItemByRealIndex(int realIndex) const;
  void SetContentSizeByItemCount(int rows);

  eng::ui::ScrollRect* scrollRect();

 private:
  bool vertical() const { return directionType == DirectionType::Up || directionType == DirectionType::Down; }
  eng::Vec2 pitch() const;
  float axisPitch() const { return vertical() ? pitch().y : pitch().x; }
  float viewportLength();
  float contentLength();
  float scrollPosition();
  float leadingOffset() const;
  eng::Ref<eng::ui::ScrollRect> _scrollRect;
  int listener_ = 0;
};

TAPES_ENUM_NAMES(GridLoopScroll_Ctrl::DirectionType, "Up", "Left", "Down", "Right");

template <class R>
void GridLoopScroll_Ctrl::Reflect(R& r) {
  Super::Reflect(r);
  r.Field("directionType", &GridLoopScroll_Ctrl::directionType);
  r.Field("item_Prefab", &GridLoopScroll_Ctrl::item_Prefab);
  r.Field("column", &GridLoopScroll_Ctrl::column);
  r.Field("offset", &GridLoopScroll_Ctrl::offset);
  r.Field("spacing", &GridLoopScroll_Ctrl::spacing);
}

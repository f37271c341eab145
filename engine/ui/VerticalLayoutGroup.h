#pragma once
// Stacks the active children top to bottom inside this rect. The children's anchors are set to the
// top-left corner and their positions (and, when controlled, sizes) are written every layout pass.
// A controlled child height is its preferred height: a Text's wrapped height, a nested group's total,
// otherwise its current height.
#include "engine/object/Component.h"
#include "engine/ui/Text.h"

namespace eng::ui {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  template <class R>
  static void Reflect(R& r) {
    r.Field("left", &RectOffset::left);
    r.Field("right", &RectOffset::right);
    r.Field("top", &RectOffset::top);
    r.Field("bottom", &RectOffset::bottom);
  }
};

class VerticalLayoutGroup : public Component {
  TAPES_COMPONENT(VerticalLayoutGroup, Component)
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;   // with childControlWidth: children take the full inner width
  bool childForceExpandHeight = false; // with childControlHeight: spare height is shared out
  bool fitHeightToContent = false;     // this rect's height follows the children (scroll view content)

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("padding", &VerticalLayoutGroup::padding);
    r.Field("spacing", &VerticalLayoutGroup::spacing);
    r.Field("childAlignment", &VerticalLayoutGroup::childAlignment);
    r.Field("childControlWidth", &VerticalLayoutGroup::childControlWidth);
    r.Field("childControlHeight", &VerticalLayoutGroup::childControlHeight);
    r.Field("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth);
    r.Field("childForceExpandHeight", &VerticalLayoutGroup::childForceExpandHeight);
    r.Field("fitHeightToContent", &VerticalLayoutGroup::fitHeightToContent);
  }

  // Positions the children inside `ownLocal` (this object's local rect). Run by the canvas's layout pass.
  void Apply(Rect ownLocal);
  float preferredHeight();
};

}  // namespace eng::ui

/*
 * Stacks the active children that have a RectTransform from top to bottom and writes their
 * anchors, sizes and positions. preferredHeight measures the stack, reaching nested groups through
 * ChildPreferredHeight. Apply optionally sizes its own rect to that height, then sets child
 * widths, measures heights, shares out or aligns the spare room, and places each child.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/object/ReflectImpl.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

TAPES_DEFINE_COMPONENT(VerticalLayoutGroup)

namespace {

std::vector<RectTransform*> LayoutChildren(const SceneObject& o) {
  std::vector<RectTransform*> out;
  for (Transform* c : o.transform().children())
    if (c->gameObject().activeInHierarchy())
      if (auto* rt = c->gameObject().GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

// Without height control the current height stands. Otherwise an enabled nested group is asked
// before an enabled Text, and anything else keeps its current height.
float ChildPreferredHeight(RectTransform& rt, bool controlled) {
  if (!controlled) return rt.rect().height;
  if (auto* g = rt.GetComponent<VerticalLayoutGroup>(); g && g->enabled()) return g->preferredHeight();
  if (auto* t = rt.GetComponent<Text>(); t && t->enabled()) return t->preferredHeight();
  return rt.rect().height;
}

}  // namespace

float VerticalLayoutGroup::preferredHeight() {
  auto kids = LayoutChildren(gameObject());
  float h = padding.top + padding.bottom;
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec3 s = kids[i]->gameObject().transform().localScale();
    // Spacing goes between children only: heights 50 and 70 at scale 1 with spacing 10 add 130.
    h += ChildPreferredHeight(*kids[i], childControlHeight) * s.y + (i ? spacing : 0);
  }
  return h;
}

void VerticalLayoutGroup::Apply(Rect own) {
  auto kids = LayoutChildren(gameObject());
  if (fitHeightToContent) {
    if (auto* rt = GetComponent<RectTransform>()) {
      float want = preferredHeight();
      rt->SetSizeWithCurrentAnchors(1, want);
      // The pivot stays put, so the rect grows away from it.
      own.y = -rt->pivot.y * want;
      own.height = want;
    }
  }
  float innerW = own.width - padding.left - padding.right;
  float innerH = own.height - padding.top - padding.bottom;
  // Set widths first: a wrapped Text's preferred height depends on it.
  for (RectTransform* rt : kids) {
    rt->anchorMin = rt->anchorMax = {0, 1};
    if (childControlWidth) {
      auto* t = rt->GetComponent<Text>();
      // Without forced expansion a Text takes its unwrapped width, up to innerW; other children
      // keep their width.
      if (childForceExpandWidth) rt->sizeDelta.x = innerW;
      else if (t) rt->sizeDelta.x = std::min(innerW, t->preferredWidth());
    }
  }
  std::vector<float> heights;
  float total = 0;
  for (RectTransform* rt : kids) {
    float h = ChildPreferredHeight(*rt, childControlHeight);
    heights.push_back(h);
    total += h * rt->gameObject().transform().localScale().y;
  }
  // The empty check keeps the unsigned size() - 1 from wrapping round.
  total += kids.empty() ? 0 : spacing * float(kids.size() - 1);
  float spare = innerH - total;
  if (childControlHeight && childForceExpandHeight && spare > 0 && !kids.empty()) {
    // With 100 spare and two children each gains 50; spare then becomes 0, so vertical alignment
    // no longer shifts the stack.
    for (auto& h : heights) h += spare / float(kids.size());
    spare = 0;
  }
  int a = static_cast<int>(childAlignment);
  // Alignment values run row by row, three to a row: 5 gives hAlign 2 (right) and vAlign 1
  // (middle).
  int hAlign = a % 3, vAlign = a / 3;
  // spare is negative when the children overflow: at -40, middle alignment starts them 20 above
  // the padded top.
  float y = padding.top + (vAlign == 0 ? 0 : vAlign == 1 ? spare * 0.5f : spare);
  for (size_t i = 0; i < kids.size(); ++i) {
    RectTransform* rt = kids[i];
    Vec3 s = rt->gameObject().transform().localScale();
    float h = heights[i];
    if (childControlHeight) rt->sizeDelta.y = h;
    float w = rt->sizeDelta.x;  // anchors coincide, so the size is the size delta
    float freeX = innerW - w * s.x;
    float x = padding.left + (hAlign == 0 ? 0 : hAlign == 1 ? freeX * 0.5f : freeX);
    // Positions are measured from the parent's top-left anchor to the child's pivot.
    rt->anchoredPosition = {x + w * s.x * rt->pivot.x, -(y + h * s.y * (1 - rt->pivot.y))};
    y += h * s.y + spacing;
  }
}

}  // namespace eng::ui

/*
 * Checks how a canvas point finds its widgets and how pointer events become clicks, tints, toggles
 * and scrolling. The raycast tests query the event system directly and compare names from the
 * topmost down. The pointer tests feed events through Ptr and run Step before looking at the
 * result, since a press, a drag and a release are told apart by what happens over several steps.
 * The scroll tests reuse the button helper, so that one press can end either as a click or as a
 * drag.
 */
#include <gmock/gmock.h>

#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace uitest {
namespace {

using ::testing::ElementsAre;

// Canvas point of a box made by MakeBox with this offset from the canvas centre.
constexpr Vec2 C(float dx, float dy) { return {960 + dx, 540 + dy}; }

class RaycastTest : public UiTest {
 protected:
  // Keeps the order RaycastAll returns, so the ElementsAre checks test the stacking as well as the
  // set of hits.
  std::vector<std::string> NamesAt(Vec2 canvasPoint) {
    std::vector<std::string> out;
    for (Component* c : events->RaycastAll(W(canvasPoint))) out.push_back(c->gameObject().name());
    return out;
  }
};

// Across x, relative to the centre, Back covers -300..300, Child -100..100, Front 50..250 and
// Overlay -300..-200. Each probe point is picked for the boxes that overlap there: 80 is in Front,
// Child and Back at once, while 500 is in none.
TEST_F(RaycastTest, TopFirstBySiblingOrderNestingAndCanvasOrder) {
  SceneObject* low = MakeCanvas("Low", 0);
  SceneObject* high = MakeCanvas("High", 5);
  SceneObject* back = MakeBox("Back", low, {0, 0}, {600, 600});
  MakeBox("Child", back, {0, 0}, {200, 200});
  MakeBox("Front", low, {150, 0}, {200, 200});  // later sibling of Back: above Back and its child
  MakeBox("Overlay", high, {-250, 0}, {100, 100});

  EXPECT_THAT(NamesAt(C(0, 0)), ElementsAre("Child", "Back"));
  EXPECT_THAT(NamesAt(C(150, 0)), ElementsAre("Front", "Back"));
  EXPECT_THAT(NamesAt(C(80, 0)), ElementsAre("Front", "Child", "Back"));
  EXPECT_THAT(NamesAt(C(-250, 0)), ElementsAre("Overlay", "Back"));  // higher sortingOrder first
  EXPECT_THAT(NamesAt(C(500, 0)), ElementsAre());

  // Swapping the sorting orders puts Low's widgets above the overlay.
  high->GetComponent<Canvas>()->sortingOrder = -1;
  // The new order has to show in the next raycast, with no Step in between.
  EXPECT_THAT(NamesAt(C(-250, 0)), ElementsAre("Back", "Overlay"));
}

TEST_F(RaycastTest, SkipsNonTargetsInactiveObjectsAndNonBlockingGroups) {
  SceneObject* canvas = MakeCanvas();
  MakeBox("A", canvas, {0, 0}, {400, 400});
  SceneObject* b = MakeBox("B", canvas, {0, 0}, {200, 200});
  SceneObject* label = MakeBox("Label", b, {0, 0}, {100, 100});
  // The label is the topmost box at the centre, yet a graphic that is no raycast target must let
  // the hit through to B.
  label->GetComponent<Image>()->raycastTarget = false;
  EXPECT_THAT(NamesAt(C(0, 0)), ElementsAre("B", "A"));

  b->SetActive(false);
  EXPECT_THAT(NamesAt(C(0, 0)), ElementsAre("A"));
  b->SetActive(true);

  // B is active again here, so only the group on it can be what removes it from the hits.
  b->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_THAT(NamesAt(C(0, 0)), ElementsAre("A"));

  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_THAT(NamesAt(C(0, 0)), ElementsAre());
}

TEST_F(RaycastTest, ScrollViewportClipsItsContent) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* view = MakeBox("View", canvas, {0, 0}, {400, 200});
  auto* sr = view->AddComponent<ScrollRect>();
  // Anchored across the view's top edge with its pivot there too, so the content hangs down from
  // the top of the viewport.
  SceneObject* content = MakeRect("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
  sr->content = content->GetComponent<RectTransform>();
  // Item sits below the viewport's bottom edge (viewport spans y 440..640).
  SceneObject* item = MakeRect("Item", content, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -250}, {0, 100}});
  item->AddComponent<Image>();

  EXPECT_THAT(NamesAt(C(0, -140)), ElementsAre());  // inside the item, outside the viewport
  // A positive y moves the content up, which brings the item into the viewport for the last check.
  sr->ScrollBy({0, 150});
  EXPECT_THAT(NamesAt(C(0, -140)), ElementsAre());  // item now spans 490..590: still not at 400
  EXPECT_THAT(NamesAt(C(0, -10)), ElementsAre("Item", "View"));
}

class PointerTest : public UiTest {
 protected:
  // The listener keeps the raw clicks pointer, so the counter must outlive any click on the
  // button. The Image that catches the pointer comes from MakeBox.
  Button* MakeButton(const char* name, SceneObject* parent, Vec2 offset, int* clicks) {
    SceneObject* o = MakeBox(name, parent, offset, {200, 120});
    auto* b = o->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

// A covers x -400..-200 and B 200..400, both y -60..60 from the centre. The first case releases 10
// off in each axis, still on A, so a click does not need the exact press point.
TEST_F(PointerTest, ClickNeedsDownAndUpOnTheSameButton) {
  SceneObject* canvas = MakeCanvas();
  int a = 0, b = 0;
  MakeButton("A", canvas, {-300, 0}, &a);
  MakeButton("B", canvas, {300, 0}, &b);

  struct Case {
    const char* what;
    Vec2 down, up;
    int wantA, wantB;
  };
  const Case cases[] = {
      {"down and up on A", C(-300, 0), C(-290, 10), 1, 0},
      {"down on A, up on B", C(-300, 0), C(300, 0), 0, 0},
      {"down on empty, up on B", C(0, 300), C(300, 0), 0, 0},
      {"down on B, out and back, up on B", C(300, 0), C(300, 0), 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    a = b = 0;
    Ptr(0, PointerPhase::Down, c.down);
    Step();
    // Equal points mark the out-and-back case: the pointer leaves for an empty spot and returns
    // before the release. Any new case with equal points takes this detour as well.
    if (c.down == c.up) {
      Ptr(0, PointerPhase::Move, C(0, 300));
      Step();
      Ptr(0, PointerPhase::Move, c.up);
      Step();
    }
    Ptr(0, PointerPhase::Up, c.up);
    Step();
    // One more step with no new event, so a late or repeated click would show in the counts.
    Step();
    EXPECT_EQ(a, c.wantA);
    EXPECT_EQ(b, c.wantB);
  }

  // A cancelled touch (focus lost) never clicks.
  a = 0;
  // Same button and same point as a real click; only the final phase differs.
  Ptr(1, PointerPhase::Down, C(-300, 0));
  Step();
  Ptr(1, PointerPhase::Cancel, C(-300, 0));
  Step();
  EXPECT_EQ(a, 0);
}

TEST_F(PointerTest, NonInteractableButtonIgnoresPointersAndShowsDisabledTint) {
  SceneObject* canvas = MakeCanvas();
  int clicks = 0;
  Button* b = MakeButton("B", canvas, {0, 0}, &clicks);
  b->interactable = false;
  for (int i = 0; i < 2; ++i) {
    Ptr(-1, PointerPhase::Down, C(0, 0));
    Step();
    Ptr(-1, PointerPhase::Up, C(0, 0));
    Step();
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b->currentState(), SelectionState::Disabled);
  EXPECT_EQ(b->GetComponent<Image>()->stateTint, b->disabledColor);
  // Pressing from code must respect the flag too, not just pointer input.
  b->Press();
  EXPECT_EQ(clicks, 0);

  // A non-interactable group around it blocks it the same way.
  b->interactable = true;
  // The button's own flag is back on, so the group on the canvas above it is the only thing left
  // to stop the click.
  canvas->AddComponent<CanvasGroup>()->interactable = false;
  Ptr(-1, PointerPhase::Down, C(0, 0));
  Step();
  Ptr(-1, PointerPhase::Up, C(0, 0));
  Step();
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, MouseHoverAndPressTintTheTargetImage) {
  SceneObject* canvas = MakeCanvas();
  int clicks = 0;
  Button* b = MakeButton("B", canvas, {0, 0}, &clicks);
  SceneObject* label = MakeBox("Label", &b->gameObject(), {0, 0}, {100, 50});
  // MakeButton sets no targetGraphic, yet the tint is expected on the Image of the button's own
  // object.
  Image* img = b->GetComponent<Image>();
  b->pressedColor = {1, 0, 0, 1};
  b->highlightedColor = {0, 1, 0, 1};

  Ptr(-1, PointerPhase::Move, C(0, 300));
  Step();
  EXPECT_EQ(b->currentState(), SelectionState::Normal);
  Ptr(-1, PointerPhase::Move, C(0, 0));  // over the label: bubbles to the button
  Step();
  EXPECT_EQ(b->currentState(), SelectionState::Highlighted);
  EXPECT_EQ(img->stateTint, b->highlightedColor);
  Ptr(-1, PointerPhase::Down, C(0, 0));
  Step();
  EXPECT_EQ(img->stateTint, b->pressedColor);
  Ptr(-1, PointerPhase::Up, C(0, 0));
  Step();
  EXPECT_EQ(clicks, 1);
  // The pointer is still over the button after the release, so it falls back to highlighted, not
  // to normal.
  EXPECT_EQ(b->currentState(), SelectionState::Highlighted);
  Ptr(-1, PointerPhase::Move, C(0, 300));
  Step();
  EXPECT_EQ(img->stateTint, b->normalColor);
  // The label took the raycast hits, but the tint belongs to the button's image alone.
  EXPECT_EQ(label->GetComponent<Image>()->stateTint, Color::White());
}

TEST_F(PointerTest, ToggleFlipsAndReportsEachChange) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* o = MakeBox("Toggle", canvas, {0, 0}, {120, 120});
  SceneObject* check = MakeBox("Check", o, {0, 0}, {60, 60});
  // The mark lies over the tap point, so without this it would be hit in place of the toggle's own
  // box.
  check->GetComponent<Image>()->raycastTarget = false;
  auto* t = o->AddComponent<Toggle>();
  t->graphic = check->GetComponent<Image>();
  // Fixes the start at off, so the two taps must report true and then false.
  t->SetIsOnWithoutNotify(false);
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });

  for (int i = 0; i < 2; ++i) {
    Ptr(3, PointerPhase::Down, C(10, 10));
    Step();
    Ptr(3, PointerPhase::Up, C(10, 10));
    Step();
    // The mark's enabled flag has to follow the value after each tap.
    EXPECT_EQ(check->GetComponent<Image>()->enabled(), t->isOn);
  }
  EXPECT_THAT(seen, ElementsAre(true, false));
  t->SetIsOn(false);  // no change, no notice
  EXPECT_EQ(seen.size(), 2u);
}

// Puts a 1000 tall content in a 200 tall viewport, which leaves 800 of scroll travel; the expected
// positions below are fractions of that. The item's button starts at the canvas centre, so a press
// there can turn into a click or a drag.
class ScrollTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    SceneObject* canvas = MakeCanvas();
    view = MakeBox("View", canvas, {0, 0}, {400, 200});
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Content 1000 tall, top aligned with the viewport's top: normalized y starts at 1.
    SceneObject* content = MakeRect("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
    content->AddComponent<Image>()->raycastTarget = false;
    scroll->content = content->GetComponent<RectTransform>();
    // The zero offset is only a placeholder: the anchors and position are replaced just below.
    itemButton = MakeButton("Item", content, {0, 0}, &itemClicks);
    auto* rt = itemButton->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->anchoredPosition = {0, -100};  // centre 100 below the content's top: at canvas y 540
    scroll->onValueChanged.AddListener([this](Vec2 v) { values.push_back(v); });
  }
  SceneObject* view = nullptr;
  ScrollRect* scroll = nullptr;
  Button* itemButton = nullptr;
  int itemClicks = 0;
  // Filled by the scroll listener, which is added last in SetUp, so it holds only changes made
  // after the setup.
  std::vector<Vec2> values;
};

TEST_F(ScrollTest, DraggingMovesContentAndNormalizedPositionWithinLimits) {
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);
  Ptr(0, PointerPhase::Down, C(0, 0));
  Step();
  Ptr(0, PointerPhase::Move, C(0, 20));  // past the drag threshold
  Step();
  EXPECT_EQ(events->dragTarget(0), scroll);
  Ptr(0, PointerPhase::Move, C(0, 220));  // drag up: the content follows the finger from the press
  Step();
  // Measured from the press, so the 20 spent passing the threshold counts as well: 1 - 220 / 800 =
  // 0.725.
  EXPECT_NEAR(scroll->normalizedPosition().y, 1 - 220.0f / 800.0f, 1e-3f);
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.back().y, 1 - 220.0f / 800.0f, 1e-3f);
  Ptr(0, PointerPhase::Move, C(0, 2000));  // far beyond the end: stops at the bottom
  Step();
  EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-3f);
  Ptr(0, PointerPhase::Up, C(0, 2000));
  Step();
  // The press began on the item, but the drag took it: no click.
  EXPECT_EQ(itemClicks, 0);

  scroll->SetNormalizedPosition({0, 0.5f});
  // Half of the 800 travel lifts the content's top by 400 from the viewport's top at 640, to 1040.
  EXPECT_NEAR(scroll->content->canvasRect().yMax(), 640 + 400, 1e-3f);
}

TEST_F(ScrollTest, TwoTouchesOneDraggingOneClicking) {
  SceneObject* canvas = engine.Find("Canvas");
  int clicks = 0;
  // At x 600..800 from the centre, well clear of the scroll view's -200..200.
  MakeButton("Other", canvas, {700, 0}, &clicks);

  Ptr(0, PointerPhase::Down, C(0, 0));
  Step();
  Ptr(0, PointerPhase::Move, C(0, 50));
  Ptr(1, PointerPhase::Down, C(700, 0));
  Step();
  Ptr(0, PointerPhase::Move, C(0, 150));
  Step();
  EXPECT_EQ(events->dragTarget(0), scroll);
  EXPECT_EQ(events->pressTarget(1), engine.Find("Canvas/Other")->GetComponent<Button>());
  // Both fingers report within one step: the release must click Other while the move still
  // scrolls, to 1 - 250 / 800 = 0.6875.
  Ptr(1, PointerPhase::Up, C(700, 0));
  Ptr(0, PointerPhase::Move, C(0, 250));
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events->dragTarget(0), scroll);  // the drag goes on undisturbed
  EXPECT_NEAR(scroll->normalizedPosition().y, 1 - 250.0f / 800.0f, 1e-3f);
  Ptr(0, PointerPhase::Up, C(0, 250));
  Step();
  EXPECT_EQ(itemClicks, 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, TapOnAnItemInsideTheScrollViewClicksIt) {
  Ptr(0, PointerPhase::Down, C(0, 0));
  Step();
  // Offset 3, 4 is a distance of 5 from the press.
  Ptr(0, PointerPhase::Move, C(3, 4));  // a wobble under the drag threshold
  Step();
  Ptr(0, PointerPhase::Up, C(3, 4));
  Step();
  EXPECT_EQ(itemClicks, 1);
  // Below the threshold the content must not move at all, so the listener hears nothing.
  EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace uitest

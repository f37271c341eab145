#include "UiTestKit.h"

#include "engine/render/Renderer.h"

namespace uitest {
namespace {

void ExpectRect(const Rect& r, const Rect& want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.width, want.width, 1e-3f);
  EXPECT_NEAR(r.height, want.height, 1e-3f);
}

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, NestedAnchorsPivotsSizesAndScale) {
  SceneObject* canvas = MakeCanvas();
  // Stretched panel inset 100 px left/right, 50 bottom/top: 1720 x 980 at (100, 50).
  SceneObject* panel = MakeRect("Panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -100}});
  // Top-right corner of the panel, pivot at its own top-right, pulled 20 px in from both edges.
  SceneObject* corner = MakeRect("Corner", panel, {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {300, 200}});
  // Horizontal stretch across the corner's bottom half, pivot bottom-left, moved up 10.
  SceneObject* bar = MakeRect("Bar", corner, {{0, 0}, {1, 0.5f}, {0, 0}, {0, 10}, {0, 0}});
  // Scaled child: 2x about its pivot at the corner's centre.
  SceneObject* badge = MakeRect("Badge", corner, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 30}});
  badge->transform().SetLocalScale({2, 2, 1});

  struct Case {
    SceneObject* obj;
    Rect canvas;
    Rect local;
  };
  const Case cases[] = {
      {panel, {100, 50, 1720, 980}, {-860, -490, 1720, 980}},
      {corner, {1500, 810, 300, 200}, {-300, -200, 300, 200}},
      {bar, {1500, 820, 300, 100}, {0, 0, 300, 100}},
      {badge, {1610, 880, 80, 60}, {-20, -15, 40, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.obj->name());
    auto* rt = c.obj->GetComponent<RectTransform>();
    ExpectRect(rt->canvasRect(), c.canvas);
    ExpectRect(rt->rect(), c.local);
  }

  // Scaling the corner scales its children about the corner's pivot.
  corner->transform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(corner->GetComponent<RectTransform>()->canvasRect(), {1650, 910, 150, 100});
  ExpectRect(bar->GetComponent<RectTransform>()->canvasRect(), {1650, 915, 150, 50});

  Vec2 corners[4];
  bar->GetComponent<RectTransform>()->GetWorldCorners(corners);
  EXPECT_EQ(corners[0], (Vec2{1650, 915}));  // bottom-left
  EXPECT_EQ(corners[1], (Vec2{1650, 965}));  // top-left
  EXPECT_EQ(corners[2], (Vec2{1800, 965}));
  EXPECT_EQ(corners[3], (Vec2{1800, 915}));
}

TEST_F(RectTransformTest, ScreenRectFollowsTheWindowLetterbox) {
  SceneObject* canvas = MakeCanvas();
  // Bottom-left 192 x 108 corner of the canvas.
  auto* rt = MakeRect("Box", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {192, 108}})->GetComponent<RectTransform>();
  ExpectRect(rt->canvasRect(), {0, 0, 192, 108});

  struct Case {
    int w, h;
    Rect screen;  // window px, y down
  };
  const Case cases[] = {
      {960, 540, {0, 486, 96, 54}},        // exact 16:9 at half size
      {2560, 1080, {320, 972, 192, 108}},  // wider: pillarboxed, 320 px bars
      {1280, 1024, {0, 800, 128, 72}},     // taller: letterboxed, 152 px bars
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    ScreenTransform st = LetterboxTransform(c.w, c.h);
    ExpectRect(rt->ScreenRect(st), c.screen);
    // And back: the box's window centre lands on its canvas centre.
    Vec2 back = ScreenToCanvas(st, {c.screen.x + c.screen.width / 2, c.screen.y + c.screen.height / 2});
    EXPECT_NEAR(back.x, 96, 1e-3f);
    EXPECT_NEAR(back.y, 54, 1e-3f);
  }
  // The letterbox matches the renderer's own.
  auto r = Renderer::CreateHeadless(1280, 1024);
  ASSERT_NE(r, nullptr);
  ScreenTransform mine = LetterboxTransform(1280, 1024), theirs = r->ReferenceToScreen();
  EXPECT_EQ(mine.offset, theirs.offset);
  EXPECT_FLOAT_EQ(mine.scale, theirs.scale);
}

TEST_F(RectTransformTest, ObjectWithoutRectTransformPassesItsParentsRectThrough) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* panel = MakeRect("Panel", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400}});
  SceneObject* group = engine.CreateObject("Group", &panel->transform());
  SceneObject* leaf = MakeRect("Leaf", group, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}});
  ExpectRect(leaf->GetComponent<RectTransform>()->canvasRect(), {450, 450, 50, 50});
}

}  // namespace
}  // namespace uitest

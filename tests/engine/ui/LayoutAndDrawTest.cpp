#include <cmath>
#include <filesystem>

#include "UiTestKit.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {
namespace {

using UiText = eng::ui::Text;

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingSpacingAndAlignment) {
  SceneObject* canvas = MakeCanvas();
  // 400 x 600 panel, bottom-left at (100, 100).
  SceneObject* panel = MakeRect("Panel", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 600}});
  auto* g = panel->AddComponent<VerticalLayoutGroup>();
  g->padding = {10, 20, 30, 40};
  g->spacing = 5;
  g->childAlignment = TextAnchor::UpperCenter;
  SceneObject* a = MakeBox("A", panel, {0, 0}, {100, 50});
  SceneObject* hidden = MakeBox("Hidden", panel, {0, 0}, {100, 500});
  hidden->SetActive(false);
  SceneObject* b = MakeBox("B", panel, {0, 0}, {200, 80});
  b->GetComponent<RectTransform>()->pivot = {0, 0};  // the pivot must not move the slot
  events->UpdateLayout();

  // Inner area: x 110..480 (370 wide), top at 700 - 30 = 670.
  Rect ra = a->GetComponent<RectTransform>()->canvasRect(), rb = b->GetComponent<RectTransform>()->canvasRect();
  EXPECT_NEAR(ra.x, 110 + (370 - 100) / 2.0f, 1e-3f);
  EXPECT_NEAR(ra.yMax(), 670, 1e-3f);
  EXPECT_NEAR(ra.height, 50, 1e-3f);
  EXPECT_NEAR(rb.x, 110 + (370 - 200) / 2.0f, 1e-3f);
  EXPECT_NEAR(rb.yMax(), 670 - 50 - 5, 1e-3f);  // the inactive child takes no room

  // Controlled sizes: full inner width, and the bottom alignment moves the stack down.
  g->childControlWidth = true;
  g->childAlignment = TextAnchor::LowerLeft;
  events->UpdateLayout();
  ra = a->GetComponent<RectTransform>()->canvasRect();
  rb = b->GetComponent<RectTransform>()->canvasRect();
  EXPECT_NEAR(ra.width, 370, 1e-3f);
  EXPECT_NEAR(rb.x, 110, 1e-3f);
  EXPECT_NEAR(rb.y, 100 + 40, 1e-3f);
  EXPECT_NEAR(ra.y, 140 + 80 + 5, 1e-3f);
}

TEST_F(LayoutTest, GroupFittedToContentGrowsWithWrappedText) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* list = MakeRect("List", canvas, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {500, 0}});
  auto* g = list->AddComponent<VerticalLayoutGroup>();
  g->childControlWidth = g->childControlHeight = true;
  g->fitHeightToContent = true;
  g->spacing = 10;
  SceneObject* label = MakeRect("Label", list, {});
  auto* text = label->AddComponent<UiText>();
  text->fontSize = 32;
  text->text = "one";
  events->UpdateLayout();
  float oneLine = label->GetComponent<RectTransform>()->rect().height;
  ASSERT_GT(oneLine, 0);
  text->text = "a sentence long enough to wrap over several lines inside five hundred pixels of width";
  events->UpdateLayout();
  float wrapped = label->GetComponent<RectTransform>()->rect().height;
  EXPECT_GE(wrapped, 3 * oneLine - 1);
  EXPECT_NEAR(list->GetComponent<RectTransform>()->rect().height, wrapped, 1e-3f);
  EXPECT_NEAR(list->GetComponent<RectTransform>()->canvasRect().yMax(), 1080, 1e-3f);  // grows downwards
}

TEST_F(LayoutTest, TextPreferredSizes) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* o = MakeRect("T", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 100}});
  auto* t = o->AddComponent<UiText>();
  t->fontSize = 30;
  t->text = "word";
  float w1 = t->preferredWidth(), h1 = t->preferredHeight();
  ASSERT_GT(w1, 0);
  t->text = "word word word word word word word word word word word word word word word word";
  EXPECT_GT(t->preferredWidth(), 300);  // unwrapped width ignores the rect
  float h = t->preferredHeight();
  EXPECT_GE(h, 3 * h1 - 1);
  o->GetComponent<RectTransform>()->sizeDelta.x = 2000;
  EXPECT_NEAR(t->preferredHeight(), h1, 1);  // wide enough: one line again
  t->text = "<size=60>big</size> line";
  EXPECT_GT(t->preferredHeight(), h1 * 1.5f);
}

TEST(ImageFill, RegionsCoverTheFilledShare) {
  const Rect r{100, 100, 200, 100};
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    Vec2 inside, outside;  // points that must and must not be covered
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, true, {110, 150}, {200, 150}},
      {FillMethod::Horizontal, 1, 0.25f, true, {290, 150}, {200, 150}},
      {FillMethod::Vertical, 0, 0.3f, true, {200, 110}, {200, 150}},
      {FillMethod::Vertical, 1, 0.3f, true, {200, 190}, {200, 150}},
      // From the top, clockwise a quarter: the top-right quarter of the rect.
      {FillMethod::Radial360, 2, 0.25f, true, {260, 180}, {140, 180}},
      {FillMethod::Radial360, 2, 0.25f, false, {140, 180}, {260, 180}},
      {FillMethod::Radial360, 0, 0.75f, true, {140, 180}, {260, 120}},  // from the bottom, leaving bottom-right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.method) * 10 + c.origin);
    auto parts = Image::FilledRegions(r, c.method, c.origin, c.amount, c.clockwise, 1);
    float area = 0;
    bool in = false, out = false;
    for (const Rect& p : parts) {
      area += p.width * p.height;
      in = in || p.Contains(c.inside);
      out = out || p.Contains(c.outside);
    }
    // Radial pieces are exact at column centres, so the area is close but not exact.
    EXPECT_NEAR(area / (r.width * r.height), c.amount, 0.01f);
    EXPECT_TRUE(in);
    EXPECT_FALSE(out);
  }
  EXPECT_TRUE(Image::FilledRegions(r, FillMethod::Radial360, 0, 0, true, 1).empty());
  EXPECT_EQ(Image::FilledRegions(r, FillMethod::Radial360, 0, 1, true, 1).size(), 1u);
}

class DrawTest : public UiTest {};

TEST_F(DrawTest, HeadlessScreenshotOfASmallCanvas) {
  auto r = Renderer::CreateHeadless(480, 270);
  ASSERT_NE(r, nullptr);
  SceneObject* canvas = MakeCanvas();
  SceneObject* panel = MakeRect("Panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-160, -160}});
  panel->AddComponent<Image>()->color = {0.10f, 0.12f, 0.18f, 1};
  SceneObject* button = MakeBox("Button", panel, {-400, 0}, {480, 160});
  button->AddComponent<Image>()->color = {0.25f, 0.45f, 0.35f, 1};
  button->AddComponent<Button>();
  SceneObject* label = MakeRect("Label", button, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
  auto* text = label->AddComponent<UiText>();
  text->text = "Play <color=#FFCC66>tape</color>";
  text->fontSize = 56;
  text->alignment = TextAnchor::MiddleCenter;
  SceneObject* dial = MakeBox("Dial", panel, {400, 0}, {320, 320});
  auto* fill = dial->GetComponent<Image>();
  fill->color = {0.9f, 0.3f, 0.2f, 1};
  fill->imageType = ImageType::Filled;
  fill->fillMethod = FillMethod::Radial360;
  fill->fillOrigin = 2;
  fill->fillAmount = 0.75f;

  r->BeginFrame(Camera2D{});
  events->Draw(*r);
  r->EndFrame();
  std::filesystem::create_directories("screenshots");
  EXPECT_TRUE(r->SavePng("screenshots/ui_canvas.png"));
  eng::Image img = r->ReadPixels();

  // Canvas point to pixel of the 480x270 frame (quarter scale).
  auto at = [&](Vec2 c) { return img.GetColor(int(c.x / 4), int((1080 - c.y) / 4)); };
  auto near = [](Color a, Color b) { return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f; };
  EXPECT_TRUE(near(at({40, 40}), Color::Black()));                  // outside the panel's inset
  EXPECT_TRUE(near(at({200, 200}), {0.10f, 0.12f, 0.18f, 1}));      // panel
  EXPECT_TRUE(near(at({340, 470}), {0.25f, 0.45f, 0.35f, 1}));      // button, away from the label
  EXPECT_TRUE(near(at({1400, 640}), {0.9f, 0.3f, 0.2f, 1}));        // dial, top-right quarter: filled
  EXPECT_TRUE(near(at({1290, 650}), {0.10f, 0.12f, 0.18f, 1}));     // dial, top-left quarter: empty
  // The label drew light pixels somewhere inside the button.
  int bright = 0;
  for (int y = 540 / 4 - 15; y < 540 / 4 + 15; ++y)
    for (int x = (560 - 200) / 4; x < (560 + 200) / 4; ++x)
      if (img.GetColor(x, y).r > 0.8f) ++bright;
  EXPECT_GT(bright, 20);
}

// Text under a scaled parent is laid out at the rect's own size and drawn through the scale: it
// shrinks with a popup growing in instead of wrapping anew, and a one-axis scale squeezes one axis.
TEST_F(DrawTest, TextFollowsTheScalesAboveIt) {
  auto r = Renderer::CreateHeadless(960, 540);
  ASSERT_NE(r, nullptr);
  SceneObject* canvas = MakeCanvas();
  SceneObject* holder = MakeBox("Holder", canvas, {0, 0}, {900, 300}, false);
  SceneObject* label = MakeRect("Label", holder, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
  auto* text = label->AddComponent<UiText>();
  text->text = "A whole row of words here";
  text->fontSize = 64;
  text->wrap = true;
  text->alignment = TextAnchor::MiddleCenter;
  // The bright pixels' box, in window pixels.
  auto measure = [&](Vec2 scale) {
    holder->transform().SetLocalScale({scale.x, scale.y, 1});
    r->BeginFrame(Camera2D{});
    events->Draw(*r);
    r->EndFrame();
    eng::Image img = r->ReadPixels();
    int x0 = img.width, x1 = -1, y0 = img.height, y1 = -1;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (img.GetColor(x, y).r > 0.5f) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    return Vec2{float(x1 - x0 + 1), float(y1 - y0 + 1)};
  };
  Vec2 full = measure({1, 1});
  ASSERT_GT(full.x, 100);
  ASSERT_LT(full.y, 60);  // one line at full size
  struct Case {
    Vec2 scale;
  } cases[] = {{{0.5f, 0.5f}}, {{0.5f, 1}}, {{1, 0.5f}}, {{-1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << " x " << c.scale.y);
    Vec2 box = measure(c.scale);
    EXPECT_NEAR(box.x / full.x, std::abs(c.scale.x), 0.12f);
    EXPECT_NEAR(box.y / full.y, std::abs(c.scale.y), 0.15f);
  }
  // Scaled to nothing, it draws nothing.
  Vec2 none = measure({0, 1});
  EXPECT_LE(none.x, 0);
}

}  // namespace
}  // namespace uitest

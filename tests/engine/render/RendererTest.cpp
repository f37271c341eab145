/*
 * Exercises the Renderer directly, without an engine or components. A test submits sprites, lines,
 * quads and lights between BeginFrame and EndFrame, then reads the picture back and looks at
 * pixels found through WorldToScreen, which takes its view from the camera given to BeginFrame.
 * Submission order is not drawing order: layer, order and group decide first, and lights added
 * after the sprites still shade them. The last test checks the sorting layer table by itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace eng;

namespace {

using test::SolidSprite;

Mat4 At(Vec3 p, Vec3 scale = {1, 1, 1}, Quat r = Quat::Identity()) { return Mat4::TRS(p, r, scale); }

// Mean of the three colour channels, each 0 to 1, at a position cut to whole pixels. The fixture's
// background gives 0.06, so a limit a little above that means nothing was drawn there.
float Luma(const Image& img, Vec2 screen) {
  Color c = img.GetColor(int(screen.x), int(screen.y));
  return (c.r + c.g + c.b) / 3;
}

// 640x360: exactly 16:9, so screen and viewport coincide. Camera height 2 units: 180 px per unit.
struct Scene : testing::Test {
  std::unique_ptr<Renderer> r;
  Camera2D cam{{0, 0}, 1.0f, Color(0.05f, 0.05f, 0.08f)};
  void SetUp() override {
    std::string err;
    // A fatal failure in SetUp keeps the test body from running, so the tests use r unchecked.
    r = Renderer::CreateHeadless(640, 360, &err);
    ASSERT_TRUE(r) << err;
  }
};

}  // namespace

TEST_F(Scene, PointLightBrightensTheLitSpriteNearIt) {
  auto wall = SolidSprite(0xB0B0B0FF);
  r->BeginFrame(cam);
  SpriteDraw d{.sprite = wall.get(), .world = At({0, 0, 0}, {4, 2, 1})};  // covers the view
  r->DrawSprite(d);
  r->AddLight({.type = LightDraw::Global, .color = Color::White(), .intensity = 0.1f});
  r->AddLight({.type = LightDraw::Point, .position = {-1, 0}, .color = Color(1, 0.8f, 0.5f), .intensity = 1.2f,
               .radius = 0.8f, .innerRadius = 0.1f});
  r->EndFrame();
  Image img = r->ReadPixels();
  float under = Luma(img, r->WorldToScreen({-1, 0}));
  float mid = Luma(img, r->WorldToScreen({-0.6f, 0}));
  float far = Luma(img, r->WorldToScreen({1.2f, 0.5f}));
  EXPECT_GT(under, 0.5f);
  EXPECT_GT(under, mid);
  EXPECT_GT(mid, far);
  // 0xB0 is 176/255 = 0.69, and the point lies more than 2 units from the lamp, well beyond its
  // radius of 0.8.
  EXPECT_NEAR(far, 0.69f * 0.1f, 0.02f);  // only the global light
  // Warm light tints warm.
  Color c = img.GetColor(int(r->WorldToScreen({-1, 0}).x), int(r->WorldToScreen({-1, 0}).y));
  EXPECT_GT(c.r, c.b + 0.2f);
}

TEST_F(Scene, UnlitSpritesIgnoreLightsAndLitOnesGoDarkWithout) {
  auto grey = SolidSprite(0x808080FF);
  // A sprite can be made unlit by its material or by the lit flag, and each must work alone. The
  // global light of intensity 0 turns the lit sprite black, while the unlit 0x80 stays at 128/255
  // = 0.5.
  for (MaterialType unlitBy : {MaterialType::Unlit, MaterialType::Default}) {
    r->BeginFrame(cam);
    SpriteDraw lit{.sprite = grey.get(), .world = At({-1, 0, 0})};
    SpriteDraw unlit{.sprite = grey.get(), .world = At({1, 0, 0})};
    if (unlitBy == MaterialType::Unlit)
      unlit.material.type = MaterialType::Unlit;
    else
      unlit.lit = false;
    r->DrawSprite(lit);
    r->DrawSprite(unlit);
    r->AddLight({.type = LightDraw::Global, .intensity = 0.0f});
    r->EndFrame();
    Image img = r->ReadPixels();
    EXPECT_LT(Luma(img, r->WorldToScreen({-1, 0})), 0.02f);
    EXPECT_NEAR(Luma(img, r->WorldToScreen({1, 0})), 0.5f, 0.01f);
  }
}

TEST_F(Scene, NoLightsMeansUnshaded) {
  auto grey = SolidSprite(0x808080FF);
  // The sprite is lit by default, yet with no light at all it keeps its full colour. That differs
  // from the test above, where a light of intensity 0 exists and makes it black.
  r->BeginFrame(cam);
  r->DrawSprite({.sprite = grey.get(), .world = At({0, 0, 0})});
  r->EndFrame();
  EXPECT_NEAR(Luma(r->ReadPixels(), r->WorldToScreen({0, 0})), 0.5f, 0.01f);
}

TEST_F(Scene, SortingDecidesWhatIsOnTop) {
  auto red = SolidSprite(0xFF0000FF), blue = SolidSprite(0x0000FFFF);
  SortingLayers layers;
  int back = *layers.IndexOf("DecorateBack"), def = *layers.IndexOf("Default"), top = *layers.IndexOf("Top");
  struct Case {
    const char* what;
    int redLayer, redOrder, blueLayer, blueOrder;
    bool redFirst;  // submission
    bool redOnTop;
  } cases[] = {
      {"later layer wins over order", top, -5, def, 100, true, true},
      {"earlier layer loses", back, 10, def, 0, false, false},
      {"order in layer", def, 2, def, 1, true, true},
      {"submission breaks ties", def, 0, def, 0, false, true},
      {"submission breaks ties, other way", def, 0, def, 0, true, false},
  };
  for (const auto& c : cases) {
    r->BeginFrame(cam);
    SpriteDraw rd{.sprite = red.get(), .world = At({0, 0, 0}), .sortingLayer = c.redLayer, .orderInLayer = c.redOrder};
    SpriteDraw bd{.sprite = blue.get(), .world = At({0.2f, 0, 0}), .sortingLayer = c.blueLayer, .orderInLayer = c.blueOrder};
    if (c.redFirst) {
      r->DrawSprite(rd);
      r->DrawSprite(bd);
    } else {
      r->DrawSprite(bd);
      r->DrawSprite(rd);
    }
    r->EndFrame();
    // Red covers x -0.5 to 0.5 and blue -0.3 to 0.7, so at 0.1 both are present and the pixel
    // shows the upper one.
    Vec2 p = r->WorldToScreen({0.1f, 0});
    Color px = r->ReadPixels().GetColor(int(p.x), int(p.y));
    EXPECT_EQ(px.r > 0.9f, c.redOnTop) << c.what;
    EXPECT_EQ(px.b > 0.9f, !c.redOnTop) << c.what;
  }
}

TEST_F(Scene, SortingGroupsSortAsOneBlock) {
  auto red = SolidSprite(0xFF0000FF), blue = SolidSprite(0x0000FFFF), green = SolidSprite(0x00FF00FF);
  r->BeginFrame(cam);
  // The group sits at order 5; its high inner order must not lift it above the green at order 6,
  // but inside the group the inner order still decides.
  DrawGroup g{.id = 7, .sortingLayer = 0, .orderInLayer = 5};
  r->DrawSprite({.sprite = blue.get(), .world = At({0.3f, 0, 0}), .orderInLayer = 100, .group = g});
  r->DrawSprite({.sprite = red.get(), .world = At({0, 0, 0}), .orderInLayer = 50, .group = g});
  r->DrawSprite({.sprite = green.get(), .world = At({-0.6f, 0, 0}), .orderInLayer = 6});
  r->EndFrame();
  Image img = r->ReadPixels();
  // At 0.1 red and blue overlap without green. At -0.3 red and green overlap, as blue only starts
  // at -0.2; red's inner order of 50 must not beat green's 6 there.
  auto at = [&](float x) {
    Vec2 p = r->WorldToScreen({x, 0});
    return img.GetColor(int(p.x), int(p.y));
  };
  EXPECT_GT(at(0.1f).b, 0.9f);   // blue over red inside the group
  EXPECT_GT(at(-0.3f).g, 0.9f);  // green over the whole group
}

TEST_F(Scene, RotationAboutXForeshortens) {
  auto white = SolidSprite(0xFFFFFFFF, 64, 64);
  // Counts the bright pixels in the column through the sprite's middle. One unit is 180 pixels,
  // and a turn of 60 degrees leaves cos 60 = 0.5 of it, which is 90.
  auto measureHeight = [&](float xDeg) {
    r->BeginFrame({{0, 0}, 1.0f, Color::Black()});
    r->DrawSprite({.sprite = white.get(), .world = At({0, 0, 0}, {1, 1, 1}, Quat::Euler(xDeg, 0, 0))});
    r->EndFrame();
    Image img = r->ReadPixels();
    int col = 320, count = 0;
    for (int y = 0; y < img.height; ++y) count += img.GetColor(col, y).r > 0.5f;
    return count;
  };
  int flat = measureHeight(0), tilted = measureHeight(60);
  EXPECT_NEAR(flat, 180, 1);
  EXPECT_NEAR(tilted, 90, 1);
}

TEST_F(Scene, FlipAndPivotPlaceTheSprite) {
  Image img(2, 1);
  img.Set(0, 0, 0xFF0000FF);
  img.Set(1, 0, 0x0000FFFF);
  Sprite s{std::make_shared<Texture>(std::move(img)), {0, 0, 2, 1}, {0, 0}, 2.0f, "pair"};  // 1x0.5 units
  for (bool flip : {false, true}) {
    r->BeginFrame(cam);
    r->DrawSprite({.sprite = &s, .world = At({0, 0, 0}), .flipX = flip});
    r->EndFrame();
    Image out = r->ReadPixels();
    // The texel centres are a quarter and three quarters of a unit right of the pivot. A flip
    // swaps the colours within the same box instead of folding the sprite over its pivot, so the
    // check left of the origin holds both times.
    Vec2 left = r->WorldToScreen({0.25f, 0.25f}), right = r->WorldToScreen({0.75f, 0.25f});
    EXPECT_EQ(out.GetColor(int(left.x), int(left.y)).r > 0.9f, !flip);
    EXPECT_EQ(out.GetColor(int(right.x), int(right.y)).r > 0.9f, flip);
    // Pivot at bottom-left: nothing left of or below the origin.
    Vec2 outside = r->WorldToScreen({-0.1f, 0.25f});
    EXPECT_LT(Luma(out, outside), 0.1f);
  }
}

// A sheet: the sprite is red, blue and a clear texel, with green and yellow neighbours that must never
// show. The clear texel is trimmed away when drawn, so the trimmed box must follow flips and mirrors.
TEST_F(Scene, FlipAndMirrorPickTheSpritesOwnPixels) {
  Image img(5, 1);
  img.Set(0, 0, 0x00FF00FF);
  img.Set(1, 0, 0xFF0000FF);
  img.Set(2, 0, 0x0000FFFF);
  img.Set(4, 0, 0xFFFF00FF);
  Sprite s{std::make_shared<Texture>(std::move(img)), {1, 0, 3, 1}, {0.5f, 0.5f}, 2.0f, "trio"};  // 1.5x0.5 units
  struct Case {
    bool flipX;
    float scaleX;
    bool redLeft;
  } cases[] = {{false, 1, true}, {true, 1, false}, {false, -1, false}, {true, -1, true}};
  // A flip and a negative x scale each mirror the sprite, and the two together cancel out.
  for (const auto& c : cases) {
    r->BeginFrame(cam);
    r->DrawSprite({.sprite = &s, .world = At({0, 0, 0}, {c.scaleX, 1, 1}), .flipX = c.flipX});
    r->EndFrame();
    Image out = r->ReadPixels();
    // Texel centres are at x -0.5, 0 and 0.5. Blue is in the middle and stays there, while red and
    // clear swap ends.
    auto at = [&](float x) {
      Vec2 p = r->WorldToScreen({x, 0});
      return out.GetColor(int(p.x), int(p.y));
    };
    std::string what = "flip " + std::to_string(c.flipX) + " scale " + std::to_string(c.scaleX);
    Color red = at(c.redLeft ? -0.5f : 0.5f), clear = at(c.redLeft ? 0.5f : -0.5f);
    EXPECT_GT(red.r, 0.9f) << what;
    EXPECT_GT(at(0).b, 0.9f) << what;
    EXPECT_LT(clear.r + clear.g + clear.b, 0.3f) << what;
    // Both neighbours have full green and the sprite has none, so the green channel alone reveals
    // sampling past the sprite's edge. The scan stays just inside the edges at -0.75 and 0.75.
    for (float x = -0.73f; x <= 0.73f; x += 0.04f) EXPECT_LT(at(x).g, 0.1f) << what << " at " << x;
  }
}

// Lit items are lit and unlit ones are not, whichever is on top: a lit item above an unlit one must not
// darken it, and an unlit one above a lit one must not be darkened with it.
TEST_F(Scene, LightingFollowsEachItemInSortOrder) {
  auto white = SolidSprite(0xFFFFFFFF);
  struct Case {
    bool wideLit, smallLit;
  } cases[] = {{false, true}, {true, false}, {false, false}, {true, true}};
  // The four rows are all combinations. The small sprite is seen at the centre and only the wide
  // one at x 0.8, so each point expects 0.25 if its sprite is lit and 1 if not.
  for (const auto& c : cases) {
    r->BeginFrame(cam);
    // Wide underneath (2x1 units), small on top (0.5 units square), at the centre.
    r->DrawSprite({.sprite = white.get(), .world = At({0, 0, 0}, {2, 1, 1}), .orderInLayer = 0, .lit = c.wideLit});
    r->DrawSprite({.sprite = white.get(), .world = At({0, 0, 0}, {0.5f, 0.5f, 1}), .orderInLayer = 1, .lit = c.smallLit});
    r->AddLight({.type = LightDraw::Global, .intensity = 0.25f});
    r->EndFrame();
    Image out = r->ReadPixels();
    std::string what = "wide lit " + std::to_string(c.wideLit) + ", small lit " + std::to_string(c.smallLit);
    EXPECT_NEAR(Luma(out, r->WorldToScreen({0, 0})), c.smallLit ? 0.25f : 1.0f, 0.02f) << what;
    EXPECT_NEAR(Luma(out, r->WorldToScreen({0.8f, 0})), c.wideLit ? 0.25f : 1.0f, 0.02f) << what;
    // The background is lit too.
    EXPECT_LT(Luma(out, r->WorldToScreen({0, 0.8f})), 0.03f) << what;
  }
}

// The view is 3.56 x 2 units about the origin. What lies wholly outside it is not drawn and, unlit,
// does not split the lit picture; what reaches into it by a sliver still shows.
TEST_F(Scene, ItemsOutsideTheViewAreSkippedWithoutChangingThePicture) {
  auto white = SolidSprite(0xFFFFFFFF), red = SolidSprite(0xFF0000FF), green = SolidSprite(0x00FF00FF);
  r->BeginFrame(cam);
  r->DrawSprite({.sprite = white.get(), .world = At({0, 0, 0}, {4, 2, 1}), .orderInLayer = 0});
  r->DrawSprite({.sprite = white.get(), .world = At({9, 0, 0}), .orderInLayer = 1, .lit = false});   // far right
  r->DrawSprite({.sprite = white.get(), .world = At({0, -1.6f, 0}), .orderInLayer = 1, .lit = false});  // below
  r->DrawLine({.points = {{-5, 3}, {5, 3}}, .width = 0.1f, .color = Color::White(), .orderInLayer = 1, .lit = false});
  r->DrawSprite({.sprite = white.get(), .world = At({0, 0, 0}, {0.5f, 0.5f, 1}), .orderInLayer = 2});
  // A sliver of 0.05 units at the left edge, and a square turned 45 degrees whose corner alone reaches in.
  r->DrawSprite({.sprite = red.get(), .world = At({-1.778f - 0.2f, 0, 0}, {0.5f, 0.5f, 1}), .orderInLayer = 3, .lit = false});
  // Half the diagonal is 0.25 x 1.414 = 0.35, so the lowest corner is at 1.3 - 0.35 = 0.95, just
  // under the view's top edge at 1.
  r->DrawSprite({.sprite = green.get(), .world = At({0, 1.0f + 0.3f, 0}, {0.5f, 0.5f, 1}, Quat::Euler(0, 0, 45)), .orderInLayer = 3,
                 .lit = false});
  r->AddLight({.type = LightDraw::Global, .intensity = 0.25f});
  r->EndFrame();
  EXPECT_EQ(r->stats().culled, 3);
  EXPECT_EQ(r->stats().worldItems, 4);
  // The count stays 0 because the unlit items at order 1, between the lit ones at 0 and 2, are
  // culled, and the two unlit ones still drawn lie above the lit items.
  EXPECT_EQ(r->stats().litLayers, 0);
  Image out = r->ReadPixels();
  EXPECT_NEAR(Luma(out, r->WorldToScreen({0, 0})), 0.25f, 0.02f);
  EXPECT_NEAR(Luma(out, r->WorldToScreen({1, 0.5f})), 0.25f, 0.02f);
  EXPECT_GT(out.GetColor(2, 180).r, 0.9f) << "the sliver at the left edge";
  EXPECT_GT(out.GetColor(320, 2).g, 0.9f) << "the turned square's corner at the top";

  // An unlit item in view between lit ones still takes a layer of its own.
  r->BeginFrame(cam);
  r->DrawSprite({.sprite = white.get(), .world = At({0, 0, 0}, {4, 2, 1}), .orderInLayer = 0});
  r->DrawSprite({.sprite = white.get(), .world = At({1, 0, 0}), .orderInLayer = 1, .lit = false});
  r->DrawSprite({.sprite = white.get(), .world = At({0, 0, 0}, {0.5f, 0.5f, 1}), .orderInLayer = 2});
  r->AddLight({.type = LightDraw::Global, .intensity = 0.25f});
  r->EndFrame();
  EXPECT_EQ(r->stats().litLayers, 1);
  // The unlit square spans x 0.5 to 1.5, so 1.3 is clear of the small lit one and must stay white.
  EXPECT_NEAR(Luma(r->ReadPixels(), r->WorldToScreen({1.3f, 0})), 1.0f, 0.02f);
}

// A group sorts as one block at its first member's submission, even when that member is out of view.
TEST_F(Scene, AGroupWhoseFirstMemberIsOutOfViewKeepsItsPlace) {
  auto red = SolidSprite(0xFF0000FF), green = SolidSprite(0x00FF00FF);
  DrawGroup g{.id = 7};
  // All three have equal layer and order, so submission decides. If the culled first sprite were
  // dropped before sorting, the group would count as submitted after the red one and its green
  // would hide it.
  r->BeginFrame(cam);
  r->DrawSprite({.sprite = green.get(), .world = At({9, 0, 0}), .group = g});
  r->DrawSprite({.sprite = red.get(), .world = At({0, 0, 0})});
  r->DrawSprite({.sprite = green.get(), .world = At({0, 0, 0}), .group = g});
  r->EndFrame();
  EXPECT_EQ(r->stats().culled, 1);
  Color c = r->ReadPixels().GetColor(320, 180);
  EXPECT_GT(c.r, 0.9f) << "the plain sprite, submitted after the group began, lies over it";
  EXPECT_LT(c.g, 0.1f);
}

TEST(RendererViewport, LetterboxAndConversions) {
  struct Case {
    int w, h;
    Rect viewport;
  } cases[] = {{1280, 720, {0, 0, 1280, 720}}, {1000, 720, {0, 78, 1000, 563}}, {1600, 720, {160, 0, 1280, 720}}};
  for (const auto& c : cases) {
    auto r = Renderer::CreateHeadless(c.w, c.h);
    ASSERT_TRUE(r);
    // The white background tells the picture from the black bars.
    Camera2D cam{{3, -2}, 1.35f, Color(1, 1, 1)};
    r->BeginFrame(cam);
    // Compared exactly: for 1000x720 the height is 1000 x 9/16 = 562.5, taken as 563, and the top
    // is (720 - 562.5) / 2 = 78.75, taken as 78.
    EXPECT_EQ(r->viewportPixels(), c.viewport) << c.w << "x" << c.h;
    Vec2 centre = r->WorldToScreen({3, -2});
    EXPECT_NEAR(centre.x, c.viewport.x + c.viewport.width / 2, 0.01f);
    EXPECT_NEAR(centre.y, c.viewport.y + c.viewport.height / 2, 0.01f);
    Vec2 topLeft = r->ViewportToWorld({0, 1});
    EXPECT_NEAR(topLeft.x, 3 - 1.35f * 16 / 9, 1e-4f);
    EXPECT_NEAR(topLeft.y, -2 + 1.35f, 1e-4f);
    Vec2 w{2.2f, -1.7f};
    Vec2 back = r->ScreenToWorld(r->WorldToScreen(w));
    EXPECT_NEAR(back.x, w.x, 1e-4f);
    EXPECT_NEAR(back.y, w.y, 1e-4f);
    ScreenTransform ref = r->ReferenceToScreen();
    // The reference picture is 1920x1080 with y running down, and its far corner must land on the
    // viewport's. At 1000x720 a scale of 563/1080 puts x at about 1000.9 instead of 1000, hence
    // the wider tolerance for x.
    Vec2 br = ref.Apply(Vec2{1920, 1080});
    EXPECT_NEAR(br.x, c.viewport.xMax(), 1.0f);  // the letterbox is rounded to whole pixels
    EXPECT_NEAR(br.y, c.viewport.yMax(), 0.01f);
    r->EndFrame();
    // Bars are black, the picture shows the camera background.
    Image img = r->ReadPixels();
    EXPECT_EQ(img.Get(c.w / 2, c.h / 2), 0xFFFFFFFFu);
    if (c.viewport.x > 0) {
      EXPECT_EQ(img.Get(0, c.h / 2), 0x000000FFu);
    }
    if (c.viewport.y > 0) {
      EXPECT_EQ(img.Get(c.w / 2, 0), 0x000000FFu);
    }
  }
}

TEST_F(Scene, LinesAndScreenQuadsDrawWithClip) {
  r->BeginFrame({{0, 0}, 1.0f, Color::Black()});
  // The points form one connected path that turns upwards at x 1. The samples below take one point
  // on each segment and one above the first.
  r->DrawLine({.points = {{-1, 0}, {1, 0}, {1, 0.5f}}, .width = 0.1f, .color = Color(0, 1, 0)});
  r->DrawScreenQuad({.rect = {0, 0, 100, 100}, .color = Color(1, 0, 0), .clip = Rect{0, 0, 50, 100}});
  r->EndFrame();
  Image img = r->ReadPixels();
  Vec2 onLine = r->WorldToScreen({0, 0}), onSecond = r->WorldToScreen({1, 0.3f}), off = r->WorldToScreen({0, 0.3f});
  EXPECT_GT(img.GetColor(int(onLine.x), int(onLine.y)).g, 0.9f);
  EXPECT_GT(img.GetColor(int(onSecond.x), int(onSecond.y)).g, 0.9f);
  EXPECT_LT(Luma(img, off), 0.05f);
  EXPECT_GT(img.GetColor(25, 50).r, 0.9f);
  EXPECT_LT(img.GetColor(75, 50).r, 0.05f);  // clipped away
}

TEST_F(Scene, DissolveEatsTheSpriteAsBlendRises) {
  auto white = SolidSprite(0xFFFFFFFF, 64, 64);
  auto coverage = [&](float blend) {
    r->BeginFrame({{0, 0}, 1.0f, Color::Black()});
    r->DrawSprite({.sprite = white.get(), .world = At({0, 0, 0}), .material = {MaterialType::Dissolve, blend}});
    r->EndFrame();
    Image img = r->ReadPixels();
    int lit = 0, total = 0;
    // This window of 160x160 pixels lies within the 180 pixel square, so a pixel that is not
    // bright was dissolved and is not merely outside the sprite.
    for (int y = 100; y < 260; ++y)
      for (int x = 240; x < 400; ++x, ++total) lit += img.GetColor(x, y).r > 0.5f;
    return float(lit) / total;
  };
  float whole = coverage(0), half = coverage(0.5f), gone = coverage(1);
  EXPECT_GT(whole, 0.99f);
  EXPECT_NEAR(half, 0.5f, 0.1f);
  EXPECT_LT(gone, 0.01f);
}

TEST_F(Scene, EveryPostEffectChangesThePicture) {
  auto grey = SolidSprite(0x606060FF);
  auto bright = SolidSprite(0xFFFFFFFF, 16, 16);
  auto render = [&](auto configure) {
    // post() refers to the renderer's own settings, so without this reset one effect could carry
    // over into the next picture.
    r->post() = PostEffects{};
    configure(r->post());
    r->BeginFrame(cam);
    r->DrawSprite({.sprite = grey.get(), .world = At({0, 0, 0}, {4, 2, 1})});
    r->DrawSprite({.sprite = bright.get(), .world = At({0.5f, 0.3f, 0})});
    r->DrawSprite({.sprite = bright.get(), .world = At({-1.5f, -0.8f, 0})});
    r->EndFrame();
    return r->ReadPixels();
  };
  Image base = render([](PostEffects&) {});
  auto diff = [&](const Image& a) {
    double sum = 0;
    // Mean absolute difference from the plain picture, with 255 scaled to 1. The threshold of
    // 0.0005 used below is an average change of about 0.13 steps out of 255.
    for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(int(a.pixels[i]) - int(base.pixels[i]));
    return sum / a.pixels.size() / 255.0;
  };
  struct Case {
    const char* name;
    std::function<void(PostEffects&)> set;
  } cases[] = {
      {"bloom", [](PostEffects& p) { p.bloom = {true, 1.0f}; }},
      {"white balance", [](PostEffects& p) { p.whiteBalance = {true, 60, 0}; }},
      {"lens distortion", [](PostEffects& p) { p.lensDistortion = {true, 0.6f}; }},
      {"chromatic aberration", [](PostEffects& p) { p.chromaticAberration = {true, 1.0f}; }},
      {"film grain", [](PostEffects& p) { p.filmGrain.enabled = true; p.filmGrain.type = FilmGrainType::Thin2; p.filmGrain.intensity = 0.6f; }},
  };
  for (const auto& c : cases) EXPECT_GT(diff(render(c.set)), 0.0005) << c.name;

  // Specific looks: warm white balance lowers blue; bloom spreads light around the bright square.
  Image warm = render([](PostEffects& p) { p.whiteBalance = {true, 60, 0}; });
  Vec2 g = r->WorldToScreen({0, -0.5f});
  EXPECT_LT(warm.GetColor(int(g.x), int(g.y)).b, warm.GetColor(int(g.x), int(g.y)).r - 0.05f);
  Image bloom = render([](PostEffects& p) { p.bloom = {true, 1.0f}; });
  // The bright square is 16 pixels or 0.25 units wide, so 0.16 from its centre lies 0.035 units,
  // about 6 screen pixels, outside its edge.
  Vec2 nearBright = r->WorldToScreen({0.5f + 0.16f, 0.3f});
  EXPECT_GT(Luma(bloom, nearBright), Luma(base, nearBright) + 0.01f);
}

TEST_F(Scene, SavePngWritesTheLastFrame) {
  std::string err, path = testing::TempDir() + "/frame_" + std::to_string(::getpid()) + ".png";  // runs share /tmp
  EXPECT_FALSE(r->SavePng(path, &err));  // nothing rendered yet
  auto red = SolidSprite(0xFF0000FF);
  r->BeginFrame(cam);
  r->DrawSprite({.sprite = red.get(), .world = At({0, 0, 0})});
  r->EndFrame();
  ASSERT_TRUE(r->SavePng(path, &err)) << err;
  Image back;
  ASSERT_TRUE(LoadPng(path, back, &err)) << err;
  EXPECT_EQ(back.width, 640);
  EXPECT_EQ(back.height, 360);
  EXPECT_EQ(back.Get(320, 180), 0xFF0000FFu);
  // PNG is lossless, so the whole file must match the renderer's pixels exactly, not just in size
  // and at the centre.
  EXPECT_EQ(back.pixels, r->ReadPixels().pixels);
  std::remove(path.c_str());
}

TEST(SortingLayersTable, NamesAndOrder) {
  SortingLayers l;
  EXPECT_LT(*l.IndexOf("DecorateBack"), *l.IndexOf("Default"));
  EXPECT_LT(*l.IndexOf("Default"), *l.IndexOf("Top"));
  int ui = l.Add("UI");
  EXPECT_EQ(l.Name(ui), "UI");
  EXPECT_EQ(l.Add("UI"), ui);
  // Layer positions are plain indexes, and inserting Far before DecorateBack pushes the later
  // layers up by one. An index taken earlier, such as ui, may then stand for another layer.
  EXPECT_TRUE(l.AddBehind("Far", "DecorateBack"));
  EXPECT_EQ(*l.IndexOf("Far"), 0);
  // A name that is already in the table is refused, and so is a place behind a layer that does not
  // exist.
  EXPECT_FALSE(l.AddBehind("Far", "Default"));
  EXPECT_FALSE(l.AddBehind("X", "Nope"));
  // Unknown names fall back to Default and an index past the end gives an empty name, so neither
  // lookup fails.
  EXPECT_EQ(l.IndexOrDefault("Nope"), *l.IndexOf("Default"));
  EXPECT_EQ(l.Name(99), "");
}

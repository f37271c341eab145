/*
 * Drives the render components through a whole Engine with a headless RenderModule and judges them
 * by the pixels and statistics that come out. Objects are built in code or loaded from a fixture
 * scene, a frame is run and the picture is read back; camera conversions turn world points into
 * the pixels to look at. The World fixture holds the engine, the module and the camera last added,
 * so a camera must be added before Screen is used. Component fields changed between frames take
 * effect in the next frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace eng;

namespace {

std::filesystem::path Fixtures() { return std::filesystem::path(TAPES_TEST_DIR) / "fixtures"; }

constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF;

// 0xRRGGBB of a pixel, alpha dropped.
uint32_t Rgb(const Image& img, Vec3 screen) { return img.Get(int(screen.x), int(screen.y)) >> 8; }

struct World : testing::Test {
  Engine engine{EngineConfig{Fixtures(), {}, 1}};
  RenderModule* module = nullptr;
  Camera* camera = nullptr;

  void SetUp() override { Attach(640, 360); }
  void Attach(int w, int h) {
    RegisterRenderTypes();
    std::string err;
    // ASSERT_TRUE returns only from Attach, but gtest skips the test body when SetUp records a
    // fatal failure, so the tests can use module without a null check.
    auto m = RenderModule::CreateHeadless(w, h, &err);
    ASSERT_TRUE(m) << err;
    module = engine.AddModule(std::move(m));
  }
  // With size 1 the view is 2 units high, which on the 640x360 output gives 180 pixels per unit
  // and a width of about 3.56 units. Each call replaces the camera that Screen uses.
  Camera* AddCamera(Vec3 at = {0, 0, -10}, float size = 1.0f) {
    SceneObject* o = engine.CreateObject("Camera");
    o->transform().SetPosition(at);
    camera = o->AddComponent<Camera>();
    camera->orthographicSize = size;
    camera->backgroundColor = Color(0, 0, 0);
    return camera;
  }
  SpriteRenderer* AddSprite(const char* name, uint32_t rgba, Vec3 at = {}, Vec3 scale = {1, 1, 1},
                            Transform* parent = nullptr) {
    SceneObject* o = engine.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(scale);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->SetSprite(test::SolidSprite(rgba));
    // Unlit here, so a pixel can be compared with the sprite's exact colour; a test about lighting
    // has to switch this back on.
    s->lit = false;
    return s;
  }
  Image Frame() {
    engine.Frame(0.01f);
    return module->renderer().ReadPixels();
  }
  Vec3 Screen(Vec3 world) const { return camera->WorldToScreenPoint(world); }
};

}  // namespace

TEST_F(World, SortingLayerThenOrderThenSubmissionDecidesWhatIsOnTop) {
  struct Case {
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    bool aOnTop;
  };
  const Case cases[] = {
      {"Default", 1, "Default", 0, true},
      {"Top", -5, "Default", 100, true},
      {"DecorateBack", 10, "Default", 0, false},
      {"Default", 0, "Default", 0, false},  // tie: the later one
      {"NoSuchLayer", 1, "Default", 0, true},  // unknown names sort as Default
  };
  AddCamera();
  SpriteRenderer* a = AddSprite("A", kRed);
  SpriteRenderer* b = AddSprite("B", kBlue);
  // Both sprites cover the sampled point and are kept for every row; only layer and order change.
  // B was added later, which decides the tie.
  for (const Case& c : cases) {
    a->sortingLayerName = c.layerA;
    a->sortingOrder = c.orderA;
    b->sortingLayerName = c.layerB;
    b->sortingOrder = c.orderB;
    EXPECT_EQ(Rgb(Frame(), Screen({0, 0, 0})), c.aOnTop ? 0xFF0000u : 0x0000FFu)
        << c.layerA << " " << c.orderA << " vs " << c.layerB << " " << c.orderB;
  }
}

TEST_F(World, SortingGroupLiftsItsChildrenAsOneBlock) {
  AddCamera();
  SpriteRenderer* back = AddSprite("Back", kBlue, {0, 0, 0}, {3, 2, 1});
  back->sortingOrder = 1;
  SceneObject* groupObj = engine.CreateObject("Group");
  auto* group = groupObj->AddComponent<SortingGroup>();
  group->sortingOrder = 5;
  // Left spans x -1 to 0 and Back spans -1.5 to 1.5, so at -0.8 just these two compete. Left's own
  // order of -100 would lose to Back's 1; it wins through the group's 5.
  SpriteRenderer* left = AddSprite("Left", kRed, {-0.5f, 0, 0}, {1, 1, 1}, &groupObj->transform());
  left->sortingOrder = -100;
  SpriteRenderer* mid = AddSprite("Mid", kGreen, {0, 0, 0}, {0.5f, 0.5f, 1}, &groupObj->transform());
  mid->sortingOrder = -99;

  const Image& img = Frame();
  EXPECT_EQ(Rgb(img, Screen({-0.8f, 0, 0})), 0xFF0000u) << "grouped child above the order-1 sprite";
  EXPECT_EQ(Rgb(img, Screen({0, 0, 0})), 0x00FF00u) << "inside the group, order still counts";
  EXPECT_EQ(Rgb(img, Screen({1.2f, 0, 0})), 0x0000FFu);

  group->SetEnabled(false);
  EXPECT_EQ(Rgb(Frame(), Screen({-0.8f, 0, 0})), 0x0000FFu) << "without the group the child's own order applies";
}

TEST_F(World, OnlyActiveAndEnabledRenderersDraw) {
  AddCamera();
  SceneObject* parent = engine.CreateObject("Parent");
  SpriteRenderer* s = AddSprite("S", kRed, {}, {1, 1, 1}, &parent->transform());
  Frame();
  ASSERT_EQ(module->renderer().stats().worldItems, 1);

  struct Case {
    const char* what;
    std::function<void(bool)> set;
  };
  const Case cases[] = {
      {"component", [&](bool on) { s->SetEnabled(on); }},
      {"object", [&](bool on) { s->gameObject().SetActive(on); }},
      {"parent", [&](bool on) { parent->SetActive(on); }},
  };
  // Each row switches its part back on before the next one starts, so every switch is tried from
  // the same drawn state.
  for (const Case& c : cases) {
    c.set(false);
    Frame();
    EXPECT_EQ(module->renderer().stats().worldItems, 0) << c.what << " off";
    EXPECT_EQ(Rgb(module->renderer().ReadPixels(), Screen({})), 0u) << c.what << " off";
    c.set(true);
    Frame();
    EXPECT_EQ(module->renderer().stats().worldItems, 1) << c.what << " back on";
  }
  // Zero world items would also hold for a sprite that is merely switched off, as above.
  // rendererCount shows that the module has let go of the renderer itself.
  engine.Destroy(&s->gameObject());
  Frame();
  Frame();
  EXPECT_EQ(module->renderer().stats().worldItems, 0);
  EXPECT_EQ(module->rendererCount(), 0u);
}

TEST_F(World, SpriteUsesTheFullTransformSoATurnAboutXForeshortens) {
  AddCamera();
  // 64 px at 64 px/unit is 1 unit; 180 px per unit on this output.
  SpriteRenderer* s = AddSprite("S", kRed, {0, 0, 0}, {1, 1, 1});
  s->transform().SetLocalEulerAngles({60, 0, 0});
  const Image& img = Frame();
  // Column 320 runs through the sprite's middle, so the red rows in it measure the drawn height.
  int rows = 0;
  for (int y = 0; y < img.height; ++y)
    if (Rgb(img, {320, float(y), 0}) == 0xFF0000u) ++rows;
  EXPECT_NEAR(rows, 90, 2);  // cos 60 of 180
  EXPECT_NEAR(s->bounds().height, 0.5f, 1e-4);
}

TEST(CameraConversions, RoundTripAndMatchTheLetterboxedPicture) {
  struct Case {
    int w, h;
    Rect letterbox;
  };
  const Case cases[] = {
      {640, 360, {0, 0, 640, 360}},
      {1000, 1000, {0, 218, 1000, 563}},   // bars above and below
      {1600, 600, {267, 0, 1067, 600}},    // bars left and right
  };
  // The picture is 16:9 whatever the output. For 1000x1000 it is 1000 x 9/16 = 562.5 high with
  // (1000 - 562.5) / 2 = 218.75 above it, so the whole numbers in the table need a tolerance of 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Engine engine{EngineConfig{Fixtures(), {}, 1}};
    RegisterRenderTypes();
    auto* m = engine.AddModule(RenderModule::CreateHeadless(c.w, c.h));
    SceneObject* co = engine.CreateObject("Camera");
    co->transform().SetPosition({2, -1, -10});
    auto* cam = co->AddComponent<Camera>();
    cam->backgroundColor = Color(0, 0, 0);
    Rect px = cam->pixelRect();
    EXPECT_NEAR(px.x, c.letterbox.x, 1);
    EXPECT_NEAR(px.y, c.letterbox.y, 1);
    EXPECT_NEAR(px.width, c.letterbox.width, 1);
    EXPECT_NEAR(px.height, c.letterbox.height, 1);

    // With the camera at (2, -1) these points are the centre of the view, one near its upper left
    // and one near its lower right corner.
    for (Vec3 p : {Vec3{2, -1, 0}, Vec3{0.3f, 0.2f, 0}, Vec3{4.1f, -2.3f, 0}}) {
      Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-4);
      EXPECT_NEAR(back.y, p.y, 1e-4);
      Vec3 v = cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p));
      EXPECT_NEAR(v.x, p.x, 1e-4);
      EXPECT_NEAR(v.y, p.y, 1e-4);
    }
    Vec3 centre = cam->WorldToScreenPoint({2, -1, 0});
    EXPECT_NEAR(centre.x, px.x + px.width / 2, 1e-3);
    EXPECT_NEAR(centre.y, px.y + px.height / 2, 1e-3);
    // The letterbox's top-left is the viewport's (0, 1) and the view's top-left corner in the world.
    Vec3 tl = cam->ScreenToWorldPoint({px.x, px.y, 0});
    // The camera's size is left at its default here. The numbers require a half height of 1.35,
    // hence a half width of 1.35 x 16 / 9 = 2.4, which puts the corner at (-0.4, 0.35).
    EXPECT_NEAR(tl.x, 2 - 1.35f * 16 / 9, 1e-4);
    EXPECT_NEAR(tl.y, -1 + 1.35f, 1e-4);
    Vec3 vtl = cam->WorldToViewportPoint(tl);
    EXPECT_NEAR(vtl.x, 0, 1e-5);
    EXPECT_NEAR(vtl.y, 1, 1e-5);

    // And the renderer puts a sprite where the camera says it is.
    SceneObject* so = engine.CreateObject("Dot");
    so->transform().SetPosition({3.5f, -0.2f, 0});
    so->transform().SetLocalScale({0.2f, 0.2f, 1});
    auto* sr = so->AddComponent<SpriteRenderer>();
    sr->SetSprite(test::SolidSprite(kRed));
    sr->lit = false;
    engine.Frame(0.01f);
    const Image& img = m->renderer().ReadPixels();
    EXPECT_EQ(Rgb(img, cam->WorldToScreenPoint({3.5f, -0.2f, 0})), 0xFF0000u);
    // The dot is 0.2 units square and reaches 0.1 up from its centre, so 0.15 above it the black
    // background must show.
    EXPECT_EQ(Rgb(img, cam->WorldToScreenPoint({3.5f, -0.2f + 0.15f, 0})), 0u);
  }
}

TEST_F(World, PointLightBrightensTheLitWallUnderItOnly) {
  AddCamera();
  SpriteRenderer* wall = AddSprite("Wall", 0xA0A0A0FF, {0, 0, 0}, {4, 2, 1});
  wall->lit = true;
  SpriteRenderer* sign = AddSprite("Sign", 0xA0A0A0FF, {1.2f, 0.5f, 0}, {0.2f, 0.2f, 1});
  sign->sortingOrder = 1;  // unlit: keeps its colour in the dark
  SceneObject* g = engine.CreateObject("Ambient");
  auto* ambient = g->AddComponent<Light2D>();
  ambient->lightType = LightDraw::Global;
  ambient->intensity = 0.1f;
  SceneObject* lamp = engine.CreateObject("Lamp");
  lamp->transform().SetPosition({-1, 0, 0});
  auto* point = lamp->AddComponent<Light2D>();
  point->intensity = 1.2f;
  point->pointLightOuterRadius = 0.8f;
  point->pointLightInnerRadius = 0.1f;

  Image img = Frame();
  // Reads img by reference, so after the reassignment further down it samples the new frame.
  auto luma = [&](Vec3 w) {
    Color c = img.GetColor(int(Screen(w).x), int(Screen(w).y));
    return (c.r + c.g + c.b) / 3;
  };
  // The samples lie 0, 0.5 and more than 2 units from the lamp, whose light ends at 0.8. The last
  // one therefore gets the ambient light alone: 0xA0 is 160/255 = 0.63, times 0.1.
  float under = luma({-1, 0, 0}), edge = luma({-0.5f, 0, 0}), far = luma({1.2f, -0.5f, 0});
  EXPECT_GT(under, 0.6f);
  EXPECT_GT(under, edge);
  EXPECT_GT(edge, far);
  EXPECT_NEAR(far, 0.63f * 0.1f, 0.03f);
  EXPECT_NEAR(luma({1.2f, 0.5f, 0}), 0.63f, 0.02f);

  point->SetEnabled(false);
  img = Frame();
  EXPECT_NEAR(luma({-1, 0, 0}), 0.63f * 0.1f, 0.03f) << "a disabled light gives no light";
}

TEST_F(World, SpritesLoadThroughAssetRefsFromAScene) {
  LogCapture log;
  ASSERT_TRUE(engine.LoadSceneNow("Sprites"));
  auto* plain = engine.Find("Plain")->GetComponent<SpriteRenderer>();
  auto* named = engine.Find("Named")->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(plain->sprite);
  ASSERT_TRUE(named->sprite);
  EXPECT_EQ(plain->sprite->name, "Red") << "a plain path is the sheet's first frame";
  EXPECT_EQ(named->sprite->name, "Blue");
  EXPECT_EQ(named->sprite->sourceRect.width, 4);
  EXPECT_EQ(plain->sprite->texture, named->sprite->texture) << "frames of one file share its texture";
  EXPECT_EQ(named->sortingLayerName, "Top");
  EXPECT_EQ(named->sortingOrder, 3);
  EXPECT_EQ(named->material, MaterialType::Dissolve);
  EXPECT_FLOAT_EQ(named->blend, 0.25f);

  // A sprite that cannot be resolved leaves an empty reference and a log entry, but does not stop
  // the scene from loading: LoadSceneNow returned true above.
  EXPECT_FALSE(engine.Find("NoFrame")->GetComponent<SpriteRenderer>()->sprite);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Green"));
  EXPECT_FALSE(engine.Find("Broken")->GetComponent<SpriteRenderer>()->sprite);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.sprite"));
  EXPECT_TRUE(log.Contains(LogLevel::Warn, "asset \"sprites/none\" not found"));

  auto sheet = engine.resources().Load<SpriteSheet>("sprites/pair");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->sprites().size(), 2u);

  // Authored light and volume reach the renderer.
  AddCamera();
  engine.Frame(0.01f);
  const PostEffects& p = module->renderer().post();
  EXPECT_TRUE(p.filmGrain.enabled);
  EXPECT_EQ(p.filmGrain.type, FilmGrainType::Medium2);
  EXPECT_FLOAT_EQ(p.filmGrain.intensity, 0.7f);
  EXPECT_TRUE(p.bloom.enabled);
  EXPECT_FLOAT_EQ(p.bloom.intensity, 0.4f);
  EXPECT_FALSE(p.lensDistortion.enabled);
  EXPECT_EQ(module->renderer().stats().lights, 1);
  // Describe turns the component into the LightDraw that the renderer takes, with a position
  // included, so the authored values can be checked without looking at pixels.
  LightDraw l = engine.Find("Lamp")->GetComponent<Light2D>()->Describe();
  EXPECT_FLOAT_EQ(l.radius, 1.5f);
  EXPECT_FLOAT_EQ(l.position.y, 2);
}

// Without a renderer no sprite can load, so none is reported missing; the path is kept for a later renderer.
TEST(SpritesWithoutRenderer, AreLeftEmptyWithoutAWarning) {
  // The World fixture is not used, so the component types must be registered by hand before the
  // scene is loaded, and no render module is added. The same scene does log the "not found"
  // warning when a renderer exists.
  RegisterRenderTypes();
  Engine engine{EngineConfig{Fixtures(), {}, 1}};
  LogCapture log;
  ASSERT_TRUE(engine.LoadSceneNow("Sprites"));
  auto* missing = engine.Find("Missing")->GetComponent<SpriteRenderer>();
  EXPECT_FALSE(missing->sprite);
  EXPECT_EQ(missing->sprite.path, "sprites/none");
  EXPECT_FALSE(engine.Find("Plain")->GetComponent<SpriteRenderer>()->sprite);
  EXPECT_FALSE(log.Contains(LogLevel::Warn, "not found"));
}

TEST_F(World, HighestPriorityVolumeWinsAndNoVolumeMeansNoEffects) {
  AddCamera();
  auto* low = engine.CreateObject("Low")->AddComponent<PostProcessVolume>();
  low->bloom = {true, 0.3f};
  auto* high = engine.CreateObject("High")->AddComponent<PostProcessVolume>();
  // Low keeps its default priority. The winner is chosen afresh for each frame, so disabling High
  // falls back to Low, and with no active volume left bloom is off.
  high->priority = 2;
  high->bloom = {true, 0.9f};
  Frame();
  EXPECT_FLOAT_EQ(module->renderer().post().bloom.intensity, 0.9f);
  high->bloom.intensity = 0.5f;  // changed at run time
  Frame();
  EXPECT_FLOAT_EQ(module->renderer().post().bloom.intensity, 0.5f);
  high->SetEnabled(false);
  Frame();
  EXPECT_FLOAT_EQ(module->renderer().post().bloom.intensity, 0.3f);
  low->gameObject().SetActive(false);
  Frame();
  EXPECT_FALSE(module->renderer().post().bloom.enabled);
}

TEST_F(World, MainCameraPrefersTheTaggedOneAndFallsBackToTheFirst) {
  EXPECT_EQ(module->mainCamera(), nullptr);
  Frame();  // no camera: still a frame, just background
  EXPECT_EQ(module->framesRendered(), 1u);
  Camera* first = AddCamera({5, 0, 0});
  first->backgroundColor = Color(1, 0, 0);
  Camera* second = AddCamera({0, 0, 0});
  second->backgroundColor = Color(0, 0, 1);
  // mainCamera answers for the present state without a frame in between, also right after a tag is
  // set or a camera is disabled.
  EXPECT_EQ(module->mainCamera(), first);
  second->gameObject().SetTag("MainCamera");
  EXPECT_EQ(module->mainCamera(), second);
  // There are no sprites, so a pixel near the corner shows the background colour of whichever
  // camera drew the frame.
  EXPECT_EQ(Rgb(Frame(), {10, 10, 0}), 0x0000FFu);
  second->SetEnabled(false);
  EXPECT_EQ(module->mainCamera(), first);
  EXPECT_EQ(Rgb(Frame(), {10, 10, 0}), 0xFF0000u);
}

TEST_F(World, ScreenPassesRunInOrderOverTheWorldAndCanBeRemoved) {
  AddCamera();
  AddSprite("World", kGreen, {0, 0, 0}, {4, 2, 1});
  auto quad = [](Color c) {
    // The colour is captured by value because the pass runs later, inside a frame, when the
    // parameter c is gone.
    return [c](Renderer& r) { r.DrawScreenQuad({.rect = {300, 160, 40, 40}, .color = c}); };
  };
  // The passes are added in reverse, so red ends on top by its order of 10 and not by being added
  // last.
  int red = module->AddScreenPass(10, quad(Color(1, 0, 0)));
  module->AddScreenPass(5, quad(Color(0, 0, 1)));
  EXPECT_EQ(Rgb(Frame(), {320, 180, 0}), 0xFF0000u);
  module->RemoveScreenPass(red);
  module->RemoveScreenPass(12345);
  EXPECT_EQ(Rgb(Frame(), {320, 180, 0}), 0x0000FFu);
  EXPECT_EQ(Rgb(module->renderer().ReadPixels(), {100, 100, 0}), 0x00FF00u);
}

TEST_F(World, ScreenshotWritesThePictureAsPng) {
  AddCamera()->backgroundColor = Color(0.2f, 0.4f, 0.6f);
  AddSprite("S", kRed);
  auto path = std::filesystem::temp_directory_path() / "tapes_render_component_shot.png";
  std::filesystem::remove(path);
  std::string err;
  // No frame has been run yet, so SaveScreenshot has to render the picture itself.
  ASSERT_TRUE(module->SaveScreenshot(path.string(), &err)) << err;
  Image img;
  ASSERT_TRUE(LoadPng(path.string(), img, &err)) << err;
  EXPECT_EQ(img.width, 640);
  EXPECT_EQ(img.height, 360);
  // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, which is 0x33, 0x66 and 0x99.
  EXPECT_EQ(Rgb(img, {5, 5, 0}), 0x336699u);
  EXPECT_EQ(Rgb(img, {320, 180, 0}), 0xFF0000u);
  std::filesystem::remove(path);

  Engine bare{EngineConfig{Fixtures(), {}, 1}};
  auto* m = bare.AddModule(RenderModule::CreateHeadless(64, 36));
  EXPECT_FALSE(m->SaveScreenshot("/nonexistent-dir/x.png", &err));
  EXPECT_FALSE(err.empty());
}

TEST_F(World, TextMeshDrawsItsTextAroundTheAnchor) {
  AddCamera();
  if (!module->defaultFont()) GTEST_SKIP() << "no default font installed";
  SceneObject* o = engine.CreateObject("Label");
  o->transform().SetPosition({0.5f, 0.3f, 0});
  auto* t = o->AddComponent<TextMesh>();
  t->text = "沙盒 Sandbox";
  t->fontSize = 16;
  const Image& img = Frame();
  // Start values for the box around the bright pixels. If nothing is drawn, maxX keeps its -1 and
  // the assertion below stops the test before the box is used.
  float minX = 1e9f, maxX = -1, minY = 1e9f, maxY = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.GetColor(x, y).r > 0.5f) {
        minX = std::min(minX, float(x)), maxX = std::max(maxX, float(x));
        minY = std::min(minY, float(y)), maxY = std::max(maxY, float(y));
      }
  ASSERT_GE(maxX, 0) << "nothing drawn";
  Vec3 at = Screen({0.5f, 0.3f, 0});
  EXPECT_NEAR((minX + maxX) / 2, at.x, 6);
  EXPECT_NEAR((minY + maxY) / 2, at.y, 12);
  // 16 art pixels at 64 per unit are 0.25 units, or 45 screen pixels. With the allowance of 1.6
  // the limit is 72, too low for two lines.
  EXPECT_LT(maxY - minY, 16 / 64.0f * 180 * 1.6f) << "about one line of 16 art pixels";

  t->anchor = TextAnchor::MiddleLeft;
  const Image& left = Frame();
  float leftMost = 1e9f;
  for (int y = 0; y < left.height; ++y)
    for (int x = 0; x < left.width; ++x)
      if (left.GetColor(x, y).r > 0.5f) leftMost = std::min(leftMost, float(x));
  // With MiddleLeft the anchor is the text's left edge, so the ink starts near the point that was
  // its centre before.
  EXPECT_NEAR(leftMost, at.x, 6);
}

TEST_F(World, LineRendererFollowsItsObjectInLocalSpace) {
  AddCamera();
  SceneObject* o = engine.CreateObject("Line");
  auto* line = o->AddComponent<LineRenderer>();
  line->positions = {{-0.5f, 0, 0}, {0.5f, 0, 0}};
  line->width = 0.1f;
  line->color = Color(1, 0, 0);
  line->useWorldSpace = false;
  // In local space the object's y of 0.6 moves the line there and leaves the origin black. In
  // world space the same points are used as they stand, so the line lies at y 0.
  o->transform().SetPosition({0, 0.6f, 0});
  const Image& img = Frame();
  EXPECT_EQ(Rgb(img, Screen({0, 0.6f, 0})), 0xFF0000u);
  EXPECT_EQ(Rgb(img, Screen({0, 0, 0})), 0u);
  line->useWorldSpace = true;
  EXPECT_EQ(Rgb(Frame(), Screen({0, 0, 0})), 0xFF0000u);
}

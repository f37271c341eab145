#pragma once
// Shared set-up for the UI tests: an engine with the event system, a 960x540 window (half the
// reference size) and helpers to build canvases in code.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UiTypes.h"

namespace uitest {

using namespace eng;
using namespace eng::ui;
// eng has its own Image (pixels); the widget is meant here.
using Image = eng::ui::Image;

struct RectDesc {
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, pos{}, size{100, 100};
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypes();
    RegisterUiTypes();
    events = engine.AddModule(std::make_unique<UIEventSystem>());
    events->SetScreenSize(960, 540);
  }

  SceneObject* MakeCanvas(const char* name = "Canvas", int order = 0) {
    SceneObject* o = engine.CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
  }
  SceneObject* MakeRect(const char* name, SceneObject* parent, const RectDesc& s) {
    SceneObject* o = engine.CreateObject(name, &parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = s.anchorMin;
    rt->anchorMax = s.anchorMax;
    rt->pivot = s.pivot;
    rt->anchoredPosition = s.pos;
    rt->sizeDelta = s.size;
    return o;
  }
  // A centred box of `size` at canvas point `center` (parent: the full canvas or a centred parent).
  SceneObject* MakeBox(const char* name, SceneObject* parent, Vec2 centerOffset, Vec2 size, bool image = true) {
    SceneObject* o = MakeRect(name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centerOffset, size});
    if (image) o->AddComponent<Image>();
    return o;
  }

  // Canvas reference px (y up) to window px of the 960x540 test window.
  static Vec2 W(Vec2 canvas) { return {canvas.x * 0.5f, (1080 - canvas.y) * 0.5f}; }
  void Ptr(int id, PointerPhase ph, Vec2 canvas) { engine.input().QueuePointer(id, ph, W(canvas)); }
  void Step() { engine.Frame(0.02f); }

  Engine engine{EngineConfig{std::filesystem::path(TAPES_TEST_DIR) / "fixtures", {}, 1}};
  UIEventSystem* events = nullptr;
};

}  // namespace uitest

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "app/sandbox/SandboxComponents.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/ui/UIEventSystem.h"

using namespace eng;

// The Sandbox's button answers the mouse and a finger alike.
TEST(SandboxButton, ReactsToTheMouseAndToATouch) {
  game::RegisterAllTypes();
  LogCapture log;
  Engine engine{EngineConfig{TAPES_SOURCE_ASSETS, {}, 1}};
  game::AttachModules(engine, nullptr);
  engine.module<ui::UIEventSystem>()->SetScreenSize(1280, 720);
  ASSERT_TRUE(engine.LoadSceneNow("Sandbox"));
  engine.Frame(0.01f);
  SceneObject* button = engine.Find("UI/Button");
  ASSERT_NE(button, nullptr);
  auto* counter = button->GetComponent<sandbox::PressCounter>();
  ASSERT_NE(counter, nullptr);

  // Bottom-right corner, 460x140 reference pixels at 60 px from the edges: its centre in a 1280x720 window.
  Vec2 centre{(1400 + 230) * 2.0f / 3.0f, 720 - (60 + 70) * 2.0f / 3.0f};
  auto tap = [&](int id) {
    engine.input().QueuePointer(id, PointerPhase::Down, centre);
    engine.Frame(0.01f);
    engine.input().QueuePointer(id, PointerPhase::Up, centre);
    engine.Frame(0.01f);
    engine.Frame(0.01f);
  };
  tap(Input::kMouseId);
  EXPECT_EQ(counter->presses, 1);
  tap(0);
  EXPECT_EQ(counter->presses, 2);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "pressed 2x"));
  // A press that slides off before release is no click.
  engine.input().QueuePointer(1, PointerPhase::Down, centre);
  engine.Frame(0.01f);
  engine.input().QueuePointer(1, PointerPhase::Move, {100, 100});
  engine.Frame(0.01f);
  engine.input().QueuePointer(1, PointerPhase::Up, {100, 100});
  engine.Frame(0.01f);
  EXPECT_EQ(counter->presses, 2);
}

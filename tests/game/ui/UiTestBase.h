/*
 * Sets up UI tests by registering the object, UI, core, game and test screen types and making its
 * engine current; Frames then advances that engine by fixed steps.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/ui/UiTypes.h"
#include "game/core/CoreTypes.h"
#include "game/ui/GameUiTypes.h"
#include "TestScreens.h"

// An engine over the fixtures folder with every type the screens need.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    eng::RegisterObjectTypes();
    eng::RegisterUiTypes();
    RegisterCoreTypes();
    RegisterGameUiTypes();
    RegisterTestScreens();
    engine.MakeCurrent();
  }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  // Declared before the engine so that it exists during the engine's construction and outlives it.
  eng::LogCapture log;
  eng::Engine engine{eng::EngineConfig{TAPES_TEST_DIR "/fixtures", {}, 1}};
};

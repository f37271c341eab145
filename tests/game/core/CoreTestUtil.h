#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/Log.h"
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "game/core/CoreTypes.h"

// A component with a colour and a text, standing in for UI widgets; counts calls of Ping.
class WidgetProbe : public eng::Component {
  TAPES_COMPONENT(WidgetProbe, eng::Component)
 public:
  eng::Color color{1, 0, 0, 1};
  std::string text;
  int pings = 0;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("color", &WidgetProbe::color);
    r.Field("text", &WidgetProbe::text);
    r.Method("Ping", &WidgetProbe::Ping);
  }
  void Ping() { ++pings; }
};

class CoreTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.25f;  // exact in binary: remaining times compare exactly

  void SetUp() override {
    eng::RegisterObjectTypes();
    RegisterCoreTypes();
    eng::RegisterType<WidgetProbe>();
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{TAPES_TEST_DIR "/fixtures", {}, 7});
    engine->time().maximumDeltaTime = 1;  // frames of kDt are not clamped
    ASSERT_TRUE(engine->LoadSceneNow("A"));
  }
  void TearDown() override { engine.reset(); }
  void Step(int frames = 1, float dt = kDt) {
    for (int i = 0; i < frames; ++i) engine->Frame(dt);
  }

  eng::LogCapture log;
  std::unique_ptr<eng::Engine> engine;
};

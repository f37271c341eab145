// Every walking chapter is heard walking, on the floor kind under the player: a walk that lost its step
// events or its floor's step group walks in silence.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

namespace {

constexpr float kDt = 0.02f;

struct Walk {
  const char* scene;
  eng::Vec3 from;  // a spot on the floor kind named below, with room to walk right
  const char* step;
};

// The footsteps heard while the player walks right for a second and a half.
std::set<std::string> StepsHeard(const Walk& w) {
  eng::LogCapture quiet;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 5}};
  game::AttachModulesWithoutRenderer(engine);
  engine.MakeCurrent();
  std::set<std::string> heard;
  if (!engine.LoadSceneNow(w.scene)) return heard;
  for (int i = 0; i < 3; ++i) engine.Frame(kDt);
  // Driven here rather than by keys, so the chapter's opening locks do not stand the player still.
  if (eng::SceneObject* controller = engine.Find("PlayerController")) controller->SetActive(false);
  Player_Ctrl* pc = Player_Ctrl::instance();
  if (!pc || !pc->targetBiology_Ctrl) return heard;
  BiologyUnit_Ctrl& player = *pc->targetBiology_Ctrl;
  player.transform().SetPosition(w.from);
  for (int i = 0; i < 5; ++i) engine.Frame(kDt);
  for (int i = 0; i < 75; ++i) {
    player.Move(1, true);
    engine.Frame(kDt);
    for (eng::AudioSource* a : engine.FindObjectsOfType<eng::AudioSource>(true)) {
      const std::string& n = a->gameObject().name();
      if (a->isPlaying() && n.rfind("AudioSource_Step_", 0) == 0) heard.insert(n.substr(12));
    }
  }
  return heard;
}

}  // namespace

TEST(Footsteps, ThePlayerIsHeardWalkingInEveryWalkingChapter) {
  game::RegisterAllTypes();
  const Walk walks[] = {
      {"_0", {0, 0.05f, 0}, "Step_Wood"},
      {"_1", {-1, 0.05f, 0}, "Step_Tile"},
      {"_2", {0, 0.05f, 0}, "Step_Tile"},
  };
  for (const Walk& w : walks) EXPECT_EQ(StepsHeard(w), std::set<std::string>{w.step}) << w.scene;
}

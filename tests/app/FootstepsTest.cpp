// Every walking chapter is heard walking, on the floor kind under the player: a walk that lost its step
// events or its floor's step group walks in silence. The night's creatures are heard near the player and not
// from the other end of the building, and footsteps never steer the house monster.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Log.h"
#include "engine/data/Random.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "game/chapters/house/Story_0_Manager.h"
#include "game/chapters/nights/Story_2_Manager.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Footsteps_Ctrl.h"
#include "game/world/Player_Ctrl.h"
#include "game/world/SceneUnit_Ctrl.h"

namespace {

constexpr float kDt = 0.02f;

struct Walk {
  const char* scene;
  eng::Vec3 from;  // a spot on the floor kind named below, with room to walk right
  const char* step;
};

std::set<std::string> StepSoundsPlaying(eng::Engine& engine) {
  std::set<std::string> playing;
  for (eng::AudioSource* a : engine.FindObjectsOfType<eng::AudioSource>(true)) {
    const std::string& n = a->gameObject().name();
    if (a->isPlaying() && n.rfind("AudioSource_Step_", 0) == 0) playing.insert(n.substr(12));
  }
  return playing;
}

int StepsTaken(eng::Engine& engine) {
  int n = 0;
  for (Footsteps_Ctrl* f : engine.FindObjectsOfType<Footsteps_Ctrl>(true)) n += f->steps;
  return n;
}

// A chapter loaded without a renderer and settled, its player controller off: the tests drive the walkers
// themselves, so the chapter's opening locks do not stand anyone still.
struct Chapter {
  explicit Chapter(const char* scene) {
    game::AttachModulesWithoutRenderer(engine);
    engine.MakeCurrent();
    if (!engine.LoadSceneNow(scene)) return;
    for (int i = 0; i < 3; ++i) engine.Frame(kDt);
    if (eng::SceneObject* controller = engine.Find("PlayerController")) controller->SetActive(false);
    loaded = true;
  }
  eng::LogCapture quiet;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 5}};
  bool loaded = false;
};

// The footsteps heard while the player walks right for a second and a half.
std::set<std::string> StepsHeard(const Walk& w) {
  Chapter chapter(w.scene);
  eng::Engine& engine = chapter.engine;
  std::set<std::string> heard;
  if (!chapter.loaded) return heard;
  Player_Ctrl* pc = Player_Ctrl::instance();
  if (!pc || !pc->targetBiology_Ctrl) return heard;
  BiologyUnit_Ctrl& player = *pc->targetBiology_Ctrl;
  player.transform().SetPosition(w.from);
  for (int i = 0; i < 5; ++i) engine.Frame(kDt);
  for (int i = 0; i < 75; ++i) {
    player.Move(1, true);
    engine.Frame(kDt);
    heard.merge(StepSoundsPlaying(engine));
  }
  return heard;
}

struct Heard {
  std::set<std::string> sounds;
  int steps = 0;  // steps the creature took
};

// A night creature walks the lobby for three seconds while the player stands `playerY` below it.
Heard CreatureHeard(const char* creature, float playerY) {
  Chapter chapter("_2");
  eng::Engine& engine = chapter.engine;
  Heard heard;
  if (!chapter.loaded) return heard;
  Player_Ctrl* pc = Player_Ctrl::instance();
  eng::SceneObject* c = engine.Find(creature);
  if (!pc || !pc->targetBiology_Ctrl || !c) return heard;
  // The night has not begun, so nothing but this test walks it.
  if (!Story_2_Manager::main() || Story_2_Manager::main()->gameStateType == GameStateType::Ready) return heard;
  c->SetActive(true);
  auto* walker = c->GetComponent<BiologyUnit_Ctrl>();
  walker->transform().SetPosition({-3, 20.05f, 0});
  pc->targetBiology_Ctrl->transform().SetPosition({-1, playerY, 0});
  for (int i = 0; i < 5; ++i) engine.Frame(kDt);
  Footsteps_Ctrl* feet = c->GetComponentInChildren<Footsteps_Ctrl>(true);
  if (!feet) return heard;
  const int before = feet->steps;
  for (int i = 0; i < 150; ++i) {
    walker->Move(1, true);
    engine.Frame(kDt);
    heard.sounds.merge(StepSoundsPlaying(engine));
  }
  heard.steps = feet->steps - before;
  return heard;
}

enum class StepMode { Muted, Heard, DrawingFromTheGameplayStream };

struct Patrol {
  std::vector<float> x;  // the monster's, every frame
  int steps = 0;         // the player's and the monster's
};

// Half a minute of the house monster's patrol upstairs by night while the player paces the ground floor.
Patrol MonsterPatrol(StepMode mode) {
  Chapter chapter("_0");
  eng::Engine& engine = chapter.engine;
  Patrol patrol;
  if (!chapter.loaded) return patrol;
  Story_0_Manager* story = Story_0_Manager::main();
  Player_Ctrl* pc = Player_Ctrl::instance();
  if (!story || !story->houseMonster_Biology_Ctrl || !pc || !pc->targetBiology_Ctrl) return patrol;
  BiologyUnit_Ctrl& player = *pc->targetBiology_Ctrl;
  BiologyUnit_Ctrl& monster = *story->houseMonster_Biology_Ctrl;
  // Muted: no step sound anywhere, so no step, whoever would take it, has a clip to pick.
  if (mode == StepMode::Muted) {
    for (PlaneUnit_Ctrl* floor : engine.FindObjectsOfType<PlaneUnit_Ctrl>(true)) floor->step_AudioGroup = {};
    player.step_AudioGroup = {};
    monster.step_AudioGroup = {};
  }
  monster.gameObject().SetActive(true);
  monster.transform().SetPosition({0, 10.02f, 0});
  player.transform().SetPosition({-4, 0.05f, 0});
  int dir = 1, taken = 0;
  for (int i = 0; i < 1500; ++i) {
    if (player.transform().position().x > 3) dir = -1;
    if (player.transform().position().x < -5) dir = 1;
    player.Move(dir, true);
    engine.Frame(kDt);
    int now = StepsTaken(engine);
    // What the old footsteps did: each one drew its clip from the stream the monster decides by.
    for (; mode == StepMode::DrawingFromTheGameplayStream && taken < now; ++taken) engine.random().Range(0, 3);
    patrol.x.push_back(monster.transform().position().x);
  }
  patrol.steps = StepsTaken(engine);
  return patrol;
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

TEST(Footsteps, TheNightsCreaturesAreHeardNearThePlayerAndNotFromAFloorAway) {
  game::RegisterAllTypes();
  for (const char* creature : {"OldGod_0", "OldGod_1"}) {
    SCOPED_TRACE(creature);
    Heard near = CreatureHeard(creature, 20.05f);  // in the lobby with it
    EXPECT_GT(near.steps, 1);
    EXPECT_TRUE(near.sounds.count("Step_Tread")) << ::testing::PrintToString(near.sounds);
    Heard far = CreatureHeard(creature, 0.05f);  // in the security room, four floors down
    EXPECT_EQ(far.steps, near.steps) << "it walks the same, whoever listens";
    EXPECT_FALSE(far.sounds.count("Step_Tread")) << ::testing::PrintToString(far.sounds);
  }
}

TEST(Footsteps, TheHouseMonstersPatrolIsTheSameWithFootstepsMutedOrHeard) {
  game::RegisterAllTypes();
  Patrol heard = MonsterPatrol(StepMode::Heard);
  Patrol muted = MonsterPatrol(StepMode::Muted);
  ASSERT_EQ(heard.x.size(), 1500u);
  EXPECT_GT(heard.steps, 20);
  EXPECT_EQ(muted.steps, 0);
  EXPECT_TRUE(heard.x == muted.x) << "the monster walked differently with the player's footsteps heard";
  // The comparison can tell: steps that drew from the gameplay stream would have changed the patrol.
  Patrol drawing = MonsterPatrol(StepMode::DrawingFromTheGameplayStream);
  EXPECT_EQ(drawing.steps, heard.steps);
  EXPECT_FALSE(drawing.x == heard.x);
}

// The house monster treads the boards heavily, heard on the landing before it comes into view.
TEST(Footsteps, TheHouseMonsterIsHeardTreadingNearThePlayer) {
  game::RegisterAllTypes();
  Chapter chapter("_0");
  ASSERT_TRUE(chapter.loaded);
  eng::Engine& engine = chapter.engine;
  Story_0_Manager* story = Story_0_Manager::main();
  Player_Ctrl* pc = Player_Ctrl::instance();
  ASSERT_TRUE(story && story->houseMonster_Biology_Ctrl && pc && pc->targetBiology_Ctrl);
  BiologyUnit_Ctrl& monster = *story->houseMonster_Biology_Ctrl;
  monster.gameObject().SetActive(true);
  monster.transform().SetPosition({0, 10.02f, 0});
  pc->targetBiology_Ctrl->transform().SetPosition({-4, 10.05f, 0});  // on the same floor, a few steps off
  std::set<std::string> sounds;
  for (int i = 0; i < 300; ++i) {
    monster.Move(1, true);
    engine.Frame(kDt);
    sounds.merge(StepSoundsPlaying(engine));
  }
  EXPECT_TRUE(sounds.count("Step_Tread")) << ::testing::PrintToString(sounds);
}

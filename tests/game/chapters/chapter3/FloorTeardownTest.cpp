// A floor destroyed from its own creature's callback while its work is still pending: the way the larger
// chapters throw floors away. The lamp, the music and the door's slab belong to the building and
// outlive the floor, so any step that ran after the floor went would show on them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Light2D.h"
#include "game/chapters/chapter3/_3_StoneDoor_Ctrl.h"
#include "game/core/CoreTypes.h"
#include "game/core/IEPool_Manager.h"
#include "game/world/BiologyUnit_Ctrl.h"

namespace {

constexpr float kDt = 0.02f;

// What a floor story does while it runs: flickers the corridor lamp, fades the music out, keeps delays.
class FlickeringFloor : public eng::Component {
 public:
  eng::Ref<eng::Light2D> lamp;
  eng::Ref<eng::AudioSource> music;
  IEHandle flickerIE;
  int* delaysRun = nullptr;  // kept by the test: the floor is gone when it is read

  void Begin() {
    IEPool_Manager* pool = IEPool_Manager::instance();
    pool->KeepTrueToDo(*this, flickerIE, [this] {
      lamp->intensity = lamp->intensity > 0.5f ? 0.2f : 1.0f;
      return true;
    });
    pool->KeepTimeToDo(
        *this, "FloorMusic", 3, nullptr,
        [this](float r) {
          music->volume = r / 3;
          return true;
        },
        [this] {
          music->volume = 0;
          music->Stop();
        });
    pool->WaitTimeToDo(*this, "", 1.0f, nullptr, [this] { ++*delaysRun; });
    pool->WaitTimeToDo(*this, "", 2.0f, nullptr, [this] { ++*delaysRun; });
  }
};

class FloorTeardownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::RegisterObjectTypes();
    RegisterCoreTypes();
    engine.MakeCurrent();
    engine.AddModule(std::make_unique<eng::PhysicsModule>());
    ASSERT_TRUE(engine.LoadSceneFromText("Building", R"({"objects": []})", "inline"));
    engine.Frame(kDt);
  }
  eng::LogCapture log;
  eng::Engine engine{eng::EngineConfig{TAPES_TEST_DIR "/fixtures", {}, 3}};
};

TEST_F(FloorTeardownTest, NothingOfTheFloorRunsAfterItsCreatureDestroysIt) {
  auto* lamp = engine.CreateObject("Lamp")->AddComponent<eng::Light2D>();
  auto* music = engine.CreateObject("Music")->AddComponent<eng::AudioSource>();
  eng::Transform& slab = engine.CreateObject("Slab")->transform();
  music->volume = 1;

  eng::SceneObject* floorObject = engine.CreateObject("Floor_3");
  auto* floor = floorObject->AddComponent<FlickeringFloor>();
  floor->lamp = lamp;
  floor->music = music;
  int delaysRun = 0;
  floor->delaysRun = &delaysRun;
  eng::SceneObject* doorObject = engine.CreateObject("Door", &floorObject->transform());
  auto* door = doorObject->AddComponent<_3_StoneDoor_Ctrl>();
  door->doorLock = &slab;
  eng::SceneObject* creatureObject = engine.CreateObject("Creature", &floorObject->transform());
  auto* creature = creatureObject->AddComponent<BiologyUnit_Ctrl>();
  engine.Frame(kDt);  // Start: the door settles closed, the creature starts blinking

  floor->Begin();
  door->SwitchPerformance(false);  // the slab rises for 0.8 s
  creature->BeAttacked(1);         // its hit lock lifts after 0.8 s
  IEPool_Manager* pool = IEPool_Manager::instance();
  bool intactDuringCatch = false;
  pool->WaitTimeToDo(*creature, "", 0.3f, nullptr, [&] {
    // The catch: the creature throws its own floor away and goes on with everything still in place.
    engine.Destroy(floorObject);
    creature->transform().SetLocalPosition({1, 0, 0});
    intactDuringCatch = door->doorLock.get() == &slab && floor->lamp.get() == lamp;
  });
  for (int i = 0; i < 40 && !intactDuringCatch; ++i) engine.Frame(kDt);
  ASSERT_TRUE(intactDuringCatch);

  // The floor's work was really under way, and stopped where it was.
  float slabY = slab.localPosition().y, volume = music->volume, intensity = lamp->intensity;
  EXPECT_GT(slabY, 0);
  EXPECT_LT(slabY, _3_StoneDoor_Ctrl::kOpenHeight);
  EXPECT_LT(volume, 1);
  EXPECT_GT(volume, 0);
  for (int i = 0; i < 300; ++i) engine.Frame(kDt);
  EXPECT_EQ(engine.Find("Floor_3"), nullptr);
  EXPECT_FLOAT_EQ(slab.localPosition().y, slabY);
  EXPECT_FLOAT_EQ(music->volume, volume);
  EXPECT_FLOAT_EQ(lamp->intensity, intensity);
  EXPECT_EQ(delaysRun, 0);
  EXPECT_TRUE(pool->keys().empty());  // "FloorMusic" is free again
  EXPECT_TRUE(pool->noNameIEPoolPack().empty());
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, ""));
  EXPECT_FALSE(log.Contains(eng::LogLevel::Warn, ""));
}

}  // namespace

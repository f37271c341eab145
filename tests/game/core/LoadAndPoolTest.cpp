/*
 * Checks the scene loader and the object pool, two services that rely on the scheduler's timed
 * work. The loader tests follow a background load through progress, finish and gate to the switch,
 * and check what a newer request or a missing scene does to it. The pool tests follow objects
 * between the active and the hidden group of a name. The two meet in the delayed hide, which is
 * timed work and so ends when a scene load stops it.
 */
#include <gmock/gmock.h>

#include "CoreTestUtil.h"
#include "game/core/IEPool_Manager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/core/ObjectPool_Manager.h"

class LoaderTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    loader = LoadScene_Manager::instance();
    ASSERT_NE(loader, nullptr);
  }
  LoadScene_Manager* loader = nullptr;
};

TEST_F(LoaderTest, BackgroundLoadWithoutCallbacksActivatesOnceLoaded) {
  loader->LoadSceneSync("B");
  // LoadSceneSync returns before the scene is there, so frames are stepped until the switch, ten
  // at most, so that a load that never finishes fails the test instead of hanging it.
  for (int i = 0; i < 10 && engine->activeSceneName() != "B"; ++i) Step();
  EXPECT_EQ(engine->activeSceneName(), "B");
  EXPECT_EQ(LoadScene_Manager::currentSceneName(), "B");
  EXPECT_NE(engine->Find("RoomB"), nullptr);
  EXPECT_EQ(engine->Find("RoomA"), nullptr);
}

// The callbacks come in a fixed order: progress up to 1, finish once that is reported, then the
// gate, asked again until it returns true.
TEST_F(LoaderTest, ProgressRisesToOneOnceBeforeFinishAndTheGateHoldsTheOldScene) {
  std::vector<std::string> calls;
  std::vector<float> progress;
  bool open = false;
  int timedSteps = 0;
  loader->LoadSceneSync(
      "B", [&](float v) { progress.push_back(v); calls.push_back("progress"); },
      [&] { calls.push_back("finish"); },
      [&] {
        calls.push_back("gate");
        return open;
      });
  // Ten frames are enough to load, but the closed gate keeps scene A active.
  Step(10);
  EXPECT_EQ(engine->activeSceneName(), "A");
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0f), 1);
  EXPECT_EQ(progress.back(), 1.0f);
  auto fin = std::find(calls.begin(), calls.end(), "finish");
  ASSERT_NE(fin, calls.end());
  EXPECT_EQ(*(fin - 1), "progress");
  EXPECT_EQ(*(fin + 1), "gate");

  // Ten seconds would be 40 frames, so if the steps stop soon after the switch, it is because the
  // scheduler was cleared and not because the time ran out.
  IEPool_Manager::instance()->KeepTimeToDo("Old", 10, nullptr, [&](float) { ++timedSteps; return true; });
  open = true;
  Step();  // the gate opens: the scheduler is cleared and the scene switches at the end of the frame
  EXPECT_EQ(engine->activeSceneName(), "B");
  int atSwitch = timedSteps;
  Step(3);
  EXPECT_EQ(timedSteps, atSwitch);
}

TEST_F(LoaderTest, ANewRequestAbandonsThePendingLoad) {
  // The gate is already open, so only the newer request keeps B from becoming active.
  loader->LoadSceneSync("B", {}, {}, [] { return true; });
  Step();
  loader->LoadSceneSync("C");
  Step(10);
  EXPECT_EQ(engine->activeSceneName(), "C");
  EXPECT_EQ(engine->Find("RoomB"), nullptr);

  loader->LoadSceneSync("B");
  Step();
  loader->LoadScene("A");  // an immediate switch also drops it
  Step(10);
  EXPECT_EQ(engine->activeSceneName(), "A");

  loader->LoadSceneSync("B");
  // Drops the pending load without asking for another scene, so A stays.
  loader->DestoryLoadSceneSync();
  Step(10);
  EXPECT_EQ(engine->activeSceneName(), "A");
}

// A typo in a scene name must not stop the current scene's fades and waits (a black mask would stay black).
TEST_F(LoaderTest, AnImmediateLoadOfAMissingSceneKeepsTheSceneAndItsTimedWork) {
  IEPool_Manager* pool = IEPool_Manager::instance();
  int steps = 0, ends = 0;
  // The comparison is true on every call, so the step counts itself and never breaks off. One
  // second gives four steps: 1.0, 0.75, 0.5 and 0.25.
  pool->KeepTimeToDo("Fade", 1.0f, nullptr, [&](float) { return ++steps > 0; }, [&] { ++ends; });
  pool->WaitTimeToDo("", 1.0f, nullptr, [&] { ++ends; });
  Step();
  loader->LoadScene("NoSuchScene");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warn, "NoSuchScene"));
  Step(20);
  EXPECT_EQ(engine->activeSceneName(), "A");
  EXPECT_GE(steps, 4) << "it kept stepping after the failed load";
  EXPECT_EQ(ends, 2) << "both ran to their end";

  // A real load still stops everything at once.
  pool->WaitTimeToDo("", 1.0f, nullptr, [&] { ++ends; });
  loader->LoadScene("B");
  Step(20);
  EXPECT_EQ(engine->activeSceneName(), "B");
  // Still 2: the third delay was stopped by the load, although 20 frames are far more than its one
  // second.
  EXPECT_EQ(ends, 2);
}

TEST_F(LoaderTest, AMissingSceneKeepsTheOldOneAndStopsWatching) {
  int progressCalls = 0;
  loader->LoadSceneSync("NoSuchScene", [&](float) { ++progressCalls; });
  Step(10);
  // Ten frames are given for the load to fail; from then on the progress callback must not be
  // called again.
  int after = progressCalls;
  Step(10);
  EXPECT_EQ(engine->activeSceneName(), "A");
  EXPECT_EQ(progressCalls, after);
}

class PoolTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    pool = ObjectPool_Manager::instance();
    ASSERT_NE(pool, nullptr);
    tpl = engine->CreateObject("Spark");
    tpl->AddComponent<WidgetProbe>();
    // The template is inactive, so the active copies in the tests show that Create switches them
    // on.
    tpl->SetActive(false);
  }
  ObjectPool_Manager* pool = nullptr;
  eng::SceneObject* tpl = nullptr;
};

TEST_F(PoolTest, HiddenObjectsAreReusedOldestFirstAndQueuedOnce) {
  eng::SceneObject* a = pool->Create("Spark", tpl);
  eng::SceneObject* b = pool->Create("Spark", tpl);
  ASSERT_NE(a, b);
  EXPECT_TRUE(a->activeInHierarchy());
  pool->Hide("Spark", a);
  // Hiding the same object twice must not queue it twice, or two later Create calls would hand out
  // one object to two users.
  pool->Hide("Spark", a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool->unactiveObjectPool["Spark"].size(), 1u);
  eng::SceneObject* c = pool->Create("Spark", tpl);
  // The hidden object is taken before a new one is made.
  EXPECT_EQ(c, a);
  EXPECT_TRUE(c->activeInHierarchy());
  EXPECT_EQ(pool->CreateAciveGroup("Spark").size(), 2u);
  EXPECT_EQ(pool->selfDestroyAction.size(), 2u);  // only two were ever made

  // The typed form takes a component as its template and returns that component on the copy,
  // placed under the given parent.
  auto* probe = pool->Create<WidgetProbe>("Typed", tpl->GetComponent<WidgetProbe>(), &a->transform());
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->transform().parent(), &a->transform());
}

TEST_F(PoolTest, HideGroupParksEverythingAndEmptyGroupsAreCreated) {
  pool->Create("G", tpl);
  pool->Create("G", tpl);
  pool->HideGroup("G");
  EXPECT_TRUE(pool->CreateAciveGroup("G").empty());
  EXPECT_EQ(pool->unactiveObjectPool["G"].size(), 2u);
  pool->HideGroup("Empty");
  // Hiding a group that does not exist adds its entry. count is used here because looking a name
  // up with [] would add it.
  EXPECT_EQ(pool->activeObjectPool.count("Empty"), 1u);
  EXPECT_TRUE(pool->unactiveObjectPool["Empty"].empty());
}

TEST_F(PoolTest, DelayedHideIsCancelledByASceneLoadAndDeadEntriesAreSkipped) {
  // Under a parent that survives the load, so only the cancelled wait can keep it shown.
  eng::SceneObject* keep = engine->CreateObject("Keep");
  engine->DontDestroyOnLoad(keep);
  eng::SceneObject* a = pool->Create("Spark", tpl, &keep->transform());
  eng::Ref<eng::SceneObject> ra(a);
  pool->Hide("Spark", a, 1.0f);
  Step();
  EXPECT_TRUE(a->activeSelf());
  LoadScene_Manager::instance()->LoadScene("B");
  // Twenty frames are 5 s against a delay of 1 s.
  Step(20);  // well past the delay
  ASSERT_NE(ra.get(), nullptr) << "kept alive by its surviving parent";
  EXPECT_TRUE(a->activeSelf()) << "the hide was cancelled with the scene's timed work";
  EXPECT_TRUE(pool->unactiveObjectPool["Spark"].empty());

  // Without a template Create still returns an object. This one is hidden and then lost with its
  // scene, so the queue holds a dead entry that the next Create has to pass over.
  eng::SceneObject* b = pool->Create("Spark", nullptr);
  pool->Hide("Spark", b);
  engine->LoadSceneNow("C");
  eng::SceneObject* fresh = pool->Create("Spark", nullptr);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeInHierarchy());
}

TEST_F(PoolTest, ResetDestroysWhatThePoolMade) {
  eng::Ref<eng::SceneObject> a(pool->Create("Spark", tpl));
  pool->Reset();
  // Reset only asks for the destruction; the object is gone after the frame.
  Step();
  EXPECT_EQ(a.get(), nullptr);
  EXPECT_TRUE(pool->activeObjectPool.empty());
}

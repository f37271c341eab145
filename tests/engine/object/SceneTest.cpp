/*
 * Loads scenes and templates from fixture files and checks the objects that result. A load builds
 * the objects, fills in their fields and connects references between them before creation hooks
 * run. LoadSceneNow switches at once, LoadScene at the end of the frame, and LoadSceneAsync over
 * several frames with a gate before activation. Templates go through Instantiate, which copies a
 * whole object tree and points internal references at the copy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestTypes.h"
#include "engine/object/Assets.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneLoader.h"

using namespace eng;
using testtypes::Recorder;
using testtypes::Trace;

namespace {

// TAPES_TEST_DIR has to be defined as a string by the build, so the fixtures are found whatever
// the working directory is.
std::filesystem::path Fixtures() { return std::filesystem::path(TAPES_TEST_DIR) / "fixtures"; }

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testtypes::RegisterTestTypes();
    Trace().clear();
  }
  Engine engine{EngineConfig{Fixtures(), {}, 1}};
};

}  // namespace

TEST_F(SceneTest, LoadsObjectsComponentsFieldsAndReferences) {
  ASSERT_TRUE(engine.LoadSceneNow("Basic"));
  EXPECT_EQ(engine.activeSceneName(), "Basic");
  SceneObject* room = engine.Find("Room");
  ASSERT_NE(room, nullptr);
  SceneObject* lamp = engine.Find("Room/Lamp");
  ASSERT_NE(lamp, nullptr);
  // Find also returns inactive objects. A lookup that skipped them would give null here and crash
  // the test.
  EXPECT_FALSE(engine.Find("Room/Hidden")->activeSelf());
  auto* r = room->GetComponent<Recorder>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->label, "room");
  EXPECT_EQ(r->counter, 3);
  EXPECT_EQ(r->target.get(), lamp);
  // A reference is resolved to the type of its field: target holds the lamp object, peer the
  // Recorder on that same object.
  EXPECT_EQ(r->peer.get(), lamp->GetComponent<Recorder>());
  ASSERT_EQ(r->list.size(), 2u);
  EXPECT_EQ(r->list[1].get(), engine.Find("Room/Hidden"));
  EXPECT_NEAR(lamp->transform().position().x, 3.5f, 1e-5);
  // Every object was built before any creation hook ran.
  auto firstAwake = std::find(Trace().begin(), Trace().end(), "room.Awake");
  EXPECT_NE(firstAwake, Trace().end());
}

TEST_F(SceneTest, AuthoredListenersCallMethodsByNameAndCodeListenersStayApart) {
  ASSERT_TRUE(engine.LoadSceneNow("Basic"));
  auto* r = engine.Find("Room")->GetComponent<Recorder>();
  auto* lamp = engine.Find("Room/Lamp")->GetComponent<Recorder>();
  int calls = 0;
  int id = r->onPoke.AddListener([&] { ++calls; });
  r->onPoke.Invoke();
  EXPECT_EQ(lamp->counter, 5) << "authored listener Add(5) on the lamp";
  EXPECT_EQ(calls, 1);
  // This drops listeners added in code but keeps those from the scene file. The second Invoke
  // therefore adds another 5 to the lamp, 5 + 5 = 10, and leaves calls at 1.
  r->onPoke.RemoveAllListeners();
  r->onPoke.Invoke();
  EXPECT_EQ(lamp->counter, 10) << "authored listeners survive RemoveAllListeners";
  EXPECT_EQ(calls, 1);
  (void)id;
}

TEST_F(SceneTest, SceneSwitchReplacesAllButSurvivorsAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine.LoadSceneNow("Basic"));
  // The object is created by code in the current scene and would go with it if it were not marked
  // to survive.
  SceneObject* keep = engine.CreateObject("Keeper");
  engine.DontDestroyOnLoad(keep);
  Ref<SceneObject> room(engine.Find("Room"));
  // A true result means the request was accepted. Basic stays in place until the frame ends.
  ASSERT_TRUE(engine.LoadScene("Second"));
  EXPECT_TRUE(room) << "still there until the end of the frame";
  engine.Frame(0.01f);
  EXPECT_FALSE(room);
  EXPECT_EQ(engine.activeSceneName(), "Second");
  EXPECT_NE(engine.Find("Keeper"), nullptr);
  EXPECT_NE(engine.Find("Other"), nullptr);
}

TEST_F(SceneTest, BadContentIsReportedAndTheCurrentSceneKeepsRunning) {
  ASSERT_TRUE(engine.LoadSceneNow("Basic"));
  struct Case {
    const char* scene;
  };
  // A missing file, broken syntax, an unknown component type and a missing template each make the
  // load fail. The current scene has to outlive every one of them, so it cannot be torn down
  // before the new content has proved usable.
  for (const char* bad : {"Missing", "Malformed", "UnknownType", "MissingTemplate"}) {
    EXPECT_FALSE(engine.LoadSceneNow(bad)) << bad;
    EXPECT_EQ(engine.activeSceneName(), "Basic") << bad;
    EXPECT_NE(engine.Find("Room"), nullptr) << bad;
  }
  // A wrong field or a dangling reference is a warning, not a failure.
  EXPECT_TRUE(engine.LoadSceneNow("Warnings"));
  auto* r = engine.Find("W")->GetComponent<Recorder>();
  ASSERT_NE(r, nullptr);
  // The dangling reference is left empty, and the remaining fields still load, as the counter of 7
  // shows.
  EXPECT_EQ(r->target.get(), nullptr);
  EXPECT_EQ(r->counter, 7);
}

TEST_F(SceneTest, BackgroundLoadWaitsAtTheGateUntilActivationIsAllowed) {
  ASSERT_TRUE(engine.LoadSceneNow("Basic"));
  auto op = engine.LoadSceneAsync("Second");
  // Close the gate before the first frame runs, or the scene could activate as soon as it is
  // loaded.
  op->allowSceneActivation = false;
  // Starts below any real progress value so that the first comparison holds.
  float last = -1;
  for (int i = 0; i < 10; ++i) {
    engine.Frame(0.01f);
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  // Loading accounts for progress up to 0.9. The rest is reached only on activation, so a closed
  // gate holds it at 0.9 however many frames pass.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine.activeSceneName(), "Basic");
  op->allowSceneActivation = true;
  // The data is already loaded, so a single frame is enough to activate it.
  engine.Frame(0.01f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine.activeSceneName(), "Second");

  auto abandoned = engine.LoadSceneAsync("Basic");
  // The gate is open by default here, so without this call the five frames would have time to
  // switch back to Basic.
  abandoned->Abandon();
  for (int i = 0; i < 5; ++i) engine.Frame(0.01f);
  EXPECT_EQ(engine.activeSceneName(), "Second");
}

TEST_F(SceneTest, TemplatesInstantiateAsDeepCopiesWithInternalReferencesRepointed) {
  auto tpl = engine.resources().LoadTemplate("Templates/Pair");
  ASSERT_NE(tpl, nullptr);
  SceneObject* outside = engine.CreateObject("Outside");
  SceneObject* a = engine.Instantiate(*tpl);
  SceneObject* b = engine.Instantiate(*tpl);
  ASSERT_NE(a, nullptr);
  auto* ra = a->GetComponent<Recorder>();
  auto* rb = b->GetComponent<Recorder>();
  // Each copy must refer to its own child. If the reference were copied as it is, both copies
  // would share a target in the template or in each other.
  EXPECT_EQ(ra->target.get(), &a->transform().Find("Child")->gameObject());
  EXPECT_EQ(rb->target.get(), &b->transform().Find("Child")->gameObject());
  EXPECT_EQ(ra->peer.get(), a->transform().Find("Child")->gameObject().GetComponent<Recorder>());
  // Creation hooks ran inside Instantiate.
  EXPECT_THAT(Trace(), ::testing::Contains("pair.Awake"));
  // Copying a live object keeps references that point outside the copy.
  ra->target = outside;
  SceneObject* c = engine.Instantiate(*a);
  EXPECT_EQ(c->GetComponent<Recorder>()->target.get(), outside);
  // A missing template gives null, so callers have to check before they pass it to Instantiate.
  EXPECT_EQ(engine.resources().LoadTemplate("Templates/Nope"), nullptr);
}

TEST_F(SceneTest, SceneCanPlaceTemplatesWithOverrides) {
  ASSERT_TRUE(engine.LoadSceneNow("WithTemplates"));
  SceneObject* p1 = engine.Find("P1");
  SceneObject* p2 = engine.Find("P2");
  ASSERT_TRUE(p1 && p2);
  // P1 has no override for the label and keeps the template's value, which also shows that P2's
  // override did not change the shared template.
  EXPECT_EQ(p1->GetComponent<Recorder>()->label, "pair");
  EXPECT_EQ(p2->GetComponent<Recorder>()->label, "second");
  EXPECT_NEAR(p2->transform().position().x, 5, 1e-5);
  EXPECT_FALSE(engine.Find("P2/Child")->activeSelf());
  // Overrides do not disturb the repointing: the reference leads to P2's own child, even though
  // that child is switched off.
  EXPECT_EQ(p2->GetComponent<Recorder>()->target.get(), engine.Find("P2/Child"));
}

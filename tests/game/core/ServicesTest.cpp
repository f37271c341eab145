/*
 * Checks the rules the game's services share and then some of the services themselves. The first
 * tests cover the life of an instance: built on first request, kept or rebuilt across scene loads,
 * not rebuilt once a survivor is destroyed, and fresh with a new engine. After that come the
 * keep-alive tool, the time scale factors and the debug panel. The boot tests at the end run the
 * start scene frame by frame, from the logo's fade through the wait to the scene chosen by the
 * platform message.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "CoreTestUtil.h"
#include "engine/data/Preferences.h"
#include "game/core/DebugPanel_Ctrl.h"
#include "game/core/DontDestroy_Tool.h"
#include "game/core/EngineBound.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralTool_Ctrl.h"
#include "game/core/IEPool_Manager.h"
#include "game/core/InitManager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/core/ObjectPool_Manager.h"

using ServicesTest = CoreTest;

TEST_F(ServicesTest, InstanceBuildsAnObjectNamedAfterTheClassOrCopiesItsTemplate) {
  IEPool_Manager* pool = IEPool_Manager::instance();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->gameObject().name(), "IEPool_Manager");
  EXPECT_EQ(IEPool_Manager::instance(), pool);

  ObjectPool_Manager* op = ObjectPool_Manager::instance();  // has a template in the fixtures
  // This service is copied from a template, and the Marker child proves it. The object must still
  // carry the plain class name.
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->gameObject().name(), "ObjectPool_Manager");
  EXPECT_NE(op->transform().Find("Marker"), nullptr);

  engine->LoadSceneNow("B");
  EXPECT_EQ(IEPool_Manager::instance(), pool);
  EXPECT_EQ(ObjectPool_Manager::instance(), op);
  // Asking for the instance after the load must find the survivor and not build a second one.
  EXPECT_EQ(engine->FindObjectsOfType<IEPool_Manager>().size(), 1u);
}

TEST_F(ServicesTest, AHandPlacedDuplicateDestroysItselfAndLeavesTheSurvivor) {
  ASSERT_TRUE(engine->LoadSceneNow("WithLoader"));
  LoadScene_Manager* first = LoadScene_Manager::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "HandPlacedLoader");  // taken as the instance as it was
  // Loading the scene again brings in a second loader while the first has survived. The newcomer
  // has to remove itself.
  ASSERT_TRUE(engine->LoadSceneNow("WithLoader"));
  Step();
  EXPECT_EQ(engine->FindObjectsOfType<LoadScene_Manager>(true).size(), 1u);
  EXPECT_EQ(LoadScene_Manager::instance(), first);
  // The duplicate's end must not mark the whole service as gone, since the flag is shared with the
  // surviving instance.
  EXPECT_FALSE(LoadScene_Manager::state().isApplictionQuit);
  EXPECT_NE(engine->Find("Other"), nullptr);
}

TEST_F(ServicesTest, DestroyedSurvivorsStayGoneButSceneBoundServicesComeBack) {
  IEPool_Manager* pool = IEPool_Manager::instance();
  engine->Destroy(&pool->gameObject());
  Step();
  // A survivor that was destroyed is not built again while this engine lives, so callers have to
  // expect null.
  EXPECT_EQ(IEPool_Manager::instance(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "-IEPool_Manager"));

  GeneralTool_Ctrl* tool = GeneralTool_Ctrl::instance();
  ASSERT_NE(tool, nullptr);
  eng::Ref<GeneralTool_Ctrl> old(tool);
  engine->LoadSceneNow("B");
  // This service does not outlive its scene. The next request builds a new one, unlike the
  // scheduler above.
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_NE(GeneralTool_Ctrl::instance(), nullptr);
}

TEST_F(ServicesTest, ANewEngineStartsWithCleanServices) {
  IEPool_Manager::instance();
  // The old engine goes before the new one is built, so its end cannot disturb the new engine as
  // the current one.
  engine.reset();  // the survivor is destroyed for good with its engine
  engine = std::make_unique<eng::Engine>(eng::EngineConfig{TAPES_TEST_DIR "/fixtures", {}, 7});
  ASSERT_TRUE(engine->LoadSceneNow("A"));
  EXPECT_FALSE(IEPool_Manager::state().isApplictionQuit);
  EXPECT_NE(IEPool_Manager::instance(), nullptr);
}

// Asks for the scheduler on its way out, as a screen stopping its work does.
class AsksOnTheWayOut : public eng::Component {
 public:
  bool* gotOne = nullptr;
  void OnDestroy() override { *gotOne = IEPool_Manager::instance() != nullptr; }
};

TEST_F(ServicesTest, NothingIsBuiltWhileTheEngineShutsDown) {
  // Starts as true so that the test also fails if OnDestroy is never called.
  bool gotOne = true;
  engine->CreateObject("Screen")->AddComponent<AsksOnTheWayOut>()->gotOne = &gotOne;
  engine.reset();
  EXPECT_FALSE(gotOne);
  EXPECT_FALSE(log.Contains(eng::LogLevel::Info, "-IEPool_Manager"));  // none was made to be destroyed
}

TEST_F(ServicesTest, EngineBoundStateIsOneEntryPerStaticAndPerEngine) {
  static EngineBound<int> first, second;
  first.get() = 1;
  second.get() = 2;
  EXPECT_EQ(first.get(), 1);
  EXPECT_EQ(second.get(), 2);
  // The new engine is built before the assignment destroys the old one. The old one's end then
  // clears the current engine, which is why MakeCurrent has to follow.
  engine = std::make_unique<eng::Engine>(eng::EngineConfig{TAPES_TEST_DIR "/fixtures", {}, 7});
  engine->MakeCurrent();  // the old engine's end left no engine current
  // The entry for the new engine starts at 0; the 1 stored above belonged to the old one.
  EXPECT_EQ(first.get(), 0);
  first.get() = 3;
  EXPECT_EQ(first.get(), 3);
}

TEST_F(ServicesTest, DontDestroyToolKeepsTheFirstObjectOfAName) {
  for (int i = 0; i < 2; ++i) {
    engine->CreateObject("Radio")->AddComponent<DontDestroy_Tool>();
    // The frame lets the first Radio register itself, and in the second round lets the duplicate
    // disappear.
    Step();
  }
  engine->LoadSceneNow("B");
  Step();
  int radios = 0;
  for (auto* r : engine->roots()) radios += r->name() == "Radio";
  EXPECT_EQ(radios, 1);
}

TEST_F(ServicesTest, TimeScaleIsTheProductOfTheRegisteredFactors) {
  auto* gm = engine->CreateObject("GameManager")->AddComponent<GameManager>();
  EXPECT_EQ(GameManager::instance(), gm);
  EXPECT_EQ(engine->time().targetFrameRate, 100);
  gm->AddTimeScale("Talk", 0);
  gm->AddTimeScale("GameOption", 0);
  gm->RemoveTimeScale("Talk");
  // One factor of 0 is left, so the product stays 0. It has to be worked out again from the list,
  // as a 0 cannot be divided back out.
  EXPECT_EQ(engine->time().timeScale, 0);
  gm->RemoveTimeScale("GameOption");
  EXPECT_EQ(engine->time().timeScale, 1);
  gm->AddTimeScale("Slow", 0.5f);
  gm->AddTimeScale("Slower", 0.5f);
  // The name keeps its place in the list and only its factor changes: 0.25 * 0.5 = 0.125.
  gm->AddTimeScale("Slow", 0.25f);  // replaced in place
  EXPECT_THAT(gm->timeScaleName_List, ::testing::ElementsAre("Slow", "Slower"));
  EXPECT_FLOAT_EQ(engine->time().timeScale, 0.125f);
  engine->SetTimeScale(3);
  // Removing an unknown name still sets the product again, which overwrites the 3 set directly on
  // the engine.
  gm->RemoveTimeScale("NeverAdded");
  EXPECT_FLOAT_EQ(engine->time().timeScale, 0.125f);
}

TEST_F(ServicesTest, DebugPanelKeepsTheNewestLinesAndLogsEveryOne) {
  DebugPanel_Ctrl::Log("before any panel");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "before any panel"));
  eng::SceneObject* o = engine->CreateObject("DebugPanel");
  auto* textWidget = o->AddComponent<WidgetProbe>();
  auto* panel = o->AddComponent<DebugPanel_Ctrl>();
  panel->content_Text = textWidget;
  DebugPanel_Ctrl::Log("a");
  DebugPanel_Ctrl::Log("b");
  // The newest line comes first, and each one ends with a carriage return and a line feed.
  EXPECT_EQ(panel->content, "b\r\na\r\n");
  EXPECT_EQ(textWidget->text, panel->content);
  for (int i = 0; i < 1000; ++i) DebugPanel_Ctrl::Log("line " + std::to_string(i));
  EXPECT_EQ(panel->lineCount(), DebugPanel_Ctrl::kMaxLines);
  // rfind with start position 0 can only match at the very beginning, so a result of 0 means the
  // text starts with the newest line.
  EXPECT_EQ(panel->content.rfind("line 999\r\n", 0), 0u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "line 0"));
}

class BootTest : public CoreTest {
 protected:
  InitManager* Boot() {
    EXPECT_TRUE(engine->LoadSceneNow("Boot"));
    return engine->FindObjectOfType<InitManager>();
  }
};

// Steps 1 to 4 show the fade, the fifth ends it and starts the wait of 1 s, and four more frames
// use that up, so Home is active after the ninth.
TEST_F(BootTest, FadesAlongTheCurveThenWaitsAndLoadsHome) {
  InitManager* init = Boot();
  ASSERT_NE(init, nullptr);
  auto* logo = engine->Find("Logo")->GetComponent<WidgetProbe>();
  std::vector<float> alphas;
  for (int i = 0; i < 4; ++i) {
    Step();
    alphas.push_back(logo->color.a);
  }
  // 1 s linear fade in 0.25 s frames: alpha = 1 - remaining / 1, the remaining time never reaching 0
  EXPECT_THAT(alphas, ::testing::ElementsAre(0.0f, 0.25f, 0.5f, 0.75f));
  Step();
  EXPECT_EQ(logo->color.a, 0);  // the end step blanks the logo
  EXPECT_EQ(engine->Find("Caption")->GetComponent<WidgetProbe>()->color.a, 0);
  // the 1 s wait starts in the fade's last frame, whose time already counts
  Step(3);
  EXPECT_EQ(engine->activeSceneName(), "Boot");
  Step();
  EXPECT_EQ(engine->activeSceneName(), "Home");
}

TEST_F(BootTest, PlatformDecidesTheTargetWhenTheWaitEnds) {
  struct Case {
    std::vector<std::string> messages;
    std::string scene;
  };
  // The target follows the last platform name that is recognised: a second known name replaces the
  // first, while an unknown one leaves it in force.
  for (const Case& c : {Case{{"TapTap"}, "TapLogin"}, Case{{"TapTap", "Google"}, "Home"},
                        Case{{"TapTap", "Nokia"}, "TapLogin"}, Case{{"Editor"}, "Home"}}) {
    InitManager* init = Boot();
    Step(3);  // messages may come during the fade
    for (const auto& m : c.messages) engine->Find("InitManager")->SendMessage("InitAdPlatform", eng::Value(m));
    // The rest of the fade and the wait fit well within these frames. The messages arrived before
    // the wait ended, so they still count.
    Step(20);
    EXPECT_EQ(engine->activeSceneName(), c.scene) << c.messages.back();
    (void)init;
  }
}

TEST_F(BootTest, LanguageIsStoredOnlyWhenNoneIs) {
  Boot();
  eng::SceneObject* o = engine->Find("InitManager");
  o->SendMessage("InitLanguage", eng::Value(std::string("English")));
  // The second message finds a stored language and must not replace it.
  o->SendMessage("InitLanguage", eng::Value(std::string("简中")));
  EXPECT_EQ(engine->prefs().GetString("Language"), "English");
}

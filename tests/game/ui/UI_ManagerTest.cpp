#include "game/ui/UI_Manager.h"

#include <any>

#include "UiTestBase.h"
#include "engine/input/Input.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"

namespace {

class UI_ManagerTest : public UiTest {
 protected:
  // The manager is fetched after the scene has loaded and run a frame. A test that loads the scene
  // again has to fetch it again.
  void SetUp() override {
    ASSERT_TRUE(engine.LoadSceneNow("Manager"));
    Frames(1);
    ui = UI_Manager::instance();
    ASSERT_NE(ui, nullptr);
  }
  UI_Manager* ui = nullptr;
};

TEST_F(UI_ManagerTest, LatestShownItemIsTopAndHidingTheMiddleKeepsTheOrder) {
  Test_Panel* panel = ui->GetPanel<Test_Panel>();
  ASSERT_NE(panel, nullptr);
  panel->gameObject().SetActive(true);
  EXPECT_TRUE(panel->isTop());

  auto* a = ui->OpenPopup<Test_SingletonPopup>("TestSingleton");
  auto* b = ui->OpenPopup<Test_Popup>("TestPopup");
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(panel->isTop());
  EXPECT_TRUE(b->isTop());

  a->gameObject().SetActive(false);  // from the middle
  EXPECT_TRUE(b->isTop());
  // The list runs from bottom to top: {panel, a, b} loses its middle entry and b stays last.
  EXPECT_EQ(UI_Item_Base::items(), (std::vector<UI_Item_Base*>{panel, b}));
  b->OnExit();  // destroyed at the end of the frame
  Frames(1);
  EXPECT_TRUE(panel->isTop());
}

TEST_F(UI_ManagerTest, SwitchStateCarriesTheTypeNameAndTheNewState) {
  std::vector<std::pair<std::string, bool>> seen;
  // The handler writes to a local vector, so it has to be removed under the same number, 77,
  // before the test returns.
  EventManager::Instance().Regist("SwitchState", 77, [&](const EventArgs& a) {
    seen.emplace_back(std::any_cast<std::string>(a[0]), std::any_cast<bool>(a[1]));
  });
  Test_Panel* panel = ui->GetPanel<Test_Panel>();
  panel->gameObject().SetActive(true);
  panel->Close();
  EventManager::Instance().UnRegist("SwitchState", 77);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"Test_Panel", true}, {"Test_Panel", false}}));
}

TEST_F(UI_ManagerTest, ScenePanelsComeFirstAndListedPanelsAreMadeOnDemand) {
  Test_Panel* scenePanel = engine.Find("Canvas/Panels/ScenePanel")->GetComponent<Test_Panel>();
  // Not yet alive (inactive in the scene), so no creation Init ran; the first look-up initialises it.
  EXPECT_EQ(scenePanel->inits, 0);
  EXPECT_EQ(Test_Panel::main(), scenePanel);
  EXPECT_EQ(scenePanel->inits, 1);
  EXPECT_FALSE(scenePanel->gameObject().activeSelf());  // returned without showing

  Test_ObstructPanel* made = Test_ObstructPanel::main();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->gameObject().activeInHierarchy());
  // A panel made on demand goes under panel_Case and is shown at once, unlike the scene panel
  // above, which came back hidden.
  EXPECT_EQ(made->transform().parent(), ui->panel_Case.get());

  ui->OpenPopup<Test_Popup>("TestPopup");
  EXPECT_EQ(ui->GetPanel(UI_Manager::StaticType()), nullptr);  // not a listed panel
}

TEST_F(UI_ManagerTest, ObstructingPanelBlocksWhileShownAndADestroyedOneIsRemade) {
  EXPECT_FALSE(UI_Panel_Base<>::haveObstruct());
  Test_ObstructPanel* first = Test_ObstructPanel::main();
  EXPECT_TRUE(UI_Panel_Base<>::haveObstruct());
  // The raw pointer dangles once the object is destroyed. The Ref turns false instead, so it is
  // what gets checked after the frame.
  eng::Ref<Test_ObstructPanel> firstRef(first);
  first->Close();  // isDestory: destroyed at the end of the frame
  Frames(1);
  EXPECT_FALSE(firstRef);
  EXPECT_FALSE(UI_Panel_Base<>::haveObstruct());
  Test_ObstructPanel* second = Test_ObstructPanel::main();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(UI_Panel_Base<>::haveObstruct());

  Test_Panel* plain = Test_Panel::main();
  plain->gameObject().SetActive(true);
  plain->Close();  // not isDestory: only hidden
  Frames(1);
  // The pointer is still good to compare because closing left this object alive.
  EXPECT_EQ(Test_Panel::main(), plain);
}

TEST_F(UI_ManagerTest, PopupsByNameGoUnderTheirContainerAndUnknownNamesMakeNothing) {
  // The count taken beforehand shows that an unknown name leaves no object behind.
  size_t objects = engine.objectCount();
  EXPECT_EQ(ui->OpenPopup<>("NoSuchPopup"), nullptr);
  EXPECT_EQ(engine.objectCount(), objects);
  EXPECT_FALSE(log.Contains(eng::LogLevel::Info, "OpenPopup:"));

  // The second argument picks the container: true puts the popup under forwardPopup_Case, and
  // leaving it out puts it under popup_Case.
  auto* front = ui->OpenPopup<Test_Popup>("TestPopup", true);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->transform().parent(), ui->forwardPopup_Case.get());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "OpenPopup:TestPopup"));
  EXPECT_EQ(front->initCalls, 0);  // callers initialise after opening
  auto* back = ui->OpenPopup<Test_SingletonPopup>("TestSingleton");
  EXPECT_EQ(back->transform().parent(), ui->popup_Case.get());
}

TEST_F(UI_ManagerTest, SingletonPopupIsFoundAgainAndOthersAreRemade) {
  UI_Manager::popup_Dictionary().erase("TestSingleton");  // not the placed one: a copy of the template
  auto* s = ui->OpenPopup<Test_SingletonPopup>("TestSingleton");
  Frames(1);  // started: registered under its object's name
  EXPECT_EQ(Test_SingletonPopup::main(), s);
  s->OnExit();
  EXPECT_FALSE(s->gameObject().activeSelf());
  EXPECT_EQ(ui->OpenPopup<Test_SingletonPopup>("TestSingleton"), s);
  EXPECT_TRUE(s->gameObject().activeSelf());

  auto* p = ui->OpenPopup<Test_Popup>("TestPopup");
  Frames(1);
  EXPECT_EQ(ui->OpenPopup<Test_Popup>("TestPopup"), p);  // still shown: the registered one
  eng::Ref<Test_Popup> old(p);
  p->OnExit();
  Frames(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(Test_Popup::main(), nullptr);
  EXPECT_EQ(UI_Manager::popup_Dictionary().count("TestPopup"), 0u);
  auto* again = ui->OpenPopup<Test_Popup>("TestPopup");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->gameObject().activeInHierarchy());
}

TEST_F(UI_ManagerTest, PopupsPlacedInTheSceneAreRegisteredByTheirName) {
  // The placed popup's object has another name; the manager enters it under its popup name.
  auto* placed = engine.Find("Canvas/Popups/PlacedSingleton")->GetComponent<Test_SingletonPopup>();
  size_t objects = engine.objectCount();
  EXPECT_EQ(ui->OpenPopup<Test_SingletonPopup>("TestSingleton"), placed);
  EXPECT_TRUE(placed->gameObject().activeSelf());
  EXPECT_EQ(engine.objectCount(), objects);
}

TEST_F(UI_ManagerTest, PopupDestroyedWithItsSceneCountsAsAbsent) {
  auto* s = ui->OpenPopup<Test_SingletonPopup>("TestSingleton");
  Frames(1);
  // A hand-placed entry under another name (as the manager's start makes) outlives the popup's own.
  UI_Manager::popup_Dictionary()["Alias"] = s;
  // Loading again destroys the popup, while the static dictionary keeps the alias that refers to
  // it.
  ASSERT_TRUE(engine.LoadSceneNow("Manager"));
  Frames(1);
  ui = UI_Manager::instance();
  ASSERT_EQ(UI_Manager::popup_Dictionary().count("Alias"), 1u);
  // The entry is still there, but its popup is gone, so the name opens nothing. The popup's own
  // name below gives a fresh one.
  EXPECT_EQ(ui->OpenPopup<>("Alias"), nullptr);
  auto* fresh = ui->OpenPopup<Test_SingletonPopup>("TestSingleton");
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->gameObject().activeInHierarchy());
}

TEST_F(UI_ManagerTest, PopupByTypeIsInitialisedWithItsArguments) {
  Objects args{std::string("title"), 3};
  // Opening by type runs Init with these arguments before returning, whereas opening by name
  // leaves Init to the caller.
  auto* p = ui->OpenPopup<Test_Popup>(false, &args);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->initCalls, 1);
  EXPECT_EQ(std::any_cast<std::string>(p->args[0]), "title");
  auto* q = ui->OpenPopup<Test_SingletonPopup>(false);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(ui->OpenPopup<Test_ObstructPanel>(false), nullptr);  // not a popup type at all
}

TEST_F(UI_ManagerTest, MaskFadesOnScaledTimeAndASecondFadeStartsWhereTheFirstStood) {
  int finished = 0;
  // The two finish actions add 1 and 10, so the total tells which ran: 10 means the second alone,
  // 11 would mean both.
  ui->BlackMaskPerformance(1.0f, 1.0f, [&] { ++finished; });
  Frames(25);  // 0.5 s
  EXPECT_NEAR(ui->currentBlackMaskAlpha(), 0.5f, 0.03f);

  engine.SetTimeScale(0);
  // One frame passes before the value is noted, so the comparison covers only frames that run
  // wholly at time scale 0.
  Frames(1);
  float half = ui->currentBlackMaskAlpha();
  Frames(10);
  EXPECT_FLOAT_EQ(ui->currentBlackMaskAlpha(), half);
  engine.SetTimeScale(1);

  ui->BlackMaskPerformance(1.0f, 0.0f, [&] { finished += 10; });
  EXPECT_FLOAT_EQ(ui->currentBlackMaskAlpha(), half);
  Frames(25);
  // The second fade goes from about 0.5 to 0 in one second, so halfway it stands near 0.25. The 30
  // frames after that bring the total to 1.1 s, past its end.
  EXPECT_NEAR(ui->currentBlackMaskAlpha(), half / 2, 0.03f);
  Frames(30);
  EXPECT_EQ(finished, 10);  // the first fade was stopped, so its finish never ran
  EXPECT_FLOAT_EQ(ui->currentBlackMaskAlpha(), 0);
}

TEST_F(UI_ManagerTest, ZeroTimeFadeFinishesAtOnceAndColouredFadeKeepsItsColour) {
  bool done = false;
  // With no time to run, the finish action is called inside this call, so no frame is needed
  // before the check.
  ui->BlackMaskPerformance(0, 0.7f, [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(ui->currentBlackMaskAlpha(), 0.7f);

  ui->SetMaskColor({1, 0, 0, 0});
  ui->MaskPerformance(0.2f, 1.0f);
  // 15 frames are 0.3 s, longer than the 0.2 s fade. The red stays and the alpha ends at 1.
  Frames(15);
  eng::Color c = ui->blackMask_Image->color;
  EXPECT_EQ(c, (eng::Color{1, 0, 0, 1}));
  ui->BlackMaskPerformance(0.2f, 1.0f);
  EXPECT_EQ(ui->blackMask_Image->color, (eng::Color{0, 0, 0, 1}));  // black at once, alpha kept
}

TEST_F(UI_ManagerTest, OneEscapePressReachesOnlyTheTopmostScreen) {
  Test_Panel* panel = Test_Panel::main();
  panel->gameObject().SetActive(true);
  engine.input().QueueKey(eng::Key::Escape, true);
  Frames(1);
  // The world asks first: the panel listens to Escape, so the world gets nothing.
  EXPECT_FALSE(UI_Item_Base::TakeActionDown(nullptr, eng::Action::Options));
  EXPECT_TRUE(UI_Item_Base::TakeActionDown(panel, eng::Action::Cancel));
  panel->gameObject().SetActive(false);  // the panel closes itself on it
  EXPECT_FALSE(UI_Item_Base::TakeActionDown(nullptr, eng::Action::Options));  // same press, already used

  engine.input().QueueKey(eng::Key::Escape, false);
  engine.input().QueueKey(eng::Key::Escape, true);
  Frames(1);
  EXPECT_FALSE(UI_Item_Base::TakeActionDown(panel, eng::Action::Cancel));  // hidden: not topmost
  EXPECT_TRUE(UI_Item_Base::TakeActionDown(nullptr, eng::Action::Options));

  // A screen that does not read the key leaves it to the world.
  ui->OpenPopup<Test_Popup>("TestPopup");
  engine.input().QueueKey(eng::Key::Escape, false);
  engine.input().QueueKey(eng::Key::Escape, true);
  Frames(1);
  EXPECT_TRUE(UI_Item_Base::TakeActionDown(nullptr, eng::Action::Options));
}

}  // namespace

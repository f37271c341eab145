// The night watch as a player sees it, drawn headless: the room by the office
// light, the monitor on every camera, each creature, the execution, the
// interlude and the day selector. Each picture must show the scene (neither
// black nor blown out), and every camera must show another place than the
// office. With TAPES_SHOT_DIR set the pictures are kept there for looking at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/physics/ShapeColliders2D.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/chapters/nights/Story_2_Manager.h"
#include "game/chapters/nights/UI_2_Panels.h"
#include "game/chapters/nights/_2_Corridor_Door_Ctrl.h"
#include "game/creatures/NightCatch.h"
#include "game/creatures/OldGod_2_Biology_Ctrl.h"
#include "game/creatures/OldGod_3_Biology_Ctrl.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Popup_ConfirmCase.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

namespace fs = std::filesystem;

namespace {

constexpr float kDt = 0.02f;

class NightsLook : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterAllTypes();
    std::string error;
    auto r = eng::RenderModule::CreateHeadless(1280, 720, &error);
    ASSERT_TRUE(r) << error;
    r->SetDrawEveryFrame(false);  // only the pictures kept are drawn
    render = engine.AddModule(std::move(r));
    game::AttachModulesWithoutRenderer(engine);
    engine.MakeCurrent();
    const char* keep = std::getenv("TAPES_SHOT_DIR");
    dir = keep ? fs::path(keep) : fs::temp_directory_path() / "tapes_nights_look";
    fs::create_directories(dir);
    ASSERT_TRUE(engine.LoadSceneNow("_2"));
    engine.Frame(kDt);
    story = Story_2_Manager::main();
    ASSERT_NE(story, nullptr);
    story->storyEventList.insert("FirstGame");
  }
  void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kDt) engine.Frame(kDt);
  }
  // Mean brightness 0..255 of the last frame, and the frame itself.
  eng::Image Shoot(const std::string& name) {
    engine.Frame(kDt);
    EXPECT_TRUE(render->SaveScreenshot((dir / (name + ".png")).string())) << name;
    return render->renderer().ReadPixels();
  }
  static double Mean(const eng::Image& img) {
    double sum = 0;
    for (size_t i = 0; i + 3 < img.pixels.size(); i += 4)
      sum += (img.pixels[i] + img.pixels[i + 1] + img.pixels[i + 2]) / 3.0;
    return img.pixels.empty() ? 0 : sum / (img.pixels.size() / 4);
  }
  static double Difference(const eng::Image& a, const eng::Image& b) {
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 0;
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return sum / a.pixels.size();
  }
  void ExpectVisible(const eng::Image& img, const std::string& name) {
    double m = Mean(img);
    EXPECT_GT(m, 6) << name << " is black";
    EXPECT_LT(m, 200) << name << " is blown out";
  }
  BiologyUnit_Ctrl* Me() { return Player_Ctrl::instance()->targetBiology_Ctrl.get(); }
  void Place(Unit_Base* u, eng::Vec3 p) {
    u->gameObject().SetActive(true);
    u->isActive = false;
    u->transform().SetPosition(p);
  }

  eng::LogCapture quiet;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 3}};
  eng::RenderModule* render = nullptr;
  Story_2_Manager* story = nullptr;
  fs::path dir;
};

TEST_F(NightsLook, TheRoomTheMonitorTheCreaturesAndTheScreens) {
  Step(1.5f);  // the black mask lifts
  ExpectVisible(Shoot("elevator"), "the elevator");
  story->StoryInit(3);
  for (auto& [unit, come] : story->enemyComeDatas) come.first = 1e6f;
  story->gameStateType = GameStateType::Ready;
  story->realGameTime = 4;
  Step(3.3f);
  ASSERT_EQ(story->powerStateType, PowerStateType::Less);
  Me()->transform().SetPosition({-0.8f, 0.05f, 0});
  if (Camera_Ctrl* cam = Camera_Ctrl::instance()) cam->RePos();
  Step(0.5f);
  eng::Image office = Shoot("room");
  ExpectVisible(office, "the room");

  story->OpenWebCam();
  for (int i = 0; i < static_cast<int>(story->cameraPoints.size()); ++i) {
    story->SetWebCam(i);
    eng::Image view = Shoot("monitor_" + std::to_string(i));
    ExpectVisible(view, "camera " + std::to_string(i));
    if (i > 0) {
      EXPECT_GT(Difference(view, office), 4) << "camera " << i << " shows the office";
    }
  }
  story->CloseWebCam();

  Place(story->oldGod_Eye.get(), {1.2f, 5.05f, 0});
  Place(story->oldGod_Mouth.get(), {-1.0f, 5.05f, 0});
  story->OpenWebCam();
  story->SetWebCam(1);
  ExpectVisible(Shoot("creatures_corridor"), "the corridor's creatures");
  story->CloseWebCam();

  // Hidden, so the tentacle's swing over the room is shown and not its catch.
  story->storyEventList.insert("PlayerHide");
  auto* tentacle = story->oldGod_Tentacle.get();
  tentacle->gameObject().SetActive(true);
  tentacle->isActive = false;
  tentacle->Go({-0.4f, 0.05f, 0}, "Swing");
  Step(4.5f);  // past the night's band too
  eng::Image swing = Shoot("tentacle");
  ExpectVisible(swing, "the tentacle");

  // The big eye at the window, come for the night: it must show over the
  // dark glass, not vanish into it.
  if (auto* bigEye = story->oldGod_BigEye.get()) {
    bigEye->gameObject().SetActive(true);
    bigEye->SwitchView(true);
    Step(1.2f);
    eng::Image watched = Shoot("bigeye");
    ExpectVisible(watched, "the big eye");
    EXPECT_GT(Difference(watched, swing), 1) << "the big eye does not show at the window";
    bigEye->SwitchView(false);
    Step(1.2f);
  }

  story->corridor_Left->Switch(true);
  story->SwitchPowerState(PowerStateType::None);
  story->corridor_Left->Switch(true);
  Step(0.2f);
  ExpectVisible(Shoot("dark"), "the room without power");

  EXPECT_NE(story->gameStateType, GameStateType::Finish) << "nobody was caught before the execution's picture";
  story->storyEventList.erase("PlayerHide");
  CatchPlayer("OldGod_1_Execute");
  Step(0.6f);
  ExpectVisible(Shoot("execute"), "the execution");
  UI_Popup_ConfirmCase* question = nullptr;
  for (int i = 0; i < 300 && !question; ++i) {
    engine.Frame(kDt);
    auto all = engine.FindObjectsOfType<UI_Popup_ConfirmCase>();
    if (!all.empty()) question = all.front();
  }
  ASSERT_NE(question, nullptr);
  Step(0.6f);
  ExpectVisible(Shoot("lost"), "the question after the catch");
  question->cancle_Button->Press();
  Step(1.2f);

  // The band comes 6 s into the night and holds for a second after its
  // reveal.
  story->StoryInit(1);
  for (auto& [unit, come] : story->enemyComeDatas) come.first = 1e6f;
  story->gameStateType = GameStateType::Ready;
  story->realGameTime = -0.01f;
  Step(6.6f);
  ASSERT_FALSE(engine.FindObjectsOfType<UI_2_Interlude_Popup>().empty()) << "the night's band is up";
  ExpectVisible(Shoot("interlude"), "the interlude");

  story->AddStoryStorage("finishLevel");
  story->AddStoryStorage("finishLevel");
  story->daySelect_Panel->Show([](int) {});
  Step(0.3f);
  eng::Image select = Shoot("selector");
  ExpectVisible(select, "the day selector");
}

// The bed is a hiding place only if it looks like one: inside, the sleeper
// lies under a blanket drawn over them; out of it, the blanket is gone.
TEST_F(NightsLook, WhoeverHidesInTheBedLiesUnderItsBlanket) {
  Step(1.5f);
  story->StoryInit(0);
  for (auto& [unit, come] : story->enemyComeDatas) come.first = 1e6f;
  EntranceUnit_Ctrl* bed = story->bed_Entrance.get();
  ASSERT_NE(bed, nullptr);
  eng::Transform* blanket = bed->transform().Find("Blanket");
  ASSERT_NE(blanket, nullptr);
  auto* cover = blanket->gameObject().GetComponent<eng::SpriteRenderer>();
  auto* body = Me()->animatorRoot->gameObject().GetComponent<eng::SpriteRenderer>();
  ASSERT_TRUE(cover && body);
  if (Me()->occupyEntrance_Ctrl) Me()->occupyEntrance_Ctrl->ExitAnime();
  Me()->transform().SetPosition({0.1f, 0.05f, 0});
  if (Camera_Ctrl* cam = Camera_Ctrl::instance()) cam->RePos();
  Step(0.3f);
  EXPECT_FALSE(blanket->gameObject().activeInHierarchy()) << "an empty bed shows no sleeper's blanket";
  eng::Image empty = Shoot("bed_empty");

  bed->OnInto(Me());
  Step(0.3f);
  ASSERT_EQ(Me()->occupyEntrance_Ctrl.get(), bed);
  EXPECT_TRUE(blanket->gameObject().activeInHierarchy()) << "the blanket is over whoever hides";
  EXPECT_GT(cover->sortingOrder, body->sortingOrder) << "the blanket is drawn in front of the sleeper";
  EXPECT_NEAR(std::abs(Me()->animatorRoot->eulerAngles().z), 90, 1) << "the sleeper lies down";
  eng::Image hidden = Shoot("bed_hidden");
  ExpectVisible(hidden, "the bed with someone in it");
  EXPECT_GT(Difference(hidden, empty), 0.5) << "hiding in the bed shows";

  bed->OnInto(Me());  // out again
  Step(0.3f);
  EXPECT_EQ(Me()->occupyEntrance_Ctrl.get(), nullptr);
  EXPECT_FALSE(blanket->gameObject().activeInHierarchy()) << "the blanket goes with the sleeper";
  EXPECT_NEAR(Me()->animatorRoot->eulerAngles().z, 0, 1) << "out of the bed, the player stands";
}

// A door switch is pressed standing at it, so the player's body covers the
// switch itself; the lamp over it must show the door's state above their head.
TEST_F(NightsLook, TheLampOverEachDoorSwitchShowsItsDoorAboveThePlayersHead) {
  Step(1.5f);
  story->StoryInit(0);
  for (auto& [unit, come] : story->enemyComeDatas) come.first = 1e6f;
  for (InteractorUnit_Ctrl* button : {story->stairsDoorButton_Left.get(), story->stairsDoorButton_Right.get()}) {
    ASSERT_NE(button, nullptr);
    SCOPED_TRACE(button->unitName);
    eng::Transform* shut = button->transform().Find("Lamp/Shut");
    eng::Transform* open = button->transform().Find("Lamp/Open");
    ASSERT_TRUE(shut && open);
    auto lit = [&] {
      return std::pair{shut->gameObject().activeInHierarchy(), open->gameObject().activeInHierarchy()};
    };
    EXPECT_EQ(lit(), std::pair(false, true)) << "the night starts with the doors open";

    eng::Vec3 at = button->transform().position();
    Me()->transform().SetPosition({at.x, 0.05f, 0});
    if (Camera_Ctrl* cam = Camera_Ctrl::instance()) cam->RePos();
    Step(0.3f);
    auto* box = Me()->gameObject().GetComponent<eng::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    float head = Me()->transform().position().y + box->offset.y + box->size.y / 2;
    EXPECT_GT(shut->position().y, head) << "the lamp hangs above the head of whoever stands at the switch";

    button->SwitchState(true, false, nullptr);
    Step(0.1f);
    EXPECT_EQ(lit(), std::pair(true, false)) << "a shut door lights the lamp";
    Shoot("door_lamp_shut_" + button->unitName);
    button->SwitchState(false, false, nullptr);
    EXPECT_EQ(lit(), std::pair(false, true));
  }
}

// The door lamps run on the building's power: at the half-past-eleven cut they go
// dark with the rest, and when the power comes back they light again over the
// doors the cut threw open; a supply that runs dry leaves them dark.
TEST_F(NightsLook, TheDoorLampsGoDarkInAPowerCutAndLightAgainWithThePower) {
  Step(1.5f);
  story->StoryInit(0);
  for (auto& [unit, come] : story->enemyComeDatas) come.first = 1e6f;
  std::vector<InteractorUnit_Ctrl*> buttons{story->stairsDoorButton_Left.get(), story->stairsDoorButton_Right.get()};
  for (InteractorUnit_Ctrl* b : buttons) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->transform().Find("Lamp") && b->transform().Find("LampOff"));
  }
  // What each lamp shows: "open", "shut", "dark", or "?" for anything else (two at once, none).
  auto shows = [&](InteractorUnit_Ctrl* b) -> std::string {
    auto on = [&](const char* path) { return b->transform().Find(path)->gameObject().activeInHierarchy(); };
    int lit = on("Lamp/Open") + on("Lamp/Shut") + on("LampOff");
    if (lit != 1) return "?";
    return on("Lamp/Open") ? "open" : on("Lamp/Shut") ? "shut" : "dark";
  };
  using Shows = std::pair<std::string, std::string>;
  auto all = [&] { return Shows{shows(buttons[0]), shows(buttons[1])}; };
  buttons[0]->SwitchState(true, false, nullptr);
  Step(0.1f);
  ASSERT_EQ(all(), Shows("shut", "open"));

  Me()->transform().SetPosition({-3.55f, 0.05f, 0});
  if (Camera_Ctrl* cam = Camera_Ctrl::instance()) cam->RePos();
  story->gameStateType = GameStateType::Ready;
  story->realGameTime = 4;
  Step(0.5f);
  ASSERT_EQ(story->powerStateType, PowerStateType::None);
  EXPECT_EQ(all(), Shows("dark", "dark")) << "the cut takes the lamps with it";
  ExpectVisible(Shoot("door_lamps_power_cut"), "the room in the power cut");

  Step(3.0f);
  ASSERT_EQ(story->powerStateType, PowerStateType::Less);
  EXPECT_EQ(all(), Shows("open", "open")) << "back with the power, over open doors";
  Shoot("door_lamps_power_back");
  buttons[1]->SwitchState(true, false, nullptr);
  EXPECT_EQ(shows(buttons[1]), "shut") << "and they follow the doors again";

  story->electryValue = 0;
  Step(0.2f);
  ASSERT_EQ(story->powerStateType, PowerStateType::None);
  Step(4.0f);
  EXPECT_EQ(all(), Shows("dark", "dark")) << "a dry supply never lights them again";
}

// The drain is read together with the power: it sits beside the gauge, at its
// height, with the power's bolt in front of it.
TEST_F(NightsLook, TheDrainShowsBesideThePowerGaugeWithABolt) {
  Step(1.5f);
  story->StoryInit(0);
  for (auto& [unit, come] : story->enemyComeDatas) come.first = 1e6f;
  story->gameStateType = GameStateType::Ready;
  story->realGameTime = 4;
  Step(3.3f);
  ASSERT_EQ(story->powerStateType, PowerStateType::Less);
  eng::Transform* drain = story->electrySpeedTop_Image.get();
  ASSERT_NE(drain, nullptr);
  ASSERT_TRUE(drain->gameObject().activeInHierarchy());
  auto* gauge = engine.Find("Canvas/Panels/Hud/Power")->GetComponent<eng::ui::RectTransform>();
  auto* text = drain->Find("Text")->gameObject().GetComponent<eng::ui::RectTransform>();
  eng::Transform* boltAt = drain->Find("Bolt");
  ASSERT_TRUE(gauge && text && boltAt);
  auto* bolt = boltAt->gameObject().GetComponent<eng::ui::RectTransform>();
  eng::Rect g = gauge->canvasRect(), t = text->canvasRect(), b = bolt->canvasRect();
  EXPECT_GE(b.x, g.xMax()) << "the bolt is right of the gauge, not over it";
  EXPECT_LT(b.x - g.xMax(), 60) << "and close to it";
  EXPECT_GE(t.x, b.xMax() - 1) << "the figure follows the bolt";
  EXPECT_NEAR(t.center().y, g.center().y, 2) << "the figure is at the gauge's height";
  EXPECT_NEAR(b.center().y, g.center().y, 2);
  ExpectVisible(Shoot("drain"), "the drain beside the gauge");
}

}  // namespace

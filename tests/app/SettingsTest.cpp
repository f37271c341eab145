// The settings page in the real scenes, played from keys and the mouse: every
// value changed through the page holds after a restart; stored values that do
// not parse fall back; the sliders are heard in the mixed output; the language
// switch reaches the open dialogue's next line; losing the window's focus
// pauses the game under the options.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/GameSetup.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Log.h"
#include "engine/data/Preferences.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/GameSettings.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SoundMix.h"
#include "game/ui/UI_GameOption_Popup.h"
#include "game/ui/UI_KeyRebind_Ctrl.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Popup_Settings.h"
#include "game/world/BiologyUnit_Ctrl.h"

namespace fs = std::filesystem;

namespace {

constexpr float kDt = 0.02f;

class SettingsPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tapes_settings_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    game::RegisterAllTypes();
  }
  void TearDown() override {
    engine.reset();
    fs::remove_all(dir);
  }
  // A fresh engine over the same preferences file, as a restart of the game
  // makes.
  void Start(const std::string& scene) {
    if (engine) engine->prefs().Save();
    engine.reset();
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{TAPES_SOURCE_ASSETS, dir / "prefs.json", 1});
    game::AttachModules(*engine, nullptr);
    engine->MakeCurrent();
    ASSERT_TRUE(engine->LoadSceneNow(scene));
    Frames(10);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kDt);
  }
  void TapPad(eng::PadControl c, int times = 1) {
    for (int i = 0; i < times; ++i) {
      engine->input().QueuePad(c, true);
      Frames(1);
      engine->input().QueuePad(c, false);
      Frames(1);
    }
  }
  // Walks the player of TestRooms to its locked door, which talks when gone into.
  void WalkToTheLockedDoor() {
    BiologyUnit_Ctrl* player = engine->Find("Player")->GetComponent<BiologyUnit_Ctrl>();
    auto x = [&] { return player->transform().position().x; };
    const eng::Key toward = x() > -1.5f ? eng::Key::A : eng::Key::D;
    engine->input().QueueKey(toward, true);
    for (int i = 0; i < 2000 && std::fabs(x() + 1.5f) > 0.03f; ++i) Frames(1);
    engine->input().QueueKey(toward, false);
    Frames(3);
  }
  void Tap(eng::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      engine->input().QueueKey(key, true);
      Frames(1);
      engine->input().QueueKey(key, false);
      Frames(1);
    }
  }
  // A click at the middle of a widget; the headless window is 1280x720 and the
  // canvas 1920x1080.
  void Click(eng::Component& widget) {
    eng::Rect r = widget.GetComponent<eng::ui::RectTransform>()->canvasRect();
    const float k = 1280.0f / 1920.0f;
    eng::Vec2 p{(r.x + r.width / 2) * k, (1080 - (r.y + r.height / 2)) * k};
    engine->input().QueuePointer(eng::Input::kMouseId, eng::PointerPhase::Down, p);
    Frames(2);
    engine->input().QueuePointer(eng::Input::kMouseId, eng::PointerPhase::Up, p);
    Frames(2);
  }
  UI_Popup_Settings* Page() { return UI_Popup_Settings::main(); }
  UI_Popup_Base<>* Popup(const std::string& name) {
    auto& popups = UI_Manager::popup_Dictionary();
    auto it = popups.find(name);
    return it == popups.end() || !it->second || !it->second->gameObject().activeInHierarchy() ? nullptr
                                                                                              : it->second.get();
  }
  eng::Mixer& mixer() { return engine->module<eng::AudioModule>()->mixer(); }
  // The focused control's object name, e.g. "Slider" or "Lang2".
  std::string Focused() {
    auto* f = Page() ? Page()->focused() : nullptr;
    return f ? f->gameObject().name() : std::string();
  }

  eng::LogCapture log;
  fs::path dir;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(SettingsPlay, TheHubButtonOpensThePageAndEveryValueHoldsAfterARestart) {
  Start("Home");
  eng::SceneObject* button = engine->Find("Canvas/SettingsButton");
  ASSERT_NE(button, nullptr);
  Click(*button->GetComponent<eng::ui::RectTransform>());
  ASSERT_NE(Page(), nullptr) << "the gear by the cassette player opens the settings";
  EXPECT_EQ(Page()->focusRow(), 0);

  // Master volume down three steps; the music slider all the way down and one
  // step up; brightness up two.
  Tap(eng::Key::Left, 3);
  Tap(eng::Key::Down);
  Tap(eng::Key::A, 12);
  Tap(eng::Key::D);
  Tap(eng::Key::S, 2);
  Tap(eng::Key::Right, 2);
  EXPECT_FLOAT_EQ(mixer().MasterVolume(), 0.7f) << "heard at once";
  EXPECT_FLOAT_EQ(engine->module<eng::RenderModule>()->renderer().brightness(), 1.2f);
  // The language row: English is the third button. The hub behind did not swipe
  // its tapes.
  Tap(eng::Key::Down);
  Tap(eng::Key::Right, 2);
  EXPECT_EQ(Focused(), "Lang2");
  Tap(eng::Key::Enter);
  EXPECT_EQ(LocalizationManager::instance()->languageType, LanguageType::English);
  eng::SceneObject* title = engine->Find("Canvas/Popups/Settings/Panel/Pages/General/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<eng::ui::Text>()->text, "Settings") << "the page's own labels switch too";
  Tap(eng::Key::Escape);
  EXPECT_EQ(Page(), nullptr);
  EXPECT_EQ(UI_Item_Base::items().size(), 0u);

  Start("Home");
  const SettingsValues& v = GameSettings::Of(*engine).values();
  EXPECT_EQ(v.masterVolume, 70);
  EXPECT_EQ(v.musicVolume, 10);
  EXPECT_EQ(v.effectsVolume, 100);
  EXPECT_EQ(v.brightness, 120);
  EXPECT_EQ(v.language, LanguageType::English);
  EXPECT_FLOAT_EQ(mixer().MasterVolume(), 0.7f);
  EXPECT_FLOAT_EQ(engine->module<eng::RenderModule>()->renderer().brightness(), 1.2f);
  Click(*engine->Find("Canvas/SettingsButton")->GetComponent<eng::ui::RectTransform>());
  ASSERT_NE(Page(), nullptr);
  EXPECT_FLOAT_EQ(Page()->musicVolume_Slider->value, 10);
  EXPECT_EQ(Page()->musicVolume_Text->text, "10%");

  // Reset: back to the defaults, the language kept; the page shows them.
  Tap(eng::Key::Down, 6);
  EXPECT_EQ(Focused(), "Reset") << "the fullscreen row is not offered without a window";
  Tap(eng::Key::U);
  EXPECT_EQ(GameSettings::Of(*engine).values(), (SettingsValues{100, 100, 100, LanguageType::English, false, 100}));
  EXPECT_FLOAT_EQ(Page()->masterVolume_Slider->value, 100);
  EXPECT_FLOAT_EQ(mixer().MasterVolume(), 1.0f);
}

// The controls page, played from keys, the gamepad and the mouse: a row per
// action, scrolled to keep the focus in sight; a clash is refused and named; the
// new key goes into a door after a restart; reset brings the defaults back.
TEST_F(SettingsPlay, TheControlsPageRebindsAKeyThatGoesInAfterARestart) {
  using eng::Action;
  using eng::Control;
  Start("Home");
  Click(*engine->Find("Canvas/SettingsButton")->GetComponent<eng::ui::RectTransform>());
  ASSERT_NE(Page(), nullptr);
  Tap(eng::Key::Down, 6);
  Tap(eng::Key::Right);
  ASSERT_EQ(Focused(), "Controls");
  Tap(eng::Key::Enter);
  ASSERT_EQ(Page()->pageIndex, 1);
  for (int i = 0; i < eng::kActionCount; ++i) {
    const auto a = static_cast<Action>(i);
    UI_KeyRebind_Ctrl* row = Page()->keyRow(eng::ActionName(a));
    ASSERT_NE(row, nullptr) << eng::ActionName(a);
    EXPECT_EQ(row->name_Text->text, UI_KeyRebind_Ctrl::ActionText(a));
    EXPECT_NE(row->name_Text->text, eng::ActionName(a)) << "labelled in the player's language";
    EXPECT_EQ(row->keys_Text->text, UI_KeyRebind_Ctrl::KeysText(engine->input().map(), a));
  }
  EXPECT_EQ(Page()->keyRow("walkLeft")->name_Text->text, "向左走");

  // The list is longer than its view: the focus walks to the last row and back
  // and its row is always in sight.
  auto* view = engine->Find("Canvas/Popups/Settings/Panel/Pages/Controls/Rows")->GetComponent<eng::ui::RectTransform>();
  auto inSight = [&](const std::string& action) {
    eng::Rect r = Page()->keyRow(action)->GetComponent<eng::ui::RectTransform>()->canvasRect();
    eng::Rect v = view->canvasRect();
    return r.y >= v.y - 0.5f && r.yMax() <= v.yMax() + 0.5f;
  };
  EXPECT_FALSE(inSight("menuRight")) << "the last row starts out of sight";
  Tap(eng::Key::S, eng::kActionCount - 1);
  EXPECT_EQ(Page()->focused()->gameObject().GetComponentInParent<UI_KeyRebind_Ctrl>()->actionName, "menuRight");
  EXPECT_TRUE(inSight("menuRight"));
  EXPECT_FALSE(inSight("walkLeft"));
  Tap(eng::Key::Up, eng::kActionCount - 3);
  UI_KeyRebind_Ctrl* into = Page()->keyRow("into");
  ASSERT_EQ(Page()->focused()->gameObject().GetComponentInParent<UI_KeyRebind_Ctrl>(), into);
  EXPECT_TRUE(inSight("into"));

  // D walks right: refused, and the row says so.
  const std::vector<Control> intoDefaults = eng::InputMap::Defaults(Action::Into);
  Tap(eng::Key::Enter);
  ASSERT_TRUE(into->waiting());
  EXPECT_EQ(into->message_Text->text, "请按下新的按键（Esc 取消）");
  Tap(eng::Key::D);
  EXPECT_FALSE(into->waiting());
  EXPECT_EQ(engine->input().map().Controls(Action::Into), intoDefaults);
  EXPECT_EQ(into->message_Text->text, "D 已用于“向右走”");
  EXPECT_EQ(Page()->pageIndex, 1) << "the page heard none of it";
  // K is free.
  Tap(eng::Key::Enter);
  Tap(eng::Key::K);
  EXPECT_EQ(engine->input().map().Controls(Action::Into).front(), Control::Of(eng::Key::K));
  EXPECT_EQ(into->message_Text->text, "");
  EXPECT_EQ(into->keys_Text->text.substr(0, 1), "K");
  EXPECT_EQ(engine->prefs().GetString("input.into").substr(0, 2), "K ");

  // The gamepad: down a row, south waits, the left shoulder is bound.
  engine->input().QueuePadConnection(true);
  Frames(1);
  TapPad(eng::PadControl::DpadDown);
  UI_KeyRebind_Ctrl* interact = Page()->keyRow("interact");
  ASSERT_EQ(Page()->focused()->gameObject().GetComponentInParent<UI_KeyRebind_Ctrl>(), interact);
  TapPad(eng::PadControl::South);
  ASSERT_TRUE(interact->waiting());
  TapPad(eng::PadControl::LeftShoulder);
  EXPECT_TRUE(engine->input().map().Binds(Action::Interact, Control::Of(eng::PadControl::LeftShoulder)));
  EXPECT_FALSE(engine->input().map().Binds(Action::Interact, Control::Of(eng::PadControl::West)));

  // A click on a row in sight waits too; Escape gives up and leaves the page open.
  ASSERT_TRUE(inSight("use"));
  UI_KeyRebind_Ctrl* use = Page()->keyRow("use");
  Click(*use->keys_Text->gameObject().GetComponentInParent<eng::ui::Button>()->GetComponent<eng::ui::RectTransform>());
  ASSERT_TRUE(use->waiting());
  Tap(eng::Key::Escape);
  EXPECT_FALSE(use->waiting());
  EXPECT_EQ(engine->input().map().Controls(Action::Use), eng::InputMap::Defaults(Action::Use));
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(Page()->pageIndex, 1);
  Tap(eng::Key::Escape, 2);
  EXPECT_EQ(Page(), nullptr);

  // After a restart K goes into the locked door and W no longer does.
  Start("TestRooms");
  EXPECT_EQ(engine->input().map().Controls(Action::Into).front(), Control::Of(eng::Key::K));
  WalkToTheLockedDoor();
  Tap(eng::Key::W);
  EXPECT_FALSE(UI_Pane_Talk::isTalking()) << "W was given up for K";
  Tap(eng::Key::K);
  EXPECT_TRUE(UI_Pane_Talk::isTalking());
  Frames(400);

  // Reset, from the options in the chapter: the footer's first button.
  Tap(eng::Key::Escape);
  ASSERT_NE(Popup("GameOption"), nullptr);
  Tap(eng::Key::S, 3);
  Tap(eng::Key::U);
  ASSERT_NE(Page(), nullptr);
  Tap(eng::Key::Down, 6);
  Tap(eng::Key::Right);
  Tap(eng::Key::U);
  ASSERT_EQ(Page()->pageIndex, 1);
  Tap(eng::Key::Down, eng::kActionCount);
  ASSERT_EQ(Focused(), "Reset");
  Tap(eng::Key::U);
  EXPECT_EQ(engine->input().map().Controls(Action::Into), intoDefaults);
  EXPECT_EQ(engine->input().map().Controls(Action::Interact), eng::InputMap::Defaults(Action::Interact));
  EXPECT_FALSE(engine->prefs().HasKey("input.into"));
  EXPECT_EQ(Page()->keyRow("into")->keys_Text->text, UI_KeyRebind_Ctrl::KeysText(engine->input().map(), Action::Into));
}

// Each slider, moved by a key, plays its preview in its own kind's group at the new level.
TEST_F(SettingsPlay, AMovedSliderIsHeardAtItsNewLevel) {
  Start("Home");
  engine->module<eng::AudioModule>()->SetOfflineMix(true);
  Click(*engine->Find("Canvas/SettingsButton")->GetComponent<eng::ui::RectTransform>());
  ASSERT_NE(Page(), nullptr);
  auto peak = [&](SoundKind kind, eng::Key key, int times) {
    Tap(key, times - 1);
    Frames(60);  // the earlier steps' previews end
    mixer().ResetMeters();
    Tap(key);
    Frames(20);
    return mixer().GroupMeter(static_cast<int>(kind)).peak;
  };
  struct Case {
    const char* row;  // the slider's row, reached by Down from the one before
    SoundKind kind;
  };
  const Case cases[] = {{"Master", SoundKind::Interface}, {"Music", SoundKind::Music}, {"Effects", SoundKind::Effects}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ASSERT_EQ(Focused(), "Slider");
    ASSERT_EQ(Page()->focused()->transform().parent()->gameObject().name(), c.row);
    mixer().ResetMeters();
    Frames(20);
    EXPECT_EQ(mixer().GroupMeter(static_cast<int>(c.kind)).peak, 0.0f) << "quiet before the slider moves";
    const float at90 = peak(c.kind, eng::Key::Left, 1);
    ASSERT_GT(at90, 0.01f) << "the preview is heard";
    const float at40 = peak(c.kind, eng::Key::Left, 5);
    EXPECT_NEAR(at40 / at90, 40.0f / 90.0f, 0.06f) << "at the new level";
    Tap(eng::Key::Right, 6);  // back to full, so the next row is measured alone
    Frames(100);
    Tap(eng::Key::Down);
  }
  // The moment of music ends by itself.
  Tap(eng::Key::Up, 2);
  Tap(eng::Key::Left);
  Frames(static_cast<int>(UI_Popup_Settings::kMusicPreviewSeconds / kDt) + 10);
  mixer().ResetMeters();
  Frames(20);
  EXPECT_EQ(mixer().GroupMeter(static_cast<int>(SoundKind::Music)).peak, 0.0f);
}

// The hub has no options of its own: its settings page is its pause, by the options key, a lost
// focus or the gear; time and the world's sound stand still until the page closes, and a moved
// volume is heard.
TEST_F(SettingsPlay, TheHubPausesUnderItsSettingsPage) {
  Start("Home");
  auto* tone = engine->Find("RoomTone")->GetComponent<eng::AudioSource>();
  ASSERT_TRUE(tone && tone->isPlaying());
  struct Case {
    const char* how;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"focus lost", [&] { engine->input().QueueFocusLost(); Frames(2); }},
      {"Escape", [&] { Tap(eng::Key::Escape); }},
      {"the gamepad's start", [&] { TapPad(eng::PadControl::Start); }},
      {"the gear", [&] { Click(*engine->Find("Canvas/SettingsButton")->GetComponent<eng::ui::RectTransform>()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_EQ(Page(), nullptr);
    ASSERT_NE(engine->time().timeScale, 0);
    c.open();
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(engine->time().timeScale, 0) << "time stops";
    EXPECT_TRUE(WorldSoundHeld(*engine));
    const float at = tone->time();
    Frames(50);
    EXPECT_FLOAT_EQ(tone->time(), at) << "the room tone stands still";
    engine->input().QueueFocusLost();
    Frames(2);
    EXPECT_NE(Page(), nullptr) << "a second loss changes nothing";
    Tap(eng::Key::Escape);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(engine->time().timeScale, 1);
    EXPECT_FALSE(WorldSoundHeld(*engine));
    Frames(5);
    EXPECT_GT(tone->time(), at);
  }
  // A volume moved over the pause is heard: the world plays again.
  Tap(eng::Key::Escape);
  ASSERT_NE(Page(), nullptr);
  Tap(eng::Key::Down, 2);
  Tap(eng::Key::Left);
  EXPECT_FALSE(WorldSoundHeld(*engine));
  EXPECT_EQ(engine->time().timeScale, 0) << "time still stands";
  Tap(eng::Key::Escape);
  EXPECT_EQ(engine->time().timeScale, 1);
}

TEST_F(SettingsPlay, StoredValuesThatDoNotParseFallBackToTheirDefaultsWithAWarning) {
  struct Case {
    const char* key;
    std::string text;  // stored as a string when set
    int number;        // else as an int
  };
  const Case cases[] = {
      {GameSettings::kMasterVolumeKey, "loud", 0}, {GameSettings::kMusicVolumeKey, "", 250},
      {GameSettings::kEffectsVolumeKey, "", 55},  // not on a step of the slider
      {GameSettings::kBrightnessKey, "", 20},      {GameSettings::kFullscreenKey, "", 7},
      {GameSettings::kLanguageKey, "Klingon", 0},
  };
  {
    eng::Preferences p(dir / "prefs.json");
    for (const Case& c : cases)
      if (!c.text.empty())
        p.SetString(c.key, c.text);
      else
        p.SetInt(c.key, c.number);
    ASSERT_TRUE(p.Save());
  }
  Start("Home");
  EXPECT_EQ(GameSettings::Of(*engine).values(), SettingsValues{});
  for (const Case& c : cases)
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warn, std::string("settings: the stored ") + c.key)) << c.key;
  EXPECT_FLOAT_EQ(mixer().MasterVolume(), 1.0f);
  // The bad values stay stored until the player sets a new one; nothing else is
  // lost.
  GameSettings::Of(*engine).SetMusicVolume(40);
  EXPECT_EQ(engine->prefs().GetInt(GameSettings::kMusicVolumeKey), 40);
}

// The hub's room tone, measured in the mixed output while the sliders move.
TEST_F(SettingsPlay, TheVolumeSlidersScaleWhatIsHeard) {
  Start("Home");
  auto* audio = engine->module<eng::AudioModule>();
  audio->SetOfflineMix(true);
  const int ambience = static_cast<int>(SoundKind::Ambience);
  auto measure = [&] {
    mixer().ResetMeters();
    Frames(100);
    return mixer().GroupMeter(ambience).Rms();
  };
  const float full = measure();
  ASSERT_GT(full, 0.005f) << "the room tone plays";
  GameSettings& s = GameSettings::Of(*engine);
  s.SetEffectsVolume(50);
  EXPECT_NEAR(measure() / full, 0.5f, 0.05f);
  s.SetMusicVolume(0);
  EXPECT_NEAR(measure() / full, 0.5f, 0.05f) << "the music slider leaves ambience alone";
  s.SetMasterVolume(50);
  EXPECT_NEAR(measure() / full, 0.25f, 0.03f);
  s.SetMasterVolume(0);
  EXPECT_EQ(measure(), 0.0f);
  EXPECT_EQ(mixer().GroupMeter(eng::Mixer::kGroups).peak, 0.0f) << "silence in the whole output";
}

TEST_F(SettingsPlay, ALanguageChosenInTheOptionsSpeaksTheOpenDialoguesNextLine) {
  {
    eng::Preferences p(dir / "prefs.json");
    p.SetString("Language", "English");
    ASSERT_TRUE(p.Save());
  }
  Start("TestRooms");
  // The locked door explains itself in two lines.
  WalkToTheLockedDoor();
  Tap(eng::Key::W);
  ASSERT_TRUE(UI_Pane_Talk::isTalking());
  UI_Pane_Talk* talk = UI_Pane_Talk::main();
  Frames(400);  // typed out, a tenth of a second a character
  EXPECT_NE(talk->talkContent_Text->text.find("from the other side."), std::string::npos);

  // Escape opens the options over the dialogue; the fourth button is the
  // settings.
  Tap(eng::Key::Escape);
  ASSERT_NE(Popup("GameOption"), nullptr);
  Tap(eng::Key::S, 3);
  Tap(eng::Key::U);
  ASSERT_NE(Page(), nullptr);
  Tap(eng::Key::Down, 4);
  Tap(eng::Key::Right);
  EXPECT_EQ(Focused(), "Lang1");
  Tap(eng::Key::U);
  EXPECT_NE(talk->talkContent_Text->text.find("from the other side."), std::string::npos) << "the shown line stays";
  Tap(eng::Key::Escape);
  EXPECT_EQ(Page(), nullptr);
  ASSERT_NE(Popup("GameOption"), nullptr) << "closing the page comes back to the options";
  Tap(eng::Key::Escape);
  EXPECT_EQ(Popup("GameOption"), nullptr);

  Tap(eng::Key::Space);
  Frames(200);
  ASSERT_TRUE(UI_Pane_Talk::isTalking());
  EXPECT_NE(talk->talkContent_Text->text.find("也許還有別的路可以繞過去。"), std::string::npos)
      << talk->talkContent_Text->text;
  EXPECT_EQ(talk->talkName_Text->text, "我");
}

TEST_F(SettingsPlay, LosingFocusPausesUnderTheOptionsUntilThePlayerClosesThem) {
  Start("TestRooms");
  Frames(20);
  ASSERT_NE(engine->time().timeScale, 0);
  // A looping bed in the room: its place in the clip must stand still while
  // paused.
  auto* bed = engine->CreateObject("Bed")->AddComponent<eng::AudioSource>();
  bed->loop = true;
  bed->SetClip(engine->resources().Load<eng::AudioClip>("sounds/Hub_RoomTone"));
  bed->Play();
  Frames(5);
  ASSERT_TRUE(bed->isPlaying());
  ASSERT_GT(bed->time(), 0);
  engine->input().QueueFocusLost();
  Frames(2);
  ASSERT_NE(Popup("GameOption"), nullptr) << "the options open";
  EXPECT_EQ(engine->time().timeScale, 0) << "time stops";
  EXPECT_TRUE(WorldSoundHeld(*engine)) << "sound pauses";
  const float at = bed->time();
  Frames(200);  // the window comes back: nothing changes until the player acts
  EXPECT_NE(Popup("GameOption"), nullptr);
  EXPECT_EQ(engine->time().timeScale, 0);
  EXPECT_FLOAT_EQ(bed->time(), at);
  // A second focus loss while paused opens nothing more.
  const size_t shown = UI_Item_Base::items().size();
  engine->input().QueueFocusLost();
  Frames(2);
  EXPECT_EQ(UI_Item_Base::items().size(), shown);
  Tap(eng::Key::Escape);
  EXPECT_EQ(Popup("GameOption"), nullptr);
  EXPECT_NE(engine->time().timeScale, 0);
  EXPECT_FALSE(WorldSoundHeld(*engine));
  Frames(5);
  EXPECT_GT(bed->time(), at) << "and the sound goes on";
}

}  // namespace

// A misspelt name in the kinds file would leave that sound an effect, at the
// wrong level.
TEST(SoundKinds, EveryNamedClipIsAShippedSound) {
  std::set<std::string> names;
  for (const auto& f : fs::recursive_directory_iterator(fs::path(TAPES_SOURCE_ASSETS) / "sounds"))
    if (f.path().string().ends_with(".sfx.json")) {
      std::ifstream in(f.path());
      names.insert(nlohmann::json::parse(in).value("name", ""));
    }
  std::ifstream in(fs::path(TAPES_SOURCE_ASSETS) / "Data" / "SoundKinds.json");
  nlohmann::json kinds = nlohmann::json::parse(in);
  ASSERT_TRUE(kinds.is_object());
  for (auto it = kinds.begin(); it != kinds.end(); ++it) {
    EXPECT_TRUE(ParseSoundKind(it.key())) << it.key();
    for (const auto& clip : it.value()) EXPECT_TRUE(names.count(clip.get<std::string>())) << clip;
  }
}
namespace {

// What each kind of sound measures in the first seconds of each scene, through the real levels.
class SoundMixMeasure : public SettingsPlay {};

TEST_F(SoundMixMeasure, EveryContinuousKindMeetsItsLoudnessTarget) {
  for (const char* scene : {"Home", "_0", "_1", "_2"}) {
    SCOPED_TRACE(scene);
    Start(scene);
    engine->module<eng::AudioModule>()->SetOfflineMix(true);
    Frames(50);
    mixer().ResetMeters();
    Frames(600);
    for (const SoundKindLevel& k : SoundKindLevels()) {
      eng::Mixer::Meter m = mixer().GroupMeter(static_cast<int>(k.kind));
      std::printf("mix %-4s %-9s level %.2f  peak %.4f  rms %.4f\n", scene, k.name, k.level, m.peak, m.Rms());
      // Beds and music play throughout, so their loudness over the window is the loudness heard.
      if ((k.kind == SoundKind::Ambience || k.kind == SoundKind::Music) && m.Rms() > 0.001f) {
        // Within 6 dB: the scenes' own source volumes (0.4 to 1) still shape the beds under the target.
        EXPECT_NEAR(20 * std::log10(m.Rms() / TargetRms(k.kind)), 0, 6.0) << k.name;
      }
    }
    eng::Mixer::Meter all = mixer().GroupMeter(eng::Mixer::kGroups);
    std::printf("mix %-4s all       peak %.4f  rms %.4f\n", scene, all.peak, all.Rms());
    EXPECT_LT(all.peak, 1.0f) << "nothing clips";
  }
}

}  // namespace

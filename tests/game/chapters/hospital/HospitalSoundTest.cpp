// The hospital heard headless: footsteps change with the ground under the walker, and the creatures keep
// their own tread wherever they walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/GameSetup.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "game/chapters/hospital/Story_1_Manager.h"
#include "game/chapters/hospital/_1_FloorStory_Base.h"
#include "game/chapters/hospital/_1_FloorStory_Figures.h"
#include "game/chapters/hospital/_1_FloorStory_StoneMan_0.h"
#include "game/creatures/SmallDogBiology_Ctrl.h"
#include "game/presentation/GameSettings.h"
#include "game/presentation/SoundMix.h"
#include "game/creatures/StoneManBiology_Ctrl.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/ui/UI_Panel_QTE.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/Player_Ctrl.h"

namespace {

constexpr float kDt = 0.02f;
const char* const kSteps[] = {"Step_Tile", "Step_Asphalt", "Step_Wet", "Step_Wood", "Step_Stone", "Step_Paw"};

class HospitalSound : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterAllTypes();
    game::AttachModulesWithoutRenderer(engine);
    engine.MakeCurrent();
    GameSettings::Of(engine).Load(engine);  // the sound kinds and levels, as the game has them
    ASSERT_TRUE(engine.LoadSceneNow("_1"));
    for (int i = 0; i < 3; ++i) engine.Frame(kDt);
    // The walkers are driven here, not by the keys: the controller would stand the player still.
    eng::SceneObject* controller = engine.Find("PlayerController");
    ASSERT_NE(controller, nullptr);
    controller->SetActive(false);
  }
  Story_1_Manager& Story() { return *Story_1_Manager::main(); }
  _1_FloorStory_Base* Make(const std::string& row) {
    FloorCreateRatePack* p = Story().floorCreateRateGroup.GetFloor(row);
    eng::SceneObject* o = engine.Instantiate(*p->floor.get(), Story().floor_Case.get());
    auto* f = o->GetComponent<_1_FloorStory_Base>();
    f->floorIndex = 3;
    f->RefreshFloor();
    Story().SetCurrentFloor(f);
    engine.Frame(kDt);
    return f;
  }
  // The footsteps heard while `walker` walks right from `at` for a second and a half.
  std::set<std::string> Walk(BiologyUnit_Ctrl& walker, eng::Vec3 at) {
    walker.transform().SetPosition(at);
    for (int i = 0; i < 5; ++i) engine.Frame(kDt);
    std::set<std::string> heard;
    for (int i = 0; i < 75; ++i) {
      walker.Move(1, true);
      engine.Frame(kDt);
      // A one-shot source carries its clip's name while it plays.
      for (eng::AudioSource* a : engine.FindObjectsOfType<eng::AudioSource>(true))
        for (const char* s : kSteps)
          if (a->isPlaying() && a->gameObject().name() == std::string("AudioSource_") + s) heard.insert(s);
    }
    walker.Idle(true);
    engine.Frame(kDt);
    return heard;
  }
  BiologyUnit_Ctrl& Player() { return *Player_Ctrl::instance()->targetBiology_Ctrl; }

  eng::LogCapture quiet;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 5}};
};

TEST_F(HospitalSound, FootstepsFollowTheGroundUnderThePlayer) {
  _1_FloorStory_Base* shower = Make("Shower");
  eng::Vec3 floor = shower->transform().position();
  struct Place {
    const char* name;
    eng::Vec3 at;
    const char* step;
  };
  const Place places[] = {{"the car park", {-16, 0.05f, 0}, "Step_Asphalt"},
                          {"the hall", {-1, 0.05f, 0}, "Step_Tile"},
                          {"the shower room", floor + eng::Vec3{-4, -5.95f, 0}, "Step_Wet"},
                          {"the corridor out of the shower door", floor + eng::Vec3{-2.5f, 0.05f, 0}, "Step_Tile"},
                          {"the security room", {38.5f, 0.05f, 0}, "Step_Tile"}};
  for (const Place& p : places) {
    std::set<std::string> heard = Walk(Player(), p.at);
    EXPECT_EQ(heard, std::set<std::string>{p.step}) << p.name;
  }
}

// The creatures keep their own tread on the corridor's tiles: the stone men grind, the small dog's claws tick.
TEST_F(HospitalSound, TheCreaturesTreadInTheirOwnWay) {
  {
    auto* f = dynamic_cast<_1_FloorStory_StoneMan_0*>(Make("StoneMan"));
    ASSERT_NE(f, nullptr);
    StoneManBiology_Ctrl* stone = f->currentEnemy_Ctrl();
    ASSERT_NE(stone, nullptr);
    stone->gameObject().SetActive(true);
    // Near enough to hear it (a step out of earshot is not played at all), still and silent, so it does not hunt.
    Player().transform().SetPosition(f->transform().position() + eng::Vec3{1, 0.05f, 0});
    std::set<std::string> heard = Walk(*stone, f->transform().position() + eng::Vec3{-3, 0.05f, 0});
    EXPECT_TRUE(heard.count("Step_Stone"));
    EXPECT_FALSE(heard.count("Step_Tile"));
    engine.Destroy(&f->gameObject());
  }
  {
    _1_FloorStory_Base* f = Make("SmallDog");
    for (int i = 0; i < 100; ++i) engine.Frame(kDt);  // it comes after 1.5 s
    auto* dog = f->gameObject().GetComponentInChildren<SmallDogBiology_Ctrl>();
    ASSERT_NE(dog, nullptr);
    Player().transform().SetPosition(f->transform().position() + eng::Vec3{-7, 0.05f, 0});  // behind it, in earshot
    dog->ai_Ctrl->SetState("Patrol", {}, true);
    std::set<std::string> heard = Walk(*dog, f->transform().position() + eng::Vec3{-3, 0.05f, 0});
    EXPECT_EQ(heard, std::set<std::string>{"Step_Paw"}) << "two landings in every cycle of its trot";
  }
}

// The dying tube in the hall buzzes when it stutters, and only then.
TEST_F(HospitalSound, TheHallsDyingTubeBuzzesAsItStutters) {
  eng::SceneObject* lamp = engine.Find("Ground_F1/HallLampFlicker_2");
  ASSERT_NE(lamp, nullptr);
  auto* buzz = lamp->GetComponent<eng::AudioSource>();
  ASSERT_NE(buzz, nullptr);
  Player().transform().SetPosition({2, 0.05f, 0});
  int buzzing = 0, frames = 0;
  float loudest = 0;
  for (; frames < 400; ++frames) {  // eight seconds: more than one loop of the stutter
    engine.Frame(kDt);
    if (buzz->isPlaying()) ++buzzing, loudest = std::max(loudest, buzz->volume);
  }
  EXPECT_GT(buzzing, 0) << "never buzzed";
  EXPECT_GT(loudest, 0.2f) << "buzzed unheard under the tube";
  EXPECT_LT(buzzing, frames / 4) << "buzzes all the time";
}

// Every corridor's dying tube buzzes on its stutters, heard under it and fading as the player walks away,
// although a floor is copied from its template at run time and cannot name the scene's listener.
TEST_F(HospitalSound, EveryCorridorsDyingTubeBuzzesAndFadesWithDistance) {
  _1_FloorStory_Base* previous = nullptr;
  for (const char* row : {"FindWeird", "Shower", "StoneMan", "HeavenElevator", "WeirdElevator"}) {
    SCOPED_TRACE(row);
    if (previous) engine.Destroy(&previous->gameObject());
    _1_FloorStory_Base* f = previous = Make(row);
    eng::Transform* lamp = f->transform().Find("LampFlicker_1");
    ASSERT_NE(lamp, nullptr);
    auto* buzz = lamp->gameObject().GetComponent<eng::AudioSource>();
    ASSERT_NE(buzz, nullptr);
    Player().transform().SetPosition({lamp->position().x, f->transform().position().y + 0.05f, 0});
    int frames = 0;
    for (; frames < 400 && !buzz->isPlaying(); ++frames) engine.Frame(kDt);
    ASSERT_TRUE(buzz->isPlaying()) << "silent for eight seconds";
    EXPECT_GT(buzz->volume, 0.2f) << "under the tube";
    // Walking away to the right: the volume only falls, and is gone six units on.
    float last = buzz->volume, farthest = 0;
    for (int i = 0; i < 450; ++i) {
      Player().Move(1, true);
      engine.Frame(kDt);
      farthest = Player().transform().position().x - lamp->position().x;
      EXPECT_LE(buzz->volume, last + 1e-4f) << farthest << " units away";
      last = buzz->volume;
    }
    Player().Idle(true);
    ASSERT_GT(farthest, 7) << "the player did not get far";
    EXPECT_LT(last, 0.01f) << farthest << " units away";
  }
}

// Each creature has a voice of its own: heard near it while it is in its state, gone out of hearing far off
// (the player hears it coming before it is on screen), and silent once out of that state.
TEST_F(HospitalSound, EachCreatureIsHeardByItsOwnVoiceNearAndInItsState) {
  struct Case {
    const char* name;
    const char* row;     // the floor it lives on; nullptr: the ground floor of the scene
    const char* voice;   // the sounding child, under the floor (or the scene)
    eng::Vec3 near;      // where the player stands to hear it, and far off where it must not be heard
    eng::Vec3 far;
    float listen;        // seconds to listen each time
    std::function<void(_1_FloorStory_Base*, eng::Vec3 player)> start;  // into its state, or make it sound again
    std::function<void(_1_FloorStory_Base*)> stop;                     // out of its state; empty: a one-shot
  };
  auto ai = [this](const char* path) {
    return [this, path](_1_FloorStory_Base* f, const char* state) {
      eng::Transform* t = f ? f->transform().Find(path) : &engine.Find(path)->transform();
      auto* u = t->gameObject().GetComponent<BiologyUnit_Ctrl>();
      u->gameObject().SetActive(true);
      u->isActive = true;
      if (state) u->ai_Ctrl->SetState(state, {}, true);
      else u->ai_Ctrl->SetState(-1);
    };
  };
  auto stone = ai("StoneMan_Default");
  auto dog = [this](_1_FloorStory_Base* f, const char* state) {
    auto* d = f->gameObject().GetComponentInChildren<SmallDogBiology_Ctrl>();
    if (state) d->ai_Ctrl->SetState(state, {}, true);
    else d->Roll({0, 0.1f, 0});  // a tumble ends the patrol
  };
  auto shyTo = [this](_1_FloorStory_Base* f, eng::Vec3 at) {
    auto* shy = static_cast<_1_FloorStory_ShyMan_0*>(f);
    if (!shy->monster_Transform->gameObject().activeSelf()) {
      shy->TriggerStory_0();  // first beside the player, then at once somewhere else
      engine.Frame(kDt);
    }
    shy->time = 100;  // no leaps of its own while the test listens
    shy->monster_Transform->SetPosition(at);
  };
  auto body = [this, state = ai("Ground_F1/SecurityManBody")](_1_FloorStory_Base*, const char* to) {
    if (Story().storyEventList.insert("PickUp_CarKey").second) {  // the first time, the armed hall raises him
      Unit_Base* hall = engine.Find("Ground_F1/Hospital_F1")->GetComponent<Unit_Base>();
      Story().UnitTriggerEvent(StoryTriggerType::OnTriggerEnter, &Player(), hall);
      return;
    }
    state(nullptr, to);
  };
  const Case cases[] = {
      {"the nurse breathes", "Nurse", "Nurse/Voice/Loop", {3, 0.05f, 0}, {9.5f, 0.05f, 0}, 0.8f,
       [](_1_FloorStory_Base* f, eng::Vec3) { static_cast<_1_FloorStory_NurseScene_0*>(f)->ShowNurse(1); },
       [](_1_FloorStory_Base* f) { static_cast<_1_FloorStory_NurseScene_0*>(f)->HideNurse(); }},
      {"a hunting stone man hums", "StoneMan", "StoneMan_Default/Voice/Loop", {4.5f, 0.05f, 0}, {-4, 0.05f, 0}, 0.5f,
       [stone](_1_FloorStory_Base* f, eng::Vec3) { stone(f, "Hunt"); },
       [stone](_1_FloorStory_Base* f) { stone(f, "Patrol"); }},
      {"a stone man grinds round", "StoneMan", "StoneMan_Default/Voice/Turn", {4.5f, 0.05f, 0}, {-4, 0.05f, 0}, 0.5f,
       [stone](_1_FloorStory_Base* f, eng::Vec3) {
         stone(f, nullptr);
         auto* u = f->transform().Find("StoneMan_Default")->gameObject().GetComponent<BiologyUnit_Ctrl>();
         u->SetDirection(-u->direction());
       },
       {}},
      {"the small dog pants on patrol", "SmallDog", "SmallDog/Voice/Loop", {1.5f, 0.05f, 0}, {-8, 0.05f, 0}, 0.5f,
       [dog](_1_FloorStory_Base* f, eng::Vec3) { dog(f, "Patrol"); }, [dog](_1_FloorStory_Base* f) { dog(f, nullptr); }},
      {"the shy man giggles where he turns up", "ShyMan", "ShyMan/Voice/Turn", {0, 0.05f, 0}, {9, 0.05f, 0}, 0.4f,
       [shyTo, side = std::make_shared<float>(3.0f)](_1_FloorStory_Base* f, eng::Vec3) {
         shyTo(f, f->transform().position() + eng::Vec3{*side = -*side, 0.05f, 0});  // either side of the middle
       },
       {}},
      {"the old man in the shower coughs", "Shower", "ViceOldMan/Voice/Now", {-1, -5.95f, 0}, {9, 0.05f, 0}, 12,
       [](_1_FloorStory_Base*, eng::Vec3) {}, {}},
      {"the guard's body gurgles as it comes", nullptr, "Ground_F1/SecurityManBody/Voice/Loop", {-2.5f, 0.05f, 0},
       {9.5f, 0.05f, 0}, 0.5f, [body](_1_FloorStory_Base*, eng::Vec3) { body(nullptr, "Hunt"); },
       [body](_1_FloorStory_Base*) { body(nullptr, nullptr); }},
  };
  // Mixed as a player hears it, so the level is measured where the voices' own group meets the rest.
  auto* audio = engine.module<eng::AudioModule>();
  ASSERT_NE(audio, nullptr);
  audio->SetOfflineMix(true);
  eng::Mixer& mixer = audio->mixer();
  _1_FloorStory_Base* previous = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (previous) engine.Destroy(&previous->gameObject());
    _1_FloorStory_Base* f = previous = c.row ? Make(c.row) : nullptr;
    eng::Vec3 origin = f ? f->transform().position() : eng::Vec3{};
    if (f && std::string(c.row) == "SmallDog")
      for (int i = 0; i < 100; ++i) engine.Frame(kDt);  // it comes after 1.5 s
    eng::Transform* at = f ? f->transform().Find(c.voice) : &engine.Find(c.voice)->transform();
    if (f && std::string(c.row) == "SmallDog")  // made at run time, wherever the floor puts it
      at = f->gameObject().GetComponentInChildren<SmallDogBiology_Ctrl>()->transform().Find("Voice/Loop");
    ASSERT_NE(at, nullptr) << c.voice;
    auto* source = at->gameObject().GetComponent<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    // The loudest it is heard over the listening time, with the player (and the camera) at `where`.
    bool sounded = false;
    auto loudest = [&](eng::Vec3 where) {
      sounded = false;
      Player().transform().SetPosition(origin + where);
      engine.Frame(kDt);
      if (Camera_Ctrl* cam = Camera_Ctrl::instance()) cam->RePos();
      c.start(f, Player().transform().position());
      float most = 0;
      for (int i = 0; i < static_cast<int>(c.listen / kDt); ++i) {
        engine.Frame(kDt);
        if (source->isPlaying()) most = std::max(most, source->volume), sounded = true;
      }
      return most;
    };
    EXPECT_LT(loudest(c.far), 0.01f) << "heard from far off";
    EXPECT_TRUE(sounded) << "it sounds far off too, out of hearing";
    if (c.stop) c.stop(f);
    mixer.ResetMeters();
    EXPECT_GT(loudest(c.near), 0.15f) << "not heard near";
    eng::Mixer::Meter voices = mixer.GroupMeter(static_cast<int>(SoundKind::Voices));
    eng::Mixer::Meter all = mixer.GroupMeter(eng::Mixer::kGroups);
    std::printf("voice %-40s peak %.3f rms %.4f (all: peak %.3f)\n", c.name, voices.peak, voices.Rms(), all.peak);
    EXPECT_GT(voices.peak, 0.02f) << "not in the voices' group of the mix";
    EXPECT_LT(all.peak, 1.0f) << "the mix clips";
    if (c.stop) {  // a loop, heard throughout: between 20 dB under the effects' loudness and that loudness
      float db = 20 * std::log10(std::max(voices.Rms(), 1e-6f) / TargetRms(SoundKind::Voices));
      EXPECT_GT(db, -20) << "too quiet to notice near";
      EXPECT_LT(db, 0) << "louder than the effects";
    }
    if (!c.stop) continue;
    c.stop(f);
    for (int i = 0; i < 5; ++i) engine.Frame(kDt);
    EXPECT_FALSE(source->isPlaying()) << "still sounding out of its state";
  }
}

// The small dog's leap and its burst are its own sounds, heard where it is.
TEST_F(HospitalSound, TheSmallDogIsHeardLeapingAndBursting) {
  _1_FloorStory_Base* f = Make("SmallDog");
  for (int i = 0; i < 100; ++i) engine.Frame(kDt);  // it comes after 1.5 s
  auto* dog = f->gameObject().GetComponentInChildren<SmallDogBiology_Ctrl>();
  ASSERT_NE(dog, nullptr);
  auto loudest = [&](const std::string& clip, int frames) {
    float most = 0;
    for (int i = 0; i < frames; ++i) {
      engine.Frame(kDt);
      for (eng::AudioSource* a : engine.FindObjectsOfType<eng::AudioSource>(true))
        if (a->isPlaying() && a->gameObject().name() == "AudioSource_" + clip) most = std::max(most, a->volume);
    }
    return most;
  };
  Player().transform().SetPosition(dog->transform().position() + eng::Vec3{1.2f, 0, 0});
  dog->ai_Ctrl->SetState("Jump", {}, true);
  EXPECT_GT(loudest("Dog_Jump", 10), 0.3f) << "the leap";
  dog->OnUnitTriggerEnter(&Player());  // on the player, and the player types the letters in time
  UI_Panel_QTE* qte = UI_Panel_QTE::main();
  ASSERT_NE(qte, nullptr);
  for (char c : qte->target) qte->Write(std::string(1, c));
  EXPECT_GT(loudest("Dog_Explode", 100), 0.3f) << "the burst";
}

}  // namespace

// The hospital drawn headless: every anomaly candidate changes the picture the player sees, and every floor
// story is written as a picture (build/.../screens/hospital_*.png, normal and anomalous side by side) for a
// person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/GameSetup.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/hospital/HospitalAds.h"
#include "game/chapters/hospital/Story_1_Manager.h"
#include "game/chapters/hospital/_1_FloorStory_Base.h"
#include "game/chapters/hospital/_1_FloorStory_Elevators.h"
#include "game/chapters/hospital/_1_FloorStory_Figures.h"
#include "game/chapters/hospital/_1_FloorStory_FindWeird_0.h"
#include "game/creatures/SmallDogBiology_Ctrl.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

namespace {

constexpr float kDt = 0.02f;

class HospitalPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterAllTypes();
    game::AttachModules(engine, nullptr);
    engine.MakeCurrent();
    ASSERT_TRUE(engine.LoadSceneNow("_1"));
    Frames(3);
    render = engine.module<eng::RenderModule>();
    ASSERT_NE(render, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  // Nothing on screen but the room: no mask, no dialogue, no grain (so two frames can be compared).
  void Quiet() {
    if (UI_Pane_Talk* pane = UI_Pane_Talk::main())
      while (UI_Pane_Talk::isTalking()) {
        pane->OnInteract();
        engine.Frame(kDt);
      }
    if (UI_Manager* ui = UI_Manager::instance()) ui->BlackMaskPerformance(0);
    if (auto* v = Story_1_Manager::main()->volume.get()) v->filmGrain.enabled = false;
  }
  Story_1_Manager& Story() { return *Story_1_Manager::main(); }
  BiologyUnit_Ctrl& Actor() { return *Player_Ctrl::instance()->targetBiology_Ctrl; }
  _1_FloorStory_Base* Make(const std::string& row, int index) {
    FloorCreateRatePack* p = Story().floorCreateRateGroup.GetFloor(row);
    if (_1_FloorStory_Base* old = Story().currentFloor_Ctrl()) engine.Destroy(&old->gameObject());
    eng::SceneObject* o = engine.Instantiate(*p->floor.get(), Story().floor_Case.get());
    auto* f = o->GetComponent<_1_FloorStory_Base>();
    f->floorIndex = index;
    f->RefreshFloor();
    Story().SetCurrentFloor(f);
    Frames(3);
    return f;
  }
  // The camera on a point of the floor, the player beside it.
  eng::Image Look(_1_FloorStory_Base& f, float x, const std::string& name) {
    Actor().transform().SetPosition(f.transform().position() + eng::Vec3{x - 0.8f, 0.05f, 0});
    Frames(4);
    return Shot(name);
  }
  // The player put at a world point long enough for the area's camera limits to take over.
  eng::Image ShotAt(eng::Vec3 at, const std::string& name) {
    Actor().transform().SetPosition(at);
    Frames(60);
    return Shot(name);
  }
  // What the camera shows once the talk is gone and it stands on the player, saved as screens/hospital_<name>.png.
  eng::Image Shot(const std::string& name) {
    Quiet();
    if (Camera_Ctrl* cam = Camera_Ctrl::instance()) cam->RePos();
    Frames(2);
    std::filesystem::path dir = std::filesystem::current_path() / "screens";
    std::filesystem::create_directories(dir);
    render->SaveScreenshot((dir / ("hospital_" + name + ".png")).string());
    return render->renderer().ReadPixels();
  }
  static double Mean(const eng::Image& pic) {
    double mean = 0;
    for (size_t i = 0; i < pic.pixels.size(); i += 4) mean += pic.pixels[i] + pic.pixels[i + 1] + pic.pixels[i + 2];
    return mean / ((pic.pixels.size() / 4) * 3.0);
  }
  static double Difference(const eng::Image& a, const eng::Image& b) {
    if (a.width != b.width || a.height != b.height) return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return sum / double(a.pixels.size());
  }

  eng::LogCapture quiet;
  eng::RenderModule* render = nullptr;
  eng::Engine engine{eng::EngineConfig{TAPES_SOURCE_ASSETS, {}, 5}};
};

TEST_F(HospitalPicture, EveryAnomalyCandidateShowsOnScreen) {
  auto* f = dynamic_cast<_1_FloorStory_FindWeird_0*>(Make("FindWeird", 3));
  ASSERT_NE(f, nullptr);
  for (auto& u : f->weirdUnits) {
    for (auto& other : f->weirdUnits) other->Restore();
    float x = u->transform().localPosition().x;
    eng::Image normal = Look(*f, x, u->unitName + "_normal");
    u->RandomWeird();
    eng::Image weird = Look(*f, x, u->unitName + "_weird");
    EXPECT_GT(Difference(normal, weird), 0.05) << u->unitName << " looks the same either way";
    u->Restore();
  }
}

TEST_F(HospitalPicture, EveryFloorStoryIsDrawn) {
  struct Shot {
    const char* row;
    float x;
  };
  const Shot shots[] = {{"FindWeird", 0}, {"Nurse", -1.5f}, {"ShyMan", 3},        {"Shower", 5.5f},
                        {"StoneMan", 6}, {"WeirdElevator", 0}, {"HeavenElevator", 0}, {"SmallDog", 3}};
  for (const Shot& s : shots) {
    _1_FloorStory_Base* f = Make(s.row, 3);
    ASSERT_NE(f, nullptr) << s.row;
    Actor().transform().SetPosition(f->transform().position() + eng::Vec3{s.x - 0.8f, 0.05f, 0});
    if (auto* nurse = dynamic_cast<_1_FloorStory_NurseScene_0*>(f)) {
      nurse->ChangeVibe();
      Frames(50);
      nurse->Story_0(1);
    }
    if (auto* shy = dynamic_cast<_1_FloorStory_ShyMan_0*>(f)) {
      Actor().transform().SetPosition(f->transform().position() + eng::Vec3{s.x - 0.8f, 0.05f, 0});
      shy->TriggerStory_0();
    }
    eng::Ref<_1_FloorStory_Base> alive(f);
    Frames(80);
    ASSERT_TRUE(alive) << s.row << ": the player was caught while posing";
    eng::Image pic = Look(*f, s.x, std::string("floor_") + s.row);
    // A lit room, not a black frame: the mean brightness is well above the letterbox's.
    double mean = 0;
    for (size_t i = 0; i < pic.pixels.size(); i += 4) mean += pic.pixels[i] + pic.pixels[i + 1] + pic.pixels[i + 2];
    mean /= (pic.pixels.size() / 4) * 3.0;
    EXPECT_GT(mean, 12) << s.row;
  }
  // The ground floor, the security room and the forecourt.
  Story().SetCurrentFloor(nullptr);
  const Shot places[] = {{"Outside", -15}, {"Hall", -2}, {"Security", 41}};
  for (const Shot& p : places) {
    Actor().transform().SetPosition({p.x, 0.05f, 0});
    Frames(60);
    Quiet();
    if (Camera_Ctrl* cam = Camera_Ctrl::instance()) cam->RePos();
    Frames(2);
    std::filesystem::path dir = std::filesystem::current_path() / "screens";
    render->SaveScreenshot((dir / (std::string("hospital_ground_") + p.row + ".png")).string());
  }
}

// The rooms off the corridors: each is lit and the camera shows it, not the corridor above it.
TEST_F(HospitalPicture, TheRoomsOffTheCorridorsAreDrawn) {
  _1_FloorStory_Base* shower = Make("Shower", 3);
  ASSERT_NE(shower, nullptr);
  eng::Image corridor = ShotAt(shower->transform().position() + eng::Vec3{-2, 0.05f, 0}, "room_Shower_corridor");
  eng::Image room = ShotAt(shower->transform().position() + eng::Vec3{-2.5f, -5.95f, 0}, "room_Shower");
  EXPECT_GT(Mean(room), 12);
  EXPECT_GT(Difference(corridor, room), 5) << "the camera stayed in the corridor";
  engine.Destroy(&shower->gameObject());
  _1_FloorStory_Base* heaven = Make("HeavenElevator", 3);
  ASSERT_NE(heaven, nullptr);
  eng::Image white = ShotAt(heaven->transform().position() + eng::Vec3{-2, 10.05f, 0}, "room_WhiteSpace");
  EXPECT_GT(Mean(white), 120) << "the white space is not white";
  engine.Destroy(&heaven->gameObject());
  Story().SetCurrentFloor(nullptr);
  eng::SceneObject* top = engine.Find("TopFloor");
  ASSERT_NE(top, nullptr);
  top->SetActive(true);
  Frames(2);
  eng::Image wake = ShotAt(top->transform().position() + eng::Vec3{-8.2f, 0.05f, 0}, "room_TopFloor");
  eng::Image office = ShotAt(top->transform().position() + eng::Vec3{-3.5f, -5.95f, 0}, "room_Office");
  EXPECT_GT(Mean(wake), 12);
  EXPECT_GT(Mean(office), 12);
  EXPECT_GT(Difference(wake, office), 5) << "the camera stayed on the top floor";
}

// Walking across the car park to the hospital: the automatic door comes into view, whole, before the
// player reaches it, instead of sitting cut off at the screen's right edge.
TEST_F(HospitalPicture, TheHospitalDoorIsInViewOnTheWayToIt) {
  Story().SetCurrentFloor(nullptr);
  eng::SceneObject* door = engine.Find("Ground_F1/HospitalDoor/Visual");
  ASSERT_NE(door, nullptr);
  auto* sprite = door->GetComponent<eng::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  const eng::Rect d = sprite->bounds();
  ASSERT_GT(d.width, 0);
  Camera_Ctrl* ctrl = Camera_Ctrl::instance();
  ASSERT_NE(ctrl, nullptr);
  auto* cam = ctrl->GetComponent<eng::Camera>();
  ASSERT_NE(cam, nullptr);
  for (float before : {1.5f, 0.8f}) {
    ShotAt({d.center().x - before, 0.05f, 0}, "ground_Approach_" + std::to_string(int(before * 10)));
    const float left = cam->ViewportToWorldPoint({0, 0, 0}).x, right = cam->ViewportToWorldPoint({1, 1, 0}).x;
    EXPECT_GE(d.x, left) << before << " m before the door";
    EXPECT_LE(d.xMax(), right) << before << " m before the door: its right side is off screen";
  }
}

// Walking back through the hall to the way out: the automatic door is seen whole from inside too, not cut
// in half by the hall's camera stopping short of it.
TEST_F(HospitalPicture, TheHospitalDoorIsInViewFromTheHall) {
  Story().SetCurrentFloor(nullptr);
  auto* sprite = engine.Find("Ground_F1/HospitalDoor/Visual")->GetComponent<eng::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  const eng::Rect d = sprite->bounds();
  ASSERT_GT(d.width, 0);
  auto* cam = Camera_Ctrl::instance()->GetComponent<eng::Camera>();
  ASSERT_NE(cam, nullptr);
  for (float after : {1.5f, 0.8f}) {
    ShotAt({d.center().x + after, 0.05f, 0}, "ground_Hall_ToDoor_" + std::to_string(int(after * 10)));
    const float left = cam->ViewportToWorldPoint({0, 0, 0}).x, right = cam->ViewportToWorldPoint({1, 1, 0}).x;
    EXPECT_GE(d.x, left) << after << " m into the hall: the door's left side is off screen";
    EXPECT_LE(d.xMax(), right) << after << " m into the hall";
  }
}

// Every stairs door's rolling shutter hides under its box: nothing of it stands above the door's frame
// and sign, on the corridors and in the white space alike.
TEST_F(HospitalPicture, EveryStairsShutterFitsItsFrame) {
  for (const char* row : {"FindWeird", "Nurse", "ShyMan", "Shower", "StoneMan", "WeirdElevator", "HeavenElevator", "SmallDog"}) {
    _1_FloorStory_Base* f = Make(row, 3);
    ASSERT_NE(f, nullptr) << row;
    int doors = 0;
    for (auto* door : f->gameObject().GetComponentsInChildren<EntranceUnit_Ctrl>(true)) {
      const std::string& name = door->gameObject().name();
      if (name.find("Stairs_Door") == std::string::npos) continue;
      float shutterTop = -1e9f, top = -1e9f;
      for (auto* r : door->gameObject().GetComponentsInChildren<eng::SpriteRenderer>(true)) {
        if (r->bounds().width <= 0) continue;
        float& t = r->gameObject().name() == "Shutter" ? shutterTop : top;
        t = std::max(t, r->bounds().yMax());
      }
      ASSERT_GT(shutterTop, -1e9f) << row << "/" << name << " has no shutter";
      EXPECT_LE(shutterTop, top) << row << "/" << name << ": the shutter stands above its frame";
      ++doors;
    }
    EXPECT_GT(doors, 0) << row;
  }
  _1_FloorStory_Base* heaven = Make("HeavenElevator", 3);
  ShotAt(heaven->transform().position() + eng::Vec3{5.2f, 10.05f, 0}, "room_WhiteSpace_Door");

  // With no ceiling over it, the white space's box ends just over the door, and the shutter rolls up into it
  // instead of rising past it.
  auto bounds = [&](const char* path) {
    eng::Transform* t = heaven->transform().Find(path);
    return t ? t->gameObject().GetComponent<eng::SpriteRenderer>()->bounds() : eng::Rect{};
  };
  const eng::Rect frame = bounds("Stairs_Door/Frame"), box = bounds("Stairs_Door/Sign");
  ASSERT_GT(frame.height, 0);
  ASSERT_GT(box.height, 0);
  EXPECT_LE(box.yMax() - frame.yMax(), 0.35f) << "a tall dark column over the door";
  const eng::Rect closed = bounds("Stairs_Door/Lock/Shutter");
  EXPECT_LE(closed.y, frame.y + 0.06f) << "the closed shutter reaches the floor";
  EXPECT_GE(closed.yMax(), box.y) << "the closed shutter reaches its box";
  dynamic_cast<_1_FloorStory_HeavenElevator_0&>(*heaven).OpenDoorLock();
  Frames(100);
  const eng::Rect open = bounds("Stairs_Door/Lock/Shutter");
  EXPECT_GE(open.y, frame.y + 0.7f) << "the shutter did not roll up";
  EXPECT_LE(open.yMax(), box.yMax()) << "the open shutter stands above its box";
  ShotAt(heaven->transform().position() + eng::Vec3{5.2f, 10.05f, 0}, "room_WhiteSpace_Door_Open");
}

// In the car the player is the driver behind the window: nothing of them stands over the roof, getting in,
// with the engine running and on the drive away.
TEST_F(HospitalPicture, TheDriverSitsInsideTheCar) {
  Story().SetCurrentFloor(nullptr);
  auto* car = engine.Find("Ground_F1/Car")->GetComponent<EntranceUnit_Ctrl>();
  auto* sprite = engine.Find("Ground_F1/Car/Visual")->GetComponent<eng::SpriteRenderer>();
  Camera_Ctrl* ctrl = Camera_Ctrl::instance();
  ASSERT_TRUE(car && sprite && ctrl);
  auto* cam = ctrl->GetComponent<eng::Camera>();
  ASSERT_NE(cam, nullptr);
  Actor().transform().SetPosition({-17.2f, 0.05f, 0});
  Frames(60);
  eng::Ref<eng::Transform> follow = ctrl->target;
  ctrl->target = &car->transform();  // the same view of the car with and without its driver
  Actor().transform().SetPosition({-12.5f, 0.05f, 0});  // out of the picture, torch and all
  Frames(2);
  const eng::Image empty = Shot("car_Empty");
  // The strip of sky and wall over the roof, where a standing body's head and chest would show.
  const eng::Rect c = sprite->bounds();
  const eng::Vec3 a = cam->WorldToViewportPoint({c.x, c.y + 1.05f, 0}), b = cam->WorldToViewportPoint({c.xMax(), c.y + 1.6f, 0});
  auto overRoof = [&](const eng::Image& pic) {
    double sum = 0;
    int n = 0;
    for (int y = int((1 - b.y) * pic.height); y < int((1 - a.y) * pic.height); ++y)
      for (int x = int(a.x * pic.width); x < int(b.x * pic.width); ++x, ++n)
        for (int k = 0; k < 3; ++k) sum += std::abs(int(pic.at(x, y)[k]) - int(empty.at(x, y)[k]));
    return n ? sum / (3.0 * n) : 1e9;
  };
  car->OnInto(&Actor());
  ASSERT_EQ(car->occupyBiology_Ctrl.get(), &Actor());
  Frames(10);
  EXPECT_LT(overRoof(Shot("car_In")), 0.5) << "something stands over the roof of the car";
  Actor().ownItems.push_back("CarKey");
  ASSERT_TRUE(Story().UnitTriggerEvent(StoryTriggerType::OnUse, &Actor(), car, "CarKey"));
  Frames(40);
  // The running car's head lamp lights the wall too; it is out of the comparison, not out of the drive.
  eng::SceneObject* headlight = engine.Find("Ground_F1/Car/Headlight");
  ASSERT_NE(headlight, nullptr);
  headlight->SetActive(false);
  EXPECT_LT(overRoof(Shot("car_KeyTurned_NoLamp")), 0.5) << "something stands over the roof of the running car";
  headlight->SetActive(true);
  Shot("car_KeyTurned");
  ctrl->target = follow;
  car->Interact();
  Frames(75);
  Shot("car_Drive");
}

// The small dog trots through six drawn frames while it patrols, and leaps and lands in frames of their own.
TEST_F(HospitalPicture, TheSmallDogTrotsAndLeapsInFramesOfItsOwn) {
  _1_FloorStory_Base* f = Make("SmallDog", 3);
  Frames(100);  // it comes after 1.5 s
  SmallDogBiology_Ctrl* dog = f->gameObject().GetComponentInChildren<SmallDogBiology_Ctrl>();
  ASSERT_NE(dog, nullptr);
  auto* visual = dog->animatorRoot->gameObject().GetComponent<eng::SpriteRenderer>();
  ASSERT_NE(visual, nullptr);
  // Far from the player, so it patrols undisturbed; the camera is put on the dog for the pictures.
  Actor().transform().SetPosition(f->transform().position() + eng::Vec3{-9, 0.05f, 0});
  dog->ai_Ctrl->SetState("Patrol", {}, true);
  std::set<std::string> walked;
  int shots = 0;
  for (int i = 0; i < 36 && dog->ai_Ctrl->currentStateName() == "Patrol"; ++i) {  // one walk cycle is 0.72 s
    engine.Frame(kDt);
    ASSERT_TRUE(visual->sprite) << "no sprite for " << visual->sprite.path;
    walked.insert(visual->sprite.path);
    if (i % 6 == 0 && shots < 3) {
      Actor().transform().SetPosition(dog->transform().position() - eng::Vec3{0.9f * dog->direction(), 0, 0});  // behind it
      Shot("dog_walk_" + std::to_string(shots++));
    }
  }
  std::set<std::string> cycle;
  for (int i = 0; i < 6; ++i) cycle.insert("sprites/hospital#SmallDog_" + std::to_string(i));
  EXPECT_EQ(walked, cycle) << "the patrol plays the whole walk and nothing else";

  std::set<std::string> air;
  dog->ai_Ctrl->SetState("Jump", {}, true);
  for (int i = 0; i < 100 && !dog->isGround; ++i) {
    engine.Frame(kDt);
    if (!dog->isGround) air.insert(visual->sprite.path);
    if (i == 4) Shot("dog_leap");
  }
  EXPECT_TRUE(dog->isGround) << "it lands";
  EXPECT_EQ(air, (std::set<std::string>{"sprites/hospital#SmallDog_Rise", "sprites/hospital#SmallDog_Fall"}))
      << "rising, then falling";
}

}  // namespace

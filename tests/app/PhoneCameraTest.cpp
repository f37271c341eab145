// The phone's on-screen buttons against the house by the sea's first room: the camera keeps the
// player's feet above the buttons' row wherever the player walks, and a desktop keeps its framing.
// The screen goes to <build>/tests/app/screens/phone_house_wall.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/PlayTestUtil.h"
#include "app/GameSetup.h"
#include "engine/input/Input.h"
#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UI_Pane_Talk.h"
#include "game/ui/UI_Panel_Handles.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"

namespace {

class PhoneCamera : public playtest::PlayTest {
 protected:
  PhoneCamera() : PlayTest(5) {}
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(AttachGame()); }
  void Start(bool phone) {
    UI_Panel_Handles::phoneByDefault() = phone;
    ASSERT_TRUE(engine.LoadSceneNow("_0"));
    player = engine.Find("Player")->GetComponent<BiologyUnit_Ctrl>();
    camera = engine.Find("Camera")->GetComponent<eng::Camera>();
    ASSERT_TRUE(player && camera);
    // The waking lines come up after a moment; Space reads through them.
    for (int i = 0; i < 300 && !UI_Pane_Talk::isTalking(); ++i) Frames(1);
    ASSERT_TRUE(UI_Pane_Talk::isTalking());
    for (int i = 0; i < 80 && UI_Pane_Talk::isTalking(); ++i) {
      Frames(25);
      if (UI_Pane_Talk::isTalking()) Tap(eng::Key::Space);
      for (int j = 0; j < 30 && !UI_Pane_Talk::isTalking(); ++j) Frames(1);
    }
    ASSERT_FALSE(UI_Pane_Talk::isTalking());
    ASSERT_TRUE(player->canMove());
    Frames(60);  // the camera settles
  }
  void TearDown() override { UI_Panel_Handles::phoneByDefault() = false; }
  void Tap(eng::Key k) { PlayTest::Tap(k, 1); }
  // The player's feet, as a share of the screen's height from its bottom.
  float Feet() const { return camera->WorldToViewportPoint(player->transform().position()).y; }
  // Walks with a key until the player stops at a wall, calling `each` every frame.
  void WalkToTheWall(eng::Key key, const std::function<void()>& each) {
    engine.input().QueueKey(key, true);
    float last = 1e9f;
    for (int i = 0, still = 0; i < 3000 && still < 30; ++i) {
      Frames(1);
      each();
      const float x = player->transform().position().x;
      still = std::abs(x - last) < 1e-4f ? still + 1 : 0;
      last = x;
    }
    engine.input().QueueKey(key, false);
    Frames(60);
    each();
  }

  BiologyUnit_Ctrl* player = nullptr;
  eng::Camera* camera = nullptr;
};

TEST_F(PhoneCamera, ThePlayersFeetStayAboveThePhonesButtonsToEitherWall) {
  Start(true);
  UI_Panel_Handles* handles = UI_Panel_Handles::main();
  ASSERT_NE(handles, nullptr);
  ASSERT_TRUE(handles->touchShown()) << "a phone shows its buttons with keys too";
  const float top = handles->buttonsTop();
  ASSERT_GT(top, 0.1f) << "the row of buttons is measured";
  EXPECT_LT(top, 0.25f) << "one low row";
  float lowest = 1;
  int covered = 0;
  auto check = [&] {
    lowest = std::min(lowest, Feet());
    if (Feet() < top) ++covered;
  };
  check();
  WalkToTheWall(eng::Key::D, check);
  Shoot("phone_house_wall");
  WalkToTheWall(eng::Key::A, check);
  EXPECT_EQ(covered, 0) << "frames with the feet behind the buttons; lowest feet " << lowest << ", buttons' top " << top;
  EXPECT_GE(lowest, top + Camera_Ctrl::kTouchMargin * 0.9f);
  // The buttons' top really is where the row is drawn: every shown button ends at or under it.
  for (const char* name : {"Move", "Into", "Interact", "PickUp", "Bag"}) {
    eng::SceneObject* b = engine.Find(std::string("Canvas/Panels/UI_Panel_Handles/") + name);
    ASSERT_NE(b, nullptr) << name;
    if (!b->activeInHierarchy()) continue;
    EXPECT_LE(b->GetComponent<eng::ui::RectTransform>()->canvasRect().yMax() / 1080.0f, top + 1e-4f) << name;
  }
}

TEST_F(PhoneCamera, ADesktopKeepsTheRoomsFraming) {
  Start(false);
  ASSERT_FALSE(UI_Panel_Handles::main()->touchShown());
  EXPECT_NEAR(camera->transform().position().y, 1.05f, 1e-3f) << "the room's own camera height";
  const float feet = Feet();
  // A touch on a desktop shows the big buttons but keeps the framing.
  const eng::Vec2 empty{640, 60};
  engine.input().QueuePointer(0, eng::PointerPhase::Down, empty);
  Frames(1);
  engine.input().QueuePointer(0, eng::PointerPhase::Up, empty);
  Frames(60);
  ASSERT_TRUE(UI_Panel_Handles::main()->touchShown());
  EXPECT_NEAR(Feet(), feet, 1e-3f);
}

// The phone keeps its options button in the top-right corner of every chapter and its row of buttons
// along the bottom edge: nothing a chapter shows (a clock, a readout, a label) may sit under them, or
// the phone player cannot read it.
class PhoneCorner : public playtest::PlayTest {
 protected:
  PhoneCorner() : PlayTest(5) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(AttachGame());
    UI_Panel_Handles::phoneByDefault() = true;
  }
  void TearDown() override { UI_Panel_Handles::phoneByDefault() = false; }
  static bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  }
  // Shown texts and pictures under the canvas, other than the phone's own buttons and whole-screen layers.
  void Collect(eng::Transform& t, std::vector<std::pair<std::string, eng::Rect>>& out, const std::string& path) {
    eng::SceneObject& o = t.gameObject();
    if (!o.activeInHierarchy() || o.name() == "UI_Panel_Handles") return;
    if (auto* rt = o.GetComponent<eng::ui::RectTransform>()) {
      eng::Rect r = rt->canvasRect();
      auto* text = o.GetComponent<eng::ui::Text>();
      auto* image = o.GetComponent<eng::ui::Image>();
      bool shows = (text && !text->text.empty() && text->color.a > 0) || (image && image->color.a > 0);
      if (shows && r.width > 0 && r.height > 0 && r.width < 1920 * 0.5f && r.height < 1080 * 0.5f)
        out.emplace_back(path, r);
    }
    for (eng::Transform* c : t.children()) Collect(*c, out, path + "/" + c->gameObject().name());
  }
};

TEST_F(PhoneCorner, NoChapterShowsAnythingUnderThePhonesButtons) {
  for (const char* scene : {"_0", "_1", "_2", "_3"}) {
    ASSERT_TRUE(engine.LoadSceneNow(scene)) << scene;
    Frames(30);
    eng::SceneObject* menu = engine.Find("Canvas/Panels/UI_Panel_Handles/Return");
    ASSERT_TRUE(menu && menu->activeInHierarchy()) << scene << ": the phone shows its options button";
    // Where each button sits once laid out for the phone, shown now or not.
    std::vector<std::pair<std::string, eng::Rect>> buttons;
    for (const char* name : {"Return", "Move", "Into", "Interact", "PickUp", "Use", "Bag"})
      if (eng::SceneObject* b = engine.Find(std::string("Canvas/Panels/UI_Panel_Handles/") + name))
        buttons.emplace_back(name, b->GetComponent<eng::ui::RectTransform>()->canvasRect());
    ASSERT_EQ(buttons.size(), 7u);
    // The night watch's power readouts show only while a night runs: shown here to be placed.
    if (std::string(scene) == "_2")
      for (const char* readout : {"DrainTop", "DrainBottom"}) engine.Find(std::string("Canvas/Panels/Hud/") + readout)->SetActive(true);
    std::vector<std::pair<std::string, eng::Rect>> shown;
    Collect(engine.Find("Canvas")->transform(), shown, "Canvas");
    if (std::string(scene) == "_2") {  // the night watch's clock is among what is looked at
      EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& s) { return s.first == "Canvas/Panels/Hud/Clock"; }));
    }
    for (const auto& [path, r] : shown)
      for (const auto& [name, b] : buttons)
        EXPECT_FALSE(Overlap(r, b)) << scene << ": " << path << " lies under the phone's " << name << " button";
  }
}

}  // namespace

#include "game/ui/UI_Panel_QTE.h"

#include <cctype>

#include "GameScreenTest.h"
#include "engine/input/Input.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace {

class QteTest : public GameScreenTest {
 protected:
  void SetUp() override {
    LoadScene("");
    qte = UI_Panel_QTE::main();  // made from the global panel list
    ASSERT_NE(qte, nullptr);
    alive = qte;
  }
  void Start(float time, int count) {
    qte->Init(time, count, [&] { events += "S"; }, [&] { events += alive && !alive->gameObject().isDestroyed() ? "f" : "F"; },
              [&] { events += "."; });
  }
  // Taps the on-screen pad of a key, in window points (the canvas is drawn at half size).
  void TapPad(char key) {
    eng::SceneObject* pad = engine.Find(std::string("Canvas/Panels/UI_Panel_QTE/Pads/") + char(std::toupper(key)));
    ASSERT_TRUE(pad && pad->activeInHierarchy()) << key;
    eng::Rect r = pad->GetComponent<eng::ui::RectTransform>()->canvasRect();
    eng::Vec2 at{(r.x + r.width / 2) * 0.5f, 540 - (r.y + r.height / 2) * 0.5f};
    engine.input().QueuePointer(0, eng::PointerPhase::Down, at);
    Frames(1);
    engine.input().QueuePointer(0, eng::PointerPhase::Up, at);
    Frames(1);
  }
  UI_Panel_QTE* qte = nullptr;
  eng::Ref<UI_Panel_QTE> alive;
  std::string events;  // S success, . step, F fail after the panel was let go, f fail while it still stood
};

TEST_F(QteTest, HintsAreCentredAndShowTheirKeys) {
  Start(6, 4);
  ASSERT_EQ(qte->target.size(), 4u);
  ASSERT_EQ(qte->images.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    auto* rt = qte->images[static_cast<size_t>(i)]->GetComponent<eng::ui::RectTransform>();
    // For four hints the expected x values are -224, -112, 0 and 112.
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -224.0f + 112 * i);
    EXPECT_TRUE(qte->images[static_cast<size_t>(i)]->sprite);
    EXPECT_NE(std::string("wad").find(qte->target[static_cast<size_t>(i)]), std::string::npos);
  }
  EXPECT_TRUE(player->locked("QTE"));
  EXPECT_TRUE(UI_Panel_Base<>::haveObstruct());
}

TEST_F(QteTest, FullSequenceSucceedsOnceAndLaterPressesAreIgnored) {
  Start(6, 4);
  std::string keys = qte->target;
  for (char c : keys) qte->Write(std::string(1, c));
  qte->Write(std::string(1, keys[0]));
  EXPECT_EQ(events, "....S");
  Frames(1);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(player->locked("QTE"));
  EXPECT_FALSE(UI_Panel_Base<>::haveObstruct());
  Seconds(7);
  EXPECT_EQ(events, "....S");  // the stopped limit never fires
}

TEST_F(QteTest, WrongThirdKeyFailsAtOnceTurnsRedAndGoesHalfASecondLater) {
  Start(6, 4);
  qte->Write(std::string(1, qte->target[0]));
  qte->Write(std::string(1, qte->target[1]));
  // Picks a key sure to differ from the third target: a when w is wanted, otherwise w.
  std::string wrong = qte->target[2] == 'w' ? "a" : "w";
  qte->Write(wrong);
  EXPECT_EQ(events, "..f");
  EXPECT_EQ(qte->images[2]->color, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(qte->images[0]->color, (eng::Color{0, 1, 0, 1}));
  qte->Write(std::string(1, qte->target[3]));  // no longer active
  // 0.4 s leaves the panel standing and 0.4 + 0.2 = 0.6 s does not, which brackets the half
  // second.
  Seconds(0.4f);
  EXPECT_TRUE(alive);
  Seconds(0.2f);
  EXPECT_FALSE(alive);
  Seconds(6);
  EXPECT_EQ(events, "..f");
}

TEST_F(QteTest, TimeoutLetsThePanelGoBeforeFailingAndStandsStillWhileFrozen) {
  Start(1, 4);
  engine.SetTimeScale(0);
  // Two seconds of frames exceed the 1 s limit but count for nothing at time scale 0.
  Seconds(2);
  EXPECT_EQ(events, "");
  engine.SetTimeScale(1);
  Seconds(1.1f);
  EXPECT_EQ(events, "F");
  Frames(1);
  EXPECT_FALSE(alive);
  // The next event gets a fresh panel.
  UI_Panel_QTE* next = UI_Panel_QTE::main();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->isActive == false && next->images.empty());
}

TEST_F(QteTest, KeysTypeWhileTheirPanelIsOnTop) {
  Start(6, 1);
  eng::Key k = qte->target == "w" ? eng::Key::W : qte->target == "a" ? eng::Key::A : eng::Key::D;
  Press(k);
  EXPECT_EQ(events, ".S");
}

// On a phone there are no keys: each key has a pad to tap, and a wrong pad fails like a wrong key.
TEST_F(QteTest, PadsTypeTheirKeysByTouch) {
  Start(6, 4);
  std::string keys = qte->target;
  for (int i = 0; i < 3; ++i) TapPad(keys[static_cast<size_t>(i)]);
  EXPECT_EQ(events, "...");
  EXPECT_EQ(qte->current, keys.substr(0, 3));
  TapPad(keys[3]);
  EXPECT_EQ(events, "....S");

  Frames(1);
  qte = UI_Panel_QTE::main();
  ASSERT_NE(qte, nullptr);
  qte->gameObject().SetActive(true);
  alive = qte;
  events.clear();
  Start(6, 2);
  char wrong = qte->target[0] == 'a' ? 'd' : 'a';
  TapPad(wrong);
  EXPECT_EQ(events, "f");
  EXPECT_EQ(qte->images[0]->color, (eng::Color{1, 0, 0, 1}));
}

}  // namespace

// The Animator driving a rig of scene objects: transforms, active flags, fields, sprites and events.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/anim/AnimAssets.h"
#include "engine/anim/Animator.h"
#include "engine/data/Log.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"
#include "engine/render/Sprite.h"

namespace animtest {

// A single float for clips to animate. Tracks reach it by the string given to r.Field, so that
// string and the name used in the animation data have to agree.
class TestLamp : public eng::Component {
  TAPES_COMPONENT(TestLamp, eng::Component)
 public:
  float intensity = 0;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("intensity", &TestLamp::intensity);
  }
};

// Gives the tracks two kinds of target beyond a plain float: one channel of a colour, and a sprite
// reference that is swapped rather than interpolated.
class TestTint : public eng::Component {
  TAPES_COMPONENT(TestTint, eng::Component)
 public:
  eng::Color color;
  eng::AssetRef<eng::Sprite> sprite;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("color", &TestTint::color);
    r.Field("sprite", &TestTint::sprite);
  }
};

// Records event calls so the tests can tell how often a method ran and with which argument: steps
// counts OnStep, interactions keeps the arguments of Interact in call order.
class TestReceiver : public eng::Component {
  TAPES_COMPONENT(TestReceiver, eng::Component)
 public:
  int steps = 0;
  std::vector<int> interactions;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    // Events find methods by these strings. Renaming the C++ method alone changes nothing for the
    // clips, while changing the string cuts them off.
    r.Method("OnStep", &TestReceiver::OnStep);
    r.Method("Interact", &TestReceiver::Interact);
  }
  void OnStep() { ++steps; }
  void Interact(int which) { interactions.push_back(which); }
};

TAPES_DEFINE_COMPONENT(TestLamp)
TAPES_DEFINE_COMPONENT(TestTint)
TAPES_DEFINE_COMPONENT(TestReceiver)

}  // namespace animtest

namespace eng {
namespace {

using animtest::TestLamp;
using animtest::TestReceiver;
using animtest::TestTint;

// Ten frames make one second. The door clip slides the panel 2 units in that second, so a frame of
// "Open" moves it 0.2, and most expected positions below follow from that.
constexpr float kDt = 0.1f;

class AnimatorTest : public ::testing::Test {
 protected:
  // Types and loaders are registered before a test loads a scene or controller, because the
  // fixtures name components by their registered type. The two sprites go straight into the
  // resource cache under "sprites/door#closed" and "sprites/door#ajar", so the sprite track finds
  // them without an image file.
  void SetUp() override {
    RegisterObjectTypes();
    RegisterAnimTypes();
    RegisterType<TestLamp>();
    RegisterType<TestTint>();
    RegisterType<TestReceiver>();
    RegisterAnimAssetLoaders(engine.resources());
    for (const char* frame : {"closed", "ajar"}) {
      auto s = std::make_shared<Sprite>();
      s->name = frame;
      engine.resources().Put<Sprite>(std::string("sprites/door#") + frame, s);
    }
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kDt);
  }

  // Door/Panel built in code, its Animator set to updateMode.
  Animator* MakeDoor(const std::string& name, AnimatorUpdateMode mode) {
    SceneObject* root = engine.CreateObject(name);
    // The panel exists before the controller is set, so the clip's path to it has a target when
    // the animator binds.
    engine.CreateObject("Panel", &root->transform());
    auto* a = root->AddComponent<Animator>();
    a->updateMode = mode;
    a->SetController(engine.resources().Load<AnimControllerDesc>("anim/door"), "anim/door");
    return a;
  }

  // Declared before the engine so that it is constructed first and destroyed last, and captures
  // warnings raised during the engine's own start and shutdown.
  LogCapture log;
  Engine engine{EngineConfig{std::filesystem::path(TAPES_TEST_DIR) / "fixtures", {}, 1}};
};

// An empty search string is found in any text, so passing "" counts all warnings.
int WarningsContaining(const LogCapture& log, std::string_view s) {
  int n = 0;
  for (const auto& l : log.lines())
    if (l.level == LogLevel::Warn && l.text.find(s) != std::string::npos) ++n;
  return n;
}

TEST_F(AnimatorTest, DoorOpensMovingPanelAndSwitchingLight) {
  ASSERT_TRUE(engine.LoadSceneNow("Door"));
  auto* anim = engine.Find("Door")->GetComponent<Animator>();
  ASSERT_TRUE(anim && anim->hasController());
  SceneObject* panel = engine.Find("Door/Panel");
  SceneObject* light = engine.Find("Door/Gap/Light");

  Step(2);
  EXPECT_TRUE(anim->IsInState("Closed"));
  EXPECT_FLOAT_EQ(panel->transform().localPosition().x, 0);
  EXPECT_FALSE(light->activeSelf());

  // Three frames put the clip at 0.3 s: 2 * 0.3 = 0.6 for the position and 90 * 0.3 = 27 degrees
  // for the rotation. The light is still off here and on by 0.6 s.
  anim->SetTrigger("Open");
  Step(3);  // the new state advances in the update it is entered
  EXPECT_EQ(anim->currentStateName(), "Open");
  EXPECT_NEAR(panel->transform().localPosition().x, 0.6f, 1e-4f);
  EXPECT_NEAR(panel->transform().localEulerAngles().z, 27, 1e-2f);
  EXPECT_FALSE(light->activeSelf());
  Step(3);
  EXPECT_TRUE(light->activeSelf());
  // Eleven frames in all carry the clip past its 1 s end, where the last pose is held instead of
  // wrapping back to the start.
  Step(5);
  EXPECT_NEAR(panel->transform().localPosition().x, 2, 1e-4f);
  EXPECT_NEAR(panel->transform().localEulerAngles().z, 90, 1e-2f);
  EXPECT_GE(anim->normalizedTime(), 1);
  EXPECT_EQ(WarningsContaining(log, ""), 0) << "both clips are found, every target resolves";
}

TEST_F(AnimatorTest, TracksDriveComponentFieldsColourAndSprite) {
  ASSERT_TRUE(engine.LoadSceneNow("Door"));
  auto* anim = engine.Find("Door")->GetComponent<Animator>();
  auto* tint = engine.Find("Door/Panel")->GetComponent<TestTint>();
  auto* lamp = engine.Find("Door/Gap/Light")->GetComponent<TestLamp>();
  // Play enters the state by name, with no trigger or transition. At 0.3 s the lamp reads 1.2 and
  // at 0.6 s 2.4, a rise of 4 per second.
  anim->Play("Open");
  Step(3);
  EXPECT_NEAR(lamp->intensity, 1.2f, 1e-4f) << "the field is written while its object is inactive";
  EXPECT_NEAR(tint->color.a, 0.85f, 1e-4f);
  EXPECT_FLOAT_EQ(tint->color.r, 1) << "other channels untouched";
  ASSERT_TRUE(tint->sprite);
  EXPECT_EQ(tint->sprite->name, "closed");
  Step(3);
  EXPECT_NEAR(lamp->intensity, 2.4f, 1e-4f);
  ASSERT_TRUE(tint->sprite);
  EXPECT_EQ(tint->sprite->name, "ajar") << "a bare frame name is looked up in the current sprite's sheet";
  // The reference's path changes together with the sprite, and holds the full name although the
  // track gives just the frame.
  EXPECT_EQ(tint->sprite.path, "sprites/door#ajar");
}

TEST_F(AnimatorTest, EventsCallMethodsByNameWithTheirArgument) {
  ASSERT_TRUE(engine.LoadSceneNow("Door"));
  auto* anim = engine.Find("Door")->GetComponent<Animator>();
  auto* rx = engine.Find("Door")->GetComponent<TestReceiver>();
  anim->SetTrigger("Open");
  // The OnStep event lies between 0.4 s and 0.6 s, so four frames stay short of it and two more
  // pass it. The Interact event comes later still.
  Step(4);
  EXPECT_EQ(rx->steps, 0);
  Step(2);
  EXPECT_EQ(rx->steps, 1);
  EXPECT_TRUE(rx->interactions.empty());
  Step(6);
  EXPECT_EQ(rx->steps, 1) << "a clip that does not loop raises each event once";
  EXPECT_EQ(rx->interactions, std::vector<int>{3});
}

TEST_F(AnimatorTest, PlayByNameRestartsOrJumpsIntoTheState) {
  ASSERT_TRUE(engine.LoadSceneNow("Door"));
  auto* anim = engine.Find("Door")->GetComponent<Animator>();
  auto* rx = engine.Find("Door")->GetComponent<TestReceiver>();
  SceneObject* panel = engine.Find("Door/Panel");
  anim->Play("Open");
  Step(8);
  EXPECT_EQ(rx->steps, 1);
  anim->Play("Open");
  // Play rewinds at once, before a frame runs. The next frame then gives 0.2, the position after
  // 0.1 s from the start.
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
  Step(1);
  EXPECT_NEAR(panel->transform().localPosition().x, 0.2f, 1e-4f);
  Step(5);
  EXPECT_EQ(rx->steps, 2) << "the restarted clip raises its events again";

  // The last argument is a fraction of the clip. Starting at 0.25 puts the panel at 0.5, and one
  // frame adds 0.2 to make 0.7.
  anim->Play("Open", 0, 0.25f);
  EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-5f);
  Step(1);
  EXPECT_NEAR(panel->transform().localPosition().x, 0.7f, 1e-4f);
  anim->Play("Closed");
  Step(1);
  EXPECT_TRUE(anim->IsInState("Closed"));
  EXPECT_FLOAT_EQ(panel->transform().localPosition().x, 0);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesNormalButNotUnscaled) {
  Animator* normal = MakeDoor("Normal", AnimatorUpdateMode::Normal);
  Animator* unscaled = MakeDoor("Unscaled", AnimatorUpdateMode::UnscaledTime);
  ASSERT_TRUE(normal->hasController() && unscaled->hasController());
  engine.SetTimeScale(0);
  // The trigger set under a zero time scale is kept, not dropped: the normal animator takes its
  // transition once time runs again, with no second SetTrigger.
  normal->SetTrigger("Open");
  unscaled->SetTrigger("Open");
  Step(5);
  EXPECT_TRUE(normal->IsInState("Closed")) << "no transition while frozen";
  EXPECT_FLOAT_EQ(engine.Find("Normal/Panel")->transform().localPosition().x, 0);
  EXPECT_TRUE(unscaled->IsInState("Open"));
  EXPECT_NEAR(engine.Find("Unscaled/Panel")->transform().localPosition().x, 1.0f, 1e-4f);

  engine.SetTimeScale(0.5f);
  // Two frames at half scale are 0.1 s for the normal animator, hence 0.2. The unscaled one gets
  // the full 0.2 s on top of its earlier 0.5 s, hence 2 * 0.7 = 1.4.
  Step(2);
  EXPECT_TRUE(normal->IsInState("Open"));
  EXPECT_NEAR(engine.Find("Normal/Panel")->transform().localPosition().x, 0.2f, 1e-4f);
  EXPECT_NEAR(engine.Find("Unscaled/Panel")->transform().localPosition().x, 1.4f, 1e-4f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPose) {
  Animator* a = MakeDoor("Door", AnimatorUpdateMode::Normal);
  a->Play("Open");
  Step(2);
  // Disabling freezes both the pose and the clip time. The three frames in between are not caught
  // up later, so the next enabled frame lands at 0.3 s.
  a->SetEnabled(false);
  Step(3);
  EXPECT_NEAR(engine.Find("Door/Panel")->transform().localPosition().x, 0.4f, 1e-4f);
  a->SetEnabled(true);
  Step(1);
  EXPECT_NEAR(engine.Find("Door/Panel")->transform().localPosition().x, 0.6f, 1e-4f);
}

TEST_F(AnimatorTest, RebindResolvesPathsAgainAfterReparenting) {
  Animator* a = MakeDoor("Door", AnimatorUpdateMode::Normal);
  SceneObject* oldPanel = engine.Find("Door/Panel");
  SceneObject* shelf = engine.CreateObject("Shelf");
  SceneObject* newPanel = engine.CreateObject("Panel", &shelf->transform());
  a->Play("Open");
  Step(1);

  // Swap the two: the old panel leaves the rig, the new one takes its path.
  oldPanel->transform().SetParent(&shelf->transform(), false);
  // The old panel loses its name as well as its parent, yet keeps being driven, which shows that a
  // binding holds the object and not its path.
  oldPanel->SetName("Spare");
  newPanel->transform().SetParent(&a->transform(), false);
  Step(1);
  EXPECT_NEAR(oldPanel->transform().localPosition().x, 0.4f, 1e-4f) << "bindings hold until Rebind";
  EXPECT_FLOAT_EQ(newPanel->transform().localPosition().x, 0);

  // Rebind looks the paths up again but leaves the clip time alone: the third frame moves the new
  // panel straight to 0.6, while the old one stays where it was last put.
  a->Rebind();
  Step(1);
  EXPECT_NEAR(oldPanel->transform().localPosition().x, 0.4f, 1e-4f);
  EXPECT_NEAR(newPanel->transform().localPosition().x, 0.6f, 1e-4f);
}

TEST_F(AnimatorTest, MissingTargetsAndReceiversWarnOnceAndAreSkipped) {
  SceneObject* root = engine.CreateObject("Rig");
  SceneObject* panel = engine.CreateObject("Panel", &root->transform());
  engine.CreateObject("Gap", &root->transform());  // no component with a colour
  auto* a = root->AddComponent<Animator>();
  a->SetController(engine.resources().Load<AnimControllerDesc>("anim/broken"), "anim/broken");
  ASSERT_TRUE(a->hasController());
  // A looping clip meets its unresolved targets repeatedly, and Rebind looks them up afresh. The
  // counts of one below therefore require that a warning already given is remembered across both.
  Step(12);  // more than two loops of the clip
  a->Rebind();
  Step(5);
  EXPECT_TRUE(a->IsInState("Blink")) << "a clip given by absolute path is found";
  EXPECT_GT(panel->transform().localPosition().y, 0) << "the tracks that resolve still play";
  EXPECT_EQ(WarningsContaining(log, "Ghost"), 1);
  EXPECT_EQ(WarningsContaining(log, "color.r"), 1);
  EXPECT_EQ(WarningsContaining(log, "NobodyListens"), 1);
  EXPECT_EQ(WarningsContaining(log, "NoSuchClip"), 1);
}

TEST_F(AnimatorTest, WithoutControllerEverythingIsANoOp) {
  SceneObject* o = engine.CreateObject("Bare");
  auto* a = o->AddComponent<Animator>();
  // With no controller there are no parameters or states to look up, so these calls must leave the
  // empty name and zero time checked below.
  a->SetTrigger("Open");
  a->Play("Open");
  a->Rebind();
  Step(2);
  EXPECT_FALSE(a->hasController());
  EXPECT_FALSE(a->IsInState("Open"));
  EXPECT_EQ(a->currentStateName(), "");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
}

TEST_F(AnimatorTest, InstantiatedCopyGetsItsOwnController) {
  ASSERT_TRUE(engine.LoadSceneNow("Door"));
  SceneObject* copy = engine.Instantiate(*engine.Find("Door"));
  // The new name lets Find tell the two doors apart. Only the copy is told to play, so movement of
  // the first panel would mean that they share state or bindings.
  copy->SetName("Door2");
  auto* a = copy->GetComponent<Animator>();
  ASSERT_TRUE(a && a->hasController());
  a->Play("Open");
  Step(2);
  EXPECT_NEAR(engine.Find("Door2/Panel")->transform().localPosition().x, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(engine.Find("Door/Panel")->transform().localPosition().x, 0) << "the original is not driven";
}

}  // namespace
}  // namespace eng

/*
 * Checks the keyed group containers and their JSON form, child lookup by name or path, curve
 * sampling and the general tool functions. Tests of plain values use TEST, while those that need
 * scene objects run on the engine fixture. A group keeps its pairs in order beside a map from key
 * to position, and many of the checks make sure the two still agree after an edit.
 */
#include <gmock/gmock.h>

#include "CoreTestUtil.h"
#include "game/core/Bezier.h"
#include "game/core/DrawParabola_Ctrl.h"
#include "game/core/GeneralToolExtensionMethods.h"
#include "game/core/GeneralTool_Ctrl.h"
#include "game/core/ObjectGroupJson.h"
#include "game/core/ParabolaData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Add leaves an existing key alone, while Upsert overwrites it or appends a new pair. Positions
// follow insertion, so "b" lands at 1.
TEST(ObjectGroupTest, AddKeepsTheFirstValueAndUpsertOverwrites) {
  ObjectGroup<std::string, int> g;
  g.Add("a", 1);
  g.Add("a", 2);
  EXPECT_EQ(g.Count(), 1);
  EXPECT_EQ(g.Get("a")->value, 1);
  g.Upsert("a", 2);
  g.Upsert("b", 3);
  EXPECT_EQ(g.Get("a")->value, 2);
  EXPECT_EQ(g.At(1).key, "b");
  g.Get("b")->value = 4;  // the stored pair itself
  EXPECT_EQ(g.At(1).value, 4);
  EXPECT_EQ(g.Get("zz"), nullptr);
}

// Removing position 0 shifts the rest down, so the map must be renumbered: "c" goes from 2 to 1,
// and to 0 once "b" is gone. A stale position would make Get return the wrong pair or read past
// the end.
TEST(ObjectGroupTest, RemoveKeepsTheIndexExact) {
  ObjectGroup<std::string, int> g;
  g.Add("a", 1);
  g.Add("b", 2);
  g.Add("c", 3);
  g.RemoveAt(0);
  EXPECT_FALSE(g.Contains("a"));
  EXPECT_EQ(g.object_Dictionary().at("c"), 1);
  EXPECT_EQ(g.Get("c")->value, 3);
  g.Remove("b");
  g.Remove("nothing");
  EXPECT_EQ(g.Count(), 1);
  EXPECT_EQ(g.Get("c")->value, 3);
  g.Add("d", 4);
  EXPECT_EQ(g.Get("d")->value, 4);
}

// The text is compared byte for byte: no spaces, a fixed field order, and non-ASCII keys written
// as they are instead of escaped.
TEST(ObjectGroupTest, JsonFormIsExactAndBadTextGivesAnEmptyGroup) {
  ObjectGroup<std::string, int> g;
  g.Add("Door", 1);
  g.Add("门", 2);
  EXPECT_EQ(ObjectGroupToJson(g), R"({"objects":[{"key":"Door","value":1},{"key":"门","value":2}]})");
  EXPECT_EQ(ObjectGroupToJson(ObjectGroup<std::string, int>{}), R"({"objects":[]})");

  ObjectGroup<std::string, int> back;
  std::string error;
  ASSERT_TRUE(ObjectGroupFromJson(R"({"objects":[{"key":"x","value":5}]})", back, &error)) << error;
  EXPECT_TRUE(back.Contains("x"));
  EXPECT_EQ(back.Get("x")->value, 5);

  // Missing members, wrong types and numbers without an exact int all fail alike. 2147483648 is
  // one above the largest 32-bit int.
  for (const char* bad : {"", "not json", "{}", R"({"other":1})", R"({"objects":{}})",
                          R"({"objects":[{"key":"x","value":"five"}]})", R"({"objects":[{"key":"x"}]})",
                          // numbers that do not fit an int (converting them was undefined behaviour)
                          R"({"objects":[{"key":"x","value":1e30}]})", R"({"objects":[{"key":"x","value":2147483648}]})",
                          R"({"objects":[{"key":"x","value":1.5}]})", R"({"objects":[{"key":3,"value":1}]})"}) {
    ObjectGroup<std::string, int> out;
    // Left in on purpose: a failed parse must empty the target, not leave its old contents behind.
    out.Add("stale", 1);
    error.clear();
    EXPECT_FALSE(ObjectGroupFromJson(bad, out, &error)) << bad;
    EXPECT_EQ(out.Count(), 0) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

// Element type for AudioGroup, which looks packs up by their name member. A plain int as clip
// means no audio asset is needed.
struct StepPack {
  std::string name;
  int clip = 0;
};

// The lists are assigned directly, without Add, so lookups must work on data filled in that way. A
// string selects by name, an int by position.
TEST(ObjectGroupTest, NamedGroupsAndAudioGroups) {
  ObjectGroup<int> named;
  named.objects = {{"a", 1}, {"b", 2}};
  EXPECT_EQ(named["b"], 2);
  EXPECT_EQ(named["none"], 0);  // the empty value
  EXPECT_EQ(named[0], 1);

  AudioGroup<StepPack> audio;
  // With a duplicate name the first pack wins, so "Step" gives clip 1.
  audio.audioPacks = {{"Step", 1}, {"Step", 2}, {"Door", 3}};
  ASSERT_NE(audio["Step"], nullptr);
  EXPECT_EQ(audio["Step"]->clip, 1);
  EXPECT_EQ(audio[""], nullptr);
  EXPECT_EQ(audio["Missing"], nullptr);

  ObjectListGroup<std::string, float> lists;
  lists.objects = {{"Lamp", {0.5f, 1.0f}}};
  ASSERT_NE(lists.Get("Lamp"), nullptr);
  EXPECT_EQ(lists.Get("Lamp")->value.size(), 2u);
}

class GetChildTest : public CoreTest {
 protected:
  // Leaving out the probe makes an object that the typed lookup passes over.
  eng::SceneObject* Make(const std::string& name, eng::SceneObject* parent, bool probe = true) {
    eng::SceneObject* o = engine->CreateObject(name, parent ? &parent->transform() : nullptr);
    if (probe) o->AddComponent<WidgetProbe>();
    return o;
  }
};

// Both locks have the same name. The bare name finds the one under the right door, which was
// created first, so reaching the left one takes a path naming its parent.
TEST_F(GetChildTest, FindsNamesAndSlashPaths) {
  eng::SceneObject* root = Make("Floor", nullptr, false);
  eng::SceneObject* right = Make("RightStairs_Door", root);
  eng::SceneObject* wrongLock = Make("StairsDoor_Lock", right);
  eng::SceneObject* left = Make("LeftStairs_Door", root);
  eng::SceneObject* lock = Make("StairsDoor_Lock", left);
  eng::SceneObject* hidden = Make("Hidden", root);
  hidden->SetActive(false);

  EXPECT_EQ(GetChild(root->transform(), "Hidden"), &hidden->transform());  // inactive included
  // The search includes the starting transform itself.
  EXPECT_EQ(GetChild(root->transform(), "Floor"), &root->transform());
  EXPECT_EQ(GetChild(root->transform(), "Nope"), nullptr);

  struct Case {
    const char* name;
    eng::SceneObject* expected;
  };
  for (const Case& c : {Case{"LeftStairs_Door/StairsDoor_Lock", lock}, Case{"StairsDoor_Lock", wrongLock},
                        Case{"Floor/LeftStairs_Door/StairsDoor_Lock", nullptr},  // a named ancestor needs a parent
                        Case{"Other/StairsDoor_Lock", nullptr}, Case{"Hidden", hidden}}) {
    WidgetProbe* p = GetChild<WidgetProbe>(root->transform(), c.name);
    EXPECT_EQ(p ? &p->gameObject() : nullptr, c.expected) << c.name;
  }
  // with no name, only active objects count
  EXPECT_EQ(GetChild<WidgetProbe>(hidden->transform(), std::nullopt), nullptr);
  // The root has no probe, so its first child is the first match.
  EXPECT_EQ(&GetChild<WidgetProbe>(root->transform(), std::nullopt)->gameObject(), right);
}

// Values of t above 1 are clamped, so 2 gives the end point.
TEST(CurveToolsTest, BezierEndsClampAndLength) {
  eng::Vec3 a{0, 0, 0}, h{1, 2, 0}, e{2, 0, 0};
  EXPECT_EQ(Bezier::GetTriangleBezierByT(a, h, h, e, 0), a);
  EXPECT_EQ(Bezier::GetTriangleBezierByT(a, h, h, e, 1), e);
  EXPECT_EQ(Bezier::GetTriangleBezierByT(a, h, h, e, 2), e);
  eng::Vec3 mid = Bezier(a, h, e).Lerp(0.5f);
  // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x = 0.5*1 + 0.25*2 = 1 and y = 0.5*2 = 1. A
  // cubic using the handle twice would give y = 1.5.
  EXPECT_FLOAT_EQ(mid.x, 1);
  EXPECT_FLOAT_EQ(mid.y, 1);  // quadratic with its handle as control point
  // A count of 1 leaves no chord to add up. In the next check the handle is the midpoint, so x =
  // 2t and each chord is 2/60 long.
  EXPECT_EQ(Bezier::GetTriangleBezierLengh(a, h, h, e, 1), 0);
  // a straight segment walked in 59 chords of 60: it stops short of the end
  EXPECT_NEAR(Bezier({0, 0, 0}, {1, 0, 0}, {2, 0, 0}).Lengh(), 2.0f * 59 / 60, 1e-4f);
}

// Zero speed and zero gravity each give an empty list, and are set to zero one at a time.
TEST(CurveToolsTest, ParabolaPoints) {
  ParabolaData p;
  p.initVelocity = 0;
  EXPECT_TRUE(p.GetLinePoints({0, 0, 0}, {1, 0, 0}).empty());
  p.initVelocity = 10;
  p.gravity = 0;
  EXPECT_TRUE(p.GetLinePoints({0, 0, 0}, {1, 0, 0}).empty());
  p.gravity = 9.8f;
  auto pts = p.GetLinePoints({0, 0, 0}, {1, 0, 0});
  ASSERT_GT(pts.size(), 2u);
  EXPECT_EQ(pts.front(), (eng::Vec3{0, 0, 0}));
  EXPECT_LT(pts.back().y, 0);  // it falls
  // A length this large is out of reach, so the cap of 1000 points ends the list.
  p.length = 1e9f;
  EXPECT_EQ(p.GetLinePoints({0, 0, 0}, {1, 0, 0}).size(), 1000u);
}

TEST_F(GetChildTest, DrawParabolaStopsAtItsLengthAndIsBoundedWithoutMotion) {
  auto* d = engine->CreateObject("Thrower")->AddComponent<DrawParabola_Ctrl>();
  auto* line = engine->CreateObject("Line")->AddComponent<WidgetProbe>();
  (void)line;
  d->Update({1, 2, 0}, {1, 0, 0}, 5, 3);
  ASSERT_GT(d->linePoss.size(), 2u);
  EXPECT_EQ(d->linePoss.front(), (eng::Vec3{1, 2, 0}));
  EXPECT_GT(d->linePoss[1].x, 1);  // launched along the new up direction, to the right
  float s = 0;
  // Starts at 1 because each point is measured against the one before it.
  for (size_t i = 1; i < d->linePoss.size(); ++i) s += eng::Vec3::Distance(d->linePoss[i], d->linePoss[i - 1]);
  EXPECT_LE(s, 3.0f);
  // Without speed or gravity the points never move apart, so the length limit is never reached and
  // only the point cap ends the loop.
  d->initVelocity = 0;
  d->gravity = 0;
  d->Draw();
  EXPECT_EQ(d->linePoss.size(), static_cast<size_t>(DrawParabola_Ctrl::kMaxPoints));
}

// Four characters carry three bytes, less one for each "=". Line breaks are skipped, but a short
// group, a character outside the alphabet or data after padding fails. The output is compared only
// on success.
TEST(GeneralToolTest, Base64AndPairs) {
  struct Case {
    const char* in;
    bool ok;
    std::string out;
  };
  for (const Case& c : {Case{"TWFu", true, "Man"}, Case{"TWE=", true, "Ma"}, Case{"TQ==", true, "M"},
                        Case{"TW\nFu", true, "Man"}, Case{"TWF", false, ""}, Case{"T*Fu", false, ""},
                        Case{"TQ==TQ==", false, ""}}) {
    std::string bytes;
    EXPECT_EQ(GeneralTool_Ctrl::DecodeBase64(c.in, bytes), c.ok) << c.in;
    if (c.ok) {
      EXPECT_EQ(bytes, c.out) << c.in;
    }
  }
  EXPECT_EQ(GeneralTool_Ctrl::Base64ToTexture2D("TWFu"), nullptr);  // not an image
  auto pack = GeneralTool_Ctrl::NewObjectPack(std::string("min"), 2.5f);
  EXPECT_EQ(pack.key, "min");
  // The bound holds for milliseconds since the epoch; a count in seconds would be about a thousand
  // times too small.
  EXPECT_GT(GeneralTool_Ctrl::GetTimeStamp(), 1600000000000LL);
}

// No frame runs between the assignments, so the width must come from the current string. The long
// text has 14 characters against 4, and the factor 2.5 leaves room for differing glyph widths.
TEST_F(CoreTest, TextWidthGrowsWithTheTextAndIsZeroWithoutOne) {
  eng::SceneObject* canvas = engine->CreateObject("Canvas");
  canvas->AddComponent<eng::ui::Canvas>();
  eng::SceneObject* label = engine->CreateObject("Label", &canvas->transform());
  label->AddComponent<eng::ui::RectTransform>();
  auto* text = label->AddComponent<eng::ui::Text>();
  text->text = "tape";
  float shortWidth = GeneralTool_Ctrl::GetTextWidth(text);
  text->text = "tape tape tape";
  float longWidth = GeneralTool_Ctrl::GetTextWidth(text);
  EXPECT_GT(shortWidth, 0);
  EXPECT_GT(longWidth, shortWidth * 2.5f);
  EXPECT_EQ(GeneralTool_Ctrl::GetTextWidth(nullptr), 0);
}

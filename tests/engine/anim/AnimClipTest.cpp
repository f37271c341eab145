/*
 * Checks how property ids and clip JSON become engine data, and how the resulting tracks are
 * sampled. Most tests load a small clip through MustLoad and then read its tracks, events or curve
 * directly. The tables of bad input call the parser or loader themselves, because there a failed
 * load is the expected result. No controller or binder is involved, so the sampled values come
 * straight from the tracks.
 */
#include "engine/anim/AnimClip.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Uses EXPECT because ASSERT needs a function that returns void. A failed load is reported with
// the loader's message, and the test carries on with a default clip.
AnimClip MustLoad(const std::string& text) {
  std::string error;
  auto clip = LoadAnimClip(text, error);
  EXPECT_TRUE(clip) << error;
  return clip ? *clip : AnimClip{};
}

TEST(AnimPropertyTest, ParsesEngineChannelsAndComponentFields) {
  // For a rejected id only the first two fields are read; the rest are fillers.
  struct Case {
    const char* id;
    bool ok;
    AnimChannel channel;
    int axis;
    const char* type;
    const char* field;
  };
  // Axes count from 0, so x, y, z give 0, 1, 2 and color's a gives 3; ids without an axis report
  // 0. The rejected ids have a letter the channel lacks, two letters, no axis at all, an empty
  // name on one side of the dot, or a second dot.
  const Case cases[] = {
      {"position.x", true, AnimChannel::Position, 0, "", ""},
      {"position.z", true, AnimChannel::Position, 2, "", ""},
      {"localScale.y", true, AnimChannel::LocalScale, 1, "", ""},
      {"rotation.z", true, AnimChannel::Rotation, 2, "", ""},
      {"color.a", true, AnimChannel::Color, 3, "", ""},
      {"active", true, AnimChannel::Active, 0, "", ""},
      {"sprite", true, AnimChannel::Sprite, 0, "", ""},
      {"Light2D.intensity", true, AnimChannel::ComponentField, 0, "Light2D", "intensity"},
      {"position.w", false, {}, 0, "", ""},
      {"color.x", false, {}, 0, "", ""},
      {"rotation.xy", false, {}, 0, "", ""},
      {"position", false, {}, 0, "", ""},
      {".x", false, {}, 0, "", ""},
      {"Light2D.", false, {}, 0, "", ""},
      {"A.b.c", false, {}, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto p = ParseAnimProperty(c.id);
    ASSERT_EQ(p.has_value(), c.ok);
    // A rejected id leaves the optional empty, so it must not be dereferenced below.
    if (!c.ok) continue;
    EXPECT_EQ(p->channel, c.channel);
    EXPECT_EQ(p->axis, c.axis);
    EXPECT_EQ(p->componentType, c.type);
    EXPECT_EQ(p->field, c.field);
  }
}

TEST(AnimClipLoadTest, ReadsTracksEventsAndFlags) {
  // Events may be arrays of time, method and optional argument, or objects with named fields. They
  // stand here at 2, 0.5, 1 and 1.5, so sorting gives Creak, Say, Bare, Interact.
  AnimClip c = MustLoad(R"({
    "name": "Door", "length": 2, "loop": true,
    "tracks": [
      {"path": "Panel", "property": "rotation.y", "keys": [[0, 0], [2, 90]]},
      {"property": "sprite", "keys": [[0, "closed"], [1, "open"]]},
      {"path": "Lamp", "property": "active", "keys": [[0, false], [1, true]]}
    ],
    "events": [[2, "Interact", 3], {"time": 0.5, "method": "Creak", "arg": 0.25}, [1, "Say", "hello"], [1.5, "Bare"]]
  })");
  EXPECT_EQ(c.name, "Door");
  EXPECT_FLOAT_EQ(c.length, 2);
  EXPECT_TRUE(c.loop);
  ASSERT_EQ(c.tracks.size(), 3u);
  EXPECT_EQ(c.tracks[0].path, "Panel");
  EXPECT_EQ(c.tracks[0].kind, AnimTrackKind::Float);
  // A track that leaves out its path gets the empty string.
  EXPECT_EQ(c.tracks[1].path, "");
  EXPECT_EQ(c.tracks[1].kind, AnimTrackKind::Sprite);
  EXPECT_EQ(c.tracks[2].kind, AnimTrackKind::Active);
  // Events come out sorted by time, with their argument types kept apart.
  ASSERT_EQ(c.events.size(), 4u);
  EXPECT_EQ(c.events[0].method, "Creak");
  // 0.25 is exact in binary, so plain equality works. std::get throws if the variant holds another
  // type, which also proves that 0.25 was kept as a float and 3 as an int.
  EXPECT_EQ(std::get<float>(c.events[0].arg), 0.25f);
  EXPECT_EQ(std::get<std::string>(c.events[1].arg), "hello");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(c.events[2].arg));
  EXPECT_EQ(std::get<int>(c.events[3].arg), 3);
}

TEST(AnimClipLoadTest, LengthDefaultsToLastKeyOrEvent) {
  AnimClip c = MustLoad(R"({"name": "A", "tracks": [{"property": "position.x", "keys": [[0, 0], [0.75, 1]]}],
                            "events": [[1.25, "Late"]]})");
  // The last key is at 0.75 and the last event at 1.25, so the later one sets the length.
  EXPECT_FLOAT_EQ(c.length, 1.25f);
  EXPECT_FALSE(c.loop);
}

TEST(AnimClipLoadTest, KeysWithoutTangentsInterpolateLinearly) {
  AnimClip c = MustLoad(R"({"name": "A", "tracks": [{"property": "position.y", "keys": [[0, 0], [0.5, 1], [1, 0]]}]})");
  const AnimTrack& t = c.tracks[0];
  EXPECT_NEAR(t.SampleFloat(0.25f), 0.5f, 1e-5f);
  EXPECT_NEAR(t.SampleFloat(0.5f), 1.0f, 1e-5f);
  EXPECT_NEAR(t.SampleFloat(0.75f), 0.5f, 1e-5f);
  // From 1 at 0.5 s down to 0 at 1 s, 0.9 s is four fifths of the way, which leaves 0.2.
  EXPECT_NEAR(t.SampleFloat(0.9f), 0.2f, 1e-5f);
}

TEST(AnimClipLoadTest, ExplicitTangentsAreKept) {
  // Flat tangents ease in and out, so the quarter point lies below the straight line.
  AnimClip c = MustLoad(R"({"name": "A", "tracks": [{"property": "position.y", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}]})");
  EXPECT_FLOAT_EQ(c.tracks[0].curve.keys[0].outTangent, 0);
  // With both tangents 0 the cubic is 3t² - 2t³; at t = 0.25 that is 0.1875 - 0.03125 = 0.15625,
  // where a straight line would give 0.25.
  EXPECT_NEAR(c.tracks[0].SampleFloat(0.25f), 0.15625f, 1e-5f);
}

TEST(AnimClipLoadTest, DiscreteTracksStepWithoutInterpolating) {
  AnimClip c = MustLoad(R"({"name": "A", "tracks": [
      {"property": "sprite", "keys": [[0.2, "s0"], [0.5, "s1"], [0.9, "s2"]]},
      {"property": "active", "keys": [[0, 0], [0.5, 1], [0.8, 0]]}]})");
  const AnimTrack& s = c.tracks[0];
  EXPECT_EQ(s.SampleSprite(0.0f), "s0");  // before the first key the first key holds
  EXPECT_EQ(s.SampleSprite(0.49f), "s0");
  // A key takes effect exactly at its own time, and its value holds until the next key; after the
  // last key it holds for good.
  EXPECT_EQ(s.SampleSprite(0.5f), "s1");
  EXPECT_EQ(s.SampleSprite(0.89f), "s1");
  EXPECT_EQ(s.SampleSprite(5.0f), "s2");
  // Active keys are written as 0 and 1 here; true and false load as well.
  const AnimTrack& a = c.tracks[1];
  EXPECT_FALSE(a.SampleActive(0.3f));  // a linear curve would already read 0.6 here
  EXPECT_TRUE(a.SampleActive(0.5f));
  EXPECT_TRUE(a.SampleActive(0.79f));
  EXPECT_FALSE(a.SampleActive(0.8f));
}

TEST(AnimClipLoadTest, ErrorsNameTheField) {
  struct Case {
    const char* json;
    const char* expect;  // must appear in the error
  };
  // A key has two numbers or, with tangents, four, so three are refused. An event beyond an
  // explicit length is an error, although without a length the same event would extend the clip.
  const Case cases[] = {
      {R"({"name": "A",)", "invalid JSON"},
      {R"([1, 2])", "clip"},
      {R"({"length": 1})", "'name'"},
      {R"({"name": "A", "loop": 1})", "clip.loop"},
      {R"({"name": "A", "tracks": [{"property": "position.w", "keys": [[0, 1]]}]})", "tracks[0].property"},
      {R"({"name": "A", "tracks": [{"property": "position.x"}]})", "'keys'"},
      {R"({"name": "A", "tracks": [{"property": "position.x", "keys": []}]})", "tracks[0].keys"},
      {R"({"name": "A", "tracks": [{"property": "position.x", "keys": [[0, 1, 2]]}]})", "tracks[0].keys[0]"},
      {R"({"name": "A", "tracks": [{"property": "position.x", "keys": [[0, "a"]]}]})", "tracks[0].keys[0][1]"},
      {R"({"name": "A", "tracks": [{"property": "position.x", "keys": [[1, 0], [0, 1]]}]})", "time order"},
      {R"({"name": "A", "tracks": [{"property": "position.x", "keys": [[-1, 0]]}]})", "negative"},
      {R"({"name": "A", "tracks": [{"property": "sprite", "keys": [[0, 3]]}]})", "sprite key"},
      {R"({"name": "A", "events": [[0.5]]})", "events[0]"},
      {R"({"name": "A", "events": [{"method": "X"}]})", "events[0]: missing field 'time'"},
      {R"({"name": "A", "events": [[0, "X", [1]]]})", "events[0][2]"},
      {R"({"name": "A", "length": 1, "events": [[2, "Late"]]})", "'Late'"},
      {R"({"name": "A", "length": -1})", "length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Declared inside the loop so that a message left by an earlier case can't satisfy this one.
    std::string error;
    EXPECT_FALSE(LoadAnimClip(c.json, error));
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace eng

/*
 * Runs small controllers built from inline JSON and checks the state they reach, the values they
 * write and the events and warnings they raise. A Rig holds the clips, a fake binder, a recording
 * sink and the controller. A test adds its clips first, then builds the controller, sets
 * parameters and steps time with Update. Transitions are checked before time advances within an
 * Update, so many tests use a step of 0 to have a crossing made by the previous step acted on.
 * Step sizes are mostly chosen so that the resulting times can be worked out by hand.
 */
#include "engine/anim/AnimController.h"

#include <gtest/gtest.h>

#include <map>

namespace eng {
namespace {

// Hands out one handle per known (path, property) and records what was written.
struct FakeBinder : IAnimBinder {
  std::map<std::string, int> known;  // "path|property" -> handle
  // Keeps repeated and failed lookups as well, so tests can tell how often a target was asked for.
  std::vector<std::string> bindCalls;
  // Holds the last value written to each handle. Reading a missing handle with [] inserts 0, so
  // tests that need to know nothing was written use empty() instead.
  std::map<int, float> floats;
  std::map<int, std::string> sprites;
  std::map<int, bool> actives;
  int Bind(const std::string& path, const std::string& property) override {
    std::string key = path + "|" + property;
    bindCalls.push_back(key);
    auto it = known.find(key);
    // -1 tells the controller that the target does not exist; the controller then warns and writes
    // nothing for it.
    return it == known.end() ? -1 : it->second;
  }
  void SetFloat(int b, float v) override { floats[b] = v; }
  void SetSprite(int b, const std::string& s) override { sprites[b] = s; }
  void SetActive(int b, bool a) override { actives[b] = a; }
};

struct RecordingSink : IAnimEventSink {
  // Grows in step with args, so calls[i] and args[i] belong to the same event.
  std::vector<std::string> calls;
  std::vector<AnimEventArg> args;
  void OnAnimEvent(const std::string& method, const AnimEventArg& arg) override {
    calls.push_back(method);
    args.push_back(arg);
  }
};

// A controller with its clips, binder, sink and captured warnings.
struct Rig {
  std::map<std::string, std::shared_ptr<const AnimClip>> clips;
  FakeBinder binder;
  RecordingSink sink;
  std::vector<std::string> warnings;
  // Declared last so that it is destroyed first, while the binder, sink, clips and warnings it
  // refers to still exist.
  std::unique_ptr<AnimController> ctl;

  // Must be called before Controller, which looks its clips up by name during construction. A
  // failed ASSERT leaves only this helper, not the calling test.
  void Clip(const std::string& json) {
    std::string error;
    auto c = LoadAnimClip(json, error);
    ASSERT_TRUE(c) << error;
    clips[c->name] = std::make_shared<AnimClip>(*c);
  }
  void Controller(const std::string& json) {
    std::string error;
    auto d = LoadAnimController(json, error);
    ASSERT_TRUE(d) << error;
    // Both callbacks capture this, so the Rig has to stay where it is for as long as the
    // controller lives.
    ctl = std::make_unique<AnimController>(
        std::make_shared<AnimControllerDesc>(*d),
        [this](const std::string& n) -> std::shared_ptr<const AnimClip> {
          auto it = clips.find(n);
          return it == clips.end() ? nullptr : it->second;
        },
        [this](const std::string& m) { warnings.push_back(m); });
    // Setting the binder resolves the targets, so binder.known has to be filled in before
    // Controller is called, or Rebind has to follow.
    ctl->SetBinder(&binder);
    ctl->SetEventSink(&sink);
  }
};

// Two one-second clips; A holds x at 0, B at 10.
void TwoStates(Rig& r, const std::string& params, const std::string& transitions, bool loopA = false) {
  // Known before the controller is built, so x is bound to handle 0 from the start. A is listed
  // first and is therefore the default state, and x alone tells which state is being written.
  r.binder.known = {{"|position.x", 0}};
  r.Clip(std::string(R"({"name": "A", "length": 1, "loop": )") + (loopA ? "true" : "false") +
         R"(, "tracks": [{"property": "position.x", "keys": [[0, 0]]}]})");
  r.Clip(R"({"name": "B", "length": 1, "tracks": [{"property": "position.x", "keys": [[0, 10]]}]})");
  r.Controller(R"({"name": "T", "parameters": {)" + params + R"(}, "states": [{"name": "A", "clip": "A"}, {"name": "B", "clip": "B"}],
                  "transitions": [)" + transitions + "]}");
}

TEST(AnimControllerTest, EachConditionKindGatesItsTransition) {
  struct Case {
    const char* name;
    const char* param;
    const char* cond;
    std::function<void(AnimController&)> set;
    bool fires;
  };
  // Comparisons are tested at the threshold as well as beyond it, since Greater and Less are
  // strict: 0.5 does not pass "Greater 0.5". The Less cases need a default above the threshold,
  // for example 1 against 0.5, because the usual 0 would fire before the test sets anything. The
  // NotEqual and False cases need a default for the same reason.
  const Case cases[] = {
      {"float > above", R"("p": "float")", R"(["p", "Greater", 0.5])", [](AnimController& c) { c.SetFloat("p", 0.6f); }, true},
      {"float > equal", R"("p": "float")", R"(["p", "Greater", 0.5])", [](AnimController& c) { c.SetFloat("p", 0.5f); }, false},
      {"float < below", R"("p": {"type": "float", "default": 1})", R"(["p", "Less", 0.5])", [](AnimController& c) { c.SetFloat("p", 0.4f); }, true},
      {"float < equal", R"("p": {"type": "float", "default": 1})", R"(["p", "Less", 0.5])", [](AnimController& c) { c.SetFloat("p", 0.5f); }, false},
      {"int > above", R"("p": "int")", R"(["p", "Greater", 2])", [](AnimController& c) { c.SetInt("p", 3); }, true},
      {"int > equal", R"("p": "int")", R"(["p", "Greater", 2])", [](AnimController& c) { c.SetInt("p", 2); }, false},
      {"int < below", R"("p": {"type": "int", "default": 5})", R"(["p", "Less", 2])", [](AnimController& c) { c.SetInt("p", 1); }, true},
      {"int < equal", R"("p": {"type": "int", "default": 5})", R"(["p", "Less", 2])", [](AnimController& c) { c.SetInt("p", 2); }, false},
      {"int == same", R"("p": "int")", R"(["p", "Equals", 2])", [](AnimController& c) { c.SetInt("p", 2); }, true},
      {"int == other", R"("p": "int")", R"(["p", "Equals", 2])", [](AnimController& c) { c.SetInt("p", 3); }, false},
      {"int != other", R"("p": {"type": "int", "default": 2})", R"(["p", "NotEqual", 2])", [](AnimController& c) { c.SetInt("p", 3); }, true},
      {"int != same", R"("p": {"type": "int", "default": 2})", R"(["p", "NotEqual", 2])", [](AnimController& c) { c.SetInt("p", 2); }, false},
      {"bool true set", R"("p": "bool")", R"(["p", "True"])", [](AnimController& c) { c.SetBool("p", true); }, true},
      {"bool true unset", R"("p": "bool")", R"(["p", "True"])", [](AnimController& c) { c.SetBool("p", false); }, false},
      {"bool false unset", R"("p": {"type": "bool", "default": true})", R"(["p", "False"])", [](AnimController& c) { c.SetBool("p", false); }, true},
      {"bool false set", R"("p": {"type": "bool", "default": true})", R"(["p", "False"])", [](AnimController& c) { c.SetBool("p", true); }, false},
      {"trigger set", R"("p": "trigger")", R"(["p"])", [](AnimController& c) { c.SetTrigger("p"); }, true},
      {"trigger unset", R"("p": "trigger")", R"(["p"])", [](AnimController&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    TwoStates(r, c.param, std::string(R"({"from": "A", "to": "B", "conditions": [)") + c.cond + "]}");
    r.ctl->Update(0.1f);
    // Skips to the next case rather than using ASSERT, so one bad entry doesn't stop the rest of
    // the table.
    if (!r.ctl->IsInState("A")) {
      ADD_FAILURE() << "fired on the default value";
      continue;
    }
    c.set(*r.ctl);
    r.ctl->Update(0.1f);
    EXPECT_EQ(r.ctl->IsInState("B"), c.fires);
    // The transition has no duration, so B's value 10 arrives in the very update that leaves A.
    EXPECT_FLOAT_EQ(r.binder.floats[0], c.fires ? 10 : 0);
    EXPECT_TRUE(r.warnings.empty());
  }
}

TEST(AnimControllerTest, AllConditionsMustHold) {
  Rig r;
  TwoStates(r, R"("f": "float", "b": "bool")", R"({"from": "A", "to": "B", "conditions": [["f", "Greater", 1], ["b"]]})");
  // 2 is above 1, but b is still false, so one condition out of two holds and A stays.
  r.ctl->SetFloat("f", 2);
  r.ctl->Update(0.1f);
  EXPECT_TRUE(r.ctl->IsInState("A"));
  r.ctl->SetBool("b", true);
  r.ctl->Update(0.1f);
  EXPECT_TRUE(r.ctl->IsInState("B"));
}

TEST(AnimControllerTest, ExitTimeWaitsForNormalisedTime) {
  Rig r;
  TwoStates(r, "", R"({"from": "A", "to": "B", "exitTime": 0.75})");
  r.ctl->Update(0.25f);  // 0.25
  r.ctl->Update(0.25f);  // 0.5
  EXPECT_TRUE(r.ctl->IsInState("A"));
  EXPECT_FLOAT_EQ(r.ctl->normalizedTime(), 0.5f);
  r.ctl->Update(0.25f);  // checked at 0.5, then advanced to 0.75
  EXPECT_TRUE(r.ctl->IsInState("A"));
  // The check now sees 0.75, which meets the exit time, so B is entered before the 0.25 s is
  // applied.
  r.ctl->Update(0.25f);
  EXPECT_TRUE(r.ctl->IsInState("B"));
  EXPECT_FLOAT_EQ(r.ctl->normalizedTime(), 0.25f);  // the new state starts and advances in the same update
}

TEST(AnimControllerTest, ExitTimeOnALoopIsOfferedOncePerLoop) {
  Rig r;
  TwoStates(r, R"("go": "bool")", R"({"from": "A", "to": "B", "exitTime": 0.5, "conditions": [["go"]]})", true);
  r.ctl->Update(0.25f);
  // This step crosses 0.5 while go is false, so that loop's chance to leave passes unused.
  r.ctl->Update(0.5f);  // 0.75 into the first loop
  r.ctl->Update(0.5f);  // 0.25 into the second loop: the exit point is behind us
  r.ctl->SetBool("go", true);
  // A step of 0 checks the transitions without moving time. Time is at 1.25 loops, and the last
  // step ran from 0.75 to 1.25 without touching 0.5 or 1.5.
  r.ctl->Update(0.0f);
  EXPECT_TRUE(r.ctl->IsInState("A"));  // the last step wrapped, but from past the exit point
  // Moves to 1.375 loops, still short of the exit point at 1.5.
  r.ctl->Update(0.125f);
  EXPECT_TRUE(r.ctl->IsInState("A"));
  r.ctl->Update(0.25f);  // reaches 0.5 of the second loop
  // The step before went from 1.375 to 1.625 and crossed 1.5; that crossing is acted on here, with
  // go now true.
  r.ctl->Update(0.0f);
  EXPECT_TRUE(r.ctl->IsInState("B"));
}

TEST(AnimControllerTest, ExitTimeOnALoopIsNotSkippedByALargeStep) {
  Rig r;
  TwoStates(r, "", R"({"from": "A", "to": "B", "exitTime": 0.9})", true);
  r.ctl->Update(0.5f);
  r.ctl->Update(0.7f);  // 0.5 -> 1.2: passes 0.9 and wraps to a fraction below the exit point
  // Comparing the wrapped fraction 0.2 with 0.9 would miss the exit. The crossing has to be judged
  // from the whole span of the last step.
  r.ctl->Update(0.0f);
  EXPECT_TRUE(r.ctl->IsInState("B"));
}

TEST(AnimControllerTest, TriggersStaySetUntilATransitionConsumesThem) {
  Rig r;
  TwoStates(r, R"("t": "trigger")", R"({"from": "B", "to": "A", "conditions": [["t"]]})");
  r.ctl->SetTrigger("t");
  r.ctl->Update(0.1f);  // no transition from A uses it
  // GetBool also reads triggers, which lets a test see whether one is still pending.
  EXPECT_TRUE(r.ctl->GetBool("t"));
  // Play changes the state without consuming the trigger, so the following update finds it set and
  // takes the transition from B to A.
  r.ctl->Play("B");
  r.ctl->Update(0.1f);
  EXPECT_TRUE(r.ctl->IsInState("A"));
  EXPECT_FALSE(r.ctl->GetBool("t"));
  // Consumed: back in B it does not fire again.
  r.ctl->Play("B");
  r.ctl->Update(0.1f);
  EXPECT_TRUE(r.ctl->IsInState("B"));
}

TEST(AnimControllerTest, ResetTriggerCancelsIt) {
  Rig r;
  TwoStates(r, R"("t": "trigger")", R"({"from": "A", "to": "B", "conditions": [["t"]]})");
  r.ctl->SetTrigger("t");
  // Cancelling before the next Update matters, as the transition is checked at the start of that
  // call.
  r.ctl->ResetTrigger("t");
  r.ctl->Update(0.1f);
  EXPECT_TRUE(r.ctl->IsInState("A"));
}

TEST(AnimControllerTest, AnyTransitionFiresFromEveryStateButDoesNotRestartItsTarget) {
  Rig r;
  TwoStates(r, R"("b": "bool")", R"({"from": "Any", "to": "B", "conditions": [["b"]]})");
  r.ctl->SetBool("b", true);
  r.ctl->Update(0.25f);
  EXPECT_TRUE(r.ctl->IsInState("B"));
  // b is still true, but B is already the current state. A restart would leave the time at 0.25
  // rather than 0.5.
  r.ctl->Update(0.25f);
  EXPECT_FLOAT_EQ(r.ctl->normalizedTime(), 0.5f);
}

TEST(AnimControllerTest, PlayJumpsToTheStateStartAndRaisesItsStartEventsAgain) {
  Rig r;
  r.Clip(R"({"name": "Walk", "length": 1, "loop": true, "events": [[0, "Step"]]})");
  r.Clip(R"({"name": "Idle", "length": 1})");
  r.Controller(R"({"name": "T", "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"}]})");
  r.ctl->Play("Walk");
  r.ctl->Update(0.5f);
  r.ctl->Update(0.25f);
  EXPECT_FLOAT_EQ(r.ctl->normalizedTime(), 0.75f);
  // The first update starts at 0 and includes the event there; the second runs from 0.5 to 0.75
  // and must not raise it again.
  EXPECT_EQ(r.sink.calls.size(), 1u);
  r.ctl->Play("Walk");
  // Play sets the time at once, without waiting for an Update.
  EXPECT_FLOAT_EQ(r.ctl->normalizedTime(), 0);
  r.ctl->Update(0.25f);
  EXPECT_EQ(r.sink.calls.size(), 2u);
  EXPECT_FLOAT_EQ(r.ctl->normalizedTime(), 0.25f);
  // The arguments are the state, the layer index and the normalised start time.
  r.ctl->Play("Idle", 0, 0.5f);
  EXPECT_EQ(r.ctl->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(r.ctl->normalizedTime(), 0.5f);

  // An unknown state and an unknown layer index each give one warning and leave the current state
  // alone.
  r.ctl->Play("Run");
  r.ctl->Play("Idle", 3);
  EXPECT_EQ(r.ctl->currentStateName(), "Idle");
  EXPECT_EQ(r.warnings.size(), 2u);
}

struct EventCase {
  const char* name;
  bool loop;
  // Passed to Update one after another, on the same controller.
  std::vector<float> steps;
  std::vector<std::string> expected;
};

// An event at the end of a step belongs to that step and is not raised again by the next, while
// the very first step also includes time 0. At a loop boundary End comes before Start. A step of
// 2.6 s covers two full loops plus 0.6, giving Start, Mid, End twice and then Start, Mid. Without
// a loop, a 10 s step stops at the end and raises each event once.
TEST(AnimControllerTest, EventsAreRaisedOncePerCrossing) {
  // Clip of 1 s with events at the start, the middle and the end.
  const EventCase cases[] = {
      {"once, small steps", false, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, {"Start", "Mid", "End"}},
      {"once, zero first step", false, {0, 0, 0.5f, 0.5f}, {"Start", "Mid", "End"}},
      {"once, one huge step", false, {10}, {"Start", "Mid", "End"}},
      {"loop, lands on the boundary", true, {0.5f, 0.5f, 0.5f}, {"Start", "Mid", "End", "Start", "Mid"}},
      {"loop, step across the wrap", true, {0.75f, 0.5f}, {"Start", "Mid", "End", "Start"}},
      {"loop, several loops in one step", true, {2.6f},
       {"Start", "Mid", "End", "Start", "Mid", "End", "Start", "Mid"}},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.Clip(std::string(R"({"name": "C", "length": 1, "loop": )") + (c.loop ? "true" : "false") +
           R"(, "events": [[0, "Start"], [0.5, "Mid", 7], [1, "End"]]})");
    r.Controller(R"({"name": "T", "states": [{"name": "S", "clip": "C"}]})");
    // Events add up in the sink over all the steps, so the comparison covers the whole run in
    // order.
    for (float dt : c.steps) r.ctl->Update(dt);
    EXPECT_EQ(r.sink.calls, c.expected);
  }
}

TEST(AnimControllerTest, EventsCarryTheirArgumentAndFollowAStateEnteredByTransition) {
  Rig r;
  r.Clip(R"({"name": "A", "length": 1})");
  r.Clip(R"({"name": "Open", "length": 1, "events": [[0, "Interact", "door"]]})");
  r.Controller(R"({"name": "T", "parameters": {"go": "trigger"}, "states": [{"name": "A", "clip": "A"}, {"name": "O", "clip": "Open"}],
                   "transitions": [{"from": "A", "to": "O", "conditions": [["go"]]}]})");
  r.ctl->Update(0.1f);
  r.ctl->SetTrigger("go");
  // Enters O and starts it at 0. The event at that time must come exactly once over this update
  // and the next, neither lost by the transition nor repeated.
  r.ctl->Update(0.1f);
  r.ctl->Update(0.1f);
  // ASSERT protects the read of args[0] below.
  ASSERT_EQ(r.sink.calls, std::vector<std::string>{"Interact"});
  EXPECT_EQ(std::get<std::string>(r.sink.args[0]), "door");
}

TEST(AnimControllerTest, EventHandlerMayChangeTheController) {
  Rig r;
  r.Clip(R"({"name": "C", "length": 1, "loop": true, "events": [[0.5, "Mid"]]})");
  r.Controller(R"({"name": "T", "states": [{"name": "S", "clip": "C"}, {"name": "Z", "clip": "C"}]})");
  // Calls back into the controller while its Update is still running, which is the situation under
  // test.
  struct PlaySink : IAnimEventSink {
    AnimController* c = nullptr;
    int n = 0;
    void OnAnimEvent(const std::string&, const AnimEventArg&) override {
      ++n;
      c->Play("Z");
    }
  } sink;
  // Needs the finished controller, so it can be set only after Controller has run.
  sink.c = r.ctl.get();
  r.ctl->SetEventSink(&sink);
  // Crosses Mid at 0.5 once, and the handler jumps to Z. Z plays the same clip, so a count of 1
  // shows that the rest of this update did not carry Z past its own Mid, and the jump is still in
  // force afterwards.
  r.ctl->Update(0.75f);
  EXPECT_EQ(sink.n, 1);
  EXPECT_TRUE(r.ctl->IsInState("Z"));
}

// Clips at thresholds 0, 1, 2 holding x at 0, 10 and 20.
void BlendRig(Rig& r) {
  // C0 and C1 share both targets. C2 animates x alone and has no events, and C1 lasts 3 s against
  // 1 s for the others, so the blend tests can tell which clip supplied a value.
  r.binder.known = {{"|position.x", 0}, {"|sprite", 1}};
  r.Clip(R"({"name": "C0", "length": 1, "loop": true, "events": [[0.5, "E0"]],
             "tracks": [{"property": "position.x", "keys": [[0, 0]]}, {"property": "sprite", "keys": [[0, "s0"]]}]})");
  r.Clip(R"({"name": "C1", "length": 3, "loop": true, "events": [[1.5, "E1"]],
             "tracks": [{"property": "position.x", "keys": [[0, 10]]}, {"property": "sprite", "keys": [[0, "s1"]]}]})");
  r.Clip(R"({"name": "C2", "length": 1, "loop": true, "tracks": [{"property": "position.x", "keys": [[0, 20]]}]})");
  r.Controller(R"({"name": "T", "parameters": {"v": "float"},
                   "states": [{"name": "Move", "blend": {"parameter": "v", "children": [[0, "C0"], [1, "C1"], [2, "C2"]]}}]})");
}

TEST(AnimControllerTest, BlendWeightsFollowTheParameter) {
  struct Case {
    float v, x;
    const char* sprite;
  };
  // Values outside the thresholds are clamped: -1 acts as 0 and 5 acts as 2. In between, the two
  // neighbours share the weight, so v = 0.25 gives 0.75 x 0 + 0.25 x 10 = 2.5. A sprite can't be
  // mixed, so the heavier clip supplies it: s0 at 0.25, s1 at 0.75. At 1.5 the weights are equal
  // and s1 is used, since C2 has no sprite to offer.
  const Case cases[] = {{-1, 0, "s0"}, {0, 0, "s0"}, {0.25f, 2.5f, "s0"}, {0.75f, 7.5f, "s1"},
                        {1, 10, "s1"}, {1.5f, 15, "s1"},   {2, 20, ""},      {5, 20, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    Rig r;
    BlendRig(r);
    r.ctl->SetFloat("v", c.v);
    r.ctl->Update(0.01f);
    EXPECT_NEAR(r.binder.floats[0], c.x, 1e-4f);
    // C2 has no sprite track, so from 2 on nothing writes the sprite.
    EXPECT_EQ(r.binder.sprites[1], c.sprite);
  }
}

TEST(AnimControllerTest, BlendLengthAndEventsFollowTheWeights) {
  Rig r;
  BlendRig(r);
  r.ctl->SetFloat("v", 0.5f);  // lengths 1 and 3 blend to 2 s
  r.ctl->Update(1.0f);
  // 1 s of a 2 s blend is 0.5. That is also where E0 and E1 lie, and with equal weights C0's event
  // is the one raised.
  EXPECT_FLOAT_EQ(r.ctl->normalizedTime(), 0.5f);
  // The blended length becomes 0.25 x 1 + 0.75 x 3 = 2.5 s, so each step of 1.25 s below moves
  // normalised time by 0.5.
  r.ctl->SetFloat("v", 0.75f);  // C1 is heavier: only its events are raised
  r.ctl->Update(0.0f);
  r.ctl->Update(1.25f);  // 0.5 -> 1.0 then past its event at half the loop
  // Goes from 1.0 to 1.5 loops and reaches E1, which sits at 1.5 s of 3 s. E0 lies at the same
  // fraction but stays silent because C0 is now the lighter clip.
  r.ctl->Update(1.25f);
  EXPECT_EQ(r.sink.calls, (std::vector<std::string>{"E0", "E1"}));
}

TEST(AnimControllerTest, SpeedsMultiply) {
  Rig r;
  r.Clip(R"({"name": "C", "length": 2, "loop": true})");
  r.Controller(R"({"name": "T", "parameters": {"m": {"type": "float", "default": 0.5}},
                   "states": [{"name": "S", "clip": "C", "speed": 2, "speedParameter": "m"}]})");
  r.ctl->speed = 3;
  r.ctl->Update(0.5f);  // 0.5 s x 2 x 0.5 x 3 = 1.5 s of a 2 s clip
  EXPECT_FLOAT_EQ(r.ctl->normalizedTime(), 0.75f);
  // Speed 0 and enabled = false both hold the time still, even for a step of a full second.
  r.ctl->speed = 0;
  r.ctl->Update(1);
  EXPECT_FLOAT_EQ(r.ctl->normalizedTime(), 0.75f);
  r.ctl->speed = 1;
  r.ctl->enabled = false;
  r.ctl->Update(1);
  EXPECT_FLOAT_EQ(r.ctl->normalizedTime(), 0.75f);
}

TEST(AnimControllerTest, CurvesAndStepTracksReachTheBinder) {
  Rig r;
  // The handles are neither consecutive nor start at 0, so a value arrives at the right place only
  // if the controller passes back what Bind returned.
  r.binder.known = {{"Body/Arm|rotation.z", 4}, {"|sprite", 5}, {"Lamp|active", 6}};
  r.Clip(R"({"name": "C", "length": 1, "tracks": [
      {"path": "Body/Arm", "property": "rotation.z", "keys": [[0, 0], [1, 90]]},
      {"property": "sprite", "keys": [[0, "a"], [0.5, "b"]]},
      {"path": "Lamp", "property": "active", "keys": [[0, 1], [0.75, 0]]}]})");
  r.Controller(R"({"name": "T", "states": [{"name": "S", "clip": "C"}]})");
  // A quarter of the way from 0 to 90 is 22.5; the sprite and active tracks are still on their
  // first keys.
  r.ctl->Update(0.25f);
  EXPECT_NEAR(r.binder.floats[4], 22.5f, 1e-4f);
  EXPECT_EQ(r.binder.sprites[5], "a");
  EXPECT_TRUE(r.binder.actives[6]);
  // Time is now 0.75, past the sprite key at 0.5 and exactly on the active key, which already
  // applies.
  r.ctl->Update(0.5f);
  EXPECT_EQ(r.binder.sprites[5], "b");
  EXPECT_FALSE(r.binder.actives[6]);
  r.ctl->Update(5);  // holds the last pose
  EXPECT_NEAR(r.binder.floats[4], 90, 1e-4f);
}

TEST(AnimControllerTest, CrossFadeBlendsOutgoingIntoIncoming) {
  Rig r;
  TwoStates(r, R"("go": "trigger")", R"({"from": "A", "to": "B", "duration": 0.5, "conditions": [["go"]]})");
  r.ctl->SetTrigger("go");
  // The fade starts and advances in the same update: 0.25 s of 0.5 s is half, so x is 0.5 x 0 +
  // 0.5 x 10 = 5.
  r.ctl->Update(0.25f);
  // The incoming state counts as the current one as soon as the fade begins; IsInTransition tells
  // the two phases apart.
  EXPECT_TRUE(r.ctl->IsInState("B"));
  EXPECT_TRUE(r.ctl->IsInTransition());
  EXPECT_NEAR(r.binder.floats[0], 5, 1e-4f);
  // Completes the 0.5 s, so B has full weight and the transition is over within this update.
  r.ctl->Update(0.25f);
  EXPECT_NEAR(r.binder.floats[0], 10, 1e-4f);
  EXPECT_FALSE(r.ctl->IsInTransition());
}

TEST(AnimControllerTest, UpperLayerOverridesByItsWeight) {
  Rig r;
  r.binder.known = {{"|position.x", 0}, {"|position.y", 1}};
  r.Clip(R"({"name": "Base", "length": 1, "tracks": [{"property": "position.x", "keys": [[0, 0]]}, {"property": "position.y", "keys": [[0, 3]]}]})");
  r.Clip(R"({"name": "Top", "length": 1, "tracks": [{"property": "position.x", "keys": [[0, 10]]}]})");
  r.Controller(R"({"name": "T", "layers": [
      {"name": "Base", "states": [{"name": "S", "clip": "Base"}]},
      {"name": "Upper", "weight": 0.5, "states": [{"name": "U", "clip": "Top"}]}]})");
  r.ctl->Update(0.1f);
  // The upper layer is mixed over the lower one by its weight: 0 x 0.5 + 10 x 0.5 = 5.
  EXPECT_NEAR(r.binder.floats[0], 5, 1e-4f);
  EXPECT_NEAR(r.binder.floats[1], 3, 1e-4f);  // untouched by the upper layer
  EXPECT_EQ(r.ctl->currentStateName(1), "U");
}

TEST(AnimControllerTest, BindsEachTargetOnceAndRebindReResolves) {
  Rig r;
  r.Clip(R"({"name": "C1", "length": 1, "tracks": [{"path": "Arm", "property": "position.x", "keys": [[0, 4]]}]})");
  r.Clip(R"({"name": "C2", "length": 1, "tracks": [{"path": "Arm", "property": "position.x", "keys": [[0, 8]]}]})");
  r.Controller(R"({"name": "T", "states": [{"name": "S1", "clip": "C1"}, {"name": "S2", "clip": "C2"}]})");
  // Binding happens while the controller is being set up, before any Update.
  EXPECT_EQ(r.binder.bindCalls, std::vector<std::string>{"Arm|position.x"});  // shared by both clips
  ASSERT_EQ(r.warnings.size(), 1u);  // missing target
  r.ctl->Update(0.1f);
  // Checked with empty(), because reading a handle would create an entry.
  EXPECT_TRUE(r.binder.floats.empty());

  r.binder.known = {{"Arm|position.x", 2}};  // the rig changed
  r.ctl->Rebind();
  // One more lookup for the one shared target, not one per clip.
  EXPECT_EQ(r.binder.bindCalls.size(), 2u);
  r.ctl->Update(0.1f);
  // S1 is the default state, so the value is 4 from C1 and not 8 from C2.
  EXPECT_FLOAT_EQ(r.binder.floats[2], 4);

  r.binder.known.clear();
  r.ctl->Rebind();
  // Clears the earlier 4, so whatever is found after the next update must have been written by it.
  r.binder.floats.clear();
  r.ctl->Update(0.1f);
  EXPECT_TRUE(r.binder.floats.empty());
  EXPECT_EQ(r.warnings.size(), 1u);  // the same missing target is warned only once
}

TEST(AnimControllerTest, UnknownNamesAndWrongTypesAreWarnedAndIgnored) {
  Rig r;
  TwoStates(r, R"("f": {"type": "float", "default": 2}, "t": "trigger")", R"({"from": "A", "to": "B", "conditions": [["t"]]})");
  // Setters and getters share one record of unknown names, so the calls using "nope" down to
  // GetBool produce a single warning.
  r.ctl->SetFloat("nope", 1);
  r.ctl->SetFloat("nope", 1);
  r.ctl->SetTrigger("nope");
  r.ctl->ResetTrigger("nope");
  // Unknown names read as 0 or false.
  EXPECT_EQ(r.ctl->GetFloat("nope"), 0);
  EXPECT_EQ(r.ctl->GetInt("nope"), 0);
  EXPECT_FALSE(r.ctl->GetBool("nope"));
  EXPECT_EQ(r.warnings.size(), 1u);  // once per name
  // A value of the wrong type is refused, not converted: f keeps its default 2, and SetBool does
  // not set a trigger. These two warnings and the one for "nope" make three.
  r.ctl->SetInt("f", 5);
  r.ctl->SetBool("t", true);
  EXPECT_FLOAT_EQ(r.ctl->GetFloat("f"), 2);
  EXPECT_FALSE(r.ctl->GetBool("t"));
  EXPECT_EQ(r.warnings.size(), 3u);
  EXPECT_NE(r.warnings[1].find("'f' is a float"), std::string::npos) << r.warnings[1];
  // If the refused SetBool had set the trigger after all, this update would move to B.
  r.ctl->Update(0.1f);
  EXPECT_TRUE(r.ctl->IsInState("A"));
}

TEST(AnimControllerTest, MissingClipIsWarnedAndAnimatesNothing) {
  Rig r;
  // The clip is looked up during construction, so the warning is there before the first Update.
  // The transition gives the updates an exit time to check on a state that has no clip.
  r.Controller(R"({"name": "T", "states": [{"name": "S", "clip": "Ghost"}], "transitions": [{"from": "S", "to": "S", "exitTime": 1}]})");
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].find("'Ghost'"), std::string::npos);
  r.ctl->Update(0.1f);
  r.ctl->Update(0.1f);
  EXPECT_TRUE(r.ctl->IsInState("S"));
}

}  // namespace
}  // namespace eng

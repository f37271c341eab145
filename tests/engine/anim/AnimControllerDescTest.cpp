/*
 * Checks how controller JSON is turned into a description of parameters, layers, states and
 * transitions, and which input is refused. One test loads a full controller and looks at the parts
 * the loader reorders or fills in, and another covers the short form without a layers list. The
 * remaining two run tables of broken text and look for a fragment of the expected message, so an
 * input refused for the wrong reason fails too. No controller is run here; only the loaded
 * description is examined.
 */
#include "engine/anim/AnimControllerDesc.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(AnimControllerLoadTest, ReadsLayersStatesAndTransitions) {
  std::string error;
  // Several lists are out of order: Walk stands before the default state Idle, the blend child at
  // 1 before the one at 0, and the Any transition last. Parameters appear both as a bare type name
  // and as an object with a default.
  auto d = LoadAnimController(R"({
    "name": "Walker",
    "parameters": {"moveSpeed": "float", "hp": {"type": "int", "default": 3}, "grounded": {"type": "bool", "default": true},
                   "Scare": "trigger", "animSpeed": {"type": "float", "default": 1.5}},
    "layers": [{
      "name": "Base", "defaultState": "Idle",
      "states": [
        {"name": "Walk", "blend": {"parameter": "moveSpeed", "children": [[1, "Walk"], [0, "Idle"]]}, "speedParameter": "animSpeed"},
        {"name": "Idle", "clip": "Idle", "speed": 0.5},
        {"name": "Scared", "clip": "Scared"}
      ],
      "transitions": [
        {"from": "Idle", "to": "Walk", "conditions": [["moveSpeed", "Greater", 0.1], ["grounded"]]},
        {"from": "Scared", "to": "Idle", "exitTime": 0.9, "duration": 0.2},
        {"from": "Any", "to": "Scared", "conditions": [["Scare"]]}
      ]
    }]
  })", error);
  ASSERT_TRUE(d) << error;
  ASSERT_EQ(d->parameters.size(), 5u);
  // Looks parameters up by name, so the test does not depend on their order. It returns a value,
  // which rules out ASSERT; an unknown name is recorded as a failure and yields a default
  // parameter.
  auto param = [&](const std::string& n) {
    for (auto& p : d->parameters)
      if (p.name == n) return p;
    ADD_FAILURE() << n;
    return AnimParamDesc{};
  };
  EXPECT_EQ(param("hp").defaultInt, 3);
  EXPECT_TRUE(param("grounded").defaultBool);
  EXPECT_FLOAT_EQ(param("animSpeed").defaultFloat, 1.5f);
  EXPECT_EQ(param("Scare").type, AnimParamType::Trigger);

  const AnimLayerDesc& l = d->layers.at(0);
  EXPECT_EQ(l.defaultState, "Idle");
  // States keep their order from the file, so index 0 is Walk and index 1 is Idle. Only the blend
  // children inside a state are sorted.
  ASSERT_TRUE(l.states[0].IsBlend());
  EXPECT_EQ(l.states[0].blend[0].clip, "Idle");  // children sorted by threshold
  EXPECT_FLOAT_EQ(l.states[1].speed, 0.5f);
  // "Any" transitions come first; a bare bool condition means true.
  ASSERT_EQ(l.transitions.size(), 3u);
  // The Any transition moves from third place to first and the other two keep their order, so
  // index 1 is Idle to Walk and index 2 is Scared to Idle.
  EXPECT_TRUE(l.transitions[0].fromAny);
  EXPECT_EQ(l.transitions[1].conditions[1].mode, AnimConditionMode::True);
  EXPECT_TRUE(l.transitions[2].hasExitTime);
  EXPECT_FLOAT_EQ(l.transitions[2].exitTime, 0.9f);
  EXPECT_FLOAT_EQ(l.transitions[2].duration, 0.2f);
}

TEST(AnimControllerLoadTest, SingleLayerShorthandDefaultsToFirstState) {
  std::string error;
  // States given at the top level are wrapped in a single layer. With no defaultState the first
  // state is used, and the weight becomes 1.
  auto d = LoadAnimController(R"({"name": "Door", "states": [{"name": "Closed", "clip": "C"}, {"name": "Open", "clip": "O"}]})", error);
  ASSERT_TRUE(d) << error;
  ASSERT_EQ(d->layers.size(), 1u);
  EXPECT_EQ(d->layers[0].defaultState, "Closed");
  EXPECT_FLOAT_EQ(d->layers[0].weight, 1);
}

TEST(AnimControllerLoadTest, ErrorsNameTheField) {
  // Each case is a one-layer controller with parameters f (float), i (int), b (bool), t (trigger).
  struct Case {
    // A fragment without outer braces; the loop below puts the name and the parameters in front of
    // it and closes the object.
    const char* body;
    const char* expect;
  };
  // Every entry should break just one rule, so the rest of its text stays valid. The cases with a
  // wrong 'to' or 'from' carry an exitTime, because a transition with neither that nor conditions
  // is refused by itself. The condition cases go from A to A so that both state names resolve.
  // They show that a float has no Equals, a bool no Greater, Less needs a threshold, a bare float
  // condition needs a mode, and a trigger takes no threshold.
  const Case cases[] = {
      {R"("states": [])", "controller.states"},
      {R"("states": [{"name": "A"}])", "needs 'clip' or 'blend'"},
      {R"("states": [{"name": "A", "clip": "x", "blend": {"parameter": "f", "children": [[0, "x"]]}}])", "not both"},
      {R"("states": [{"name": "A", "clip": "x"}, {"name": "A", "clip": "y"}])", "duplicate state 'A'"},
      {R"("states": [{"name": "Any", "clip": "x"}])", "reserved"},
      {R"("states": [{"name": "A", "clip": "x", "speed": -1}])", "states[0].speed"},
      {R"("states": [{"name": "A", "clip": "x", "speedParameter": "i"}])", "states[0].speedParameter"},
      {R"("states": [{"name": "A", "blend": {"parameter": "b", "children": [[0, "x"]]}}])", "blend.parameter"},
      {R"("states": [{"name": "A", "blend": {"parameter": "f", "children": []}}])", "blend.children"},
      {R"("states": [{"name": "A", "clip": "x"}], "defaultState": "B")", "defaultState"},
      {R"("states": [{"name": "A", "clip": "x"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}])",
       "transitions[0].to"},
      {R"("states": [{"name": "A", "clip": "x"}], "transitions": [{"from": "C", "to": "A", "exitTime": 1}])",
       "transitions[0].from"},
      {R"("states": [{"name": "A", "clip": "x"}], "transitions": [{"from": "Any", "to": "A"}])", "needs conditions or an exitTime"},
      {R"("states": [{"name": "A", "clip": "x"}], "transitions": [{"from": "A", "to": "A", "conditions": [["nope"]]}])",
       "unknown parameter 'nope'"},
      {R"("states": [{"name": "A", "clip": "x"}], "transitions": [{"from": "A", "to": "A", "conditions": [["f", "Equals", 1]]}])",
       "conditions[0][1]"},
      {R"("states": [{"name": "A", "clip": "x"}], "transitions": [{"from": "A", "to": "A", "conditions": [["b", "Greater", 1]]}])",
       "does not suit"},
      {R"("states": [{"name": "A", "clip": "x"}], "transitions": [{"from": "A", "to": "A", "conditions": [["i", "Less"]]}])",
       "missing threshold"},
      {R"("states": [{"name": "A", "clip": "x"}], "transitions": [{"from": "A", "to": "A", "conditions": [["f"]]}])",
       "needs a mode"},
      {R"("states": [{"name": "A", "clip": "x"}], "transitions": [{"from": "A", "to": "A", "conditions": [["t", "Trigger", 1]]}])",
       "no threshold"},
      {R"("states": [{"name": "A", "clip": "x"}], "transitions": [{"from": "A", "to": "A", "conditions": [["i", "Bigger", 1]]}])",
       "unknown mode 'Bigger'"},
      {R"("states": [{"name": "A", "clip": "x"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1, "duration": -0.1}])",
       "duration"},
  };
  for (const Case& c : cases) {
    std::string text = std::string(R"({"name": "T", "parameters": {"f": "float", "i": "int", "b": "bool", "t": "trigger"}, )") +
                       c.body + "}";
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(LoadAnimController(text, error));
    // Finding the fragment matters as much as the failed load, since a typo in the test's own JSON
    // would also make loading fail.
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}

TEST(AnimControllerLoadTest, RejectsBadTopLevelAndParameters) {
  // Whole documents this time, because the errors lie in the parts that the other table supplies
  // itself. An int parameter refuses the default 1.5 rather than rounding it. Having both layers
  // and states is refused even when both are empty.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"name": "T"})", "'layers'"},
      {R"({"states": [{"name": "A", "clip": "x"}]})", "'name'"},
      {R"({"name": "T", "parameters": {"x": "double"}, "states": [{"name": "A", "clip": "x"}]})", "parameters.x"},
      {R"({"name": "T", "parameters": {"x": {"type": "int", "default": 1.5}}, "states": [{"name": "A", "clip": "x"}]})",
       "parameters.x.default"},
      {R"({"name": "T", "layers": [], "states": []})", "not both"},
      {R"({"name": "T", "layers": []})", "layers"},
  };
  for (auto [text, expect] : cases) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(LoadAnimController(text, error));
    EXPECT_NE(error.find(expect), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace eng

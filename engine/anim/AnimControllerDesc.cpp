/*
 * Turns JSON text into a checked AnimControllerDesc. LoadAnimController parses the text and
 * ParseController walks it from the top: parameters first, then layers, and within a layer the
 * states before the transitions. That order matters, because states and conditions are checked
 * against the parameters gathered so far, and transitions against the states of their layer. A bad
 * field ends in Fail with a path such as layers[0].states[2].speed, and the exception unwinds to
 * LoadAnimController, so a caller gets a complete description or none.
 */
#include "engine/anim/AnimControllerDesc.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimJson.h"

namespace eng {

using nlohmann::json;
using namespace anim_json;

namespace {

// The match is exact and case-sensitive. An unknown name gives nullopt rather than an error,
// because only the caller knows the field path for the message.
std::optional<AnimParamType> ParamTypeOf(const std::string& s) {
  if (s == "float") return AnimParamType::Float;
  if (s == "int") return AnimParamType::Int;
  if (s == "bool") return AnimParamType::Bool;
  if (s == "trigger") return AnimParamType::Trigger;
  return std::nullopt;
}

// Mode names are capitalised, unlike parameter types: "Trigger" is a mode, "trigger" is a type.
std::optional<AnimConditionMode> ModeOf(const std::string& s) {
  if (s == "Greater") return AnimConditionMode::Greater;
  if (s == "Less") return AnimConditionMode::Less;
  if (s == "Equals") return AnimConditionMode::Equals;
  if (s == "NotEqual") return AnimConditionMode::NotEqual;
  if (s == "True") return AnimConditionMode::True;
  if (s == "False") return AnimConditionMode::False;
  if (s == "Trigger") return AnimConditionMode::Trigger;
  return std::nullopt;
}

// Floats take ordering tests only, so Equals on a float is refused at load time; ints take both
// kinds. The return after the switch covers a value outside the enum.
bool ModeSuits(AnimParamType t, AnimConditionMode m) {
  switch (t) {
    case AnimParamType::Float: return m == AnimConditionMode::Greater || m == AnimConditionMode::Less;
    case AnimParamType::Int:
      return m == AnimConditionMode::Greater || m == AnimConditionMode::Less || m == AnimConditionMode::Equals ||
             m == AnimConditionMode::NotEqual;
    case AnimParamType::Bool: return m == AnimConditionMode::True || m == AnimConditionMode::False;
    case AnimParamType::Trigger: return m == AnimConditionMode::Trigger;
  }
  return false;
}

// The pointer goes into d.parameters and would dangle if that vector grew. Callers are safe from
// this because all parameters are parsed before the first lookup.
const AnimParamDesc* FindParam(const AnimControllerDesc& d, const std::string& name) {
  for (const auto& p : d.parameters)
    if (p.name == name) return &p;
  return nullptr;
}

// Accepts a short form, "speed": "float", and a long one, "speed": {"type": "float", "default":
// 1.5}. Without a default the zero or false of AnimParamDesc stays. Names need no duplicate check,
// since the keys of a parsed object are unique.
void ParseParameters(const json& j, AnimControllerDesc& d) {
  if (!j.is_object()) Fail("parameters", "expected an object of name: type");
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::string w = "parameters." + it.key();
    AnimParamDesc p;
    p.name = it.key();
    std::string typeName;
    const json* def = nullptr;
    if (it->is_string()) {
      typeName = it->get<std::string>();
    } else if (it->is_object()) {
      typeName = GetString(*it, "type", w, true);
      if (auto dj = it->find("default"); dj != it->end()) def = &*dj;
    } else {
      Fail(w, "expected a type name or {\"type\": ..., \"default\": ...}");
    }
    auto type = ParamTypeOf(typeName);
    if (!type) Fail(w, "unknown parameter type '" + typeName + "' (float, int, bool, trigger)");
    p.type = *type;
    if (def) {
      switch (p.type) {
        case AnimParamType::Float: p.defaultFloat = AsNumber(*def, w + ".default"); break;
        case AnimParamType::Int:
          // The number must be written as an integer: 3 passes, but 3.0 is parsed as floating
          // point and fails.
          if (!def->is_number_integer()) Fail(w + ".default", "expected an integer");
          p.defaultInt = def->get<int>();
          break;
        case AnimParamType::Bool:
        case AnimParamType::Trigger:
          if (!def->is_boolean()) Fail(w + ".default", "expected true or false");
          p.defaultBool = def->get<bool>();
          break;
      }
    }
    d.parameters.push_back(std::move(p));
  }
}

// Returns a state with either a clip name or a non-empty blend list, so IsBlend() is enough to
// tell the two kinds apart. An empty string for clip or speedParameter counts as absent. d must
// already hold the parameters.
AnimStateDesc ParseState(const json& j, const std::string& w, const AnimControllerDesc& d) {
  if (!j.is_object()) Fail(w, "expected an object");
  AnimStateDesc s;
  s.name = GetString(j, "name", w, true);
  if (s.name.empty()) Fail(w + ".name", "state name is empty");
  // ParseLayer reads "Any" in a transition's from as every state, so a state of that name could
  // not be addressed as a source.
  if (s.name == "Any") Fail(w + ".name", "'Any' is reserved for transitions from every state");
  s.clip = GetString(j, "clip", w, false);
  s.speed = GetNumber(j, "speed", w, 1.0f);
  if (s.speed < 0) Fail(w + ".speed", "speed is negative");
  s.speedParameter = GetString(j, "speedParameter", w, false);
  if (!s.speedParameter.empty()) {
    auto* p = FindParam(d, s.speedParameter);
    if (!p || p->type != AnimParamType::Float)
      Fail(w + ".speedParameter", "'" + s.speedParameter + "' is not a float parameter");
  }
  auto bj = j.find("blend");
  if (bj != j.end()) {
    if (!s.clip.empty()) Fail(w, "a state has either 'clip' or 'blend', not both");
    std::string bw = w + ".blend";
    if (!bj->is_object()) Fail(bw, "expected {\"parameter\": ..., \"children\": [[threshold, clip], ...]}");
    s.blendParameter = GetString(*bj, "parameter", bw, true);
    auto* p = FindParam(d, s.blendParameter);
    if (!p || p->type != AnimParamType::Float)
      Fail(bw + ".parameter", "'" + s.blendParameter + "' is not a float parameter");
    auto cj = bj->find("children");
    // An empty list must fail here, because IsBlend() would then report a plain clip state that
    // has no clip.
    if (cj == bj->end() || !cj->is_array() || cj->empty())
      Fail(bw + ".children", "expected a non-empty array of [threshold, clip]");
    for (size_t i = 0; i < cj->size(); ++i) {
      const json& c = (*cj)[i];
      std::string cw = bw + ".children[" + std::to_string(i) + "]";
      if (!c.is_array() || c.size() != 2 || !c[1].is_string()) Fail(cw, "a child is [threshold, \"clipName\"]");
      s.blend.push_back({AsNumber(c[0], cw + "[0]"), c[1].get<std::string>()});
    }
    // Children may be written in any order, but the description promises them sorted. Equal
    // thresholds keep file order: [1, "run"], [0, "idle"], [1, "sprint"] becomes idle, run,
    // sprint.
    std::stable_sort(s.blend.begin(), s.blend.end(),
                     [](const AnimBlendChild& a, const AnimBlendChild& b) { return a.threshold < b.threshold; });
  } else if (s.clip.empty()) {
    Fail(w, "a state needs 'clip' or 'blend'");
  }
  return s;
}

// A bool or trigger may leave out the mode: ["grounded"] on a bool means True, and ["jump"] on a
// trigger means Trigger. Numbers need all three items, as in ["speed", "Greater", 0.1].
AnimConditionDesc ParseCondition(const json& c, const std::string& w, const AnimControllerDesc& d) {
  // The size tests come before c[0] because indexing a const JSON array past its end is undefined.
  if (!c.is_array() || c.empty() || c.size() > 3 || !c[0].is_string())
    Fail(w, "a condition is [\"param\"], [\"param\", \"Mode\"] or [\"param\", \"Mode\", threshold]");
  AnimConditionDesc cond;
  cond.parameter = c[0].get<std::string>();
  auto* p = FindParam(d, cond.parameter);
  if (!p) Fail(w, "unknown parameter '" + cond.parameter + "'");
  if (c.size() >= 2) {
    if (!c[1].is_string()) Fail(w + "[1]", "expected a mode name");
    auto m = ModeOf(c[1].get<std::string>());
    if (!m) Fail(w + "[1]", "unknown mode '" + c[1].get<std::string>() + "'");
    cond.mode = *m;
  } else if (p->type == AnimParamType::Bool) {
    cond.mode = AnimConditionMode::True;
  } else if (p->type == AnimParamType::Trigger) {
    cond.mode = AnimConditionMode::Trigger;
  } else {
    Fail(w, "a float or int condition needs a mode and a threshold");
  }
  // Reading c[1] in the message is valid: with a single item the mode was chosen above to suit the
  // type, so this can fail only when a mode was written out.
  if (!ModeSuits(p->type, cond.mode))
    Fail(w + "[1]", "mode " + c[1].get<std::string>() + " does not suit the type of '" + cond.parameter + "'");
  bool needsThreshold = p->type == AnimParamType::Float || p->type == AnimParamType::Int;
  // ["speed", "Greater"] stops here for want of a threshold, while ["jump", "Trigger", 1] stops in
  // the other branch for having one.
  if (needsThreshold) {
    if (c.size() != 3) Fail(w, "missing threshold");
    cond.threshold = AsNumber(c[2], w + "[2]");
  } else if (c.size() == 3) {
    Fail(w + "[2]", "a bool or trigger condition takes no threshold");
  }
  return cond;
}

bool HasState(const AnimLayerDesc& l, const std::string& name) {
  return std::any_of(l.states.begin(), l.states.end(), [&](const AnimStateDesc& s) { return s.name == name; });
}

// In the one-layer shorthand j is the controller object itself, so the layer takes the
// controller's name instead of "Base", and weight, defaultState and transitions are read from the
// top level.
AnimLayerDesc ParseLayer(const json& j, const std::string& w, const AnimControllerDesc& d) {
  if (!j.is_object()) Fail(w, "expected an object");
  AnimLayerDesc l;
  l.name = GetString(j, "name", w, false, "Base");
  l.weight = GetNumber(j, "weight", w, 1.0f);
  auto sj = j.find("states");
  if (sj == j.end() || !sj->is_array() || sj->empty()) Fail(w + ".states", "expected a non-empty array");
  for (size_t i = 0; i < sj->size(); ++i) {
    std::string sw = w + ".states[" + std::to_string(i) + "]";
    AnimStateDesc s = ParseState((*sj)[i], sw, d);
    // Checked before the push, otherwise the state would find itself and always count as a
    // duplicate.
    if (HasState(l, s.name)) Fail(sw + ".name", "duplicate state '" + s.name + "'");
    l.states.push_back(std::move(s));
  }
  // Falls back to the first state as written; front() is valid because an empty states array was
  // refused above.
  l.defaultState = GetString(j, "defaultState", w, false, l.states.front().name);
  if (!HasState(l, l.defaultState)) Fail(w + ".defaultState", "no state named '" + l.defaultState + "'");

  if (auto tj = j.find("transitions"); tj != j.end()) {
    if (!tj->is_array()) Fail(w + ".transitions", "expected an array");
    for (size_t i = 0; i < tj->size(); ++i) {
      const json& t = (*tj)[i];
      std::string tw = w + ".transitions[" + std::to_string(i) + "]";
      if (!t.is_object()) Fail(tw, "expected an object");
      AnimTransitionDesc tr;
      tr.from = GetString(t, "from", tw, true);
      tr.to = GetString(t, "to", tw, true);
      // The name is cleared so that fromAny alone marks such a transition. "Any" as a target fails
      // below, since no state can have that name.
      if (tr.from == "Any") {
        tr.fromAny = true;
        tr.from.clear();
      } else if (!HasState(l, tr.from)) {
        Fail(tw + ".from", "no state named '" + tr.from + "'");
      }
      if (!HasState(l, tr.to)) Fail(tw + ".to", "no state named '" + tr.to + "'");
      // The presence of the field sets hasExitTime, not its value, so an exitTime of 0 still
      // counts. Values above 1 are accepted too.
      if (auto ej = t.find("exitTime"); ej != t.end()) {
        tr.hasExitTime = true;
        tr.exitTime = AsNumber(*ej, tw + ".exitTime");
        if (tr.exitTime < 0) Fail(tw + ".exitTime", "exit time is negative");
      }
      tr.duration = GetNumber(t, "duration", tw, 0.0f);
      if (tr.duration < 0) Fail(tw + ".duration", "duration is negative");
      if (auto cj = t.find("conditions"); cj != t.end()) {
        if (!cj->is_array()) Fail(tw + ".conditions", "expected an array");
        for (size_t c = 0; c < cj->size(); ++c)
          tr.conditions.push_back(ParseCondition((*cj)[c], tw + ".conditions[" + std::to_string(c) + "]", d));
      }
      // Without either it would fire on every update.
      if (tr.conditions.empty() && !tr.hasExitTime) Fail(tw, "a transition needs conditions or an exitTime");
      l.transitions.push_back(std::move(tr));
    }
    // Puts the "Any" transitions first and keeps file order inside both groups, as the order
    // decides which is checked first. A→B, Any→C, B→A, Any→D becomes Any→C, Any→D, A→B, B→A.
    std::stable_partition(l.transitions.begin(), l.transitions.end(),
                          [](const AnimTransitionDesc& t) { return t.fromAny; });
  }
  return l;
}

// Parameters are optional, but they must be parsed before any layer; otherwise every condition
// would name an unknown parameter.
AnimControllerDesc ParseController(const json& j) {
  if (!j.is_object()) Fail("controller", "expected an object");
  AnimControllerDesc d;
  d.name = GetString(j, "name", "controller", true);
  if (auto pj = j.find("parameters"); pj != j.end()) ParseParameters(*pj, d);
  if (auto lj = j.find("layers"); lj != j.end()) {
    if (j.contains("states")) Fail("controller", "use either 'layers' or top-level 'states', not both");
    if (!lj->is_array() || lj->empty()) Fail("layers", "expected a non-empty array");
    for (size_t i = 0; i < lj->size(); ++i) d.layers.push_back(ParseLayer((*lj)[i], "layers[" + std::to_string(i) + "]", d));
  } else if (j.contains("states")) {
    d.layers.push_back(ParseLayer(j, "controller", d));  // one-layer shorthand
  } else {
    Fail("controller", "missing field 'layers' (or 'states' for a single layer)");
  }
  return d;
}

}  // namespace

// error is written only on failure. Syntax errors and failed checks arrive as LoadError; the
// second handler takes what the JSON library throws itself during a conversion. Other exceptions,
// such as running out of memory, pass through to the caller.
std::optional<AnimControllerDesc> LoadAnimController(std::string_view jsonText, std::string& error) {
  try {
    return ParseController(Parse(jsonText));
  } catch (const LoadError& e) {
    error = e.what();
  } catch (const json::exception& e) {
    error = std::string("controller: ") + e.what();
  }
  return std::nullopt;
}

}  // namespace eng

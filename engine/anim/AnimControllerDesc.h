#pragma once
// Authored description of an animation state machine: parameters, layers, states, transitions.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimParamDesc {
  std::string name;
  AnimParamType type = AnimParamType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;  // Bool and Trigger
};

enum class AnimConditionMode { Greater, Less, Equals, NotEqual, True, False, Trigger };

struct AnimConditionDesc {
  std::string parameter;
  AnimConditionMode mode = AnimConditionMode::Trigger;
  float threshold = 0;  // Int conditions compare against the rounded threshold
};

struct AnimBlendChild {
  float threshold = 0;
  std::string clip;
};

struct AnimStateDesc {
  std::string name;
  std::string clip;                   // a plain clip state, or
  std::string blendParameter;         // a 1D blend over this float parameter
  std::vector<AnimBlendChild> blend;  // sorted by threshold; non-empty for a blend state
  float speed = 1;
  std::string speedParameter;  // optional float parameter multiplying speed

  bool IsBlend() const { return !blend.empty(); }
};

struct AnimTransitionDesc {
  bool fromAny = false;
  std::string from;  // empty when fromAny
  std::string to;
  std::vector<AnimConditionDesc> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state
  float duration = 0;  // cross-fade, seconds; 0 switches at once
};

struct AnimLayerDesc {
  std::string name;
  float weight = 1;
  std::string defaultState;
  std::vector<AnimStateDesc> states;
  std::vector<AnimTransitionDesc> transitions;  // checked in order, "Any" ones first
};

struct AnimControllerDesc {
  std::string name;
  std::vector<AnimParamDesc> parameters;
  std::vector<AnimLayerDesc> layers;  // at least one
};

// Parses and checks a controller (format in docs/animation.md): every state, parameter and
// default named must exist and conditions must suit their parameter's type. On failure returns
// nothing and sets error to a message naming the offending field.
std::optional<AnimControllerDesc> LoadAnimController(std::string_view jsonText, std::string& error);

}  // namespace eng

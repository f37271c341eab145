#pragma once
// Animation clips: keyed tracks on a rig of named objects, plus timed events.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Curve.h"

namespace eng {

// What a property id names. Engine channels carry an axis; component fields carry type and field.
enum class AnimChannel { Position, LocalScale, Rotation, Color, Active, Sprite, ComponentField };

struct AnimProperty {
  AnimChannel channel = AnimChannel::Position;
  int axis = 0;               // x y z = 0 1 2; colour r g b a = 0 1 2 3
  std::string componentType;  // ComponentField only
  std::string field;          // ComponentField only
};

// "position.x", "localScale.y", "rotation.z" (degrees), "color.a", "active", "sprite", "<Type>.<field>".
std::optional<AnimProperty> ParseAnimProperty(std::string_view id);

enum class AnimTrackKind { Float, Active, Sprite };

struct AnimSpriteKey {
  float time = 0;
  std::string sprite;
};

struct AnimTrack {
  std::string path;      // relative to the animated root; "" is the root itself
  std::string property;  // as authored, see ParseAnimProperty
  AnimTrackKind kind = AnimTrackKind::Float;
  Curve curve;                           // Float, and Active (step-wise, on when >= 0.5)
  std::vector<AnimSpriteKey> spriteKeys;  // Sprite, sorted by time

  float SampleFloat(float t) const;
  bool SampleActive(float t) const;
  const std::string& SampleSprite(float t) const;  // empty string when there are no keys
};

using AnimEventArg = std::variant<std::monostate, int, float, std::string>;

struct AnimEvent {
  float time = 0;  // seconds into the clip
  std::string method;
  AnimEventArg arg;
};

struct AnimClip {
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  // sorted by time
};

// Parses a clip from its JSON text (format in docs/animation.md). On failure returns nothing and
// sets error to a message naming the offending field.
std::optional<AnimClip> LoadAnimClip(std::string_view jsonText, std::string& error);

}  // namespace eng

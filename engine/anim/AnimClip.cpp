/*
 * Parses animation clips from JSON and samples their tracks at a given time. LoadAnimClip is the
 * way in: it runs ParseClip, which checks each field as it reads it and reports the first problem
 * through Fail with a path such as "tracks[2].keys[0]". Code after a Fail call relies on it not
 * returning; the exception ends in LoadAnimClip, which turns it into an error string. The samplers
 * search their keys by bisection, so they depend on the time order that parsing enforces.
 */
#include "engine/anim/AnimClip.h"

#include <algorithm>

#include "engine/anim/AnimJson.h"

namespace eng {

using nlohmann::json;
using namespace anim_json;

// Splits the id at its first dot. "color.a" gives head "color" and tail "a", which is index 3 in
// "rgba" and so axis 3. A head that is no engine channel is taken as a component type, whose
// existence is not checked here.
std::optional<AnimProperty> ParseAnimProperty(std::string_view id) {
  AnimProperty p;
  if (id == "active" || id == "sprite") {
    p.channel = id == "active" ? AnimChannel::Active : AnimChannel::Sprite;
    return p;
  }
  auto dot = id.find('.');
  // Both sides of the dot must be non-empty, so ".x" and "position." are rejected.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 >= id.size()) return std::nullopt;
  std::string_view head = id.substr(0, dot), tail = id.substr(dot + 1);
  // The axis is the letter's index in the given names, so "rotation.z" gives 2, while "position.w"
  // or a longer tail gives nothing.
  auto withAxis = [&](AnimChannel c, std::string_view names) -> std::optional<AnimProperty> {
    if (tail.size() != 1) return std::nullopt;
    auto i = names.find(tail[0]);
    if (i == std::string_view::npos) return std::nullopt;
    p.channel = c;
    p.axis = static_cast<int>(i);
    return p;
  };
  // These heads return even when the axis is bad, so "position.foo" fails instead of passing as a
  // field of a component called "position".
  if (head == "position") return withAxis(AnimChannel::Position, "xyz");
  if (head == "localScale") return withAxis(AnimChannel::LocalScale, "xyz");
  if (head == "rotation") return withAxis(AnimChannel::Rotation, "xyz");
  if (head == "color") return withAxis(AnimChannel::Color, "rgba");
  // A field name may not hold a further dot, so "Lamp.color.r" is refused.
  if (tail.find('.') != std::string_view::npos) return std::nullopt;
  p.channel = AnimChannel::ComponentField;
  p.componentType = std::string(head);
  p.field = std::string(tail);
  return p;
}

float AnimTrack::SampleFloat(float t) const { return curve.Evaluate(t); }

bool AnimTrack::SampleActive(float t) const {
  const auto& k = curve.keys;
  if (k.empty()) return false;
  // Last key at or before t; before the first key the first key holds.
  auto it = std::upper_bound(k.begin(), k.end(), t, [](float v, const CurveKey& c) { return v < c.time; });
  // A key takes effect exactly at its own time: with keys [0, 1] and [0.5, 0], t = 0.49 is on and
  // t = 0.5 is off.
  const CurveKey& key = it == k.begin() ? *it : *(it - 1);
  return key.value >= 0.5f;
}

// Returns a reference into the track, or to a static empty string when there are no keys. It stays
// valid only while the track lives unchanged; the controller's poses hold pointers to it between
// sampling and output.
const std::string& AnimTrack::SampleSprite(float t) const {
  static const std::string kNone;
  if (spriteKeys.empty()) return kNone;
  auto it = std::upper_bound(spriteKeys.begin(), spriteKeys.end(), t,
                             [](float v, const AnimSpriteKey& k) { return v < k.time; });
  return it == spriteKeys.begin() ? it->sprite : (it - 1)->sprite;
}

namespace {

// Keys as [t, v] or [t, v, in, out]; missing tangents follow the neighbouring segments, so
// untangented keys interpolate linearly.
Curve ParseCurveKeys(const json& keys, const std::string& where, bool boolValues) {
  std::vector<CurveKey> out;
  // Runs parallel to the keys and marks those with authored tangents, which the second pass must
  // not overwrite.
  std::vector<bool> hasTangents;
  for (size_t i = 0; i < keys.size(); ++i) {
    const json& k = keys[i];
    std::string w = where + "[" + std::to_string(i) + "]";
    if (!k.is_array() || (k.size() != 2 && k.size() != 4))
      Fail(w, "a key is [time, value] or [time, value, inTangent, outTangent]");
    CurveKey c;
    c.time = AsNumber(k[0], w + "[0]");
    if (boolValues && k[1].is_boolean())
      c.value = k[1].get<bool>() ? 1.0f : 0.0f;
    else
      c.value = AsNumber(k[1], w + "[1]");
    if (c.time < 0) Fail(w + "[0]", "key time is negative");
    if (k.size() == 4) {
      c.inTangent = AsNumber(k[2], w + "[2]");
      c.outTangent = AsNumber(k[3], w + "[3]");
    }
    // Equal times are allowed, so two keys at the same time can form a jump.
    if (!out.empty() && c.time < out.back().time) Fail(w + "[0]", "keys must be in time order");
    out.push_back(c);
    hasTangents.push_back(k.size() == 4);
  }
  // Slope between two neighbouring keys. Keys at the same time give 0, which avoids a division by
  // zero.
  auto slope = [&](size_t a, size_t b) {
    float dt = out[b].time - out[a].time;
    return dt > 0 ? (out[b].value - out[a].value) / dt : 0.0f;
  };
  // A second pass, because the outgoing slope needs the following key. For [0, 0], [1, 2], [2, 2]
  // the middle key gets 2 in and 0 out. The first and last keys use their only segment for both
  // sides, and a single key gets 0.
  for (size_t i = 0; i < out.size(); ++i) {
    if (hasTangents[i]) continue;
    float left = i > 0 ? slope(i - 1, i) : (i + 1 < out.size() ? slope(i, i + 1) : 0.0f);
    float right = i + 1 < out.size() ? slope(i, i + 1) : left;
    out[i].inTangent = left;
    out[i].outTangent = right;
  }
  return Curve(std::move(out));
}

// Integers are tested before numbers in general, since is_number is also true for them: 3 arrives
// as an int and 3.0 as a float. Null gives the empty variant, the same as leaving the argument
// out.
AnimEventArg ParseArg(const json& a, const std::string& where) {
  if (a.is_null()) return {};
  if (a.is_number_integer()) return a.get<int>();
  if (a.is_number()) return a.get<float>();
  if (a.is_string()) return a.get<std::string>();
  Fail(where, std::string("an event argument is an int, a float or a string, got ") + TypeName(a));
}

AnimClip ParseClip(const json& j) {
  if (!j.is_object()) Fail("clip", "expected an object");
  AnimClip clip;
  clip.name = GetString(j, "name", "clip", true);
  clip.loop = GetBool(j, "loop", "clip", false);
  // Collects the latest key or event time, which becomes the length when the file gives none.
  float lastTime = 0;

  if (auto it = j.find("tracks"); it != j.end()) {
    if (!it->is_array()) Fail("tracks", "expected an array");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& tj = (*it)[i];
      std::string w = "tracks[" + std::to_string(i) + "]";
      if (!tj.is_object()) Fail(w, "expected an object");
      AnimTrack t;
      t.path = GetString(tj, "path", w, false);
      t.property = GetString(tj, "property", w, true);
      auto prop = ParseAnimProperty(t.property);
      if (!prop) Fail(w + ".property", "unknown property '" + t.property + "'");
      // Component fields and all axis channels are sampled as floats; only "active" and "sprite"
      // get discrete kinds.
      t.kind = prop->channel == AnimChannel::Sprite   ? AnimTrackKind::Sprite
               : prop->channel == AnimChannel::Active ? AnimTrackKind::Active
                                                      : AnimTrackKind::Float;
      auto keys = tj.find("keys");
      if (keys == tj.end()) Fail(w, "missing field 'keys'");
      // Refusing an empty list here is what makes the calls to back() below valid.
      if (!keys->is_array() || keys->empty()) Fail(w + ".keys", "expected a non-empty array of keys");
      if (t.kind == AnimTrackKind::Sprite) {
        for (size_t k = 0; k < keys->size(); ++k) {
          const json& kj = (*keys)[k];
          std::string kw = w + ".keys[" + std::to_string(k) + "]";
          if (!kj.is_array() || kj.size() != 2 || !kj[1].is_string())
            Fail(kw, "a sprite key is [time, \"spriteName\"]");
          AnimSpriteKey key{AsNumber(kj[0], kw + "[0]"), kj[1].get<std::string>()};
          if (key.time < 0) Fail(kw + "[0]", "key time is negative");
          if (!t.spriteKeys.empty() && key.time < t.spriteKeys.back().time)
            Fail(kw + "[0]", "keys must be in time order");
          t.spriteKeys.push_back(std::move(key));
        }
        lastTime = std::max(lastTime, t.spriteKeys.back().time);
      } else {
        // The last argument lets "active" tracks write true and false as well as numbers.
        t.curve = ParseCurveKeys(*keys, w + ".keys", t.kind == AnimTrackKind::Active);
        lastTime = std::max(lastTime, t.curve.keys.back().time);
      }
      clip.tracks.push_back(std::move(t));
    }
  }

  if (auto it = j.find("events"); it != j.end()) {
    if (!it->is_array()) Fail("events", "expected an array");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& ej = (*it)[i];
      std::string w = "events[" + std::to_string(i) + "]";
      AnimEvent e;
      if (ej.is_array()) {
        if (ej.size() < 2 || ej.size() > 3 || !ej[1].is_string())
          Fail(w, "an event is [time, \"Method\"] or [time, \"Method\", arg]");
        e.time = AsNumber(ej[0], w + "[0]");
        e.method = ej[1].get<std::string>();
        if (ej.size() == 3) e.arg = ParseArg(ej[2], w + "[2]");
      } else if (ej.is_object()) {
        if (!ej.contains("time")) Fail(w, "missing field 'time'");
        e.time = GetNumber(ej, "time", w, 0);
        e.method = GetString(ej, "method", w, true);
        if (auto a = ej.find("arg"); a != ej.end()) e.arg = ParseArg(*a, w + ".arg");
      } else {
        Fail(w, "expected an array or an object");
      }
      if (e.method.empty()) Fail(w, "event method name is empty");
      if (e.time < 0) Fail(w + ".time", "event time is negative");
      lastTime = std::max(lastTime, e.time);
      clip.events.push_back(std::move(e));
    }
    // Unlike keys, events may be listed in any order. The stable sort keeps events with equal
    // times in file order, which is the order they are raised in.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }

  if (auto it = j.find("length"); it != j.end()) {
    // An authored length may be shorter than the last key, but not than an event: with length 1, a
    // key at 1.5 loads while an event at 1.5 fails. An event exactly at the end is accepted.
    clip.length = AsNumber(*it, "length");
    if (clip.length < 0) Fail("length", "clip length is negative");
    for (size_t i = 0; i < clip.events.size(); ++i)
      if (clip.events[i].time > clip.length)
        Fail("events", "event '" + clip.events[i].method + "' at " + std::to_string(clip.events[i].time) +
                           "s is past the clip length");
  } else {
    clip.length = lastTime;  // default: up to the last key or event
  }
  return clip;
}

}  // namespace

// Catches the loader's own errors and those of the JSON library, so neither kind reaches the
// caller. On success the error string is not touched.
std::optional<AnimClip> LoadAnimClip(std::string_view jsonText, std::string& error) {
  try {
    return ParseClip(Parse(jsonText));
  } catch (const LoadError& e) {
    error = e.what();
  } catch (const json::exception& e) {
    error = std::string("clip: ") + e.what();
  }
  return std::nullopt;
}

}  // namespace eng

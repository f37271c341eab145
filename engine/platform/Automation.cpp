/*
 * Answers automation commands: Execute splits a line into words, matches the first against the
 * known commands and returns one JSON object with "ok" and either the results or an "error" text.
 * Input commands only queue events on the engine's input, while "step" runs frames through the
 * step hook, so queued input waits for the next step. Objects, fields, preferences and named
 * queries are read at once from the state the last frame left. A tap spans two calls: Execute
 * queues the press and Step queues the lift after a frame has run.
 */
#include "engine/platform/Automation.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/Preferences.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"

namespace eng {
namespace {

using ojson = nlohmann::ordered_json;

// The words are views into the given line, so the line must outlive them. A carriage return counts
// as a space, which lets lines ending in CR LF work unchanged.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> w;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\r') ++j;
    // Trailing blanks leave j equal to i; the test keeps them from adding an empty word.
    if (j > i) w.push_back(s.substr(i, j - i));
    i = j;
  }
  return w;
}

// The whole word must be the number, so "5x" fails. For a float, from_chars also accepts "inf" and
// "nan", which is why ToScreen checks for finite values itself.
template <class T>
bool Number(std::string_view s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// An indent of -1 keeps the JSON on one line, as the protocol needs. The replace handler swaps
// invalid UTF-8 for the replacement character, where the default one would throw.
std::string Answer(ojson j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }
std::string Ok(ojson extra = ojson::object()) {
  ojson j = ojson::object();
  j["ok"] = true;
  // Ordered JSON keeps insertion order, so "ok" comes first in the answer and the extra fields
  // follow as the caller listed them.
  for (auto& [k, v] : extra.items()) j[k] = v;
  return Answer(std::move(j));
}
std::string Error(const std::string& why) { return Answer(ojson{{"ok", false}, {"error", why}}); }

// Drops float noise from the answers: 1.23456 is reported as 1.2346. Widening to double first
// keeps the scaling and division from adding float error.
double Round4(float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; }

ojson Describe(const SceneObject& o) {
  ojson x = ojson::object();
  x["path"] = o.path();
  x["active"] = o.activeInHierarchy();
  Vec3 p = o.transform().position();
  x["position"] = ojson::array({Round4(p.x), Round4(p.y), Round4(p.z)});
  ojson comps = ojson::array();
  for (const auto& c : o.components()) comps.push_back(c->typeName());
  x["components"] = std::move(comps);
  return x;
}

// By path first ("Room/Door"), then the first object of that name anywhere, breadth first.
SceneObject* FindObject(Engine& e, std::string_view nameOrPath) {
  if (SceneObject* o = e.Find(nameOrPath)) return o;
  // Goes one depth at a time, so an object nearer the roots wins over a deeper one of the same
  // name; at equal depth the earlier one wins.
  std::vector<SceneObject*> level = e.roots();
  while (!level.empty()) {
    std::vector<SceneObject*> next;
    for (SceneObject* o : level) {
      if (o->name() == nameOrPath) return o;
      for (Transform* c : o->transform().children()) next.push_back(&c->gameObject());
    }
    level = std::move(next);
  }
  return nullptr;
}

}  // namespace

Automation::Automation(Engine& engine, Hooks hooks) : engine_(engine), hooks_(std::move(hooks)) {}

void Automation::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (hooks_.step) hooks_.step();
    // Queued after the frame, so that frame sees the finger down and the next one sees it lift.
    // With "tap" then "step 1" the lift is still waiting in the input queue; with "step 2" it has
    // been handed to the second frame.
    for (int id : pendingUps_) engine_.input().QueuePointer(id, PointerPhase::Up, {lastTapX_, lastTapY_});
    pendingUps_.clear();
  }
}

bool Automation::ToScreen(std::string_view xs, std::string_view ys, float& x, float& y) const {
  float rx = 0, ry = 0;
  // The edges themselves are allowed: 1920 by 1080 is the bottom-right corner of the picture.
  if (!Number(xs, rx) || !Number(ys, ry) || !std::isfinite(rx) || !std::isfinite(ry) || rx < 0 || ry < 0 ||
      rx > kReferenceWidth || ry > kReferenceHeight)
    return false;
  // The reference picture sits letterboxed in the window.
  const float w = static_cast<float>(hooks_.screenWidth), h = static_cast<float>(hooks_.screenHeight);
  // The smaller ratio makes the whole picture fit, and the space left over is split evenly on both
  // sides. In a 1280x800 window s is 2/3, the picture is 1280x720 with 40 pixels above it, and
  // reference point (960, 540) becomes (640, 400).
  const float s = std::min(w / kReferenceWidth, h / kReferenceHeight);
  x = (w - kReferenceWidth * s) / 2 + rx * s;
  y = (h - kReferenceHeight * s) / 2 + ry * s;
  return true;
}

std::string Automation::Execute(std::string_view line) {
  const auto w = Words(line);
  if (w.empty()) return Error("empty command");
  const std::string_view cmd = w[0];
  // Compares the count of words after the command, so both missing and extra arguments get the
  // usage answer.
  auto args = [&](size_t n) { return w.size() == n + 1; };
  Input& in = engine_.input();

  if (cmd == "step") {
    // A bare "step" runs one frame; "step 0" runs none and leaves pending lifts waiting.
    int n = 1;
    if (w.size() > 2 || (w.size() == 2 && (!Number(w[1], n) || n < 0 || n > kMaxStep)))
      return Error("usage: step N (0.." + std::to_string(kMaxStep) + ")");
    Step(n);
    return Ok({{"frame", engine_.time().frameCount}, {"scene", engine_.activeSceneName()}});
  }
  if (cmd == "press" || cmd == "release") {
    if (!args(1)) return Error("usage: " + std::string(cmd) + " KEY");
    // Gamepad names are tried first; any name that isn't a pad control is looked up as a key.
    auto control = ControlFromName(w[1]);
    if (control && control->device == Control::Device::Pad) {
      // A stick direction needs an amount, which a press or release can't carry.
      if (IsStickControl(control->pad())) return Error("the stick moves with: stick X Y");
      in.QueuePad(control->pad(), cmd == "press");
      return Ok();
    }
    Key k = KeyFromName(w[1]);
    if (k == Key::Unknown) return Error("unknown key \"" + std::string(w[1]) + "\"");
    in.QueueKey(k, cmd == "press");
    return Ok();
  }
  if (cmd == "tap") {
    float x = 0, y = 0;
    if (!args(2) || !ToScreen(w[1], w[2], x, y)) return Error("usage: tap X Y (reference 1920x1080 coordinates)");
    // The tap uses finger 0, the same one as "touch 0", so the two share a pointer.
    constexpr int kTapId = 0;
    in.QueuePointer(kTapId, PointerPhase::Down, {x, y});
    pendingUps_.push_back(kTapId);
    lastTapX_ = x;
    lastTapY_ = y;
    return Ok();
  }
  if (cmd == "touch") {
    int id = 0;
    float x = 0, y = 0;
    if (!args(4) || !Number(w[1], id) || id < 0 || !ToScreen(w[3], w[4], x, y))
      return Error("usage: touch ID down|move|up X Y (reference 1920x1080 coordinates)");
    PointerPhase phase;
    if (w[2] == "down") phase = PointerPhase::Down;
    else if (w[2] == "move") phase = PointerPhase::Move;
    else if (w[2] == "up") phase = PointerPhase::Up;
    else return Error("usage: touch ID down|move|up X Y");
    // No lift is scheduled here, unlike for a tap: the finger stays down until an "up" is sent.
    in.QueuePointer(id, phase, {x, y});
    return Ok();
  }
  if (cmd == "stick") {
    float x = 0, y = 0;
    if (!args(2) || !Number(w[1], x) || !Number(w[2], y) || x < -1 || x > 1 || y < -1 || y > 1)
      return Error("usage: stick X Y (each -1..1, y down)");
    in.QueuePadAxis(PadAxis::LeftX, x);
    in.QueuePadAxis(PadAxis::LeftY, y);
    return Ok();
  }
  if (cmd == "pad") {
    if (!args(1) || (w[1] != "added" && w[1] != "removed")) return Error("usage: pad added|removed");
    in.QueuePadConnection(w[1] == "added");
    return Ok();
  }
  if (cmd == "focus") {
    if (!args(1) || w[1] != "lost") return Error("usage: focus lost");
    in.QueueFocusLost();
    return Ok();
  }
  if (cmd == "scene") {
    if (!args(0)) return Error("usage: scene");
    return Ok({{"scene", engine_.activeSceneName()}, {"frame", engine_.time().frameCount}});
  }
  if (cmd == "find") {
    if (!args(1)) return Error("usage: find NAME|PATH");
    SceneObject* o = FindObject(engine_, w[1]);
    if (!o) return Error("no object \"" + std::string(w[1]) + "\"");
    return Ok({{"object", Describe(*o)}});
  }
  if (cmd == "get") {
    if (!args(3)) return Error("usage: get PATH COMPONENT FIELD");
    SceneObject* o = FindObject(engine_, w[1]);
    if (!o) return Error("no object \"" + std::string(w[1]) + "\"");
    Component* c = o->GetComponent(w[2]);
    if (!c) return Error("\"" + o->path() + "\" has no " + std::string(w[2]));
    const ComponentType& t = c->type();
    const FieldInfo* f = t.info.FindField(w[3]);
    if (!f) return Error(t.name() + " has no field \"" + std::string(w[3]) + "\"");
    json value;
    SaveContext sc;
    f->save(t.selfConst(c), value, sc);
    // The field is saved as plain json but the answer is built from ordered json, so the value
    // crosses over as text. The replace handler is needed in this dump too, or invalid UTF-8 would
    // throw before Answer is reached.
    return Ok({{"value", ojson::parse(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))}});
  }
  if (cmd == "prefs") {
    if (!args(1)) return Error("usage: prefs KEY");
    Preferences& p = engine_.prefs();
    const std::string key(w[1]);
    // A missing key is a valid answer of null, not an error, so a bot can tell "not saved yet"
    // from a bad command.
    if (!p.HasKey(key)) return Ok({{"value", nullptr}});
    if (p.IsInt(key)) return Ok({{"value", p.GetInt(key)}});
    return Ok({{"value", p.GetString(key)}});
  }
  if (cmd == "load") {
    if (!args(1)) return Error("usage: load SCENE");
    if (!engine_.LoadSceneNow(w[1])) return Error("scene \"" + std::string(w[1]) + "\" not loaded (see the log)");
    return Ok({{"scene", engine_.activeSceneName()}});
  }
  if (cmd == "screenshot") {
    if (!args(1)) return Error("usage: screenshot FILE");
    if (!hooks_.screenshot) return Error("no renderer");
    std::string why = hooks_.screenshot(std::string(w[1]));
    if (!why.empty()) return Error(why);
    return Ok({{"file", std::string(w[1])}});
  }
  if (cmd == "query") {
    if (!args(1)) return Error("usage: query NAME");
    auto q = hooks_.queries.find(std::string(w[1]));
    if (q == hooks_.queries.end()) return Error("no query \"" + std::string(w[1]) + "\"");
    // With exceptions turned off, text that doesn't parse comes back as a discarded value and is
    // answered as an error below.
    ojson value = ojson::parse(q->second(), nullptr, false);
    if (value.is_discarded()) return Error("query \"" + std::string(w[1]) + "\" gave no JSON");
    return Ok({{"value", std::move(value)}});
  }
  if (cmd == "quit") {
    if (!args(0)) return Error("usage: quit");
    // Only raises a flag: the caller gets this answer first and must then look at quitRequested.
    quit_ = true;
    return Ok();
  }
  return Error("unknown command \"" + std::string(cmd) + "\"");
}

}  // namespace eng

/*
 * Turns queued device events into state the game can poll for a whole frame. The Queue methods
 * only append to queue_; BeginFrame clears the last frame's edges, takes the queue or the due part
 * of a replay, and sends each event through Apply, which changes the key, pad, pointer and text
 * state that the getters read. Recording writes each event just after it is applied, as a text
 * line that ParseLine can read back, so live play and replay share one path. Nothing a Queue
 * method receives is visible before the next BeginFrame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/data/Log.h"

namespace eng {
namespace {

size_t KeyIndex(Key k) { return static_cast<size_t>(k); }
// The getters and QueueKey go through this check before a key becomes an array index, so Unknown
// or an out-of-range value reads as not pressed and is never queued.
bool ValidKey(Key k) { return k != Key::Unknown && KeyIndex(k) < static_cast<size_t>(kKeyCount); }

const char* PhaseName(PointerPhase p) {
  switch (p) {
    case PointerPhase::Down: return "down";
    case PointerPhase::Move: return "move";
    case PointerPhase::Up: return "up";
    case PointerPhase::Cancel: return "cancel";
  }
  return "?";
}

std::optional<PointerPhase> PhaseFromName(std::string_view s) {
  if (s == "down") return PointerPhase::Down;
  if (s == "move") return PointerPhase::Move;
  if (s == "up") return PointerPhase::Up;
  if (s == "cancel") return PointerPhase::Cancel;
  return std::nullopt;
}

// Shortest text that reads back to the same float, independent of the C locale.
std::string FloatText(float v) {
  // The shortest form of a float takes about 15 characters at most (such as -1.1754944e-38), so
  // the buffer cannot run out and r.ec needs no check.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

template <typename T>
bool ParseNumber(std::string_view s, T* out) {
  if (s.empty()) return false;
  // The whole word must be used up: "12x" parses 12 but stops before the x and fails. For an
  // unsigned target "-1" fails too, as does a number too large for the type.
  auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Splits off the next space-separated word; the rest stays in s.
std::string_view NextWord(std::string_view& s) {
  // With s holding "  key A" this returns "key" and leaves " A". When the words run out it returns
  // an empty view, which callers treat as a missing word.
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) {
    s = {};
    return {};
  }
  s.remove_prefix(b);
  size_t e = s.find(' ');
  std::string_view w = s.substr(0, e);
  s = e == std::string_view::npos ? std::string_view{} : s.substr(e);
  return w;
}

bool OnlySpaces(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

Input::~Input() { Stop(); }

void Input::QueueKey(Key key, bool down) {
  // A replay must be the only source of events, so live ones are dropped here and not held back
  // for later. The key check matters because Apply indexes its arrays without one.
  if (replaying_ || !ValidKey(key)) return;
  Event e;
  e.type = Event::Type::Key;
  e.key = key;
  e.down = down;
  queue_.push_back(std::move(e));
}

void Input::QueuePointer(int id, PointerPhase phase, Vec2 screenPos) {
  if (replaying_) return;
  Event e;
  e.type = Event::Type::Pointer;
  e.id = id;
  e.phase = phase;
  e.pos = screenPos;
  queue_.push_back(std::move(e));
}

void Input::QueueFocusLost() {
  if (replaying_) return;
  Event e;
  e.type = Event::Type::Focus;
  queue_.push_back(std::move(e));
}

void Input::QueueText(std::string utf8) {
  if (replaying_ || utf8.empty()) return;
  Event e;
  e.type = Event::Type::Text;
  e.text = std::move(utf8);
  queue_.push_back(std::move(e));
}

void Input::QueuePad(PadControl control, bool down) {
  // Stick directions are worked out from axis events in Apply. Queued as buttons they would also
  // be recorded as pad lines, which ParseLine refuses.
  if (replaying_ || static_cast<int>(control) >= kPadControlCount || IsStickControl(control)) return;
  Event e;
  e.type = Event::Type::Pad;
  e.pad = control;
  e.down = down;
  queue_.push_back(std::move(e));
}

void Input::QueuePadAxis(PadAxis axis, float value) {
  // The comparison with itself is false only for NaN, which clamp would not bring into range and
  // which could not be read back from a recording.
  if (replaying_ || axis >= PadAxis::Count || !(value == value)) return;
  Event e;
  e.type = Event::Type::Axis;
  e.axis = axis;
  e.value = std::clamp(value, -1.0f, 1.0f);
  queue_.push_back(std::move(e));
}

void Input::QueuePadConnection(bool added) {
  if (replaying_) return;
  Event e;
  e.type = Event::Type::PadConnection;
  e.down = added;
  queue_.push_back(std::move(e));
}

// The order matters: old edges go first, then the events are collected, then applied one by one.
// Clearing later would wipe the edges this frame's events have just made.
void Input::BeginFrame(uint64_t frame) {
  frame_ = frame;
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  focusLost_ = false;
  std::fill(std::begin(padDown_), std::end(padDown_), false);
  std::fill(std::begin(padUp_), std::end(padUp_), false);
  padRemoved_ = false;
  text_.clear();
  std::erase_if(pointers_, [](const Pointer& p) { return p.releasedThisFrame; });
  for (Pointer& p : pointers_) {
    p.delta = {};
    p.pressedThisFrame = false;
  }

  std::vector<Event> events;
  if (replaying_) {
    if (!replayStart_) replayStart_ = frame;
    // The difference is unsigned, so the frame numbers passed in must not fall below the one that
    // started the replay; a smaller one would wrap to a huge value and release every remaining
    // event at once.
    const uint64_t rel = frame - *replayStart_;
    // Using <= keeps events of skipped frame numbers: if the relative frame jumps from 0 to 3,
    // events stamped 1 and 2 are both delivered at 3, in order.
    while (replayNext_ < replay_.size() && replay_[replayNext_].frame <= rel) {
      events.push_back(replay_[replayNext_++].event);
    }
  } else {
    // The swap leaves queue_ empty, so whatever is queued from here on waits for the next
    // BeginFrame.
    events.swap(queue_);
  }

  // Set on the first frame even if it has no events, so that idle frames before the first input
  // keep their length in the recording.
  if (recordFile_ && !recordStart_) recordStart_ = frame;
  for (const Event& e : events) {
    Apply(e);
    // Tested again for each event because a failed write inside Record closes the file and clears
    // recordStart_, which must not be dereferenced after that. Events from a replay are recorded
    // as well.
    if (recordFile_) Record(frame - *recordStart_, e);
  }
  // Per frame, so a crash keeps everything up to the last frame.
  if (recordFile_ && !events.empty() && std::fflush(recordFile_) != 0) RecordFailed();
}

void Input::Apply(const Event& e) {
  switch (e.type) {
    case Event::Type::Key: {
      const size_t i = KeyIndex(e.key);
      // Only a change of state counts, so the repeats of a held key neither make an edge nor take
      // lastDevice_ back from another device.
      if (e.down && !held_[i]) {
        held_[i] = true;
        down_[i] = true;
        lastDevice_ = InputDevice::Keyboard;
      } else if (!e.down && held_[i]) {
        held_[i] = false;
        up_[i] = true;
      }
      break;
    }
    case Event::Type::Pointer: ApplyPointer(e); break;
    case Event::Type::Focus:
      focusLost_ = true;
      for (int i = 0; i < kKeyCount; ++i) {
        if (held_[i]) {
          held_[i] = false;
          up_[i] = true;
        }
      }
      // This must go through the pad's own release so that the up edges appear. A stick that is
      // still leaning presses again with its next axis event at or past kStickPress.
      ReleasePad();
      for (Pointer& p : pointers_) {
        if (p.held) {
          p.held = false;
          p.releasedThisFrame = true;
          p.cancelled = true;
        }
      }
      break;
    case Event::Type::Text: text_ += e.text; break;
    case Event::Type::Pad: SetPad(e.pad, e.down); break;
    case Event::Type::Axis: {
      axes_[static_cast<int>(e.axis)] = e.value;
      const bool x = e.axis == PadAxis::LeftX;
      const PadControl negative = x ? PadControl::StickLeft : PadControl::StickUp;
      const PadControl positive = x ? PadControl::StickRight : PadControl::StickDown;
      // Each direction sees the lean towards itself as positive. For LeftX at -0.8, StickLeft gets
      // 0.8 and is pressed, while StickRight gets -0.8 and is released if it was held. At -0.4,
      // StickLeft keeps whatever state it had, as 0.4 lies between the two thresholds. A swing
      // from one side to the other in a single event releases one direction and presses the other.
      for (auto [c, v] : {std::pair{negative, -e.value}, std::pair{positive, e.value}}) {
        const bool held = padHeld_[static_cast<int>(c)];
        if (!held && v >= kStickPress) SetPad(c, true);
        if (held && v < kStickRelease) SetPad(c, false);
      }
      break;
    }
    case Event::Type::PadConnection:
      if (e.down) {
        ++padCount_;
      } else {
        // A removal that was never matched by an addition must not push the count below zero.
        padCount_ = std::max(0, padCount_ - 1);
        // Pad events do not say which gamepad they came from, so removing one releases the
        // controls held on all of them.
        ReleasePad();
        padRemoved_ = true;
      }
      break;
  }
}

// The one place where pad controls change, shared by buttons, stick directions and ReleasePad, so
// all of them get the same edges. Only a press moves lastDevice_; a release leaves it alone.
void Input::SetPad(PadControl c, bool down) {
  const auto i = static_cast<size_t>(c);
  if (down && !padHeld_[i]) {
    padHeld_[i] = true;
    padDown_[i] = true;
    lastDevice_ = InputDevice::Pad;
  } else if (!down && padHeld_[i]) {
    padHeld_[i] = false;
    padUp_[i] = true;
  }
}

void Input::ReleasePad() {
  // Going through SetPad gives each held control its up edge and does nothing for the others.
  for (int i = 0; i < kPadControlCount; ++i) SetPad(static_cast<PadControl>(i), false);
  std::fill(std::begin(axes_), std::end(axes_), 0.0f);
}

void Input::ApplyPointer(const Event& e) {
  // Decided before the switch, so even a touch that is turned away for being over the limit counts
  // as the last device used.
  if (e.phase == PointerPhase::Down) lastDevice_ = e.id == kMouseId ? InputDevice::Mouse : InputDevice::Touch;
  if (e.phase == PointerPhase::Move && e.id == kMouseId) lastDevice_ = InputDevice::Mouse;
  auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == e.id; });
  // Points into pointers_, and push_back may move the vector's storage; that is why the branches
  // that add an entry take p again from back().
  Pointer* p = it == pointers_.end() ? nullptr : &*it;
  switch (e.phase) {
    case PointerPhase::Down:
      if (!p) {
        // The mouse does not count towards the limit, but touches released this frame do, as they
        // are still listed. The later moves and release of a refused touch find no entry and are
        // ignored.
        if (e.id != kMouseId && TouchCount() >= kMaxTouches) break;
        pointers_.push_back({});
        p = &pointers_.back();
        p->id = e.id;
        // The position is set directly and delta stays zero, so a new pointer does not appear to
        // jump from the origin.
        p->position = e.pos;
      } else if (p->held) {
        // A second down while held: just a move.
        p->delta += e.pos - p->position;
        p->position = e.pos;
        break;
      } else {
        // Hover mouse pressed, or a pointer released and pressed again within one frame.
        p->delta += e.pos - p->position;
        p->position = e.pos;
        p->cancelled = false;
      }
      p->held = true;
      p->pressedThisFrame = true;
      break;
    case PointerPhase::Move:
      if (!p) {
        if (e.id != kMouseId) break;
        pointers_.push_back({});
        p = &pointers_.back();
        p->id = e.id;
        p->position = e.pos;
        break;
      }
      // Several moves in one frame add up: from x 100 to 104 and then to 110 gives a delta of 10,
      // while position holds just the last place.
      p->delta += e.pos - p->position;
      p->position = e.pos;
      break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      // Without a press there is nothing to release, so an Up or Cancel for a hovering mouse makes
      // no release edge and does not move it.
      if (!p || !p->held) break;
      p->delta += e.pos - p->position;
      p->position = e.pos;
      p->held = false;
      p->releasedThisFrame = true;
      p->cancelled = e.phase == PointerPhase::Cancel;
      break;
  }
}

// Counts listed touches, including those released this frame, not just fingers still down.
int Input::TouchCount() const {
  return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.id != kMouseId; }));
}

bool Input::GetKey(Key key) const { return ValidKey(key) && held_[KeyIndex(key)]; }
bool Input::GetKeyDown(Key key) const { return ValidKey(key) && down_[KeyIndex(key)]; }
bool Input::GetKeyUp(Key key) const { return ValidKey(key) && up_[KeyIndex(key)]; }
bool Input::anyKey() const { return std::any_of(std::begin(held_), std::end(held_), [](bool b) { return b; }); }
bool Input::anyKeyDown() const {
  return std::any_of(std::begin(down_), std::end(down_), [](bool b) { return b; });
}

bool Input::GetPad(PadControl c) const { return static_cast<int>(c) < kPadControlCount && padHeld_[static_cast<int>(c)]; }
bool Input::GetPadDown(PadControl c) const {
  return static_cast<int>(c) < kPadControlCount && padDown_[static_cast<int>(c)];
}
bool Input::GetPadUp(PadControl c) const { return static_cast<int>(c) < kPadControlCount && padUp_[static_cast<int>(c)]; }

// A control whose device is None matches neither branch and reads as false; GetDown and GetUp work
// the same way.
bool Input::Get(Control c) const {
  return c.device == Control::Device::Keyboard ? GetKey(c.key()) : c.device == Control::Device::Pad && GetPad(c.pad());
}
bool Input::GetDown(Control c) const {
  return c.device == Control::Device::Keyboard ? GetKeyDown(c.key())
                                               : c.device == Control::Device::Pad && GetPadDown(c.pad());
}
bool Input::GetUp(Control c) const {
  return c.device == Control::Device::Keyboard ? GetKeyUp(c.key()) : c.device == Control::Device::Pad && GetPadUp(c.pad());
}
bool Input::GetAction(Action a) const {
  for (Control c : map_.Controls(a))
    if (Get(c)) return true;
  return false;
}
// Each control is looked at alone, unlike in GetActionUp: with A held, pressing Left reports the
// action as down a second time.
bool Input::GetActionDown(Action a) const {
  for (Control c : map_.Controls(a))
    if (GetDown(c)) return true;
  return false;
}
// Up only when the last control holding the action lets go: A and Left held, A released, still walking.
bool Input::GetActionUp(Action a) const {
  bool up = false;
  for (Control c : map_.Controls(a)) {
    if (Get(c)) return false;
    up = up || GetUp(c);
  }
  return up;
}

// The result points into pointers_, which BeginFrame and StartReplay change. Use it within the
// frame and look it up again by id in the next one.
const Pointer* Input::GetPointer(int id) const {
  for (const Pointer& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// Writes the format ParseLine reads, so a new event type or a changed word has to be handled in
// both.
void Input::Record(uint64_t relFrame, const Event& e) {
  std::string line = std::to_string(relFrame);
  switch (e.type) {
    case Event::Type::Key:
      line += std::string(" key ") + KeyName(e.key) + (e.down ? " down" : " up");
      break;
    case Event::Type::Pointer:
      line += " ptr " + std::to_string(e.id) + " " + PhaseName(e.phase) + " " + FloatText(e.pos.x) + " " +
              FloatText(e.pos.y);
      break;
    case Event::Type::Focus: line += " focus"; break;
    case Event::Type::Text:
      // As JSON the text keeps its spaces and has its line breaks escaped, so the event stays on
      // one line. Invalid UTF-8 is replaced, where the default handler would throw.
      line += " text " + nlohmann::json(e.text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      break;
    case Event::Type::Pad: line += std::string(" pad ") + PadControlName(e.pad) + (e.down ? " down" : " up"); break;
    case Event::Type::Axis: line += std::string(" axis ") + PadAxisName(e.axis) + " " + FloatText(e.value); break;
    case Event::Type::PadConnection: line += e.down ? " pad added" : " pad removed"; break;
  }
  line += '\n';
  if (std::fwrite(line.data(), 1, line.size(), recordFile_) != line.size()) RecordFailed();
}

// Setting recordFile_ to null is what ends the recording: BeginFrame tests it before each further
// event and before the flush.
void Input::RecordFailed() {
  // A full disk fails every line: say it once and stop recording rather than pretend.
  Log::Error("input: recording to " + recordPath_.string() + " failed (" + std::strerror(errno) +
             "); recording stopped");
  std::fclose(recordFile_);
  recordFile_ = nullptr;
  recordStart_.reset();
}

// Any running recording is closed first, even if the new one then fails to start. Frame counting
// waits for the next BeginFrame, so recordStart_ is left empty.
bool Input::StartRecording(const std::filesystem::path& file) {
  if (recordFile_) {
    std::fclose(recordFile_);
    recordFile_ = nullptr;
  }
  recordStart_.reset();
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    Log::Error("input: cannot record to " + file.string() + ": it is a folder");
    return false;
  }
  // Opening with "wb" empties a file that already exists.
  recordFile_ = std::fopen(file.c_str(), "wb");
  if (!recordFile_) {
    Log::Error("input: cannot record to " + file.string() + ": " + std::strerror(errno));
    return false;
  }
  recordPath_ = file;
  // Written through at once, so a device that takes nothing ("/dev/full") is found out here.
  std::fputs("# input recording: <frame> key|ptr|focus|text|pad|axis ...\n", recordFile_);
  if (std::fflush(recordFile_) != 0) {
    Log::Error("input: cannot record to " + file.string() + ": " + std::strerror(errno));
    std::fclose(recordFile_);
    recordFile_ = nullptr;
    return false;
  }
  return true;
}

// Takes the line apart word by word and returns nothing, with error filled in, at the first word
// that does not fit. Missing words need no check of their own: for "12 key A" the direction comes
// back empty, which is neither down nor up. The frame may have been written even when the rest
// fails.
std::optional<Input::Event> Input::ParseLine(const std::string& line, uint64_t* frame, std::string* error) {
  std::string_view rest = line;
  std::string_view frameWord = NextWord(rest);
  if (!ParseNumber(frameWord, frame)) {
    *error = "expected a frame number, got \"" + std::string(frameWord) + "\"";
    return std::nullopt;
  }
  std::string_view kind = NextWord(rest);
  Event e;
  if (kind == "key") {
    std::string_view name = NextWord(rest);
    std::string_view dir = NextWord(rest);
    e.type = Event::Type::Key;
    e.key = KeyFromName(name);
    if (e.key == Key::Unknown) {
      *error = "unknown key \"" + std::string(name) + "\"";
      return std::nullopt;
    }
    if (dir != "down" && dir != "up") {
      *error = "key event needs down or up";
      return std::nullopt;
    }
    e.down = dir == "down";
  } else if (kind == "ptr") {
    e.type = Event::Type::Pointer;
    std::string_view id = NextWord(rest);
    std::string_view phase = NextWord(rest);
    std::string_view x = NextWord(rest);
    std::string_view y = NextWord(rest);
    auto ph = PhaseFromName(phase);
    if (!ParseNumber(id, &e.id) || !ph || !ParseNumber(x, &e.pos.x) || !ParseNumber(y, &e.pos.y)) {
      *error = "pointer event needs: ptr <id> down|move|up|cancel <x> <y>";
      return std::nullopt;
    }
    e.phase = *ph;
  } else if (kind == "pad") {
    std::string_view name = NextWord(rest);
    if (name == "added" || name == "removed") {
      e.type = Event::Type::PadConnection;
      e.down = name == "added";
    } else {
      std::string_view dir = NextWord(rest);
      e.type = Event::Type::Pad;
      // The name is tested first because e.pad holds the parsed control only once that succeeds.
      // Stick directions are refused, since an axis line is what produces them.
      if (!PadControlFromName(name, &e.pad) || IsStickControl(e.pad) || (dir != "down" && dir != "up")) {
        *error = "pad event needs: pad <button> down|up, or pad added|removed";
        return std::nullopt;
      }
      e.down = dir == "down";
    }
  } else if (kind == "axis") {
    e.type = Event::Type::Axis;
    std::string_view name = NextWord(rest);
    std::string_view v = NextWord(rest);
    // Written as a negated range test so that NaN, which from_chars accepts, fails as well.
    if (!PadAxisFromName(name, &e.axis) || !ParseNumber(v, &e.value) || !(e.value >= -1.0f && e.value <= 1.0f)) {
      *error = "axis event needs: axis LeftX|LeftY <value from -1 to 1>";
      return std::nullopt;
    }
  } else if (kind == "focus") {
    e.type = Event::Type::Focus;
  } else if (kind == "text") {
    e.type = Event::Type::Text;
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value. The
    // parser takes all of rest and rejects anything after the string, which is why this branch
    // returns before the trailing text check; rest still holds the string and would fail it.
    nlohmann::json s = nlohmann::json::parse(rest, nullptr, false);
    if (s.is_discarded() || !s.is_string()) {
      *error = "text event needs a JSON string";
      return std::nullopt;
    }
    e.text = s.get<std::string>();
    return e;
  } else {
    *error = "unknown event \"" + std::string(kind) + "\"";
    return std::nullopt;
  }
  // Catches lines such as "12 focus now", where a valid event is followed by more words.
  if (!OnlySpaces(rest)) {
    *error = "unexpected trailing text";
    return std::nullopt;
  }
  return e;
}

// The whole file is read and parsed before any state changes, so a file that cannot be opened
// leaves the current input or replay as it was. Bad lines are skipped one at a time; a file with
// no usable line still starts a replay, which counts as finished at once.
bool Input::StartReplay(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    Log::Error("input: replay " + file.string() + " is a folder, not a recording");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("input: cannot open replay " + file.string());
    return false;
  }
  std::vector<StampedEvent> events;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // The stream is binary and getline removes just the newline, so a file with Windows line ends
    // keeps a carriage return that would spoil the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // OnlySpaces has to come first: it guarantees that the search finds a character to index with.
    if (OnlySpaces(line) || line[line.find_first_not_of(' ')] == '#') continue;
    uint64_t frame = 0;
    std::string error;
    if (auto e = ParseLine(line, &frame, &error)) {
      events.push_back({frame, std::move(*e)});
    } else {
      Log::Warn("input: " + file.string() + ":" + std::to_string(lineNo) + ": " + error + "; line skipped");
    }
  }
  // A hand-edited file may list frames out of order; keep same-frame events in file order.
  std::stable_sort(events.begin(), events.end(),
                   [](const StampedEvent& a, const StampedEvent& b) { return a.frame < b.frame; });
  ResetState();
  replay_ = std::move(events);
  replayNext_ = 0;
  replayStart_.reset();
  replaying_ = true;
  return true;
}

// Drops everything held without making up edges, unlike focus loss, so the game sees no release.
// Live events still waiting in the queue are thrown away too.
void Input::ResetState() {
  std::fill(std::begin(held_), std::end(held_), false);
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  std::fill(std::begin(padHeld_), std::end(padHeld_), false);
  std::fill(std::begin(padDown_), std::end(padDown_), false);
  std::fill(std::begin(padUp_), std::end(padUp_), false);
  std::fill(std::begin(axes_), std::end(axes_), 0.0f);
  padRemoved_ = false;
  pointers_.clear();
  text_.clear();
  queue_.clear();
}

// Also run by the destructor. With nothing being recorded or replayed it has no effect, so it can
// be called at any time.
void Input::Stop() {
  if (recordFile_) {
    std::fclose(recordFile_);
    recordFile_ = nullptr;
  }
  recordStart_.reset();
  replaying_ = false;
  replay_.clear();
  replayNext_ = 0;
  replayStart_.reset();
}

}  // namespace eng

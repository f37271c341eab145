#pragma once
// Per-frame polled input: keys (held, down edge, up edge), the mouse and touches as pointers,
// typed text. Backends and tests queue events; BeginFrame applies them in order.
//
// Rules:
// - BeginFrame clears the previous frame's edges, drops pointers released last frame, then applies
//   the queued events in the order they were queued.
// - A key pressed and released between two frames shows both its down and its up edge in the next
//   frame, and GetKey is false. Repeated downs while held make no new edge; an up for a key not held
//   is ignored.
// - Pointer id -1 is the mouse, ids >= 0 are touches; positions in window pixels, y down.
//   A Down creates (or revives) the pointer; the mouse also appears on a Move while no button is
//   held (hover, held false); a Move for an unknown touch is ignored. Up or Cancel set
//   releasedThisFrame (Cancel also sets cancelled); the pointer stays listed for that frame and is
//   removed at the next BeginFrame. delta is the movement applied this frame while listed.
//   At most kMaxTouches touches are listed; the Down of another touch is ignored.
// - Gamepad buttons behave as keys. The left stick presses StickLeft/Right/Up/Down when it leans
//   past kStickPress and lets them go below kStickRelease (y down, as SDL reports it). A gamepad's
//   removal releases its controls and shows padRemoved() for that frame.
// - Focus loss releases every held key (up edges), every held pad control and every held pointer
//   (released and cancelled).
// - lastDevice() is the device of the last press (key, pad control, pointer down; a mouse move too),
//   so the game can show touch buttons to a finger and key hints to a keyboard or gamepad.
// - Actions: GetAction*(a) is true when any control the map binds to a is; see InputMap.h.
//
// Recording and replay file, one event per line, '#' starts a comment line:
//   <frame> key <KeyName> down|up            e.g. "12 key A down"
//   <frame> ptr <id> down|move|up|cancel <x> <y>   e.g. "40 ptr -1 down 310.5 200"
//   <frame> focus
//   <frame> pad <PadControl> down|up            e.g. "7 pad South down"
//   <frame> axis LeftX|LeftY <value>            e.g. "7 axis LeftX -0.8"
//   <frame> pad added|removed
//   <frame> text "<JSON string>"
// <frame> counts from the recording's start: the first BeginFrame after StartRecording is frame 0
// and later frames add the difference of the numbers passed to BeginFrame. A replay counts the same
// way from the first BeginFrame after StartReplay, so a recording can be replayed at any point.
// A replay starts from a clean state (nothing held) and ignores live events until Stop(); for an
// exact match, start recording when nothing is held.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputMap.h"
#include "engine/input/Key.h"
#include "engine/input/Pad.h"
#include "engine/math/Math.h"

namespace eng {

enum class PointerPhase : uint8_t { Down, Move, Up, Cancel };
enum class InputDevice : uint8_t { None, Keyboard, Mouse, Touch, Pad };

struct Pointer {
  int id = 0;
  Vec2 position;
  Vec2 delta;
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  bool cancelled = false;  // released by Cancel or focus loss: not a click
};

class Input {
 public:
  static constexpr int kMouseId = -1;
  // Touches listed at once; a further finger is ignored until one lifts (phones track about ten, and
  // every listed pointer costs the interface a hit test each frame).
  static constexpr int kMaxTouches = 10;
  static constexpr float kStickPress = 0.5f;
  static constexpr float kStickRelease = 0.35f;  // below the press point, so a shaky thumb does not chatter

  Input() = default;
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  void QueueKey(Key key, bool down);
  void QueuePointer(int id, PointerPhase phase, Vec2 screenPos);
  void QueueFocusLost();
  void QueueText(std::string utf8);
  void QueuePad(PadControl control, bool down);  // buttons only; the stick comes through QueuePadAxis
  void QueuePadAxis(PadAxis axis, float value);  // -1..1
  void QueuePadConnection(bool added);

  void BeginFrame(uint64_t frame);

  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;
  bool GetKeyUp(Key key) const;
  bool anyKey() const;      // any key held
  bool anyKeyDown() const;  // any key pressed this frame
  bool GetPad(PadControl c) const;
  bool GetPadDown(PadControl c) const;
  bool GetPadUp(PadControl c) const;
  int padCount() const { return padCount_; }
  bool padRemoved() const { return padRemoved_; }
  InputDevice lastDevice() const { return lastDevice_; }

  bool Get(Control c) const;
  bool GetDown(Control c) const;
  bool GetUp(Control c) const;
  bool GetAction(Action a) const;
  bool GetActionDown(Action a) const;
  bool GetActionUp(Action a) const;
  InputMap& map() { return map_; }
  const InputMap& map() const { return map_; }
  const std::vector<Pointer>& pointers() const { return pointers_; }  // in order of appearance
  const Pointer* GetPointer(int id) const;
  int TouchCount() const;
  const std::string& text() const { return text_; }  // typed this frame, UTF-8
  bool focusLost() const { return focusLost_; }       // the window lost focus since the last frame
  uint64_t frame() const { return frame_; }

  bool StartRecording(const std::filesystem::path& file);
  bool StartReplay(const std::filesystem::path& file);
  bool recording() const { return recordFile_ != nullptr; }
  bool replaying() const { return replaying_; }
  bool replayFinished() const { return replaying_ && replayNext_ >= replay_.size(); }
  void Stop();  // ends recording and replay; live events count again

 private:
  struct Event {
    enum class Type : uint8_t { Key, Pointer, Focus, Text, Pad, Axis, PadConnection };
    Type type = Type::Key;
    Key key = Key::Unknown;
    bool down = false;
    int id = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 pos;
    std::string text;
    PadControl pad = PadControl::South;
    PadAxis axis = PadAxis::LeftX;
    float value = 0;
  };
  struct StampedEvent {
    uint64_t frame;
    Event event;
  };

  void Apply(const Event& e);
  void ApplyPointer(const Event& e);
  void SetPad(PadControl c, bool down);
  void ReleasePad();
  void Record(uint64_t relFrame, const Event& e);
  void RecordFailed();
  void ResetState();
  static std::optional<Event> ParseLine(const std::string& line, uint64_t* frame, std::string* error);

  bool held_[kKeyCount] = {};
  bool down_[kKeyCount] = {};
  bool up_[kKeyCount] = {};
  bool padHeld_[kPadControlCount] = {};
  bool padDown_[kPadControlCount] = {};
  bool padUp_[kPadControlCount] = {};
  float axes_[static_cast<int>(PadAxis::Count)] = {};
  int padCount_ = 0;
  bool padRemoved_ = false;
  InputDevice lastDevice_ = InputDevice::None;
  InputMap map_;
  std::vector<Pointer> pointers_;
  std::string text_;
  bool focusLost_ = false;
  std::vector<Event> queue_;
  uint64_t frame_ = 0;

  std::FILE* recordFile_ = nullptr;
  std::filesystem::path recordPath_;
  std::optional<uint64_t> recordStart_;

  bool replaying_ = false;
  std::vector<StampedEvent> replay_;
  size_t replayNext_ = 0;
  std::optional<uint64_t> replayStart_;
};

}  // namespace eng

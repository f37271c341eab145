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
// - Focus loss releases every held key (up edges) and every held pointer (released and cancelled).
//
// Recording and replay file, one event per line, '#' starts a comment line:
//   <frame> key <KeyName> down|up            e.g. "12 key A down"
//   <frame> ptr <id> down|move|up|cancel <x> <y>   e.g. "40 ptr -1 down 310.5 200"
//   <frame> focus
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

#include "engine/input/Key.h"
#include "engine/math/Math.h"

namespace eng {

enum class PointerPhase : uint8_t { Down, Move, Up, Cancel };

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

  Input() = default;
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  void QueueKey(Key key, bool down);
  void QueuePointer(int id, PointerPhase phase, Vec2 screenPos);
  void QueueFocusLost();
  void QueueText(std::string utf8);

  void BeginFrame(uint64_t frame);

  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;
  bool GetKeyUp(Key key) const;
  bool anyKey() const;      // any key held
  bool anyKeyDown() const;  // any key pressed this frame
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
    enum class Type : uint8_t { Key, Pointer, Focus, Text };
    Type type = Type::Key;
    Key key = Key::Unknown;
    bool down = false;
    int id = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 pos;
    std::string text;
  };
  struct StampedEvent {
    uint64_t frame;
    Event event;
  };

  void Apply(const Event& e);
  void ApplyPointer(const Event& e);
  void Record(uint64_t relFrame, const Event& e);
  void RecordFailed();
  void ResetState();
  static std::optional<Event> ParseLine(const std::string& line, uint64_t* frame, std::string* error);

  bool held_[kKeyCount] = {};
  bool down_[kKeyCount] = {};
  bool up_[kKeyCount] = {};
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

/*
 * Checks that input recorded to a text file and played back gives a game the same frames it saw
 * live, and pins down the file format and what damaged lines, unusable paths and too many touches
 * lead to. In the round trip, Script queues the events of one step, BeginFrame turns the queue
 * into that frame's state, and Trace flattens the state into a string, so two sessions compare as
 * two lists of strings. State has to be read after BeginFrame, since queued events show up only
 * there. The fixture gives each test its own file path and a log capture, through which skipped
 * lines and failed starts are checked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "engine/data/Log.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Everything a game could observe in one frame.
std::string Trace(const Input& in) {
  std::ostringstream s;
  s << std::setprecision(9);  // exact floats, so a lossy record would show
  for (int i = 1; i < kKeyCount; ++i) {
    Key k = static_cast<Key>(i);
    // The three states are asked separately because a key can go down and up between two
    // BeginFrame calls, as Space does in step 2 of Script, and a released key is no longer held
    // but still has to appear.
    if (in.GetKey(k) || in.GetKeyDown(k) || in.GetKeyUp(k)) {
      s << KeyName(k) << (in.GetKey(k) ? "H" : "") << (in.GetKeyDown(k) ? "D" : "") << (in.GetKeyUp(k) ? "U" : "")
        << ' ';
    }
  }
  for (const Pointer& p : in.pointers()) {
    s << "p" << p.id << '(' << p.position.x << ',' << p.position.y << " d" << p.delta.x << ',' << p.delta.y
      << (p.held ? " H" : "") << (p.pressedThisFrame ? " P" : "") << (p.releasedThisFrame ? " R" : "")
      << (p.cancelled ? " C" : "") << ") ";
  }
  for (int i = 0; i < kPadControlCount; ++i) {
    auto c = static_cast<PadControl>(i);
    if (in.GetPad(c) || in.GetPadDown(c) || in.GetPadUp(c))
      s << PadControlName(c) << (in.GetPad(c) ? "H" : "") << (in.GetPadDown(c) ? "D" : "") << (in.GetPadUp(c) ? "U" : "")
        << ' ';
  }
  s << "pads" << in.padCount() << (in.padRemoved() ? " removed " : " ");
  s << '"' << in.text() << '"';
  return s.str();
}

// Frame i of a play session: walking, jumping, two-finger touches, the mouse, focus loss, text.
void Script(Input& in, int i) {
  switch (i) {
    // Right stays down until step 7. Step 1 queues nothing, so a replay must carry the held state
    // through frames for which the file has no line.
    case 0: in.QueueKey(Key::Right, true); break;
    case 2: in.QueueKey(Key::Space, true); in.QueueKey(Key::Space, false); break;
    case 3: in.QueuePointer(0, PointerPhase::Down, {310.5f, 200.25f}); break;
    case 4:
      in.QueuePointer(1, PointerPhase::Down, {1000, 20});
      in.QueuePointer(0, PointerPhase::Move, {312.125f, 190.0f});
      break;
    // Neither value has an exact binary form. Nine significant digits are enough to tell any two
    // floats apart, so a recording that rounded them would give a different trace.
    case 5: in.QueuePointer(0, PointerPhase::Move, {0.1f, 1e-3f}); break;
    case 7: in.QueuePointer(0, PointerPhase::Up, {0.1f, 1e-3f}); in.QueueKey(Key::Right, false); break;
    case 9: in.QueuePointer(1, PointerPhase::Cancel, {1000, 20}); break;
    case 10: in.QueuePointer(Input::kMouseId, PointerPhase::Move, {640, 360}); break;
    case 11: in.QueuePointer(Input::kMouseId, PointerPhase::Down, {641, 361}); in.QueueKey(Key::LeftShift, true); break;
    // Quotes, multi-byte characters and a line break in one text: written raw, the line break
    // would split the event over two lines of the file.
    case 13: in.QueueText("say \"你好\"\n"); in.QueueKey(Key::A, true); break;
    // A, LeftShift and the mouse button were pressed in earlier steps and never released, so this
    // frame shows what losing focus does to held input.
    case 14: in.QueueFocusLost(); break;
    case 15: in.QueuePadConnection(true); in.QueuePad(PadControl::South, true); in.QueuePadAxis(PadAxis::LeftX, -0.75f); break;
    case 16: in.QueuePad(PadControl::South, false); in.QueuePadAxis(PadAxis::LeftY, 0.6f); break;
    case 17: in.QueueKey(Key::Escape, true); in.QueueKey(Key::Escape, false); break;
    case 18: in.QueuePadAxis(PadAxis::LeftX, -0.4f); in.QueuePad(PadControl::Start, true); break;
    // The pad goes away while Start is down and LeftX is off centre, so the trace also covers
    // input that ends without a release event.
    case 19: in.QueuePadConnection(false); break;
    default: break;
  }
}

class ReplayTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run side by side from sharing a file.
    file_ = fs::temp_directory_path() / ("tapes_input_" + std::to_string(::getpid()) + "_" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
  }
  void TearDown() override { fs::remove(file_); }
  fs::path file_;
  LogCapture log_;
};

TEST_F(ReplayTest, ReplayReproducesEveryFrame) {
  constexpr int kFrames = 20;
  std::vector<std::string> live;
  {
    Input in;
    // A frame begun before recording starts, so the recording cannot rely on the frame counter
    // being at zero.
    in.BeginFrame(99);
    ASSERT_TRUE(in.StartRecording(file_));
    for (int i = 0; i < kFrames; ++i) {
      Script(in, i);
      in.BeginFrame(100 + i);  // the recording counts frames from its own start
      live.push_back(Trace(in));
    }
    in.Stop();
  }

  // A new Input, so nothing held at the end of the live session can leak into the replayed frames.
  Input in;
  ASSERT_TRUE(in.StartReplay(file_));
  EXPECT_TRUE(in.replaying());
  std::vector<std::string> replayed;
  for (int i = 0; i < kFrames; ++i) {
    in.QueueKey(Key::Q, true);  // live input is ignored during a replay
    in.QueuePointer(5, PointerPhase::Down, {1, 1});
    in.BeginFrame(i);
    replayed.push_back(Trace(in));
  }
  EXPECT_EQ(replayed, live);
  // Script queues its last event in step 19, the last of the 20 frames, so the recording is used
  // up exactly here.
  EXPECT_TRUE(in.replayFinished());
  // A line that failed to parse would leave a warning, so an empty log shows that the reader
  // accepts everything the recorder wrote.
  EXPECT_TRUE(log_.lines().empty());

  in.Stop();
  EXPECT_FALSE(in.replaying());
  // The same call had no effect during the replay; after Stop it reaches the very next frame.
  in.QueueKey(Key::Q, true);
  in.BeginFrame(kFrames);
  EXPECT_TRUE(in.GetKeyDown(Key::Q));
}

TEST_F(ReplayTest, RecordingIsOneReadableLinePerEvent) {
  Input in;
  ASSERT_TRUE(in.StartRecording(file_));
  // The first BeginFrame after StartRecording counts as frame 0. Events are stamped with the frame
  // that delivers them, so those queued before BeginFrame(52) are written as frame 52 - 50 = 2.
  in.BeginFrame(50);
  in.QueueKey(Key::A, true);
  in.QueuePointer(-1, PointerPhase::Down, {310.5f, 200});
  in.BeginFrame(52);
  in.QueueFocusLost();
  in.QueueText("中");
  in.BeginFrame(53);
  in.QueuePadConnection(true);
  in.QueuePad(PadControl::West, true);
  in.QueuePadAxis(PadAxis::LeftY, -0.5f);
  in.QueuePadConnection(false);
  in.BeginFrame(54);
  in.Stop();
  std::ifstream f(file_);
  std::stringstream s;
  s << f.rdbuf();
  // Comparing the whole file fixes the header, the queue order within a frame and the short number
  // form, such as 200 without decimals.
  EXPECT_EQ(s.str(),
            "# input recording: <frame> key|ptr|focus|text|pad|axis ...\n"
            "2 key A down\n"
            "2 ptr -1 down 310.5 200\n"
            "3 focus\n"
            "3 text \"中\"\n"
            "4 pad added\n"
            "4 pad West down\n"
            "4 axis LeftY -0.5\n"
            "4 pad removed\n");
}

TEST_F(ReplayTest, BadLinesAreSkippedWithTheirLineNumber) {
  std::ofstream(file_) << "# hand-written\n"
                          "0 key A down\n"
                          "0 key Banana down\n"
                          "\n"
                          "x key B down\n"
                          "1 ptr 0 down 5\n"
                          "1 ptr 0 down 5 6\r\n"
                          "2 key A up extra\n"
                          "2 key A up\n"
                          "1 text unquoted\n"
                          "3 jump\n"
                          "3 pad Banana down\n"
                          "3 pad StickLeft down\n"
                          "3 axis LeftX 7\n"
                          "3 axis RightX 0.5\n";
  Input in;
  ASSERT_TRUE(in.StartReplay(file_));
  // The warnings are checked before any frame has begun, so the file has to be parsed in full
  // inside StartReplay.
  for (int line : {3, 5, 6, 8, 10, 11, 12, 13, 14, 15}) {
    EXPECT_TRUE(log_.Contains(LogLevel::Warn, file_.string() + ":" + std::to_string(line) + ":")) << line;
  }
  EXPECT_EQ(log_.lines().size(), 10u);
  // Replay frames count from the first BeginFrame after StartReplay, so 7, 8 and 9 play the file's
  // frames 0, 1 and 2.
  in.BeginFrame(7);
  EXPECT_TRUE(in.GetKeyDown(Key::A));
  EXPECT_FALSE(in.replayFinished());
  in.BeginFrame(8);
  ASSERT_NE(in.GetPointer(0), nullptr);
  EXPECT_EQ(in.GetPointer(0)->position, Vec2(5, 6));
  in.BeginFrame(9);
  EXPECT_TRUE(in.GetKeyUp(Key::A));
  EXPECT_TRUE(in.replayFinished());
}

TEST_F(ReplayTest, MissingFilesFailWithDiagnostic) {
  Input in;
  EXPECT_FALSE(in.StartReplay(file_.string() + ".absent"));
  EXPECT_FALSE(in.replaying());
  EXPECT_FALSE(in.StartRecording("/nonexistent-dir-for-tapes/rec.txt"));
  EXPECT_FALSE(in.recording());
  EXPECT_TRUE(log_.Contains(LogLevel::Error, ".absent"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "nonexistent-dir-for-tapes"));
}

// These used to start "successfully" and then replay nothing or record nothing, without a word.
TEST_F(ReplayTest, AFolderAsReplayAndADeviceThatTakesNothingAreReported) {
  Input in;
  EXPECT_FALSE(in.StartReplay(fs::temp_directory_path()));
  EXPECT_FALSE(in.replaying());
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "is a folder"));
  EXPECT_FALSE(in.StartRecording(fs::temp_directory_path()));
  // On Linux this device opens normally but fails writes with "no space left", so checking the
  // open alone would not be enough. The guard skips the case on systems without it.
  if (fs::exists("/dev/full")) {
    log_.Clear();
    EXPECT_FALSE(in.StartRecording("/dev/full"));
    EXPECT_FALSE(in.recording());
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "/dev/full"));
  }
}

// A flood of fingers (a broken replay, a stuck digitiser) is bounded; the touches listed stay usable.
TEST(Input, TouchesBeyondTheLimitAreIgnoredUntilOneLifts) {
  Input in;
  for (int id = 0; id < 20000; ++id) in.QueuePointer(id, PointerPhase::Down, {float(id), 0});
  in.QueuePointer(Input::kMouseId, PointerPhase::Down, {5, 5});
  in.BeginFrame(1);
  EXPECT_EQ(in.TouchCount(), Input::kMaxTouches);
  EXPECT_NE(in.GetPointer(Input::kMouseId), nullptr) << "the mouse is not a touch";
  // Ids 0 to kMaxTouches - 1 took the places in order of arrival, which makes this id the first
  // one refused.
  EXPECT_EQ(in.GetPointer(Input::kMaxTouches), nullptr);
  in.QueuePointer(0, PointerPhase::Up, {0, 0});
  in.BeginFrame(2);
  // Asked for one frame after the release, when finger 0 has given up its place. The count then
  // returns to the limit.
  in.QueuePointer(12345, PointerPhase::Down, {1, 1});
  in.BeginFrame(3);
  EXPECT_NE(in.GetPointer(12345), nullptr);
  EXPECT_EQ(in.TouchCount(), Input::kMaxTouches);
}

}  // namespace
}  // namespace eng

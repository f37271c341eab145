// TestRooms played by a bot through the automation protocol of the real executable: it asks where the
// torch is, walks there by looking between steps instead of counting frames, takes it, and checks each
// answer. Also the protocol's errors: a bad command answers an error object and changes nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game as a child process: commands to its standard input, one JSON answer a line back.
class GameProcess {
 public:
  // When a pipe cannot be made, the constructor returns early with both streams null, which
  // running() reports as false.
  explicit GameProcess(const std::vector<std::string>& args) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      // The child must drop its copy of the writing end, or its standard input would never end
      // when the test closes to_, and Wait() would hang.
      close(in[1]);
      close(out[0]);
      std::vector<char*> argv{const_cast<char*>(TAPES_GAME_BINARY)};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      // SDL's dummy drivers let the game start on a machine without a display or sound device.
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      execv(argv[0], argv.data());
      // Reached only if execv fails. _exit skips the exit handlers and stream buffers copied from
      // the test process.
      _exit(127);
    }
    // The parent keeps only its own ends; with out[1] still open here, fgets would not see the end
    // of the output after the game dies.
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  // Closing the streams comes first, then a look without waiting: a game that is still running is
  // killed and reaped, so a failed assertion leaves no process behind. After Wait() pid_ is -1 and
  // this part is skipped.
  ~GameProcess() {
    if (to_) fclose(to_);
    if (from_) fclose(from_);
    if (pid_ > 0) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
    }
  }
  // Tells only that the pipes are open, not that execv succeeded.
  bool running() const { return to_ && from_; }
  // Strictly one line out, one line back, blocking until the answer comes. The flush is needed
  // because a stream on a pipe is buffered. A missing or unparsable answer becomes an object with
  // ok false, so tests check failures in one way.
  json Ask(const std::string& command) {
    std::fprintf(to_, "%s\n", command.c_str());
    std::fflush(to_);
    char buf[1 << 16];
    if (!std::fgets(buf, sizeof buf, from_)) return json{{"ok", false}, {"error", "no answer"}};
    json j = json::parse(buf, nullptr, false);
    return j.is_discarded() ? json{{"ok", false}, {"error", std::string("not JSON: ") + buf}} : j;
  }
  // Ends the game's input and blocks until it exits; call it once, as the last step. Gives -1 when
  // a signal ended the game. Clearing to_ and pid_ keeps the destructor from closing or reaping
  // twice.
  int Wait() {
    fclose(to_);
    to_ = nullptr;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

// The process id in the name keeps test runs going on at once apart, and leftovers are removed
// first.
fs::path DataDir(const char* name) {
  fs::path d = fs::temp_directory_path() / ("tapes_auto_" + std::string(name) + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

float X(const json& found) { return found["object"]["position"][0].get<float>(); }

TEST(AutomationPlay, ABotWalksToTheTorchByAskingWhereItIsAndTakesIt) {
  const fs::path data = DataDir("torch");
  GameProcess game({"--automation", "--headless", "--fixed-dt", "0.02", "--scene", "TestRooms", "--data-dir",
                    data.string(), "--record", (data / "bot.rec").string()});
  ASSERT_TRUE(game.running());
  EXPECT_EQ(game.Ask("scene")["scene"], "TestRooms");
  ASSERT_TRUE(game.Ask("step 20")["ok"]);  // land on the floor

  json torch = game.Ask("find Torch");
  ASSERT_TRUE(torch["ok"]) << torch;
  EXPECT_TRUE(torch["object"]["active"]);
  const float target = X(torch);
  json me = game.Ask("find Player");
  // The direction is chosen once, so an overshoot is not corrected; it would run into the step
  // limit below and fail the EXPECT_NEAR.
  const char* key = target > X(me) ? "D" : "A";
  ASSERT_TRUE(game.Ask(std::string("press ") + key)["ok"]);
  int steps = 0;
  // Looks again after each step and stops within 0.05 of the torch. The limit of 400 steps, 8 s of
  // game time at 0.02 s each, keeps a blocked walk from looping forever.
  while (std::fabs(X(me) - target) > 0.05f && steps++ < 400) {
    ASSERT_TRUE(game.Ask("step 1")["ok"]);
    me = game.Ask("find Player");
  }
  ASSERT_TRUE(game.Ask(std::string("release ") + key)["ok"]);
  EXPECT_NEAR(X(me), target, 0.05f) << "walked there in " << steps << " steps";

  // The key stays down across one step so that a frame sees it pressed; the five steps after the
  // release give the taking time to finish.
  ASSERT_TRUE(game.Ask("press U")["ok"]);
  game.Ask("step 1");
  game.Ask("release U");
  game.Ask("step 5");
  // Taken: the torch now hangs at the player's hand and leaves the floor.
  json taken = game.Ask("find Torch");
  ASSERT_TRUE(taken["ok"]) << taken;
  EXPECT_NE(taken["object"]["path"], "Torch") << taken;
  EXPECT_EQ(game.Ask("get Torch ItemUnit_Ctrl unitName")["value"], "Torch");
  EXPECT_TRUE(game.Ask("quit")["ok"]);
  EXPECT_EQ(game.Wait(), 0);

  // The bot's input was recorded like a player's.
  std::ifstream rec(data / "bot.rec");
  // Read only after Wait(), when the game has exited and the recording is complete.
  std::string all((std::istreambuf_iterator<char>(rec)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("key U down"), std::string::npos);
  EXPECT_NE(all.find(std::string("key ") + key + " down"), std::string::npos);
  fs::remove_all(data);
}

TEST(AutomationPlay, BadCommandsAnswerAnErrorAndChangeNothing) {
  const fs::path data = DataDir("errors");
  GameProcess game({"--automation", "--headless", "--scene", "TestRooms", "--data-dir", data.string()});
  ASSERT_TRUE(game.running());
  const json before = game.Ask("find Player");
  // Covers unknown words, missing, extra and non-numeric arguments, negative values, a tap at x
  // 3000, unknown names and a scene name shaped like a path.
  const char* bad[] = {"", "jump", "step -1", "step ten", "step 1 2", "press", "press Nope", "tap 5",
                       "tap 3000 10", "tap nan 1", "touch 0 wiggle 10 10", "touch -3 down 1 1", "find",
                       "find NoSuchThing", "get Player", "get Player NoSuchType x", "get Player BiologyUnit_Ctrl nope",
                       "load ../../etc/passwd", "load NoSuchScene", "screenshot", "quit now"};
  for (const char* c : bad) {
    SCOPED_TRACE(c);
    json a = game.Ask(c);
    EXPECT_FALSE(a["ok"]) << a;
    EXPECT_TRUE(a["error"].is_string() && !a["error"].get<std::string>().empty());
  }
  // Frame 0 also shows that the game does not advance between commands by itself; only a step runs
  // frames.
  EXPECT_EQ(game.Ask("scene")["frame"], 0) << "no frame ran";
  EXPECT_EQ(game.Ask("find Player"), before);
  EXPECT_EQ(game.Ask("get Player BiologyUnit_Ctrl moveSpeed")["value"], 1.0);
  EXPECT_TRUE(game.Ask("prefs NoSuchKey")["value"].is_null());
  json shot = game.Ask("screenshot " + (data / "prefs.json").string());
  EXPECT_FALSE(shot["ok"]) << "the save is not a screenshot target";
  // The same command works for a file outside the data directory, so the refusal above was about
  // the target. This picture lies beside data, out of reach of remove_all, and is removed by hand.
  EXPECT_TRUE(game.Ask("screenshot " + (data / ".." / "tapes_auto_shot.png").string())["ok"]);
  EXPECT_TRUE(fs::exists(data / ".." / "tapes_auto_shot.png"));
  fs::remove(data / ".." / "tapes_auto_shot.png");
  EXPECT_TRUE(game.Ask("load Sandbox")["ok"]);
  EXPECT_EQ(game.Ask("scene")["scene"], "Sandbox");
  // No quit was sent here: closing the input in Wait() is what ends the game, still with exit code
  // 0.
  EXPECT_EQ(game.Wait(), 0) << "the end of the input ends the game";
  fs::remove_all(data);
}

}  // namespace

/*
 * Holds the help text and turns the argument list into an AppOptions. ParseAppOptions walks the
 * arguments once from left to right, taking each option alone or with the argument after it, and
 * stops with a message at the first one it can't accept. The struct is filled in place: options
 * not given keep their defaults, a repeated option keeps its last value, and a failed parse leaves
 * the earlier options applied.
 */
#include "engine/platform/AppOptions.h"

#include <charconv>

namespace eng {

// The defaults quoted here are plain text, so changing one in AppOptions means changing it here
// too.
std::string AppUsage() {
  return "usage: game [options]\n"
         "  --headless            run without a window or sound, at a fixed frame time\n"
         "  --scene NAME          start in scene NAME instead of the boot scene\n"
         "  --frames N            quit after N frames\n"
         "  --fixed-dt S          frame time of a headless run in seconds (default 0.01)\n"
         "  --seed N              seed of the random source (default 1)\n"
         "  --data-dir DIR        where saves and logs live (default: the user data folder)\n"
         "  --assets DIR          content folder (default: the one beside the build)\n"
         "  --record FILE         record input to FILE\n"
         "  --replay FILE         replay input from FILE\n"
         "  --dump-state FILE     write the final state as JSON\n"
         "  --screenshot FILE     write a PNG of the last frame\n"
         "  --stats FILE          at exit, write the frame times (median, 95th, 99th, worst) per scene as JSON\n"
         "  --platform NAME       store build: Editor, TapTap or Google\n"
         "  --language NAME       first language, when none is saved yet: 简中 (zh-CN), 繁中 (zh-HK), English (en)\n"
         "  --services K=V,...    behaviour of the simulated store services (see README)\n"
         "  --width W --height H  window size (default 1280x720)\n"
         "  --fullscreen          start in fullscreen (F11 toggles)\n"
         "  --dev                 developer keys\n"
         "  --phone               lay the screen out as on a phone (touch buttons always shown)\n"
         "  --automation          read commands from standard input (docs/automation.md)\n";
}

// Succeeds only when the whole string is the number: "12" passes for an integer, while "12x" and
// an empty string do not.
template <class T>
static bool ParseNumber(const std::string& s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    // stod throws both on text that is no number and on a value too large for a double; the catch
    // turns either into a plain false.
    try {
      size_t n = 0;
      out = static_cast<T>(std::stod(s, &n));
      return n == s.size();
    } catch (...) {
      return false;
    }
  } else {
    // from_chars reports overflow through ec and skips no leading spaces. For an unsigned type it
    // takes no minus sign, so --seed -1 is refused instead of wrapping round.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
  }
}

bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& o, std::string& error, bool& help) {
  help = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i past the value as well, so the loop doesn't read that value as the next option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a bad option further along still returns false, with help
      // already set.
      help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--automation") {
      o.automation = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--phone") {
      o.phone = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      // The comma operator stores the message and then yields false for the return. Negative
      // counts are refused, so "until quit" (-1) comes from the default, not from the command
      // line.
      if (!ParseNumber(v, o.frames) || o.frames < 0) return error = "--frames wants a whole number >= 0", false;
    } else if (a == "--fixed-dt") {
      if (!value(v)) return false;
      if (!ParseNumber(v, o.fixedDt) || o.fixedDt <= 0 || o.fixedDt > 1)
        return error = "--fixed-dt wants seconds in (0, 1]", false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!ParseNumber(v, o.seed)) return error = "--seed wants a whole number", false;
    } else if (a == "--width" || a == "--height") {
      if (!value(v)) return false;
      // Read into a local first, so a refused size leaves the option as it was; 160 passes and 159
      // does not.
      int n = 0;
      if (!ParseNumber(v, n) || n < 160 || n > 16384) return error = a + " wants pixels (160..16384)", false;
      (a == "--width" ? o.width : o.height) = n;
    } else if (a == "--data-dir" || a == "--assets" || a == "--record" || a == "--replay" || a == "--dump-state" ||
               a == "--screenshot" || a == "--stats") {
      if (!value(v)) return false;
      if (a == "--data-dir") o.dataDir = v;
      else if (a == "--assets") o.assetsDir = v;
      else if (a == "--record") o.record = v;
      else if (a == "--replay") o.replay = v;
      else if (a == "--dump-state") o.dumpState = v;
      else if (a == "--stats") o.stats = v;
      else o.screenshot = v;
    } else if (a == "--platform") {
      if (!value(o.platform)) return false;
    } else if (a == "--language") {
      if (!value(o.language)) return false;
    } else if (a == "--services") {
      if (!value(o.services)) return false;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace eng

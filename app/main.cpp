// The game executable: desktop (window or headless), and the native entry point of the Android build.
// SDL_main.h turns main into the entry SDL's Android activity calls; on desktop it changes nothing.
#include <SDL_main.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/platform/App.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  eng::AppOptions options;
  std::string error;
  bool help = false;
  if (!eng::ParseAppOptions(args, options, error, help)) {
    std::fprintf(stderr, "game: %s\n%s", error.c_str(), eng::AppUsage().c_str());
    return 2;
  }
  if (help) {
    std::printf("%s", eng::AppUsage().c_str());
    return 0;
  }
  eng::App app(options);
  game::SetUpApp(app);
  return app.Run();
}

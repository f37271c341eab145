#pragma once
struct SDL_Window;
namespace eng {
class App;
class Engine;
}
namespace game {
// Registers every component type and attaches the engine modules; shared by the executable and play tests.
void RegisterAllTypes();
void SetUpApp(eng::App& app);
// The engine modules a game run needs (renderer, sound, animation assets); play tests call it too.
// window null: headless (an offscreen renderer, no sound device).
void AttachModules(eng::Engine& engine, SDL_Window* window);
// The same without the renderer, which costs most of a headless frame: physics with the project's
// settings, animation assets, sound (a device only when asked for) and the interface's events, which map
// pointers in the 1920 × 1080 reference space. For benchmarks and long play tests.
void AttachModulesWithoutRenderer(eng::Engine& engine, bool soundDevice = false);
}  // namespace game

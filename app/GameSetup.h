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
}  // namespace game

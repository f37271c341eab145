#pragma once
namespace eng {
class App;
class Engine;
}
namespace game {
// Registers every component type and attaches the engine modules; shared by the executable and play tests.
void RegisterAllTypes();
void SetUpApp(eng::App& app);
// The engine modules a game run needs (renderer, sound, animation assets); play tests call it too.
void AttachModules(eng::Engine& engine, bool headless);
}  // namespace game

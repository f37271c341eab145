#pragma once
namespace eng {
class App;
}
namespace game {
// Registers every component type and attaches the engine modules; shared by the executable and play tests.
void RegisterAllTypes();
void SetUpApp(eng::App& app);
}  // namespace game

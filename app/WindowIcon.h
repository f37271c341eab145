#pragma once
// The window's icon, drawn from the same sprite text as the package's desktop icon.
#include <filesystem>

struct SDL_Window;

namespace game {

// Sets `window`'s icon from frame "Icon" of `spriteFile`; false (and the default icon) when either is missing.
bool SetWindowIconFromSprite(SDL_Window* window, const std::filesystem::path& spriteFile);

}  // namespace game

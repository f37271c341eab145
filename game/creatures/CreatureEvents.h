#pragma once
// Bus events between the hospital's creatures and the chapter that punishes or stuns through them.

// A creature caught the player: the chapter sends them back to the top floor.
inline constexpr const char* kPlayerCaughtEvent = "TeleportPlayerToTopFloor_1";

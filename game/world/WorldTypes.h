#pragma once
// Registers the world's component and data-asset types (units, camera, player, hints) by name.
void RegisterWorldTypes();

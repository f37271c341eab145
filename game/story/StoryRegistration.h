#pragma once
// Registers the story base and the achievement table.
void RegisterStoryTypes();

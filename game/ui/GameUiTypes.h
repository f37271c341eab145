#pragma once

// Registers the interface screens' component and data-asset types.
void RegisterGameUiTypes();

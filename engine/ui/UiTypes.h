#pragma once

namespace eng {

// Registers the UI component types for content files.
void RegisterUiTypes();

}  // namespace eng

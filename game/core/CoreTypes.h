#pragma once

// Registers the component and data-asset types of the core runtime for content files.
void RegisterCoreTypes();

#pragma once
// Registers the creatures' component types (and the route graph's) by name.
void RegisterCreatureTypes();

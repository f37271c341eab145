#pragma once
// The route graph's components; RegisterCreatureTypes calls it too.
void RegisterCreatureBaseTypes();

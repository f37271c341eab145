#pragma once
// The route graph's components; the world and creature registrations call it too.
void RegisterNavigationTypes();

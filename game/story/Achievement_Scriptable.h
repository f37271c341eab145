#pragma once
// The achievement table lives with the scene settings that hold it.
#include "game/core/Achievement_Scriptable.h"

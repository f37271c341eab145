#pragma once
// The item table lives with the scene settings that hold it.
#include "game/core/ItemData_Scriptable.h"

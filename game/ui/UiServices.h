#pragma once
// The scheduler as a screen stopping its work sees it: never created on the way out (a screen hidden
// while its scene or the engine is torn down must not build services).
#include "game/core/IEPool_Manager.h"

inline IEPool_Manager* RunningPool() { return IEPool_Manager::state()._instance.get(); }
inline void StopInPool(IEHandle& handle) {
  if (IEPool_Manager* p = RunningPool()) p->StopIE(handle);
}

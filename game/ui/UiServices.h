#pragma once
// Stopping a screen's timed work from its disable or destroy hooks. Work started with the screen as its
// owner ends with it anyway; this is for work a screen must cut short while it stays alive.
#include "game/core/IEPool_Manager.h"

inline void StopInPool(IEHandle& handle) {
  if (IEPool_Manager* p = IEPool_Manager::instance()) p->StopIE(handle);
}

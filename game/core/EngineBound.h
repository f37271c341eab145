#pragma once
// State S kept for the current engine in its service registry, keyed by this object's address:
//   S& Table() { static EngineBound<S> s; return s.get(); }
// The static only names the entry; the state itself belongs to the engine and goes with it. New code
// can say eng::EngineState<S, OwnerClass>() directly.
#include "engine/object/Engine.h"

template <class S>
class EngineBound {
 public:
  S& get() {
    if (eng::Engine* e = eng::Engine::Current()) return e->services().GetAt<S>(this);
    thread_local S blank;  // no engine, nothing kept
    blank = S{};
    return blank;
  }
};

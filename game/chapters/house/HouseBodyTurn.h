#pragma once
// Plays the actor's turn when it changes the way it faces while standing or walking: the mirror
// flips at once, and the "turn" trigger lets the animator show the body coming round.
#include "engine/object/Component.h"

class HouseBodyTurn : public eng::Component {
  TAPES_COMPONENT(HouseBodyTurn, eng::Component)
 public:
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
  }

  int turns = 0;  // turns shown so far
  void LateUpdate() override;

 private:
  int facing_ = 0;  // 0: not seen yet
};

#pragma once
// The footsteps of a walking actor: on the actor itself or on its walk rig's object below it. The walk clip's
// "OnStep" event, on the frame where a foot lands, takes a step; an actor with no animator at all steps every
// `interval` seconds of walking instead. A step is taken on the floor only (a kinematic walker never touches
// ground, so for it the floor under its feet is looked for) and plays one clip of the actor's step group.
// The clip is picked from a random stream of this component's own, seeded from the game's seed and the actor's
// name: steps never draw from the stream the creatures and the story draw from, so muting or moving them
// changes no patrol and no recording.
#include <cstdint>
#include <string>

#include "engine/data/Random.h"
#include "engine/object/Component.h"

class BiologyUnit_Ctrl;

class Footsteps_Ctrl : public eng::Component {
  TAPES_COMPONENT(Footsteps_Ctrl, eng::Component)
 public:
  float interval = 0.35f;  // s between steps, for an actor without an animator

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("interval", &Footsteps_Ctrl::interval);
    r.Method("OnStep", &Footsteps_Ctrl::OnStep);
  }

  int steps = 0;  // steps taken on the floor with a sound to play, heard or too far away to be

  void OnStep();
  void Awake() override;
  void Start() override;
  void Update() override;

  BiologyUnit_Ctrl* actor() const;
  bool isTimed() const { return timed_; }
  bool OnFloor() const;
  static uint64_t StreamSeed(uint64_t gameSeed, const std::string& actorName);

 private:
  eng::Random random_{1};
  float timer_ = 0;
  bool timed_ = false;
};

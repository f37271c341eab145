#pragma once
#include <vector>

#include "engine/math/Math.h"

// A thrown object's path with air drag, stepped with the physics step.
struct ParabolaData {
  float initVelocity = 10;
  float gravity = 9.8f;
  float gravityScale = 1;
  float airDrag = 0;
  float length = 10;

  template <class R>
  static void Reflect(R& r) {
    r.Field("initVelocity", &ParabolaData::initVelocity);
    r.Field("gravity", &ParabolaData::gravity);
    r.Field("gravityScale", &ParabolaData::gravityScale);
    r.Field("airDrag", &ParabolaData::airDrag);
    r.Field("length", &ParabolaData::length);
  }

  // fixedDeltaTime: the physics step in seconds. At most 1000 points.
  std::vector<eng::Vec3> GetLinePoints(eng::Vec3 initPos, eng::Vec3 targetPos, float fixedDeltaTime = 0.02f);

 private:
  std::vector<eng::Vec3> points_;
};

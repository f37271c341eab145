/*
 * Samples a throw from this object's position along its up direction and writes the points into
 * the line component. This happens every frame, or at once when the Update overload with arguments
 * sets a new aim.
 */
#include "game/core/DrawParabola_Ctrl.h"

#include <cmath>

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"

TAPES_DEFINE_COMPONENT(DrawParabola_Ctrl)

float DrawParabola_Ctrl::currentDeltaTime() const {
  const eng::Time& t = engine().time();
  float step = isFixedDeltaTime ? t.fixedDeltaTime : t.deltaTime;
  // The floor keeps time advancing in Draw even when the step or timeMultiple is zero or negative.
  return std::max(step * timeMultiple, 0.001f);
}

void DrawParabola_Ctrl::Draw() {
  eng::Vec3 p = transform().position();
  eng::Vec3 u = transform().up();
  linePoss.clear();
  // A negative length leaves the list empty, which also blanks the line below.
  if (length >= 0) {
    float tau = 0, s = 0;
    eng::Vec3 q = p;
    while (static_cast<int>(linePoss.size()) < kMaxPoints) {
      float dt = currentDeltaTime();
      linePoss.push_back(q);
      tau += dt;
      // Each point is computed from the launch position and total time, so step errors do not
      // build up. Straight up at speed 10, gravity 9.8 and tau 0.02, the rise is 0.2 - 0.00196 =
      // 0.19804.
      eng::Vec3 n = transform().position() + u * (initVelocity * tau) + eng::Vec3{0, -0.5f * gravity * tau * tau, 0};
      s += eng::Vec3::Distance(n, q);
      if (s > length) break;
      q = n;
    }
  }
  if (eng::Component* c = line.get()) {
    const eng::FieldInfo* f = c->type().info.FindField("positions");
    if (f)
      if (auto* pts = eng::FieldAddress<std::vector<eng::Vec3>>(*f, c->type().self(c))) *pts = linePoss;
  }
}

void DrawParabola_Ctrl::Update() { Draw(); }

// The arguments overwrite the fields, so later per-frame draws keep this aim.
void DrawParabola_Ctrl::Update(eng::Vec3 targetPos, eng::Vec3 direction, float velocity, float len) {
  transform().SetPosition(targetPos);
  eng::Vec3 d = direction.Normalized();
  if (d.Length() > 0) {
    // turn about z so that up points along the direction
    float deg = std::atan2(-d.x, d.y) * 180.0f / eng::kPi;
    // Direction (1, 0) gives -90 degrees, which turns up onto +x.
    transform().SetEulerAngles({0, 0, deg});
  }
  initVelocity = velocity;
  length = len;
  Draw();
}

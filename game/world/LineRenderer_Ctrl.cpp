/*
 * Draws a line through a chain of points and turns an end object along its last segment. Start
 * collects the distance joints, Update copies the point positions into the line each frame, and
 * SetLinesDistance changes the length of the joints.
 */
#include "game/world/LineRenderer_Ctrl.h"

#include <cmath>

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

TAPES_DEFINE_COMPONENT(LineRenderer_Ctrl)

eng::Rigidbody2D* LineRenderer_Ctrl::rigidbody() {
  if (!_rigidbody) _rigidbody = GetComponent<eng::Rigidbody2D>();
  return _rigidbody.get();
}

void LineRenderer_Ctrl::Start() {
  // Joints keep the order of linePoints; points without a joint are left out.
  joints_.clear();
  if (lineRenderer) lineRenderer->positions.resize(linePoints.size());
  for (auto& p : linePoints)
    if (p)
      if (auto* j = p->gameObject().GetComponent<eng::DistanceJoint2D>()) joints_.emplace_back(j);
  if (linePoss.empty()) linePoss.resize(linePoints.size());
}

void LineRenderer_Ctrl::Refresh() {
  linePoss.resize(linePoints.size());
  // A missing point keeps its last known position, so the line does not jump.
  for (size_t i = 0; i < linePoints.size(); ++i)
    if (linePoints[i]) linePoss[i] = linePoints[i]->position();
  if (lineRenderer) lineRenderer->positions = linePoss;
}

void LineRenderer_Ctrl::Update() {
  Refresh();
  if (linePoss.size() < 2 || !endTarget) return;
  eng::Vec3 up = linePoss[linePoss.size() - 2] - linePoss.back();
  // Two points in the same place give no direction, so the end object keeps its angle.
  if (up.x == 0 && up.y == 0) return;
  // Turn about z so the object's up points back along the rope.
  float degrees = std::atan2(-up.x, up.y) * 180.0f / 3.14159265f;
  // An up of (0, 1) gives 0 degrees and (1, 0) gives -90.
  endTarget->SetEulerAngles({0, 0, degrees});
}

void LineRenderer_Ctrl::SetLinesDistance(float distance) {
  for (auto& j : joints_)
    if (j) j->distance = distance;
}

void LineRenderer_Ctrl::SetLinesDistance(eng::Vec3 direction, float distance) {
  SetLinesDistance(distance);
  float k = 1;
  for (auto& j : joints_) {
    if (!j) continue;
    if (auto* rb = j->GetComponent<eng::Rigidbody2D>()) rb->SetVelocity({0, 0});
    // Lays the joints out in a straight line: a distance of 0.5 puts them 0.5, 1.0 and 1.5 along a
    // unit direction. Velocities are zeroed so that old swinging does not carry on.
    j->transform().SetLocalPosition(direction * (distance * k));
    k += 1;
  }
  Refresh();
}

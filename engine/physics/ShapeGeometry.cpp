/*
 * Describes collision shapes and breaks them into convex polygons and circles. The factory
 * functions fill a ShapeDef without checking it, Scaled applies an object's scale to one, and
 * BuildShapePieces validates the result and emits its pieces. Polygons are cleaned, turned
 * counter-clockwise and tested for crossings before the convexity test and the triangulation,
 * since both rely on that winding and on a simple outline.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

ShapeDef ShapeDef::Box(Vec2 size, Vec2 offset, float angle) {
  ShapeDef d;
  d.type = ShapeType::Box;
  d.size = size;
  d.offset = offset;
  d.angle = angle;
  return d;
}

ShapeDef ShapeDef::Circle(float radius, Vec2 offset) {
  ShapeDef d;
  d.type = ShapeType::Circle;
  d.radius = radius;
  d.offset = offset;
  return d;
}

ShapeDef ShapeDef::Capsule(Vec2 size, CapsuleDirection dir, Vec2 offset) {
  ShapeDef d;
  d.type = ShapeType::Capsule;
  d.size = size;
  d.capsuleDirection = dir;
  d.offset = offset;
  return d;
}

ShapeDef ShapeDef::Polygon(std::vector<Vec2> points, Vec2 offset) {
  ShapeDef d;
  d.type = ShapeType::Polygon;
  d.points = std::move(points);
  d.offset = offset;
  return d;
}

namespace {

// Counter-clockwise for positive angles, in radians.
Vec2 Rotate(Vec2 p, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Positive when b points to the left of a, which is what the winding, convexity and inside tests
// build on.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

// Offsets keep the sign of the scale while sizes and radius take its magnitude. A circle stays a
// circle by using the larger axis: radius 0.5 at scale (2, -3) becomes 1.5.
ShapeDef ShapeDef::Scaled(Vec2 scale) const {
  ShapeDef d = *this;
  float ax = std::fabs(scale.x), ay = std::fabs(scale.y);
  bool mirrored = (scale.x < 0) != (scale.y < 0);
  d.offset = {offset.x * scale.x, offset.y * scale.y};
  d.size = {size.x * ax, size.y * ay};
  d.radius = radius * std::max(ax, ay);
  // Flipping one axis reverses the sense of rotation, so 30 degrees becomes -30; flipping both is
  // a half turn and leaves the angle alone.
  d.angle = mirrored ? -angle : angle;
  if (type == ShapeType::Polygon) {
    // Bake the rotation in so unequal scale stays exact.
    for (size_t i = 0; i < points.size(); ++i) {
      Vec2 r = Rotate(points[i], angle);
      d.points[i] = {r.x * scale.x, r.y * scale.y};
    }
    d.angle = 0;
    // A mirror swaps the winding, and reversing the order restores it.
    if (mirrored) std::reverse(d.points.begin(), d.points.end());
  }
  return d;
}

namespace physics_detail {

// Shoelace sum: positive for counter-clockwise outlines, negative for clockwise, 0 for an empty
// list.
float SignedArea(const std::vector<Vec2>& pts) {
  float a = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) a += Cross(pts[i], pts[(i + 1) % n]);
  return 0.5f * a;
}

namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Each segment must have the other's ends strictly on opposite sides, so touching ends and
// collinear overlaps do not count as crossing.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Compares edges that are not neighbours; j starts at i + 2 because adjacent edges share a vertex.
bool SelfIntersects(const std::vector<Vec2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the wrap
      if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}

// Expects counter-clockwise input. Straight corners pass, and a star that always turns left would
// too, which is why crossings are ruled out first.
bool IsConvex(const std::vector<Vec2>& p) {
  for (size_t i = 0, n = p.size(); i < n; ++i)
    if (Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) < 0) return false;
  return true;
}

// The triangle must be counter-clockwise; points on its border count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon.
bool Triangulate(std::vector<Vec2> v, std::vector<std::vector<Vec2>>& tris) {
  // Every pass removes one vertex or gives up, so the loop ends.
  while (v.size() > 3) {
    size_t n = v.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      Vec2 a = v[(i + n - 1) % n], b = v[i], c = v[(i + 1) % n];
      float turn = Cross(b - a, c - b);
      if (std::fabs(turn) < 1e-9f) {  // collinear or a zero-area spike: drop the vertex
        v.erase(v.begin() + long(i));
        clipped = true;
        break;
      }
      // A right turn is a reflex corner and cannot be an ear.
      if (turn < 0) continue;
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        Vec2 q = v[k];
        // Compared by position, so another vertex lying exactly on a corner does not block the
        // ear.
        if (q == a || q == b || q == c) continue;
        if (InTriangle(q, a, b, c)) empty = false;
      }
      if (!empty) continue;
      tris.push_back({a, b, c});
      v.erase(v.begin() + long(i));
      clipped = true;
    }
    if (!clipped) return false;
  }
  if (v.size() == 3 && SignedArea(v) > 0) tris.push_back(v);
  return true;
}

// The area test also rejects clockwise outlines, whose signed area is negative.
bool GoodPolygon(const std::vector<Vec2>& p, float minEdge) {
  if (p.size() < 3) return false;
  for (size_t i = 0, n = p.size(); i < n; ++i)
    if ((p[(i + 1) % n] - p[i]).SqrLength() < minEdge * minEdge) return false;
  return SignedArea(p) > minEdge * minEdge;
}

}  // namespace

// Points are rotated about the shape's origin, then moved by the offset. On failure out is empty
// and error holds the reason. maxVertices must be at least 3, or the fan below would not advance.
bool BuildShapePieces(const ShapeDef& def, int maxVertices, float minEdge, std::vector<ConvexPiece>& out,
                      std::string& error) {
  out.clear();
  if (!Finite(def.offset) || !std::isfinite(def.angle)) {
    error = "shape offset or angle is not finite";
    return false;
  }
  auto place = [&](Vec2 p) { return Rotate(p, def.angle) + def.offset; };
  auto addBox = [&](float hx, float hy, Vec2 center) {
    ConvexPiece piece;
    piece.points = {place(center + Vec2{-hx, -hy}), place(center + Vec2{hx, -hy}), place(center + Vec2{hx, hy}),
                    place(center + Vec2{-hx, hy})};
    out.push_back(std::move(piece));
  };
  auto addCircle = [&](float r, Vec2 center) {
    ConvexPiece piece;
    piece.isCircle = true;
    piece.radius = r;
    piece.center = place(center);
    out.push_back(std::move(piece));
  };

  switch (def.type) {
    case ShapeType::Box:
      if (!Finite(def.size) || def.size.x < minEdge || def.size.y < minEdge) {
        error = "box size is too small or not finite";
        return false;
      }
      addBox(def.size.x * 0.5f, def.size.y * 0.5f, {});
      return true;
    case ShapeType::Circle:
      if (!std::isfinite(def.radius) || def.radius < minEdge * 0.5f) {
        error = "circle radius is too small or not finite";
        return false;
      }
      addCircle(def.radius, {});
      return true;
    case ShapeType::Capsule: {
      if (!Finite(def.size) || def.size.x < minEdge || def.size.y < minEdge) {
        error = "capsule size is too small or not finite";
        return false;
      }
      bool vertical = def.capsuleDirection == CapsuleDirection::Vertical;
      float across = vertical ? def.size.x : def.size.y;
      float along = vertical ? def.size.y : def.size.x;
      float r = across * 0.5f;
      float half = (along - across) * 0.5f;  // half length of the straight part
      // Also catches a length shorter than the width: a vertical {2, 1} gives half = -0.5 and
      // becomes a circle of radius 1. A vertical {1, 3} goes on with r = 0.5 and half = 1, a 1 by
      // 2 box with caps centred at y = 1 and -1.
      if (half < minEdge * 0.5f) {  // no straight part left: a circle
        addCircle(r, {});
        return true;
      }
      Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
      if (vertical)
        addBox(r, half, {});
      else
        addBox(half, r, {});
      addCircle(r, axis * half);
      addCircle(r, axis * -half);
      return true;
    }
    case ShapeType::Polygon: {
      std::vector<Vec2> pts;
      pts.reserve(def.points.size());
      for (Vec2 p : def.points) {
        if (!Finite(p)) {
          error = "polygon point is not finite";
          return false;
        }
        Vec2 w = place(p);
        // Merges points closer than minEdge to the last one kept; the loop after this does the
        // same across the closing edge.
        if (!pts.empty() && (w - pts.back()).SqrLength() < minEdge * minEdge) continue;
        pts.push_back(w);
      }
      while (pts.size() > 1 && (pts.front() - pts.back()).SqrLength() < minEdge * minEdge) pts.pop_back();
      if (pts.size() < 3) {
        error = "polygon needs at least 3 distinct points";
        return false;
      }
      float area = SignedArea(pts);
      if (std::fabs(area) < minEdge * minEdge) {
        error = "polygon has no area";
        return false;
      }
      // A mirrored polygon arrives clockwise.
      if (area < 0) std::reverse(pts.begin(), pts.end());
      if (SelfIntersects(pts)) {
        error = "polygon edges cross each other";
        return false;
      }
      if (IsConvex(pts)) {
        if (int(pts.size()) <= maxVertices && GoodPolygon(pts, minEdge)) {
          out.push_back({false, {}, 0, pts});
          return true;
        }
        // Too many vertices: a fan of convex pieces sharing the first vertex.
        for (size_t start = 1; start + 1 < pts.size(); start += size_t(maxVertices - 2)) {
          // With 12 points and maxVertices 8, the pieces are 0, 1..7 and 0, 7..11. The step of
          // maxVertices - 2 makes neighbours share the edge from vertex 0 to 7, leaving no gap.
          ConvexPiece piece;
          piece.points.push_back(pts[0]);
          for (size_t k = start; k < pts.size() && piece.points.size() < size_t(maxVertices); ++k)
            piece.points.push_back(pts[k]);
          if (GoodPolygon(piece.points, minEdge)) out.push_back(std::move(piece));
        }
      } else {
        std::vector<std::vector<Vec2>> tris;
        if (!Triangulate(pts, tris)) {
          error = "polygon could not be split into triangles";
          return false;
        }
        // Slivers are dropped silently; the shape fails only when no piece is left.
        for (auto& t : tris)
          if (GoodPolygon(t, minEdge)) out.push_back({false, {}, 0, std::move(t)});
      }
      if (out.empty()) {
        error = "polygon pieces are all too thin";
        return false;
      }
      return true;
    }
  }
  error = "unknown shape type";
  return false;
}

}  // namespace physics_detail
}  // namespace eng

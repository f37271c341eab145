#pragma once
// Small helpers shared by the renderer's passes; not part of the render API.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace eng::render_detail {

inline SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

inline uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

inline float Noise01(int x, int y) {
  return (Hash(uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u) & 0xFFFF) / 65535.0f;
}

inline SDL_Vertex V(float x, float y, SDL_Color c, float u = 0, float v = 0) {
  SDL_Vertex r;
  r.position = {x, y};
  r.color = c;
  r.tex_coord = {u, v};
  return r;
}

// SDL's software renderer turns triangle pairs that form an axis-aligned rectangle into rounded
// blits, which mirrors tiny textures and leaves seams between mesh cells. A centre vertex per cell
// keeps it on the triangle path.
inline void PushCell(std::vector<SDL_Vertex>& v, std::vector<int>& idx, int a, int b, int c, int d, bool fan) {
  if (!fan) {
    idx.insert(idx.end(), {a, b, c, a, c, d});
    return;
  }
  SDL_Vertex m;
  const SDL_Vertex* q[4] = {&v[a], &v[b], &v[c], &v[d]};
  float px = 0, py = 0, u = 0, w = 0;
  int r = 0, g = 0, bl = 0, al = 0;
  for (auto* x : q) {
    px += x->position.x; py += x->position.y; u += x->tex_coord.x; w += x->tex_coord.y;
    r += x->color.r; g += x->color.g; bl += x->color.b; al += x->color.a;
  }
  m.position = {px / 4, py / 4};
  m.tex_coord = {u / 4, w / 4};
  m.color = {Uint8(r / 4), Uint8(g / 4), Uint8(bl / 4), Uint8(al / 4)};
  int mi = static_cast<int>(v.size());
  v.push_back(m);
  idx.insert(idx.end(), {a, b, mi, b, c, mi, c, d, mi, d, a, mi});
}

}  // namespace eng::render_detail

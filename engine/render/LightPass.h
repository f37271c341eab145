#pragma once
// The frame's 2D lights as a light map multiplied over the lit part of the picture. The map is drawn
// at a quarter of the picture's resolution (half on the software renderer, which cannot scale it up
// smoothly): the global lights summed are its clear colour, each point light adds a grey disc of its
// shape tinted by its colour. Channels stop at 1. With the picture shader the last multiply can be
// left to the shader, which does it as it reads the scene (`deferred`).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Texture;
class TextureCache;
struct Camera2D;
struct LightDraw;

class LightPass {
 public:
  LightPass(SDL_Renderer* sdl, TextureCache& cache, bool software);
  ~LightPass();
  LightPass(const LightPass&) = delete;
  LightPass& operator=(const LightPass&) = delete;

  // Draws the map of `lights` seen by `camera`, for a picture of w x h pixels. Leaves it the target.
  void Build(const std::vector<LightDraw>& lights, const Camera2D& camera, int w, int h);
  // Multiplies the map into the current render target.
  void Apply();
  // The map as last built, or null.
  SDL_Texture* map() const;

  // The map still has to be multiplied into the scene; whoever does it clears this.
  bool deferred = false;
  // Multiplies a deferred map into `scene` now (when the shader will not).
  void ApplyDeferred(SDL_Texture* scene);

 private:
  // A point light's shape as a small grey disc, added into the map; one per quantised shape.
  SDL_Texture* Disc(float innerRatio, float falloff);

  SDL_Renderer* sdl_;
  TextureCache& cache_;
  bool software_;
  std::unordered_map<uint32_t, std::shared_ptr<Texture>> discs_;  // key: quantised shape
};

}  // namespace eng

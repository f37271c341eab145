#pragma once
// The picture pass: the lit scene on its way to the screen. Bloom first (the bright part, to the
// fourth power, blurred by down- and up-sampling, added back), then one resample for lens distortion
// and chromatic aberration with white balance as its colour, then film grain on top. It runs one of
// three ways: on the CPU into the headless surface (PictureRemap), as one GL shader with a window on
// SDL's OpenGL renderers (GlPicturePass), or as separate SDL_Renderer passes everywhere else.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/PictureRemap.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace eng {

class GlPicturePass;
class LightPass;
class Texture;
class TextureCache;
struct PostEffects;
enum class FilmGrainType;

class PicturePass {
 public:
  // `surface`: the headless output, null with a window. `software`: SDL's software renderer.
  PicturePass(SDL_Renderer* sdl, SDL_Surface* surface, TextureCache& cache, LightPass& light, bool software);
  ~PicturePass();
  PicturePass(const PicturePass&) = delete;
  PicturePass& operator=(const PicturePass&) = delete;

  // The single-shader pass; false and why when SDL's renderer cannot run it.
  bool CreateShader(std::string* why);
  bool HasShader() const { return shader_ != nullptr; }
  void UseShader(bool on) { useShader_ = on; }
  // The player's brightness: a gain on the finished picture, 0.5..2; 1 leaves it as drawn.
  void SetBrightness(float gain);
  float brightness() const { return brightness_; }
  // The shader draws this frame's picture (a window, the shader built and wanted).
  bool ShaderActive() const { return shader_ && useShader_ && !surface_; }

  // Bloom of `scene` (w x h), kept for ToScreen, or added to the scene when nothing later will.
  void Bloom(SDL_Texture* scene, const PostEffects& post, int w, int h);
  // Draws `picture` into the letterboxed `viewport` of the screen (or the headless surface) with the
  // frame's effects, adding the bloom and a deferred light map if they are still pending.
  void ToScreen(SDL_Texture* picture, const PostEffects& post, const Rect& viewport, int outputHeight);
  // Forgets the frame: its bloom and the grain texture it kept alive.
  void EndFrame();

 private:
  struct GrainLook {
    int scale = 1;    // screen pixels per grain texel
    float alpha = 0;  // 0..1
  };
  static GrainLook GrainLookFor(FilmGrainType type, float intensity);
  std::shared_ptr<Texture> GrainTexture(const Texture& source);
  struct GrainFrame {
    std::shared_ptr<Texture> texture;  // null: no grain this frame
    GrainLook look;
    int offsetX = 0, offsetY = 0;      // the tiling's random placement, screen pixels
  };
  // This frame's grain for whichever pass runs, each call a fresh placement.
  GrainFrame NextGrain(const PostEffects& post);
  void DrawGrain(const PostEffects& post, const Rect& viewport);
  void AddBloom(SDL_Texture* target, float intensity);
  void Brighten(const SDL_Rect& area);
  void ToSurface(SDL_Texture* picture, const PostEffects& post, const Rect& viewport, const uint8_t balance[3],
                 float lens, float aberration);

  SDL_Renderer* sdl_;
  SDL_Surface* surface_;
  TextureCache& cache_;
  LightPass& light_;
  bool software_;
  std::unique_ptr<GlPicturePass> shader_;
  bool useShader_ = true;
  float brightness_ = 1;
  bool saidNoLift_ = false;
  PictureRemap remap_;
  std::vector<uint8_t> scenePixels_, bloomPixels_;
  SDL_Texture* bloomOut_ = nullptr;  // this frame's bloom, until added
  std::shared_ptr<Texture> grain_;   // the built-in grain
  struct GrainEntry {
    std::shared_ptr<Texture> texture;
    uint32_t version = 0;
  };
  std::unordered_map<uint64_t, GrainEntry> grainFrom_;  // key: source texture id
  std::vector<std::shared_ptr<Texture>> keepAlive_;     // grain sources used this frame
  uint32_t grainSeed_ = 0x9E3779B9u;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> idx_;
};

}  // namespace eng

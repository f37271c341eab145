#pragma once
// The window's last picture pass as one fragment shader on SDL's OpenGL renderer: bloom added, lens
// distortion, chromatic aberration, white balance and film grain in a single full-screen draw, where
// SDL_Renderer alone needs four blended passes. Draws straight into the back buffer between SDL's
// own commands and puts back every piece of GL state it touches, so SDL's state cache stays true.
// Only SDL's "opengl" renderer with plain 2D textures qualifies; everything else keeps the passes.
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class GlPicturePass {
 public:
  // Null when the renderer is not SDL's OpenGL one or the shader does not build; why says which.
  static std::unique_ptr<GlPicturePass> Create(SDL_Renderer* renderer, std::string* why = nullptr);
  ~GlPicturePass();
  GlPicturePass(const GlPicturePass&) = delete;
  GlPicturePass& operator=(const GlPicturePass&) = delete;

  struct Params {
    SDL_Texture* scene = nullptr;  // the lit picture, sampled texel for texel
    int width = 0, height = 0;     // scene size = the letterboxed area, window pixels
    int left = 0, top = 0;         // the letterboxed area's place in the window, y down
    int outputHeight = 0;          // the back buffer's height
    SDL_Texture* bloom = nullptr;  // optional, smoothly upsampled and added with bloomStrength
    float bloomStrength = 0;
    float lens = 0;                // -1..1
    float aberration = 0;          // 0..1
    float balance[3] = {1, 1, 1};  // per-channel multipliers
    SDL_Texture* grain = nullptr;  // optional: colour the lift, alpha the darkening
    int grainWidth = 0, grainHeight = 0, grainScale = 1, grainOffsetX = 0, grainOffsetY = 0;
    float grainStrength = 0;       // 0..1, scales the alpha
  };
  // Draws into the current target (the back buffer). False, with nothing drawn, when a texture
  // cannot be bound as a plain 2D texture.
  bool Draw(const Params& p);

  struct Gl;  // the GL entry points, loaded through SDL

 private:
  GlPicturePass() = default;
  enum Feature { kLens = 1, kSplit = 2, kBloom = 4, kGrain = 8, kVariants = 16 };
  struct Program {
    unsigned id = 0;
    bool failed = false;
    int scene = -1, bloom = -1, grain = -1, size = -1, lens = -1, lensNorm = -1, grow = -1, bloomK = -1,
        balance = -1, grainTexels = -1, grainScale = -1, grainOffset = -1, grainAlpha = -1, corner = -1;
  };
  const Program* ProgramFor(int features, std::string* log);
  std::unique_ptr<Gl> gl_;
  SDL_Renderer* renderer_ = nullptr;
  unsigned vertexShader_ = 0;
  Program programs_[kVariants];
};

}  // namespace eng

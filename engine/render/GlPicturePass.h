#pragma once
// The window's last picture pass as one fragment shader on SDL's OpenGL renderer: bloom added, lens
// distortion, chromatic aberration, white balance and film grain in a single full-screen draw, where
// SDL_Renderer alone needs four blended passes. Draws straight into the back buffer between SDL's
// own commands and puts back every piece of GL state it touches, so SDL's state cache stays true.
// SDL's "opengl" and "opengles2" renderers with plain 2D textures qualify; everything else keeps the
// passes.
#include <functional>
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
    SDL_Texture* scene = nullptr;  // the picture, sampled texel for texel
    SDL_Texture* light = nullptr;  // optional: a light map not yet multiplied into the scene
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
  // Bloom's first two steps into SDL targets of width x height (a quarter of the picture): bright
  // gets the picture (times the light map, if given) to the fourth power, soft the blurred result
  // the picture pass adds. tiny is the size of the blur's coarse copy (a sixteenth). Leaves soft as
  // SDL's render target.
  bool Bloom(SDL_Texture* picture, SDL_Texture* light, SDL_Texture* bright, SDL_Texture* soft, int width, int height,
             int tinyWidth, int tinyHeight);

  struct Gl;  // the GL entry points, loaded through SDL

 private:
  GlPicturePass() = default;
  enum Feature { kLens = 1, kSplit = 2, kBloom = 4, kGrain = 8, kLight = 16, kVariants = 32 };
  static constexpr int kUnits = 4;
  struct Program {
    unsigned id = 0;
    bool failed = false;
  };
  struct Uniforms {
    Gl& gl;
    unsigned program;
    void F(const char* name, float a);
    void F(const char* name, float a, float b);
    void F(const char* name, float a, float b, float c);
  };
  unsigned Link(const std::string& fragment, std::string* log);
  unsigned ProgramFor(int features, std::string* log);
  bool Run(unsigned program, SDL_Texture* const (&units)[kUnits], const int (&viewport)[4],
           const std::function<void(Uniforms&)>& uniforms);
  void DrawQuadEs(const float* quad);
  std::unique_ptr<Gl> gl_;
  SDL_Renderer* renderer_ = nullptr;
  bool es_ = false;  // SDL's OpenGL ES 2 renderer (phones) rather than desktop OpenGL
  unsigned vertexShader_ = 0, soften_ = 0;
  unsigned bright_[2] = {};  // without and with a light map
  Program programs_[kVariants];
};

}  // namespace eng

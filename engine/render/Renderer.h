#pragma once
// Immediate-mode 2D renderer on SDL_Renderer. Each frame: BeginFrame, submit draws, lights and post
// settings, EndFrame. World draws are sorted by (sorting layer, order in layer, submission), lit by the
// frame's lights, post-processed, then screen-space draws go on top in submission order.
// Screen coordinates are window pixels, y down, from the top-left. World and viewport are y up.
// This class sorts, batches and draws; the GPU copies of textures, the atlas and the render targets
// are TextureCache's, the light map is LightPass's, and the post effects on the way to the screen
// are PicturePass's.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/TypeInfo.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class LightPass;
class PicturePass;
class TextureCache;

inline constexpr float kAspect = 16.0f / 9.0f;
inline constexpr float kReferenceWidth = 1920.0f, kReferenceHeight = 1080.0f;

struct Camera2D {
  Vec2 position{};
  float orthographicSize = 1.35f;  // half the visible height, world units
  Color background = Color::Black();
};

enum class MaterialType { Default, Unlit, Dissolve };

struct Material {
  MaterialType type = MaterialType::Default;
  float blend = 0;  // Dissolve: 0 whole, 1 gone
};

// Draws sharing a group id sort as one block at the group's layer and order, then among themselves.
struct DrawGroup {
  int id = -1;  // -1: no group
  int sortingLayer = 0;
  int orderInLayer = 0;
};

struct SpriteDraw {
  const Sprite* sprite = nullptr;
  Mat4 world{};  // full 3D transform; x and y are kept, z is dropped
  Color tint = Color::White();
  int sortingLayer = 0;  // index from SortingLayers
  int orderInLayer = 0;
  DrawGroup group{};
  bool lit = true;
  Material material{};
  bool flipX = false, flipY = false;
};

struct LineDraw {
  std::vector<Vec2> points{};  // world units
  float width = 0.02f;       // world units
  Color color = Color::White();
  int sortingLayer = 0;
  int orderInLayer = 0;
  DrawGroup group{};
  bool lit = false;
  bool loop = false;
};

struct LightDraw {
  enum Type { Global, Point };
  Type type = Point;
  Vec2 position{};
  Color color = Color::White();
  float intensity = 1;
  float radius = 1;       // outer, world units
  float innerRadius = 0;  // full intensity inside
  float falloff = 0.5f;   // 0 soft and wide, 0.5 linear, 1 tight
};

enum class FilmGrainType { Thin1, Thin2, Medium1, Medium2, Large1, Large2, Custom };

struct PostEffects {
  struct {
    bool enabled = false;
    FilmGrainType type = FilmGrainType::Thin1;
    float intensity = 0.5f;  // 0..1
    std::shared_ptr<Texture> custom;  // for Custom: alpha is the grain
  } filmGrain;
  struct {
    bool enabled = false;
    float intensity = 0;  // 0..1
  } chromaticAberration;
  struct {
    bool enabled = false;
    float intensity = 0;  // -1..1, positive bulges
  } lensDistortion;
  struct {
    bool enabled = false;
    float temperature = 0;  // -100..100, positive warmer
    float tint = 0;         // -100..100, positive more magenta
  } whiteBalance;
  struct {
    bool enabled = false;
    float intensity = 1;
  } bloom;
};

struct ScreenQuadDraw {
  Rect rect{};  // screen pixels, x/y top-left
  Color color = Color::White();
  std::optional<Rect> clip{};  // screen pixels
};

struct ScreenSpriteDraw {
  const Sprite* sprite = nullptr;
  Rect rect{};
  Color tint = Color::White();
  std::optional<Rect> clip{};
  bool flipX = false, flipY = false;
};

struct TextDraw {
  const TextLayout* layout = nullptr;  // read during the call; need not outlive it
  Vec2 position{};     // screen pixels of the layout box's top-left
  float scale = 1;     // layout pixels to screen pixels; ReferenceToScreen().scale for UI text
  Color tint = Color::White();
  std::optional<Rect> clip{};
  float stretchX = 1;  // extra horizontal scale, for text under a non-uniformly scaled parent
};

struct WorldTextDraw {
  const TextLayout* layout = nullptr;
  Mat4 world{};                // the layout box's top-left sits at the origin
  float pixelsPerUnit = 100;   // layout pixels per world unit
  Color tint = Color::White();
  int sortingLayer = 0;
  int orderInLayer = 0;
  DrawGroup group{};
  bool lit = false;
};

// Reference pixels (1920x1080, y down) to screen pixels: screen = offset + ref * scale.
struct ScreenTransform {
  Vec2 offset;
  float scale = 1;
  Vec2 Apply(Vec2 p) const { return offset + p * scale; }
  Rect ApplyRect(Rect r) const { return {offset.x + r.x * scale, offset.y + r.y * scale, r.width * scale, r.height * scale}; }
  Vec2 Inverse(Vec2 p) const { return (p - offset) / scale; }
};

struct RenderStats {
  int worldItems = 0, screenItems = 0, geometryCalls = 0, lights = 0;
  int culled = 0;     // world items wholly outside the view, not drawn
  int litLayers = 0;  // lit stretches after an unlit item, each a full-size layer cleared, lit and laid over
};

class Renderer {
 public:
  static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, std::string* error = nullptr);
  static std::unique_ptr<Renderer> CreateHeadless(int width, int height, std::string* error = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void BeginFrame(const Camera2D& camera);
  void DrawSprite(const SpriteDraw& d);
  void DrawLine(const LineDraw& d);
  void DrawWorldText(const WorldTextDraw& d);
  void AddLight(const LightDraw& light);
  PostEffects& post() { return post_; }
  // The player's brightness: a gain on the finished picture, 0.5..2; 1 leaves it as drawn.
  void SetBrightness(float gain);
  float brightness() const;
  void DrawScreenQuad(const ScreenQuadDraw& d);
  void DrawScreenSprite(const ScreenSpriteDraw& d);
  void DrawText(const TextDraw& d);
  void EndFrame();

  // Output size and the 16:9 letterboxed area inside it, screen pixels.
  int outputWidth() const { return outW_; }
  int outputHeight() const { return outH_; }
  Rect viewportPixels() const { return viewport_; }
  ScreenTransform ReferenceToScreen() const;
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToViewport(Vec2 world) const;     // 0..1 across the letterbox, y up
  Vec2 ViewportToWorld(Vec2 viewport) const;
  const Camera2D& camera() const { return camera_; }

  // The last finished frame: kept after every EndFrame when headless; with a window only after
  // CaptureNextFrame, since a presented back buffer cannot be read back.
  void CaptureNextFrame() { captureNext_ = true; }
  Image ReadPixels() const { return lastFrame_; }
  bool SavePng(const std::string& path, std::string* error = nullptr) const;
  const RenderStats& stats() const { return stats_; }
  bool headless() const { return surface_ != nullptr; }
  // With SDL's OpenGL renderer the last picture pass is one shader instead of several SDL passes.
  // On by default where it exists; off draws with SDL_Renderer alone (the two are compared in tests).
  bool HasShaderPicturePass() const;
  void UseShaderPicturePass(bool on);

 private:
  Renderer();
  struct WorldItem;
  bool Init(std::string* error);
  void UpdateViewport();
  void FlushBatch();
  void DrawSpriteItem(const WorldItem& item);
  void BuildLine(const WorldItem& item);
  void DrawWorld();
  void DrawScreenItems();
  uint32_t NextSeq(const DrawGroup& group);
  bool OutOfView(const Mat4& world, float x0, float y0, float w, float h);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  int outW_ = 0, outH_ = 0;
  Rect viewport_;
  Camera2D camera_;
  PostEffects post_;
  RenderStats stats_;
  bool inFrame_ = false, captureNext_ = false;
  bool software_ = false;  // SDL's software renderer: fan quads, pre-flipped textures
  bool gl_ = false;        // SDL's "opengl" or "opengles2" renderer
  uint32_t targetFormat_ = 0;  // SDL pixel format of our render targets, chosen in Init
  int premultipliedBlend_ = 0;  // SDL_BlendMode for a layer holding premultiplied colour
  Image lastFrame_;
  std::vector<std::shared_ptr<Texture>> keepAlive_;  // textures referenced by this frame's draws
  std::unique_ptr<TextureCache> cache_;
  std::unique_ptr<LightPass> light_;
  std::unique_ptr<PicturePass> picture_;

  // Reused every frame so drawing does not allocate.
  std::vector<SDL_Vertex> verts_;
  std::vector<int> idx_;
  SDL_Texture* batchTex_ = nullptr;
  std::vector<const WorldItem*> order_;
  std::unordered_map<int, uint32_t> groupFirstSeq_;  // by group id: its first member's submission
  uint32_t nextSeq_ = 0;

  std::vector<WorldItem> world_;
  std::vector<LightDraw> lights_;
  struct ScreenItem;
  std::vector<ScreenItem> screen_;
};

}  // namespace eng

// Names for content files.
TAPES_ENUM_NAMES(eng::MaterialType, "Default", "Unlit", "Dissolve");
TAPES_ENUM_NAMES(eng::LightDraw::Type, "Global", "Point");
TAPES_ENUM_NAMES(eng::FilmGrainType, "Thin1", "Thin2", "Medium1", "Medium2", "Large1", "Large2", "Custom");

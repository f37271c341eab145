#pragma once
// The engine module that draws the scene: owns a Renderer, gathers the render components registered
// with it each frame, then runs the screen-space passes (the UI draws through these) on top.
//
// Sprite assets: "sprites/door" names the first frame of assets/sprites/door.sprite (or .sprite.txt,
// .png); "sprites/door#Door_Open" names the frame called Door_Open. AssetRef<SpriteSheet> gives the
// whole sheet. Fonts load from .ttf/.ttc/.otf files.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

struct SDL_Window;

namespace eng {

class Camera;
class RenderComponent;
class Light2D;
class PostProcessVolume;
class Font;

class RenderModule : public EngineModule {
 public:
  explicit RenderModule(std::unique_ptr<Renderer> renderer);
  ~RenderModule() override;
  // Null (and `error` set) when SDL cannot make the renderer.
  static std::unique_ptr<RenderModule> CreateForWindow(SDL_Window* window, std::string* error = nullptr);
  static std::unique_ptr<RenderModule> CreateHeadless(int width, int height, std::string* error = nullptr);

  void OnAttach(Engine& engine) override;
  void Render() override;
  // Headless runs that nobody looks at skip drawing; a screenshot then draws the frame it saves.
  void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
  bool drawEveryFrame() const { return drawEveryFrame_; }

  Renderer& renderer() { return *renderer_; }
  const Renderer& renderer() const { return *renderer_; }
  SortingLayers& sortingLayers() { return layers_; }
  const SortingLayers& sortingLayers() const { return layers_; }
  Engine* engine() const { return engine_; }

  // The camera the frame is drawn from: the first enabled one tagged "MainCamera", else the first
  // enabled one. Null when the scene has none (the frame is then only the background and screen passes).
  Camera* mainCamera() const;

  // Screen-space passes run after the world, in ascending order (ties: the order added). The returned
  // id removes the pass; removing an unknown id does nothing.
  int AddScreenPass(int order, std::function<void(Renderer&)> pass);
  void RemoveScreenPass(int id);

  // Writes the last frame as PNG. With a window, draws one more frame to capture it.
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

  // The font TextMesh falls back on when it names none. Null when it cannot be opened.
  std::shared_ptr<Font> defaultFont();

  // Called by the components from OnEnable/OnDisable.
  void Register(RenderComponent* c);
  void Unregister(RenderComponent* c);
  void Register(Camera* c);
  void Unregister(Camera* c);
  void Register(Light2D* l);
  void Unregister(Light2D* l);
  void Register(PostProcessVolume* v);
  void Unregister(PostProcessVolume* v);

  size_t rendererCount() const { return renderers_.size(); }
  uint64_t framesRendered() const { return frames_; }

 private:
  void DrawFrame();
  bool drawEveryFrame_ = true;
  struct ScreenPass {
    int id, order;
    std::function<void(Renderer&)> fn;
  };
  void ApplyPost();

  std::unique_ptr<Renderer> renderer_;
  SortingLayers layers_;
  Engine* engine_ = nullptr;
  std::vector<RenderComponent*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light2D*> lights_;
  std::vector<PostProcessVolume*> volumes_;
  std::vector<ScreenPass> passes_;
  int nextPassId_ = 1;
  uint64_t frames_ = 0;
  std::shared_ptr<Font> defaultFont_;
  bool fontTried_ = false;
};

// Registers Camera, SpriteRenderer, SortingGroup, LineRenderer, Light2D, PostProcessVolume, TextMesh.
void RegisterRenderTypes();

}  // namespace eng

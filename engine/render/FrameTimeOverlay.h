#pragma once
// Developer overlay: F3 shows what the frames cost in the top-left corner, so a slow room can be seen
// while playing. The numbers are the engine's own frame timing (Engine::lastFrameTiming), averaged
// over the last kWindow frames so they can be read, with the slowest frame of that window beside them,
// and the live object count. The game attaches it only for developer runs.
#include <memory>
#include <string>

#include "engine/object/Engine.h"
#include "engine/render/Text.h"

namespace eng {

class RenderModule;
class Renderer;

class FrameTimeOverlay : public EngineModule {
 public:
  static constexpr int kWindow = 10;           // frames per refresh of the figures
  static constexpr int kScreenPassOrder = 2000;  // over the interface
  static constexpr float kFontSize = 28;         // reference pixels

  // Its screen pass stays with the render module: modules go together with their engine, in no set
  // order, so neither may reach the other on the way out.
  void OnAttach(Engine& engine) override;
  void Render() override;

  bool visible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  // The lines shown, empty until a window of frames has been measured.
  const std::string& text() const { return text_; }

 private:
  void Draw(Renderer& r);
  Engine* engine_ = nullptr;
  RenderModule* render_ = nullptr;
  int passId_ = 0;
  bool visible_ = false;
  FrameTiming sum_{};
  double slowest_ = 0;
  int counted_ = 0;
  std::string text_;
  std::unique_ptr<TextLayout> layout_;  // of text_, rebuilt when it changes
};

}  // namespace eng

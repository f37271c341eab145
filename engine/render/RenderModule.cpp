/*
 * Keeps the lists of active cameras, lights, drawables and effect volumes, and turns them into one
 * frame each time Render is called. Components add and remove themselves through Register and
 * Unregister as they are enabled and disabled. A frame goes from camera and lights to world draws,
 * then effect settings, then the screen passes in ascending order. Attaching to the engine also
 * installs the loaders for sprites, sheets and fonts.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <unordered_map>

#include "engine/data/Log.h"
#include "engine/object/Assets.h"
#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace eng {

namespace {

// Sheets by file, shared by every frame loaded from them so the frames share one texture. Each frame
// handed out keeps its sheet alive (aliasing pointer), so the cache only holds weak references.
struct SheetCache {
  std::unordered_map<std::string, std::weak_ptr<SpriteSheet>> sheets;
  std::shared_ptr<SpriteSheet> Get(const std::filesystem::path& file, std::string* error) {
    std::string key = file.string();
    // An expired entry locks to null and the file is loaded again. The lookup may leave an empty
    // entry behind, which a later successful load overwrites.
    if (auto s = sheets[key].lock()) return s;
    SpriteSheet loaded = LoadSpriteFile(key, error);
    if (loaded.empty()) {
      // The loader's own message is kept when it gave one.
      if (error && error->empty()) *error = key + ": no frames";
      return nullptr;
    }
    auto s = std::make_shared<SpriteSheet>(std::move(loaded));
    sheets[key] = s;
    return s;
  }
};

template <class T>
void Erase(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// Keeps registration order, which decides the fallback camera and ties between volumes.
// Registering twice has no effect.
template <class T>
void AddOnce(std::vector<T*>& v, T* x) {
  if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}

}  // namespace

RenderModule::RenderModule(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}
RenderModule::~RenderModule() = default;

std::unique_ptr<RenderModule> RenderModule::CreateForWindow(SDL_Window* window, std::string* error) {
  auto r = Renderer::CreateForWindow(window, error);
  return r ? std::make_unique<RenderModule>(std::move(r)) : nullptr;
}

std::unique_ptr<RenderModule> RenderModule::CreateHeadless(int width, int height, std::string* error) {
  auto r = Renderer::CreateHeadless(width, height, error);
  return r ? std::make_unique<RenderModule>(std::move(r)) : nullptr;
}

void RenderModule::OnAttach(Engine& engine) {
  engine_ = &engine;
  // Both loaders capture the same cache, so a frame and its whole sheet come from a single load
  // while anything still holds that sheet.
  auto cache = std::make_shared<SheetCache>();
  const std::vector<std::string> exts{".sprite", ".sprite.txt", ".png"};
  engine.resources().RegisterLoader<Sprite>(
      exts, [cache](const std::filesystem::path& file, const std::string& resPath, std::string* error) -> std::shared_ptr<Sprite> {
        auto sheet = cache->Get(file, error);
        if (!sheet) return nullptr;
        // A path may name a frame after '#': "hero.png#walk" asks for the frame "walk", and
        // without '#' the first frame is used. Taking front() relies on Get turning empty sheets
        // into null.
        size_t hash = resPath.find('#');
        if (hash == std::string::npos) return std::shared_ptr<Sprite>(sheet, sheet->sprites().front().get());
        std::string frame = resPath.substr(hash + 1);
        auto s = sheet->Find(frame);
        if (!s) {
          if (error) *error = file.string() + ": no frame named \"" + frame + "\"";
          return nullptr;
        }
        // Points at the frame but shares ownership of the sheet, so the sheet lives as long as any
        // of its frames is held.
        return std::shared_ptr<Sprite>(sheet, s.get());
      });
  engine.resources().RegisterLoader<SpriteSheet>(
      exts, [cache](const std::filesystem::path& file, const std::string&, std::string* error) {
        return cache->Get(file, error);
      });
  engine.resources().RegisterLoader<Font>({".ttf", ".ttc", ".otf"},
                                          [](const std::filesystem::path& file, const std::string&, std::string* error) {
                                            return Font::Open(file.string(), error);
                                          });
}

// The first registered camera with the tag wins; failing that, the first registered one. Null when
// no camera is registered.
Camera* RenderModule::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

int RenderModule::AddScreenPass(int order, std::function<void(Renderer&)> pass) {
  int id = nextPassId_++;
  ScreenPass p{id, order, std::move(pass)};
  // upper_bound puts a new pass after those of equal order, so they run in the order they were
  // added. With orders 0, 10, 10, a new 10 goes last and a 5 goes second.
  auto at = std::upper_bound(passes_.begin(), passes_.end(), order, [](int o, const ScreenPass& x) { return o < x.order; });
  passes_.insert(at, std::move(p));
  return id;
}

// An unknown id is ignored. A pass removed by another pass during a frame still runs in that
// frame, because Render iterates over a copy.
void RenderModule::RemoveScreenPass(int id) {
  passes_.erase(std::remove_if(passes_.begin(), passes_.end(), [id](const ScreenPass& p) { return p.id == id; }),
                passes_.end());
}

void RenderModule::ApplyPost() {
  const PostProcessVolume* best = nullptr;
  // The >= lets a later volume win a tie: priorities 1, 3, 3 select the second 3.
  for (const PostProcessVolume* v : volumes_)
    if (!best || v->priority >= best->priority) best = v;
  PostEffects& p = renderer_->post();
  // Settings are reset first, so effects from a volume that has since been disabled do not linger.
  p = PostEffects{};
  if (best) best->ApplyTo(p);
}

// Without a camera no lights or world draws are added, but the screen passes still run over a
// default view.
void RenderModule::Render() {
  Camera* cam = mainCamera();
  Renderer& r = *renderer_;
  r.BeginFrame(cam ? cam->Describe() : Camera2D{});
  if (cam) {
    for (Light2D* l : lights_) r.AddLight(l->Describe());
    // A component may disable itself or others while submitting; work on a copy.
    std::vector<RenderComponent*> list = renderers_;
    // The state is tested just before each Submit, so a component disabled by an earlier one is
    // skipped. One enabled during the loop is missing from the copy and first draws in the next
    // frame.
    for (RenderComponent* c : list)
      if (c->isActiveAndEnabled()) c->Submit(*this, r);
  }
  // Comes after the submits, so settings changed there still count for this frame.
  ApplyPost();
  // Passes may add or remove passes; run the ones present when the frame began.
  std::vector<ScreenPass> passes = passes_;
  // The copy was taken after the world draws, so a pass added from a Submit already runs in this
  // frame.
  for (auto& p : passes)
    if (p.fn) p.fn(r);
  r.EndFrame();
  ++frames_;
}

// A headless renderer that already holds pixels saves them as they are. Otherwise a whole extra
// frame is rendered, which runs the passes again and raises the frame count; the capture has to be
// requested before that frame starts.
bool RenderModule::SaveScreenshot(const std::string& path, std::string* error) {
  if (!renderer_->headless() || renderer_->ReadPixels().empty()) {
    renderer_->CaptureNextFrame();
    Render();
  }
  return renderer_->SavePng(path, error);
}

std::shared_ptr<Font> RenderModule::defaultFont() {
  if (!fontTried_) {
    // Set before the attempt, so a missing font is tried and logged once and later calls just
    // return null.
    fontTried_ = true;
    std::string err;
    defaultFont_ = Font::Open(DefaultFontPath(), &err);
    if (!defaultFont_) Log::Error("default font: " + err);
  }
  return defaultFont_;
}

void RenderModule::Register(RenderComponent* c) { AddOnce(renderers_, c); }
void RenderModule::Unregister(RenderComponent* c) { Erase(renderers_, c); }
void RenderModule::Register(Camera* c) { AddOnce(cameras_, c); }
void RenderModule::Unregister(Camera* c) { Erase(cameras_, c); }
void RenderModule::Register(Light2D* l) { AddOnce(lights_, l); }
void RenderModule::Unregister(Light2D* l) { Erase(lights_, l); }
void RenderModule::Register(PostProcessVolume* v) { AddOnce(volumes_, v); }
void RenderModule::Unregister(PostProcessVolume* v) { Erase(volumes_, v); }

void RegisterRenderTypes() {
  RegisterType<Camera>();
  RegisterType<RenderComponent>();
  RegisterType<SpriteRenderer>();
  RegisterType<SortingGroup>();
  RegisterType<LineRenderer>();
  RegisterType<Light2D>();
  RegisterType<PostProcessVolume>();
  RegisterType<TextMesh>();
}

}  // namespace eng

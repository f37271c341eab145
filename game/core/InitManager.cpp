/*
 * Runs the boot screen as a chain: a timed fade, a one-second wait, then the scene change, with
 * the wait queued from the fade's end callback. Host messages set the platform, which the last
 * step reads to pick the scene. They can also store a first language.
 */
#include "game/core/InitManager.h"

#include <algorithm>

#include "engine/data/Preferences.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "game/core/IEPool_Manager.h"
#include "game/core/LoadScene_Manager.h"

TAPES_DEFINE_COMPONENT(InitManager)

namespace {
// The field is looked up by name through reflection; a component without it is left alone.
void SetColor(eng::Component* c, eng::Color col) {
  if (!c) return;
  if (const eng::FieldInfo* f = c->type().info.FindField("color"))
    if (auto* dst = eng::FieldAddress<eng::Color>(*f, c->type().self(c))) *dst = col;
}
}  // namespace

void InitManager::SetAlpha(float a) {
  alpha_ = a;
  SetColor(image.get(), {1, 1, 1, a});
  SetColor(text.get(), {1, 1, 1, a});
}

void InitManager::Start() {
  SetAlpha(0);
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool) return;
  // The scheduler outlives scenes, so the callbacks test this handle before use.
  eng::Ref<InitManager> self(this);
  float duration = time;
  pool->KeepTimeToDo(
      "", duration, nullptr,
      [self, duration](float r) {
        // r counts down: with 1.6 s in total and 0.4 s left, the curve is read at 0.75.
        if (self) self->SetAlpha(std::clamp(self->curve.Evaluate(1 - r / duration), 0.0f, 1.0f));
        return true;
      },
      [self] {
        if (!self) return;
        self->SetAlpha(0);
        if (IEPool_Manager* p = IEPool_Manager::instance())
          p->WaitTimeToDo("", 1, nullptr, [self] {
            // read only now: a platform message during the fade still decides
            if (!self) return;
            if (LoadScene_Manager* loader = LoadScene_Manager::instance()) loader->LoadScene(self->targetScene());
          });
      });
}

void InitManager::InitAdPlatform(std::string parameter) {
  auto tellAds = [](const char* adType) {
    if (selectAdProvider) selectAdProvider(adType);
  };
  // An unknown name changes nothing.
  if (parameter == "Editor") {
    targetShopPlatform = ShopPlatform::Editor;
  } else if (parameter == "TapTap") {
    tellAds("TapAd");
    targetShopPlatform = ShopPlatform::TapTap;
  } else if (parameter == "Google") {
    tellAds("GoogleAdMob");
    targetShopPlatform = ShopPlatform::Google;
  }
}

void InitManager::InitLanguage(std::string parameter) {
  eng::Preferences& prefs = engine().prefs();
  // A language already stored wins over the host's.
  if (prefs.GetString("Language").empty()) prefs.SetString("Language", parameter);
}

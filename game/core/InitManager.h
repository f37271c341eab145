#pragma once
// The boot scene: fades the logo and caption in along an authored curve, waits, then goes to the login
// gate (TapTap builds) or the hub. The host may send the store platform and the first language.
#include <string>

#include "engine/math/Curve.h"
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/TypeInfo.h"

class InitManager : public eng::Component {
  TAPES_COMPONENT(InitManager, eng::Component)
 public:
  enum class ShopPlatform { Editor = 0, TapTap = 1, Google = 2 };

  ShopPlatform targetShopPlatform = ShopPlatform::Editor;
  // The logo image and the caption: any components with a "color" field (UI image, UI text).
  eng::Ref<eng::Component> image;
  eng::Ref<eng::Component> text;
  float time = 1.6f;  // seconds
  eng::Curve curve;   // opacity over fade progress 0..1

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("targetShopPlatform", &InitManager::targetShopPlatform);
    r.Field("image", &InitManager::image);
    r.Field("text", &InitManager::text);
    r.Field("time", &InitManager::time);
    r.Field("curve", &InitManager::curve);
    r.Method("InitAdPlatform", &InitManager::InitAdPlatform);
    r.Method("InitLanguage", &InitManager::InitLanguage);
  }

  std::string targetScene() const { return targetShopPlatform == ShopPlatform::TapTap ? "TapLogin" : "Home"; }
  void Start() override;
  void InitAdPlatform(std::string parameter);
  void InitLanguage(std::string parameter);

  float alpha() const { return alpha_; }  // the opacity last given to the logo and caption

  // The ad service lives in a layer above this one; it sets this when its types are registered. Called
  // with "TapAd" or "GoogleAdMob"; the service is created on first use.
  static inline void (*selectAdProvider)(const std::string& adType) = nullptr;

 private:
  void SetAlpha(float a);
  float alpha_ = 0;
};

TAPES_ENUM_NAMES(InitManager::ShopPlatform, "Editor", "TapTap", "Google");

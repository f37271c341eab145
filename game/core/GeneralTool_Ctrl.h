#pragma once
// Small helpers the scripts keep at hand. A scene-bound service; every member is static.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/ObjectGroup.h"
#include "game/core/Singleton_Base.h"

namespace eng {
class Texture;
}

namespace eng::ui {
class Text;
}

class GeneralTool_Ctrl : public Singleton_Base<GeneralTool_Ctrl> {
  TAPES_COMPONENT(GeneralTool_Ctrl, Singleton_Base<>)
 public:
  bool isDontDestroy() const override { return false; }

  // Preferred width of a UI text without wrapping, in world units: a screen canvas has one reference
  // pixel per unit. 0 without a text.
  static float GetTextWidth(eng::ui::Text* text);
  // Milliseconds since 1970-01-01 UTC.
  static int64_t GetTimeStamp();
  // Standard base64 of an image file (PNG, JPEG, ...); null when it does not decode.
  static std::shared_ptr<eng::Texture> Base64ToTexture2D(std::string_view str);
  static bool DecodeBase64(std::string_view str, std::string& bytes);
  template <class K, class V>
  static ObjectPack<K, V> NewObjectPack(K key, V value) {
    return ObjectPack<K, V>(std::move(key), std::move(value));
  }
};

// The scene's handle service; scene-bound, no behaviour of its own yet.
class MainHandle_Ctrl : public Singleton_Base<MainHandle_Ctrl> {
  TAPES_COMPONENT(MainHandle_Ctrl, Singleton_Base<>)
 public:
  bool isDontDestroy() const override { return false; }
};

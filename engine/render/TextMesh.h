#pragma once
// Text in the world. fontSize is in art pixels (64 per world unit), so fontSize 16 is a quarter unit
// tall; the glyphs are rasterised finer than that so text stays sharp. The anchor is the point of the
// text block that sits on the object's position.
#include <string>

#include "engine/object/Assets.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Text.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

}  // namespace eng

TAPES_ENUM_NAMES(eng::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                 "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");

namespace eng {

class TextMesh : public RenderComponent {
  TAPES_COMPONENT(TextMesh, RenderComponent)
 public:
  std::string text;
  AssetRef<Font> font;  // empty: the module's default font
  float fontSize = 16;
  Color color = Color::White();
  HAlign alignment = HAlign::Left;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  bool richText = true;
  bool lit = false;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("text", &TextMesh::text);
    r.Field("font", &TextMesh::font);
    r.Field("fontSize", &TextMesh::fontSize);
    r.Field("color", &TextMesh::color);
    r.Field("alignment", &TextMesh::alignment);
    r.Field("anchor", &TextMesh::anchor);
    r.Field("richText", &TextMesh::richText);
    r.Field("lit", &TextMesh::lit);
  }
  void Submit(RenderModule& module, Renderer& renderer) override;

 private:
  struct Cache {
    std::string text;
    float fontSize = 0;
    HAlign alignment = HAlign::Left;
    bool richText = true;
    const Font* font = nullptr;
    std::shared_ptr<TextLayout> layout;
  } cache_;
};

}  // namespace eng

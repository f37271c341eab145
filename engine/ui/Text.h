#pragma once
// A text label inside its rect: rich text (<size=N>, <color=#RRGGBB>), wrapped to the rect's width,
// aligned in both directions. Sizes are reference pixels; content keeps them at 28 or more.
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Text.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

inline constexpr float kMinTextSize = 28;  // reference px

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

}  // namespace eng::ui

TAPES_ENUM_NAMES(eng::ui::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                 "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");

namespace eng::ui {

class Text : public Graphic {
  TAPES_COMPONENT(Text, Graphic)
 public:
  std::string text;
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool wrap = true;  // false: lines run past the rect's width
  float lineSpacing = 1;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("text", &Text::text);
    r.Field("fontSize", &Text::fontSize);
    r.Field("alignment", &Text::alignment);
    r.Field("richText", &Text::richText);
    r.Field("wrap", &Text::wrap);
    r.Field("lineSpacing", &Text::lineSpacing);
  }

  void Awake() override;
  void Draw(const UiDrawContext& ctx) override;

  // Width of the longest line laid out without wrapping, and the height of the text wrapped to the
  // rect's current width; reference px.
  float preferredWidth();
  float preferredHeight();

  // The layout for a box of `size` reference px (cached while text, style and size stay the same).
  const TextLayout* Layout(Vec2 size);

 private:
  std::shared_ptr<Font> font();
  TextStyle Style() const;
  std::shared_ptr<Font> font_;
  bool fontFailed_ = false;
  struct Key {
    std::string text;
    float fontSize, lineSpacing;
    TextAnchor alignment;
    bool richText;
    Vec2 box;
    bool operator==(const Key&) const = default;
  };
  std::optional<Key> key_;
  std::optional<TextLayout> layout_;
};

}  // namespace eng::ui

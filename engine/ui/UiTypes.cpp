/*
 * Registers the UI components one by one, with the bases Graphic and Selectable ahead of the
 * Image, Text, Toggle and Slider built on them. A new component for content files needs its header
 * included above and its own line in the function.
 */
#include "engine/ui/UiTypes.h"

#include "engine/object/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng {

void RegisterUiTypes() {
  RegisterType<ui::Canvas>();
  RegisterType<ui::RectTransform>();
  RegisterType<ui::CanvasGroup>();
  RegisterType<ui::RectMask2D>();
  RegisterType<ui::Graphic>();
  RegisterType<ui::Image>();
  RegisterType<ui::Text>();
  RegisterType<ui::Selectable>();
  RegisterType<ui::Button>();
  RegisterType<ui::Toggle>();
  RegisterType<ui::Slider>();
  RegisterType<ui::ScrollRect>();
  RegisterType<ui::VerticalLayoutGroup>();
}

}  // namespace eng

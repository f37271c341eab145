#pragma once
// Widgets that show a fixed text by id, refreshed when the language is set.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng::ui {
class Text;
}  // namespace eng::ui

class LocalizationItem_Base : public eng::Component {
  TAPES_COMPONENT(LocalizationItem_Base, eng::Component)
 public:
  std::string id;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("id", &LocalizationItem_Base::id);
  }

  virtual void Init() = 0;
  // Every live localised widget of the current engine, in order of creation.
  static std::vector<eng::Ref<LocalizationItem_Base>>& items();

  void Awake() override;
  void OnDestroy() override;
};

class LocalizationTextItem_Ctrl : public LocalizationItem_Base {
  TAPES_COMPONENT(LocalizationTextItem_Ctrl, LocalizationItem_Base)
 public:
  std::string initContent;  // the scene's text, shown when the table has none

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("initContent", &LocalizationTextItem_Ctrl::initContent);
    r.Method("Init", &LocalizationTextItem_Ctrl::Init);
  }

  void Init() override;
  void SetText(const std::string& content);
  void OnEnable() override;
  void Start() override;

  eng::ui::Text* text();
  // The world text on this object (a component named "TextMesh"), reached by its "text" field.
  eng::Component* textMesh();

 private:
  static std::string* TextField(eng::Component* c);
  eng::Ref<eng::ui::Text> text_;
  eng::Ref<eng::Component> textMesh_;
  bool textSearched_ = false, meshSearched_ = false;
};

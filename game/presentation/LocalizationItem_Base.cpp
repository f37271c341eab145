/*
 * Keeps a per-engine list of localised widgets and fills text components from the localisation
 * service. Awake registers a widget and OnDestroy removes it; LocalizationManager walks the list
 * to call Init again when the language is set. Init first secures the scene's own text as the
 * fallback, then writes the looked-up text to the interface text and the world text, whichever
 * exist.
 */
#include "game/presentation/LocalizationItem_Base.h"
#include "engine/object/Engine.h"

#include <algorithm>

#include "engine/object/ReflectImpl.h"
#include "engine/ui/Text.h"
#include "game/presentation/LocalizationManager.h"

TAPES_DEFINE_COMPONENT(LocalizationItem_Base)
TAPES_DEFINE_COMPONENT(LocalizationTextItem_Ctrl)

std::vector<eng::Ref<LocalizationItem_Base>>& LocalizationItem_Base::items() {
  return eng::EngineState<std::vector<eng::Ref<LocalizationItem_Base>>, LocalizationItem_Base>();
}

void LocalizationItem_Base::Awake() { items().push_back(this); }

void LocalizationItem_Base::OnDestroy() {
  auto& list = items();
  // Drop this one and any whose object is already gone.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const eng::Ref<LocalizationItem_Base>& r) { return !r || r.get() == this; }),
             list.end());
}

eng::ui::Text* LocalizationTextItem_Ctrl::text() {
  if (!textSearched_) {
    // The flag is set even when nothing is found, so the lookup runs once. The scene text is
    // captured here, before SetText can overwrite it, and an authored initContent wins over it.
    textSearched_ = true;
    text_ = GetComponent<eng::ui::Text>();
    if (text_ && initContent.empty()) initContent = text_->text;
  }
  return text_.get();
}

std::string* LocalizationTextItem_Ctrl::TextField(eng::Component* c) {
  if (!c) return nullptr;
  const auto& type = c->type();
  // Looks the field up by name in the type's reflection data; a component without a "text" field
  // gives null and callers skip it. The pointer leads into the component, so it must not outlive
  // it.
  const eng::FieldInfo* f = type.info.FindField("text");
  return f ? eng::FieldAddress<std::string>(*f, type.self(c)) : nullptr;
}

eng::Component* LocalizationTextItem_Ctrl::textMesh() {
  if (!meshSearched_) {
    meshSearched_ = true;
    textMesh_ = gameObject().GetComponent("TextMesh");
    if (auto* s = TextField(textMesh_.get()); s && initContent.empty()) initContent = *s;
  }
  return textMesh_.get();
}

void LocalizationTextItem_Ctrl::Init() {
  eng::ui::Text* t = text();
  if (initContent.empty() && t) initContent = t->text;
  textMesh();  // its scene text becomes the fallback too when there is no interface text
  // Only ask for the service when one exists: a widget must not create it.
  auto* loc = LocalizationManager::state()._instance.get();
  SetText(loc ? loc->GetText(id, initContent) : initContent);
}

void LocalizationTextItem_Ctrl::SetText(const std::string& content) {
  if (eng::ui::Text* t = text()) t->text = content;
  if (auto* s = TextField(textMesh())) *s = content;
}

void LocalizationTextItem_Ctrl::OnEnable() { Init(); }
// Runs Init again after OnEnable, picking up an id or a language that changed in between.
void LocalizationTextItem_Ctrl::Start() { Init(); }

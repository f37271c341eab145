#include "game/presentation/LocalizationItem_Base.h"

#include <algorithm>

#include "engine/object/ReflectImpl.h"
#include "engine/ui/Text.h"
#include "game/core/EngineBound.h"
#include "game/presentation/LocalizationManager.h"

TAPES_DEFINE_COMPONENT(LocalizationItem_Base)
TAPES_DEFINE_COMPONENT(LocalizationTextItem_Ctrl)

std::vector<eng::Ref<LocalizationItem_Base>>& LocalizationItem_Base::items() {
  static EngineBound<std::vector<eng::Ref<LocalizationItem_Base>>> s;
  return s.get();
}

void LocalizationItem_Base::Awake() { items().push_back(this); }

void LocalizationItem_Base::OnDestroy() {
  auto& list = items();
  // Drop this one and any whose object is already gone.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const eng::Ref<LocalizationItem_Base>& r) { return !r || r.get() == this; }),
             list.end());
}

eng::Text* LocalizationTextItem_Ctrl::text() {
  if (!textSearched_) {
    textSearched_ = true;
    text_ = GetComponent<eng::Text>();
    if (text_ && initContent.empty()) initContent = text_->text;
  }
  return text_.get();
}

void LocalizationTextItem_Ctrl::Init() {
  eng::Text* t = text();
  if (initContent.empty() && t) initContent = t->text;
  // Only ask for the service when one exists: a widget must not create it.
  auto* loc = LocalizationManager::state()._instance.get();
  SetText(loc ? loc->GetText(id, initContent) : initContent);
}

void LocalizationTextItem_Ctrl::SetText(const std::string& content) {
  if (eng::Text* t = text()) t->text = content;
}

void LocalizationTextItem_Ctrl::OnEnable() { Init(); }
void LocalizationTextItem_Ctrl::Start() { Init(); }

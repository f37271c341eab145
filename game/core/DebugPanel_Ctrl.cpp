/*
 * Keeps recent log lines, joins them into one string and writes it to a text component found
 * through reflection. Log also works without a panel; the line then goes only to the host log.
 */
#include "game/core/DebugPanel_Ctrl.h"
#include "engine/object/Engine.h"

#include "engine/data/Log.h"
#include "engine/object/ReflectImpl.h"

TAPES_DEFINE_COMPONENT(DebugPanel_Ctrl)

namespace {
eng::Ref<DebugPanel_Ctrl>& Instance() {
  return eng::EngineState<eng::Ref<DebugPanel_Ctrl>, DebugPanel_Ctrl>();
}
}  // namespace

DebugPanel_Ctrl* DebugPanel_Ctrl::instance() { return Instance().get(); }

void DebugPanel_Ctrl::Awake() { Instance() = this; }

void DebugPanel_Ctrl::Log(std::string_view content) {
  if (DebugPanel_Ctrl* p = instance()) p->Add(content);
  eng::Log::Info(content);
}

void DebugPanel_Ctrl::Add(std::string_view line) {
  lines_.emplace_front(line);
  if (lines_.size() > kMaxLines) lines_.pop_back();
  content.clear();
  for (const auto& l : lines_) {
    content += l;
    content += "\r\n";
  }
  // A hidden panel still collects lines; the next one added while it is active writes them all.
  if (!gameObject().activeInHierarchy()) return;
  if (eng::Component* c = content_Text.get()) {
    if (const eng::FieldInfo* f = c->type().info.FindField("text"))
      if (auto* s = eng::FieldAddress<std::string>(*f, c->type().self(c))) *s = content;
  }
}

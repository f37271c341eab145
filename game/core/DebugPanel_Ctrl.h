#pragma once
// The on-screen debug log, newest line first. Every line also goes to the host log.
#include <deque>
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

class DebugPanel_Ctrl : public eng::Component {
  TAPES_COMPONENT(DebugPanel_Ctrl, eng::Component)
 public:
  // The panel keeps only this many newest lines, so a long session does not grow it without end.
  static constexpr size_t kMaxLines = 300;

  static DebugPanel_Ctrl* instance();
  static void Log(std::string_view content);

  // Any component with a "text" string field (a UI text).
  eng::Ref<eng::Component> content_Text;
  std::string content;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("content_Text", &DebugPanel_Ctrl::content_Text);
  }

  void Awake() override;
  size_t lineCount() const { return lines_.size(); }

 private:
  void Add(std::string_view line);
  std::deque<std::string> lines_;  // newest first
};

/*
 * Logs each dialogue name in a per-engine list before looking for the talk pane, so a name is
 * recorded even when no pane exists.
 */
#include "game/chapters/hospital/HospitalTalk.h"

#include "game/core/EngineBound.h"
#include "game/ui/UI_Pane_Talk.h"

namespace hospital_talk {

std::vector<std::string>& Said() {
  static EngineBound<std::vector<std::string>> said;
  return said.get();
}

void Talk(const std::string& name, std::function<void()> finish, bool freeze) {
  Said().push_back(name);
  if (UI_Pane_Talk* pane = UI_Pane_Talk::main()) pane->Talk(name, "#FFFFFF", std::move(finish), {}, freeze);
}

}  // namespace hospital_talk

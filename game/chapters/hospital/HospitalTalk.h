#pragma once
// Every dialogue of the hospital goes through here: the dialogue panel in the current language, and a
// record of what was said (for the chapter's tests and the debug panel).
#include <functional>
#include <string>
#include <vector>

namespace hospital_talk {
// Starts the dialogue `name`; `freeze` asks the panel to stop the game while it runs.
void Talk(const std::string& name, std::function<void()> finish = {}, bool freeze = false);
// The names started so far in this engine, oldest first.
std::vector<std::string>& Said();
}  // namespace hospital_talk

#pragma once
// The dialogues that units start: through the dialogue panel, freezing the game when the chapter allows.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Assets.h"
#include "engine/render/Sprite.h"

namespace world_talk {

// The panel's own texts. False (nothing shown, finish not called) without a dialogue panel.
bool Talk(const std::string& sentenceName, const std::string& colour, std::function<void()> finish,
          eng::AssetRef<eng::Sprite> portrait = {});
// An item's explanation: the dialogue explainId of the "Item" text group, or one titled `title` made of
// the explicates.
bool Explain(const std::string& explainId, const std::string& title, const std::vector<std::string>& explicates,
             std::function<void()> finish, eng::AssetRef<eng::Sprite> portrait);

}  // namespace world_talk

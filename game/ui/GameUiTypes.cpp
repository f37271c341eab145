#include "game/ui/GameUiTypes.h"

#include "engine/object/Registry.h"
#include "game/ui/GridLoopScroll_Ctrl.h"

void RegisterGameUiTypes() {
  eng::RegisterType<GridLoopScroll_Ctrl>();
}

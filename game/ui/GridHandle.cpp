/*
 * Moves a cursor between cells by a linear nearest-distance search. CatchGrid stores the winning
 * cell's own position, so the next MoveCatchGrid steps from the cell and not from the requested
 * point.
 */
#include "game/ui/GridHandle.h"

GridPack* GridHandle::currentGridPack() {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(gridPacks.size())) return nullptr;
  return &gridPacks[static_cast<size_t>(currentIndex)];
}

GridPack* GridHandle::CatchGrid(eng::Vec2 pos) {
  int best = -1;
  float bestDist = 0;
  for (size_t i = 0; i < gridPacks.size(); ++i) {
    eng::SceneObject* o = gridPacks[i].item.get();
    if (!o || !o->activeInHierarchy()) continue;
    float d = (gridPacks[i].pos - pos).Length();
    // A negative best accepts the first shown cell at whatever distance.
    if (best < 0 || d < bestDist) {
      best = static_cast<int>(i);
      bestDist = d;
    }
  }
  if (best < 0) return nullptr;
  currentIndex = best;
  currentPos = gridPacks[static_cast<size_t>(best)].pos;
  return &gridPacks[static_cast<size_t>(best)];
}

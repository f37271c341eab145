#pragma once
// Keyboard navigation over a grid of interface objects: the cursor jumps to the nearest shown cell.
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Handle.h"
#include "engine/object/SceneObject.h"

struct GridPack {
  eng::Vec2 pos;
  eng::Ref<eng::SceneObject> item;
  template <class R>
  static void Reflect(R& r) {
    r.Field("pos", &GridPack::pos);
    r.Field("item", &GridPack::item);
  }
};

struct GridHandle {
  eng::Vec2 currentPos;
  int currentIndex = -1;
  std::vector<GridPack> gridPacks;

  template <class R>
  static void Reflect(R& r) {
    r.Field("currentPos", &GridHandle::currentPos);
    r.Field("currentIndex", &GridHandle::currentIndex);
    r.Field("gridPacks", &GridHandle::gridPacks);
  }

  GridPack* currentGridPack();
  GridPack& operator[](int index) { return gridPacks[static_cast<size_t>(index)]; }

  // Nearest pack with an active item; ties go to the earlier pack. With no active cell nothing
  // changes and the result is null.
  GridPack* CatchGrid(eng::Vec2 pos);
  GridPack* MoveCatchGrid(eng::Vec2 direction) { return CatchGrid(currentPos + direction); }
};

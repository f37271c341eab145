#pragma once
// Makes the render components on this object and below it sort as one block at this layer and order,
// then among themselves by their own layer and order. The nearest group up the hierarchy wins.
#include <string>

#include "engine/object/Component.h"

namespace eng {

class SortingGroup : public Component {
  TAPES_COMPONENT(SortingGroup, Component)
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("sortingLayerName", &SortingGroup::sortingLayerName);
    r.Field("sortingOrder", &SortingGroup::sortingOrder);
  }
};

}  // namespace eng

#pragma once
// Keeps its object alive across scene loads and unique by object name: the first of a name wins.
#include <map>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/SceneObject.h"

class DontDestroy_Tool : public eng::Component {
  TAPES_COMPONENT(DontDestroy_Tool, eng::Component)
 public:
  static std::map<std::string, eng::Ref<eng::SceneObject>>& survivors();
  void Awake() override;
};

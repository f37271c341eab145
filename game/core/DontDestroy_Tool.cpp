/*
 * Keeps one object per name alive across scene loads, using a table held in the engine's state.
 */
#include "game/core/DontDestroy_Tool.h"

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"

TAPES_DEFINE_COMPONENT(DontDestroy_Tool)

std::map<std::string, eng::Ref<eng::SceneObject>>& DontDestroy_Tool::survivors() {
  return eng::EngineState<std::map<std::string, eng::Ref<eng::SceneObject>>, DontDestroy_Tool>();
}

void DontDestroy_Tool::Awake() {
  auto& table = survivors();
  const std::string& name = gameObject().name();
  // The first object with a name stays; a later one, such as after reloading its scene, is
  // destroyed.
  if (table.count(name)) {
    engine().Destroy(&gameObject());
    return;
  }
  table[name] = &gameObject();
  engine().DontDestroyOnLoad(&gameObject());
}

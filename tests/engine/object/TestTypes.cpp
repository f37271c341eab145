/*
 * One trace vector lives inside Trace() and the code that registers both component types sits
 * beside it; Spinner turns about z by its rate times the frame's delta time.
 */
#include "TestTypes.h"

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"

namespace testtypes {

std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

TAPES_DEFINE_COMPONENT(Recorder)
TAPES_DEFINE_COMPONENT(Spinner)

void Spinner::Update() {
  eng::Vec3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({e.x, e.y, e.z + degreesPerSecond * engine().time().deltaTime});
}

void RegisterTestTypes() {
  eng::RegisterType<Recorder>();
  eng::RegisterType<Spinner>();
}

}  // namespace testtypes

/*
 * Builds the plain service base's type record once, on first request.
 */
#include "game/core/Singleton_Base.h"

#include "engine/object/ReflectImpl.h"

const eng::ComponentType& Singleton_Base<>::StaticType() {
  static const eng::ComponentType t = eng::MakeComponentType<Singleton_Base<>>("Singleton_Base");
  return t;
}

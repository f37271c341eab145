#include "game/core/EngineBound.h"

#include "engine/object/Assets.h"
#include "engine/object/Engine.h"

namespace core_detail {
namespace {
struct EngineToken {
  int unused = 0;
};
constexpr const char* kTokenPath = "<core>/EngineToken";
}  // namespace

std::shared_ptr<void> CurrentEngineToken() {
  eng::Engine* e = eng::Engine::Current();
  if (!e) return nullptr;
  // Kept in the engine's resource cache: no loader knows this type, so only Put can fill it.
  auto token = e->resources().Load<EngineToken>(kTokenPath);
  if (!token) {
    token = std::make_shared<EngineToken>();
    e->resources().Put<EngineToken>(kTokenPath, token);
  }
  return token;
}

}  // namespace core_detail

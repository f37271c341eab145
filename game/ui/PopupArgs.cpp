/*
 * Reads popup arguments by position from a type-erased list: each reader checks the index first,
 * then tries the accepted types with the pointer form of any_cast, which yields null on a mismatch
 * instead of throwing.
 */
#include "game/ui/PopupArgs.h"

#include <any>

namespace popup_args {

std::string String(const Objects& o, size_t i) {
  if (i >= o.size()) return {};
  const std::any& a = o[i];
  if (auto* s = std::any_cast<std::string>(&a)) return *s;
  // A string literal put into std::any is held as const char*, not std::string, so it needs its
  // own case; a null pointer reads as empty text.
  if (auto* c = std::any_cast<const char*>(&a)) return *c ? std::string(*c) : std::string();
  return {};
}

std::function<void()> Action(const Objects& o, size_t i) {
  if (i >= o.size()) return {};
  if (auto* f = std::any_cast<std::function<void()>>(&o[i])) return *f;
  if (auto* p = std::any_cast<void (*)()>(&o[i])) return *p;
  return {};
}

bool IsJustClose(const Objects& o, size_t i) { return i < o.size() && std::any_cast<JustClose>(&o[i]) != nullptr; }

float Float(const Objects& o, size_t i) {
  if (i >= o.size()) return 0;
  if (auto* f = std::any_cast<float>(&o[i])) return *f;
  if (auto* d = std::any_cast<double>(&o[i])) return static_cast<float>(*d);
  if (auto* n = std::any_cast<int>(&o[i])) return static_cast<float>(*n);
  return 0;
}

eng::Vec3 Vec3(const Objects& o, size_t i) {
  if (i >= o.size()) return {};
  if (auto* v = std::any_cast<eng::Vec3>(&o[i])) return *v;
  if (auto* v = std::any_cast<eng::Vec2>(&o[i])) return {v->x, v->y, 0};
  return {};
}

}  // namespace popup_args

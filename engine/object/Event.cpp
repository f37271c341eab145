/*
 * Delivers one authored listener by sending its method name to the target object, where the
 * listener's own argument takes precedence over the event's.
 */
#include "engine/object/Event.h"

#include "engine/data/Log.h"
#include "engine/object/SceneObject.h"

namespace eng {

void InvokePersistent(const PersistentListener& l, const Value& dynamicArg) {
  SceneObject* o = l.target.get();
  if (!o || l.method.empty()) return;
  const Value& arg = HasValue(l.argument) ? l.argument : dynamicArg;
  if (!o->SendMessage(l.method, arg))
    Log::Warn("listener: no method \"" + l.method + "\" on \"" + o->path() + "\"");
}

}  // namespace eng

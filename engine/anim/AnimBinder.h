#pragma once
// How animation output reaches the objects it animates, and where clip events go.
#include <string>

#include "engine/anim/AnimClip.h"

namespace eng {

// Implemented by whoever owns the rig (the scene-side animator). A controller resolves each
// distinct (path, property) once per Rebind and then writes through the handle every update.
class IAnimBinder {
 public:
  virtual ~IAnimBinder() = default;
  // Returns a handle >= 0, or -1 when the path or property does not exist on this rig.
  virtual int Bind(const std::string& path, const std::string& property) = 0;
  virtual void SetFloat(int binding, float value) = 0;
  virtual void SetSprite(int binding, const std::string& spriteName) = 0;
  virtual void SetActive(int binding, bool active) = 0;
};

class IAnimEventSink {
 public:
  virtual ~IAnimEventSink() = default;
  virtual void OnAnimEvent(const std::string& method, const AnimEventArg& arg) = 0;
};

}  // namespace eng

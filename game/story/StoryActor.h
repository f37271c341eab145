#pragma once
// What the story's staged moves need from an actor. The world's walking actor implements it, so the
// story drives actors without depending on the world layer.
#include <string>

namespace eng {
class Component;
class Transform;
}  // namespace eng

class StoryActor {
 public:
  // The component behind the actor, for a checked handle across frames.
  virtual eng::Component& storyActorComponent() = 0;
  // Every action under lockName; isUiRefresh also refreshes the on-screen controls.
  virtual void LockAllActions(const std::string& lockName, bool isUiRefresh) = 0;
  virtual void UnlockAllActions(const std::string& lockName) = 0;
  virtual void SetActorActive(bool active) = 0;
  // The drawn part of the actor, moved without moving its body; null when it has none.
  virtual eng::Transform* visualRoot() = 0;
  virtual void SetAnimatorFloat(const std::string& name, float value) = 0;

 protected:
  ~StoryActor() = default;
};

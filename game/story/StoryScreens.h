#pragma once
// What the story asks of the interface above it. The interface manager implements it and registers
// itself while it lives, so a screen the scene only lists as a template is still built when the story
// needs it. Without an interface in the scene, current() is null.
#include <string>

namespace eng {
class Component;
}

class StoryScreens {
 public:
  // Show the achievement toast for `achievementId`.
  virtual void ShowAchievement(const std::string& achievementId) = 0;

  static StoryScreens* current();
  // `screens` must be a component that also derives from StoryScreens.
  static void Register(eng::Component* screens);
  static void Unregister(eng::Component* screens);

 protected:
  ~StoryScreens() = default;
};

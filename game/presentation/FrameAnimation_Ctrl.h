#pragma once
// Plays sequences of pictures on a sprite renderer or an interface image of the same object, by
// index or name, once or looping, on scaled or real time, with actions on chosen frames.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Assets.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/render/Sprite.h"
#include "game/core/ObjectGroup.h"
#include "game/presentation/FrameAnimationData_Scriptable.h"

namespace eng::ui {
class Image;
}  // namespace eng::ui

class Animation_Base : public eng::Component {
  TAPES_COMPONENT(Animation_Base, eng::Component)
 public:
  // Shows the state at `time` seconds.
  virtual void Run(float time) = 0;
};

class FrameAnimation_Ctrl : public Animation_Base {
  TAPES_COMPONENT(FrameAnimation_Ctrl, Animation_Base)
 public:
  struct FrameActionData {
    int frameIndex = 0;
    std::string frameName;
    eng::Event action;
    FrameActionData() = default;
    FrameActionData(int frameIndex, std::string frameName, std::function<void()> callback);
  };
  using DataRef = eng::AssetRef<FrameAnimationData_Scriptable>;

  int findComponentBits = 0;  // bit 0: image searched, bit 1: sprite renderer searched
  std::vector<eng::AssetRef<eng::Sprite>> sprites;  // frames when no sequence is in force
  bool isPlaying = false;
  float speed = 1;
  float time = 0;  // s played
  bool isUnsacleTime = false;  // advance on real time
  float _intervalTime = 0.01f;
  bool _isLoop = false;
  float _length = 0;
  std::vector<eng::Ref<Animation_Base>> linkAnimation;  // run with the same time

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("sprites", &FrameAnimation_Ctrl::sprites);
    r.Field("_frameAnimationData", &FrameAnimation_Ctrl::_frameAnimationData);
    r.Field("animation_Group", &FrameAnimation_Ctrl::animation_Group);
    r.Field("isPlaying", &FrameAnimation_Ctrl::isPlaying);
    r.Field("speed", &FrameAnimation_Ctrl::speed);
    r.Field("isUnsacleTime", &FrameAnimation_Ctrl::isUnsacleTime);
    r.Field("_intervalTime", &FrameAnimation_Ctrl::_intervalTime);
    r.Field("_isLoop", &FrameAnimation_Ctrl::_isLoop);
    r.Field("linkAnimation", &FrameAnimation_Ctrl::linkAnimation);
    r.Method("Play", static_cast<void (FrameAnimation_Ctrl::*)()>(&FrameAnimation_Ctrl::Play));
    r.Method("Stop", &FrameAnimation_Ctrl::Stop);
  }

  eng::ui::Image* image();
  // The world sprite renderer on this object (any component type named "SpriteRenderer" with a
  // "sprite" field), reached by its reflected field so this library does not link the renderer.
  eng::Component* spriteRenderer();
  FrameAnimationData_Scriptable* frameAnimationData() const { return _frameAnimationData.get(); }
  void SetFrameAnimationData(std::shared_ptr<FrameAnimationData_Scriptable> data);
  // The named sequences; authored with the scene, or filled by code before playing.
  ObjectGroup<DataRef>& animationGroup() { return animation_Group; }

  float intervalTime() const;
  bool isLoop() const;
  std::shared_ptr<eng::Sprite> Item(int index) const;
  int Count() const;
  float length() const;
  std::optional<std::string> currentAnimationName() const;
  int currentAnimationIndex() const { return animationIndex; }
  int shownFrameIndex() const { return frameIndex; }

  void Run(float time) override;
  void Play();
  void Play(int animationIndex, bool isReal);
  void Play(const std::string& name, bool isReal);
  void Stop();

  void SetFrameAction(const std::string& eventName, std::function<void()> action);
  void AddFrameAction(int animationIndex, int frameIndex, const std::string& eventName, std::function<void()> action);
  void AddFrameAction(const std::string& animationName, int frameIndex, const std::string& eventName,
                      std::function<void()> action);
  void AddEndFrameAction(int animationIndex, const std::string& eventName, std::function<void()> action);
  void AddEndFrameAction(const std::string& animationName, const std::string& eventName, std::function<void()> action);

  void Start() override;
  void Update() override;

 private:
  // The sequence in force: the explicit one, else the group's entry at animationIndex, else none.
  FrameAnimationData_Scriptable* data() const;
  void Show(const std::shared_ptr<eng::Sprite>& frame);
  void CallFrameAction(int frame);
  std::optional<int> IndexOf(const std::string& animationName);

  eng::Ref<eng::ui::Image> _image;
  eng::Ref<eng::Component> _spriteRenderer;
  DataRef _frameAnimationData;
  int animationIndex = -1;
  ObjectGroup<DataRef> animation_Group;
  ObjectGroup<int, std::vector<FrameActionData>> animationAction_Group;
  int frameIndex = -1;
};

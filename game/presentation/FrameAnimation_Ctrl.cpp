/*
 * Turns playing time into pictures: Update advances the clock and hands it to Run, which works out
 * the frame and, when it changed, shows it and calls its action. Interval, loop flag, frames and
 * length are read through data(), so an explicit asset wins over the group entry, and the
 * component's own sprites and settings serve when there is neither. Actions are filed under
 * animationIndex, whichever source supplies the pictures.
 */
#include "game/presentation/FrameAnimation_Ctrl.h"

#include <cmath>

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/ui/Image.h"
#include "game/core/DebugPanel_Ctrl.h"

TAPES_DEFINE_COMPONENT(Animation_Base)
TAPES_DEFINE_COMPONENT(FrameAnimation_Ctrl)

FrameAnimation_Ctrl::FrameActionData::FrameActionData(int frameIndex, std::string frameName,
                                                      std::function<void()> callback)
    : frameIndex(frameIndex), frameName(std::move(frameName)) {
  // An empty callback still leaves a named entry, which SetFrameAction can fill later.
  if (callback) action.AddListener(std::move(callback));
}

eng::ui::Image* FrameAnimation_Ctrl::image() {
  // The bit is set before the search, so a miss is remembered too: a component added after the
  // first call is not found.
  if (!(findComponentBits & 1)) {
    findComponentBits |= 1;
    _image = GetComponent<eng::ui::Image>();
  }
  return _image.get();
}

eng::Component* FrameAnimation_Ctrl::spriteRenderer() {
  if (!(findComponentBits & 2)) {
    findComponentBits |= 2;
    _spriteRenderer = gameObject().GetComponent("SpriteRenderer");
  }
  return _spriteRenderer.get();
}

void FrameAnimation_Ctrl::SetFrameAnimationData(std::shared_ptr<FrameAnimationData_Scriptable> d) {
  _frameAnimationData = {};
  // The path must be read before the move below empties d.
  if (d) _frameAnimationData.path = d->path;
  _frameAnimationData.asset = std::move(d);
}

FrameAnimationData_Scriptable* FrameAnimation_Ctrl::data() const {
  if (_frameAnimationData) return _frameAnimationData.get();
  // An index outside the group, or an entry without an asset, yields null, which sends the
  // accessors to the component's own fields.
  if (animationIndex >= 0 && animationIndex < animation_Group.Count())
    return animation_Group.objects[static_cast<size_t>(animationIndex)].target.get();
  return nullptr;
}

float FrameAnimation_Ctrl::intervalTime() const {
  auto* d = data();
  return d ? d->intervalTime : _intervalTime;
}
bool FrameAnimation_Ctrl::isLoop() const {
  auto* d = data();
  return d ? d->isLoop : _isLoop;
}
std::shared_ptr<eng::Sprite> FrameAnimation_Ctrl::Item(int index) const {
  if (auto* d = data()) return d->Item(index);
  if (index < 0 || index >= static_cast<int>(sprites.size())) return nullptr;
  return sprites[static_cast<size_t>(index)].asset;
}
int FrameAnimation_Ctrl::Count() const {
  auto* d = data();
  return d ? d->count() : static_cast<int>(sprites.size());
}
float FrameAnimation_Ctrl::length() const {
  auto* d = data();
  return d ? d->length() : _length;
}
std::optional<std::string> FrameAnimation_Ctrl::currentAnimationName() const {
  auto* d = data();
  if (!d) return std::nullopt;
  return d->name;
}

void FrameAnimation_Ctrl::Start() {
  // This stored length is what length() returns when no asset is in force; changing sprites or
  // _intervalTime after Start does not update it.
  if (Count() > 0 && intervalTime() != 0) _length = intervalTime() * static_cast<float>(Count());
}

void FrameAnimation_Ctrl::Update() {
  if (!isPlaying) return;
  const auto& t = engine().time();
  float step = (isUnsacleTime ? t.unscaledDeltaTime : t.deltaTime) * speed;
  // The two factors multiply: component speed 2 and asset speed 0.5 play at the normal rate.
  if (auto* d = data()) step *= d->speed;
  time += step;
  Run(time);
  // Linked animations get this component's time directly, so the speed set on them has no part
  // here. They also run in the frame in which this one ends.
  for (auto& link : linkAnimation)
    if (link) link->Run(time);
}

void FrameAnimation_Ctrl::Run(float t) {
  const float interval = intervalTime();
  // Also guards the division below.
  if (interval <= 0) return;
  // Summed frame times fall a hair short of a boundary (ten 0.01 s frames make 0.099999994 s).
  const float slack = interval * 1e-4f;
  // At the end the picture shown last stays up. With ten frames of 0.01 s, a time of 0.099999994
  // plus a slack of 0.000001 passes 0.1, so playback stops now and not one update later.
  if (!isLoop() && t + slack >= length()) {
    isPlaying = false;
    return;
  }
  const int count = Count();
  if (count <= 0) return;
  // The modulo wraps a looping sequence: at 0.01 s per frame and 5 frames, 0.07 s gives 7 % 5 = 2.
  // A negative time, as from a negative speed, leaves a negative remainder, which the next line
  // lifts into range: -2 becomes 3.
  int frame = static_cast<int>(std::floor((t + slack) / interval)) % count;
  if (frame < 0) frame += count;
  // Keeps a frame's action from being called on each update while the frame stays up.
  if (frame == frameIndex) return;
  frameIndex = frame;
  Show(Item(frame));
  CallFrameAction(frame);
}

void FrameAnimation_Ctrl::Show(const std::shared_ptr<eng::Sprite>& frame) {
  if (eng::Component* sr = spriteRenderer()) {
    const auto& type = sr->type();
    if (const eng::FieldInfo* f = type.info.FindField("sprite"))
      if (auto* slot = eng::FieldAddress<eng::AssetRef<eng::Sprite>>(*f, type.self(sr))) {
        // A null frame clears both the asset and the path.
        slot->asset = frame;
        slot->path = frame ? frame->name : std::string();
      }
  }
  if (auto* img = image()) {
    img->sprite.asset = frame;
    img->sprite.path = frame ? frame->name : std::string();
  }
}

void FrameAnimation_Ctrl::CallFrameAction(int frame) {
  // Looks only under the current index, so actions registered for other sequences stay silent.
  auto* pack = animationAction_Group.Get(animationIndex);
  if (!pack) return;
  for (auto& a : pack->value)
    if (a.frameIndex == frame) {
      a.action.Invoke();
      return;
    }
}

void FrameAnimation_Ctrl::Play() {
  time = 0;
  isPlaying = true;
  // Shows the first frame at once, without waiting for the next Update.
  Run(0);
}

void FrameAnimation_Ctrl::Play(int index, bool isReal) {
  // Without isReal, asking for the current index does nothing, even when playback has stopped;
  // isReal forces a restart.
  if (index == animationIndex && !isReal) return;
  // The explicit asset has to go first, as it would otherwise hide the group entry that Item(0) is
  // meant to read.
  _frameAnimationData = {};
  animationIndex = index;
  time = 0;
  isPlaying = true;
  // Frame 0 counts as shown, so the next Run does not show it and call its action a second time.
  frameIndex = 0;
  Show(Item(0));
  CallFrameAction(0);
}

std::optional<int> FrameAnimation_Ctrl::IndexOf(const std::string& animationName) {
  auto& d = animation_Group.object_Dictionary();
  auto it = d.find(animationName);
  if (it == d.end()) return std::nullopt;
  return it->second;
}

void FrameAnimation_Ctrl::Play(const std::string& name, bool isReal) {
  if (auto i = IndexOf(name)) Play(*i, isReal);
}

void FrameAnimation_Ctrl::Stop() { isPlaying = false; }

void FrameAnimation_Ctrl::AddFrameAction(int index, int frame, const std::string& eventName,
                                         std::function<void()> action) {
  // The index is not checked against animation_Group, so actions can be added before the group is
  // filled.
  if (index < 0) return;
  if (!animationAction_Group.Contains(index)) animationAction_Group.Add(index, {});
  auto& list = animationAction_Group.Get(index)->value;
  FrameActionData entry(frame, eventName, std::move(action));
  // One entry per frame: a second action for the same frame replaces the first, name included.
  for (auto& a : list)
    if (a.frameIndex == frame) {
      a = std::move(entry);
      return;
    }
  list.push_back(std::move(entry));
}

void FrameAnimation_Ctrl::AddFrameAction(const std::string& animationName, int frame, const std::string& eventName,
                                         std::function<void()> action) {
  if (auto i = IndexOf(animationName)) AddFrameAction(*i, frame, eventName, std::move(action));
}

void FrameAnimation_Ctrl::AddEndFrameAction(int index, const std::string& eventName, std::function<void()> action) {
  if (index < 0 || index >= animation_Group.Count()) return;
  auto* d = animation_Group.objects[static_cast<size_t>(index)].target.get();
  // The last frame is fixed at the time of this call. Without an asset or frames it is -1, which
  // playback never reaches.
  int last = d ? d->count() - 1 : -1;
  AddFrameAction(index, last, eventName, std::move(action));
}

void FrameAnimation_Ctrl::AddEndFrameAction(const std::string& animationName, const std::string& eventName,
                                            std::function<void()> action) {
  if (auto i = IndexOf(animationName)) AddEndFrameAction(*i, eventName, std::move(action));
}

void FrameAnimation_Ctrl::SetFrameAction(const std::string& eventName, std::function<void()> action) {
  if (auto* pack = animationAction_Group.Get(animationIndex)) {
    for (auto& a : pack->value)
      if (a.frameName == eventName) {
        // Replaces what the event did; an empty action just silences it. Only the current sequence
        // is searched, and the first entry with this name is taken.
        a.action.RemoveAllListeners();
        if (action) a.action.AddListener(std::move(action));
        return;
      }
  }
  DebugPanel_Ctrl::Log("[" + gameObject().name() + "_" + std::to_string(gameObject().instanceId()) +
                       "]找不到当前事件:" + eventName);
}

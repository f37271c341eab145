/*
 * Runs a scene's story: it keeps the current controller findable, saves counters and achievements,
 * stages actors at doors, and plays sounds, music and noise beds. Awake registers the controller
 * and loads both stored groups, after which each change is written back at once. Unit events reach
 * the controller through the static AskBefore and Report. Timed work goes through IEPool_Manager,
 * where fades share a handle or a name so that a newer one takes over from an older one.
 */
#include "game/story/Story_Base.h"

#include <limits>

#include "engine/object/Engine.h"

#include <algorithm>

#include "engine/data/Log.h"
#include "engine/data/Preferences.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectGroupJson.h"
#include "game/core/ObjectPool_Manager.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/story/StoryScreens.h"

TAPES_DEFINE_COMPONENT(Story_Base<>)

namespace {

struct StoryStatics {
  eng::Ref<Story_Base<>> instance;
  // Set when a controller is destroyed and cleared when one wakes; in between, instance() gives
  // null.
  bool isDestroy = false;
  std::vector<eng::Ref<Story_Base<>>> woken;  // every controller that woke in this engine, oldest first
};

StoryStatics& Statics() {
  return eng::EngineState<StoryStatics>();
}

// Turns time left into the share done: 0.5 left of 2 gives 0.75. A duration of zero or less counts
// as finished, which also avoids the division.
float Progress(float remaining, float duration) {
  if (duration <= 0) return 1;
  return std::clamp(1 - remaining / duration, 0.0f, 1.0f);
}

// Starts the pack's clip on `source` unless it plays it already; the volume to fade it up to (0 without a pack).
float StartPack(eng::AudioSource* source, const AudioPack* pack) {
  if (!pack) return 0;
  // A source already playing this clip is left alone, so switching to the same piece does not
  // restart it.
  if (source && (!source->isPlaying() || source->clip.get() != pack->audioClip.get())) {
    source->SetClip(pack->audioClip.asset);
    source->Play();
  }
  // A pack volume of 0 is read as "not set" and becomes full volume; 0.6 stays 0.6.
  return pack->volume == 0 ? 1 : pack->volume;
}

// Runs `apply` from 0 to 1 over `time` in `slot`, ending with `owner`; a new fade in the slot replaces the old.
void Fade(eng::Component& owner, IEHandle& slot, float time, std::function<bool(float)> apply) {
  auto* scheduler = IEPool_Manager::instance();
  if (!scheduler) return;
  // The closing call applies exactly 1, so the volumes land on their targets whatever the last
  // frame's time left was.
  scheduler->KeepTimeToDo(
      owner, slot, time, nullptr, [apply, time](float r) { return apply(Progress(r, time)); }, [apply]() { apply(1); });
}

}  // namespace

Story_Base<>* Story_Base<>::instance() {
  auto& s = Statics();
  if (s.isDestroy) return nullptr;
  // Searches only when the remembered controller has gone, then remembers what it found.
  if (!s.instance) s.instance = FindWoken([](Story_Base<>*) { return true; });
  return s.instance.get();
}

Story_Base<>* Story_Base<>::FindWoken(const std::function<bool(Story_Base<>*)>& fits) {
  // The scene's controller sits on its "GameManager" object; the registry knows every controller that
  // woke, so the scene need not be searched by name.
  auto& woken = Statics().woken;
  // References to controllers that no longer exist are dropped first, so the list does not grow
  // with each scene and the loop can use its entries without a null check.
  std::erase_if(woken, [](const eng::Ref<Story_Base<>>& r) { return !r; });
  // Goes from the newest to the oldest, so the controller that woke last wins. Only one on a root
  // object named "GameManager" that also passes the caller's test is taken.
  for (auto it = woken.rbegin(); it != woken.rend(); ++it) {
    Story_Base<>* story = it->get();
    const eng::SceneObject& o = story->gameObject();
    if (!story->isDestroyed() && !o.isDestroyed() && o.name() == "GameManager" && !o.transform().parent() &&
        fits(story))
      return story;
  }
  return nullptr;
}

void Story_Base<>::SetInstance(Story_Base* story) { Statics().instance = story; }
bool Story_Base<>::isDestroy() { return Statics().isDestroy; }

std::optional<bool> Story_Base<>::AskBefore(TriggerType triggerType, Unit_Base* source, Unit_Base* target) {
  Story_Base* story = instance();
  // No controller gives an empty answer, so callers in scenes without a story need no check of
  // their own.
  if (!story) return std::nullopt;
  return story->BeforeUnitTriggerEvent(triggerType, source, target);
}

std::optional<bool> Story_Base<>::Report(TriggerType triggerType, Unit_Base* source, Unit_Base* target,
                                         const std::string& sign) {
  Story_Base* story = instance();
  if (!story) return std::nullopt;
  return story->UnitTriggerEvent(triggerType, source, target, sign);
}

eng::Transform& Story_Base<>::objectBox() { return _objectBox ? *_objectBox : transform(); }

void Story_Base<>::Awake() {
  GameManager::lastSceneName() = sceneName();
  auto& s = Statics();
  // Undoes the mark left by the previous scene's controller; without this instance() would keep
  // returning null.
  s.isDestroy = false;
  s.instance = this;
  s.woken.emplace_back(this);
  LoadGroup(storageKey(), storyStorage);
  LoadGroup(achievementKey(), achievementStorage);
  // Every story scene speaks the stored language: its labels read the table as they wake, and only
  // find it when the service exists.
  LocalizationManager::instance();
}

void Story_Base<>::OnDestroy() { Statics().isDestroy = true; }

void Story_Base<>::Update() {
  const float dt = engine().time().deltaTime;
  // Values keep falling below zero: 0.01 left with a 0.016 frame becomes -0.006. Test for zero or
  // less, not for equality.
  for (auto& p : coolDownTime_Group.objects) p.value -= dt;
}

void Story_Base<>::LoadGroup(const std::string& key, ObjectGroup<std::string, int>& group) {
  // Emptied before reading, so a missing key leaves an empty group and not the earlier contents.
  group = {};
  std::string text = engine().prefs().GetString(key);
  if (text.empty()) return;
  std::string why;
  // Unreadable text only causes a warning here; it stays in the preferences until the next
  // SaveGroup writes over it.
  if (!ObjectGroupFromJson(text, group, &why))
    eng::Log::Warn("stored \"" + key + "\" does not parse (" + why + "); starting from an empty group");
}

void Story_Base<>::SaveGroup(const std::string& key, const ObjectGroup<std::string, int>& group) {
  auto& prefs = engine().prefs();
  prefs.SetString(key, ObjectGroupToJson(group));
  if (!prefs.Save()) eng::Log::Warn("could not save \"" + key + "\"; the previous save is kept");
}

// A counter that was never added reads as 0.
int Story_Base<>::GetStoryStorage(const std::string& name) {
  auto* p = storyStorage.Get(name);
  return p ? p->value : 0;
}

// Counts one more and returns the new value, so the first call for a name gives 1. The whole group
// is saved on each call.
int Story_Base<>::AddStoryStorage(const std::string& name) {
  // Adding the entry first guarantees that Get below finds it.
  if (!storyStorage.Contains(name)) storyStorage.Add(name, 0);
  // A counter stored at the largest int (an edited save) stays there: one more would overflow.
  int& stored = storyStorage.Get(name)->value;
  if (stored < std::numeric_limits<int>::max()) ++stored;
  int value = stored;
  SaveGroup(storageKey(), storyStorage);
  return value;
}

void Story_Base<>::ClearStoryStorage() {
  // The copy in memory goes too; otherwise the next AddStoryStorage would write the old counters
  // back.
  storyStorage = {};
  engine().prefs().DeleteKey(storageKey());
  engine().prefs().Save();
}

void Story_Base<>::ShowAchievement(const std::string& achievementId) {
  // Being in the group is what marks an achievement as earned, so each id is shown once until
  // ClearAchievement; the 0 stored with it carries no count.
  if (achievementStorage.Contains(achievementId)) return;
  ShowAchievementPanel(achievementId);
  achievementStorage.Add(achievementId, 0);
  SaveGroup(achievementKey(), achievementStorage);
}

void Story_Base<>::ClearAchievement() {
  achievementStorage = {};
  engine().prefs().DeleteKey(achievementKey());
  engine().prefs().Save();
}

void Story_Base<>::ShowAchievementPanel(const std::string& achievementId) {
  // Without an interface the toast is skipped, but ShowAchievement still records the id.
  if (StoryScreens* screens = StoryScreens::current()) {
    screens->ShowAchievement(achievementId);
    return;
  }
  eng::Log::Info("achievement \"" + achievementId + "\" recorded; no interface in the scene to show it");
}

namespace {
// Set once, at start-up, by the world layer; never changed afterwards.
Story_Base<>::TeleportPassage gTeleportPassage = nullptr;
}  // namespace

void Story_Base<>::SetTeleportPassage(TeleportPassage passage) { gTeleportPassage = passage; }

void Story_Base<>::EnterEntrancePerformance(Unit_Base* entrance, Unit_Base* actor, std::function<void()> intoAction) {
  // The caller's action runs before the passage, so whatever it sets up is in place when the
  // teleport begins.
  if (intoAction) intoAction();
  if (gTeleportPassage) gTeleportPassage(entrance, actor);
}

// Slides only the drawn part of the actor; its body stays where it is. Towards the door it goes
// from the centre to kIntoOffset * yDirection, and away from the door it comes back the same way.
// A null actor returns without calling finishAction.
void Story_Base<>::IntoPerformance(StoryActor* actor, bool isToDoor, float yDirection,
                                   std::function<void()> finishAction) {
  if (!actor) return;
  static const std::string kLock = "IntoMove";
  const eng::Vec3 away{0, kIntoOffset * yDirection, 0};
  const eng::Vec3 start = isToDoor ? eng::Vec3{} : away;
  const eng::Vec3 end = isToDoor ? away : eng::Vec3{};
  // finish must unlock with this same name, or the actor stays locked.
  actor->LockAllActions(kLock, true);
  actor->SetAnimatorFloat("stateBlend", 1);
  actor->SetActorActive(false);
  // The actor may be destroyed during the second; each step looks it up again.
  eng::Ref<eng::Component> ref(&actor->storyActorComponent());
  auto live = [ref]() -> StoryActor* { return ref ? dynamic_cast<StoryActor*>(ref.get()) : nullptr; };
  // Does nothing when the actor has gone or has no drawn part.
  auto place = [live](eng::Vec3 at) {
    if (StoryActor* a = live())
      if (eng::Transform* visual = a->visualRoot()) visual->SetLocalPosition(at);
  };
  // finishAction runs even if the actor was destroyed on the way, so a story step waiting for it
  // still continues.
  auto finish = [live, place, end, finishAction = std::move(finishAction)] {
    if (StoryActor* a = live()) {
      a->SetActorActive(true);
      place(end);
      a->UnlockAllActions(kLock);
      a->SetAnimatorFloat("stateBlend", 0);
    }
    if (finishAction) finishAction();
  };
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool) {
    // With no scheduler the move is skipped and the actor goes straight to its end state.
    finish();
    return;
  }
  // Placed at once, so the drawn part does not wait at its old position for the first step.
  place(start);
  pool->KeepTimeToDo(
      "", kIntoTime, nullptr,
      [place, start, end](float remaining) {
        // The time left counts down: with a quarter of kIntoTime remaining, p is 0.75 and the
        // actor is three quarters of the way.
        float p = std::clamp(1 - remaining / kIntoTime, 0.0f, 1.0f);
        place(start + (end - start) * p);
        return true;
      },
      finish);
}

eng::AudioSource* Story_Base<>::PlayAudio(const std::string& name, eng::Vec3 pos, float volume, float pitch,
                                          eng::Transform* target) {
  AudioPack* pack = audioGroup[name];
  if (!pack) return nullptr;
  auto* audio = Audio_Manager::instance();
  if (!audio) return nullptr;
  // A volume or pitch of 0 means "use the pack's": volume 0 with pitch 1.2 plays at the pack's
  // volume and at 1.2.
  return audio->Play(pack->audioClip.asset, volume == 0 ? pack->volume : volume, pitch == 0 ? pack->pitch : pitch,
                     pos, target, 0.1f);
}

eng::SceneObject* Story_Base<>::Create(const std::string& name) {
  const eng::Ref<eng::SceneObject>* tpl = templates_Group.Find(name);
  // Covers both an unknown name and a template whose object no longer exists.
  if (!tpl || !*tpl) return nullptr;
  auto* pool = ObjectPool_Manager::instance();
  return pool ? pool->Create(name, tpl->get(), nullptr) : nullptr;
}

void Story_Base<>::SwitchBGM(const std::string& bgmName, float time) {
  // The two sources take turns by the parity of the index: going from 2 to 3 brings
  // bgm_AudioSource_1 to the front and fades bgm_AudioSource_0 out.
  ++currentBgmAudioSourceIndex;
  auto current = [this]() -> eng::AudioSource* {
    return currentBgmAudioSourceIndex % 2 ? bgm_AudioSource_1.get() : bgm_AudioSource_0.get();
  };
  auto last = [this]() -> eng::AudioSource* {
    return currentBgmAudioSourceIndex % 2 ? bgm_AudioSource_0.get() : bgm_AudioSource_1.get();
  };
  eng::AudioSource* cur = current();
  eng::AudioSource* prev = last();
  // Both fades begin at the present volumes, so a switch in the middle of another does not jump.
  float lastFrom = prev ? prev->volume : 0, currentFrom = cur ? cur->volume : 0;
  // An empty name starts nothing and fades to silence.
  float currentTo = bgmName.empty() ? 0 : StartPack(cur, audioGroup[bgmName]);
  Fade(*this, bgmSwitchIE, time, [current, last, lastFrom, currentFrom, currentTo](float p) {
    if (auto* c = current()) c->volume = currentFrom + p * (currentTo - currentFrom);
    // The old source is faded but not stopped. If its turn comes again with the same clip still
    // playing, StartPack lets it run on.
    if (auto* l = last()) l->volume = lastFrom + p * (0 - lastFrom);
    return true;
  });
}

void Story_Base<>::SwitchNoise(const std::string& bgmName, float time) {
  // Unlike the music pair, both sources are fixed now: the one in front before the switch fades out.
  eng::Ref<eng::AudioSource> prev =
      currentNoiseAudioSourceIndex % 2 ? noise_AudioSource_1 : noise_AudioSource_0;
  // Raised only after prev is chosen; the other order would make both references name the same
  // source.
  ++currentNoiseAudioSourceIndex;
  eng::Ref<eng::AudioSource> cur =
      currentNoiseAudioSourceIndex % 2 ? noise_AudioSource_1 : noise_AudioSource_0;
  float lastFrom = prev ? prev->volume : 0, currentFrom = cur ? cur->volume : 0;
  float currentTo = StartPack(cur.get(), audioGroup[bgmName]);
  Fade(*this, noiseSwitchIE, time, [cur, prev, lastFrom, currentFrom, currentTo](float p) {
    if (cur) cur->volume = currentFrom + p * (currentTo - currentFrom);
    if (prev) prev->volume = lastFrom + p * (0 - lastFrom);
    return true;
  });
}

// Moves one source from its present volume to the target. The name identifies the fade, so two
// calls with the same name do not compete over one source.
void Story_Base<>::FadeNamed(const std::string& name, eng::AudioSource* source, float to, float time,
                             bool stopAtEnd) {
  auto* scheduler = IEPool_Manager::instance();
  if (!scheduler || !source) return;
  eng::Ref<eng::AudioSource> s(source);
  float from = source->volume;
  scheduler->KeepTimeToDo(
      *this, name, time, nullptr,
      [s, from, to, time](float r) {
        // The source can be destroyed during the fade, so each step and the end check it.
        if (!s) return false;
        s->volume = from + Progress(r, time) * (to - from);
        return true;
      },
      [s, to, stopAtEnd]() {
        if (!s) return;
        s->volume = to;
        if (stopAtEnd) s->Stop();
      });
}

void Story_Base<>::PlayNoiseBgm(const std::string& bgmName, float time, bool isReal) {
  AudioSourcePack* pack = whiteNoise_Bgms[bgmName];
  // An unknown name leaves the current bed playing.
  if (!pack) return;
  eng::Ref<eng::AudioSource> previous = currentBgm;
  currentBgm = pack->audioSource;
  eng::AudioSource* source = pack->audioSource.get();
  if (!source) return;
  // The pack's clip is used only to fill an empty source; a clip set on the source in the scene is
  // kept.
  if (!source->clip && pack->audioClip) source->SetClip(pack->audioClip.asset);
  // A bed already playing goes on from where it is unless isReal asks for a restart.
  if (!source->isPlaying() || isReal) source->Play();
  const std::string clipName = source->clipName();
  // Named after the clip, so a later fade of the same bed (in or out) replaces this one.
  FadeNamed(clipName, source, pack->volume, time, false);
  // The previous bed is faded out only under a different clip name. With the same name this fade
  // would replace the fade-in just started and leave the bed silent.
  if (previous && previous->clipName() != clipName) FadeNamed(previous->clipName(), previous.get(), 0, time, false);
}

// Here isReal decides whether the source stops after the fade. Otherwise it plays on silently, and
// PlayNoiseBgm can bring it back without a restart.
void Story_Base<>::StopBgm(float time, bool isReal) {
  if (!currentBgm) return;
  FadeNamed(currentBgm->clipName(), currentBgm.get(), 0, time, isReal);
}

/*
 * Runs three floors on which a character acts by itself. Unit events come in through
 * UnitTriggerEvent and start a step of the story; after that, Update, delayed callbacks or small
 * Ai_State lambdas drive the figure. Steps that may happen once are marked in storyEventList,
 * where insert(...).second is true only for the first insertion. Work that runs later captures
 * eng::Ref handles to the floor or the unit, not bare pointers. The nurse needs ChangeVibe before
 * Story_0, and the shy man stays still until TriggerStory_0 activates him.
 */
#include "game/chapters/hospital/_1_FloorStory_Figures.h"

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/data/Random.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/chapters/hospital/Story_1_Manager.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/navigation/Ai_State.h"
#include "game/navigation/RouteNodePath.h"
#include "game/navigation/RouteNodes.h"
#include "game/navigation/RoutePathFindManager.h"
#include "game/presentation/FrameAnimation_Ctrl.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"
#include "game/world/SceneUnit_Ctrl.h"

TAPES_DEFINE_COMPONENT(_1_FloorStory_NurseScene_0)
TAPES_DEFINE_COMPONENT(_1_FloorStory_ShyMan_0)
TAPES_DEFINE_COMPONENT(_1_FloorStory_ShowerOldMan_0)

namespace {
float X(const eng::Component* c) { return c->transform().position().x; }

// Moves the follower to a world x and keeps its height. The move lasts until FollowTargetBack
// undoes it, so the two belong in pairs.
void FollowTargetToX(float x) {
  Player_Ctrl* p = Player_Ctrl::instance();
  if (!p || !p->playerCameraFollower) return;
  eng::Vec3 pos = p->playerCameraFollower->position();
  p->playerCameraFollower->SetPosition({x, pos.y, 0});
}

// Uses local coordinates, so the follower is centred on its parent again even if the parent has
// moved in the meantime.
void FollowTargetBack() {
  Player_Ctrl* p = Player_Ctrl::instance();
  if (!p || !p->playerCameraFollower) return;
  eng::Vec3 l = p->playerCameraFollower->localPosition();
  p->playerCameraFollower->SetLocalPosition({0, l.y, 0});
}
}  // namespace

// ---- the nurse

void _1_FloorStory_NurseScene_0::OnFirstFrame() {
  ResetVibe();
  BiologyUnit_Ctrl* nurse = nurse_Ctrl.get();
  if (!nurse) return;
  eng::Ref<_1_FloorStory_NurseScene_0> self(this);
  eng::Ref<BiologyUnit_Ctrl> n(nurse);
  auto ai = std::make_shared<Ai_Ctrl>();
  // The Ai_Ctrl owns its states, so a state lambda holding a shared_ptr back to it would form a
  // cycle that is never freed. The weak pointer avoids that.
  std::weak_ptr<Ai_Ctrl> weak = ai;
  // Gives the player a little over one second of warning before the hunt. Idle and Hunt share
  // stateTimer_, so each resets it on entry.
  ai->AddState(std::make_shared<Ai_State>(
      "Idle",
      [self, n] {
        if (!self || !n) return;
        n->SetAnimatorFloat("stateBlend", 0);
        self->stateTimer_ = 0;
      },
      [self, weak] {
        if (!self) return;
        self->stateTimer_ += self->engine().time().deltaTime;
        if (self->stateTimer_ > 1)
          if (auto a = weak.lock()) a->SetState("Hunt");
      }));
  ai->AddState(std::make_shared<Ai_State>(
      "Hunt",
      [self, n] {
        if (!self || !n) return;
        n->SetAnimatorFloat("stateBlend", 1);
        n->moveSpeed = 0.9f;
        self->stateTimer_ = 0;
        // Each hunt lasts between 2 and 2.5 seconds, drawn anew on entry, and then ends in
        // HideNurse.
        self->lifeTime_ = self->engine().random().Range(2.0f, 2.5f);
      },
      [self, n] {
        if (!self || !n) return;
        // Keeps walking the way she faces. ShowNurse points her at the player once and the wall
        // collision below turns her round; she does not steer after the player.
        n->Move(n->direction(), false);
        self->stateTimer_ += self->engine().time().deltaTime;
        if (self->stateTimer_ > self->lifeTime_) self->HideNurse();
      }));
  nurse->ai_Ctrl = ai;
  nurse->enterColliderAction = [n](const eng::Collision2D& c) {
    if (n && c.collider && c.collider->gameObject().CompareTag("Wall")) n->SetDirection(-n->direction());
  };
  nurse->touchOtherUnitAction = [](Unit_Base* unit) {
    BiologyUnit_Ctrl* player = PlayerActor();
    if (player && unit == static_cast<Unit_Base*>(player) && player->isActive)
      if (Story_1_Manager* m = Story_1_Manager::main()) m->TeleportPlayerToTopFloor_1();
  };
  // She starts hidden, after her AI and callbacks are in place. ShowNurse activates her, and
  // Update takes an inactive object to mean that she is away.
  nurse->gameObject().SetActive(false);
}

void _1_FloorStory_NurseScene_0::ResetVibe() {
  // Each entry of lights pairs a lamp with its normal intensity, so the stored value stays
  // available after the lamp has been changed.
  for (auto& [l, i] : lights)
    if (l) l->intensity = i;
  for (auto& l : redLights)
    if (l) l->intensity = 0;
}

void _1_FloorStory_NurseScene_0::ChangeVibe() {
  // Lets the change run once per floor object. The flag also unlocks Story_0, which does nothing
  // before it is set.
  if (isChangeVice) return;
  isChangeVice = true;
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool) return;
  eng::Ref<_1_FloorStory_NurseScene_0> self(this);
  // Raises every lamp to 0.8 over 0.8 seconds, then drops them all to 0.16 with the breaking
  // sound. With 0.2 seconds remaining p is 0.75, so a lamp with a normal intensity of 0.4 stands
  // at 0.4 + 0.4 * 0.75 = 0.7.
  pool->KeepTimeToDo(
      *this, lightIE, 0.8f, nullptr,
      [self](float remaining) {
        if (!self) return false;
        float p = eng::Clamp01(1 - remaining / 0.8f);
        for (auto& [l, i] : self->lights)
          if (l) l->intensity = i + (0.8f - i) * p;
        return true;
      },
      [self] {
        if (!self) return;
        self->PlayAudio("Light_Broken", &self->transform(), nullptr);
        for (auto& [l, i] : self->lights)
          if (l) l->intensity = 0.16f;
      });
}

// Starts the nurse's cycle. The index selects both a red light and a spawn point, so redLights and
// points must be kept in the same order. Repeated calls are ignored until an exit button clears
// isActiveNurse.
void _1_FloorStory_NurseScene_0::Story_0(int index) {
  if (!isChangeVice || isActiveNurse) return;
  isActiveNurse = true;
  if (index >= 0 && index < static_cast<int>(redLights.size()) && redLights[static_cast<size_t>(index)])
    redLights[static_cast<size_t>(index)]->intensity = 0.64f;
  ShowNurse(index);
}

void _1_FloorStory_NurseScene_0::ShowNurse(int index) {
  BiologyUnit_Ctrl* actor = PlayerActor();
  PlayAudio(engine().random().Range(0, 2) == 0 ? "LightElectry_0" : "LightElectry_1", actor ? &actor->transform() : &transform(),
            PlayerFollower());
  PlayBgm("BGM", 0.64f, 1, false);
  // Remembered so that HideNurse can turn off the same red light later.
  currentIndex = index;
  if (index < 0 || index >= static_cast<int>(points.size())) return;
  if (index < static_cast<int>(redLights.size()) && redLights[static_cast<size_t>(index)])
    redLights[static_cast<size_t>(index)]->intensity = 0.64f;
  BiologyUnit_Ctrl* nurse = nurse_Ctrl.get();
  if (!nurse || !points[static_cast<size_t>(index)]) return;
  nurse->gameObject().SetActive(true);
  nurse->transform().SetPosition(points[static_cast<size_t>(index)]->position());
  // Faces the side the player is on at this moment; the hunt then sets off in that direction.
  if (actor) nurse->SetDirection(X(actor) > X(nurse) ? 1 : -1);
  if (nurse->ai_Ctrl) nurse->ai_Ctrl->SetState("Idle");
}

void _1_FloorStory_NurseScene_0::HideNurse() {
  StopBgm(4, false);
  // Restarts the pause, so Update measures intervalTime from the moment she disappears.
  time = 0;
  if (currentIndex >= 0 && currentIndex < static_cast<int>(redLights.size()) && redLights[static_cast<size_t>(currentIndex)])
    redLights[static_cast<size_t>(currentIndex)]->intensity = 0;
  if (BiologyUnit_Ctrl* nurse = nurse_Ctrl.get()) {
    if (nurse->ai_Ctrl) nurse->ai_Ctrl->SetState(-1);
    nurse->gameObject().SetActive(false);
  }
}

// Brings the nurse out at the red light nearest to the player, skipping empty entries. With lights
// at x 0, 10 and 20 and the player level with them at 13, the distances are 13, 3 and 7, so index
// 1 wins. With no usable light nothing happens.
void _1_FloorStory_NurseScene_0::JudgeShowNurse() {
  BiologyUnit_Ctrl* actor = PlayerActor();
  if (!actor) return;
  int best = -1;
  float bestD = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(redLights.size()); ++i) {
    if (!redLights[static_cast<size_t>(i)]) continue;
    float d = eng::Vec3::Distance(redLights[static_cast<size_t>(i)]->transform().position(), actor->transform().position());
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  if (best >= 0) ShowNurse(best);
}

void _1_FloorStory_NurseScene_0::Update() {
  // Time counts only while the cycle is on and she is hidden. With the default interval she
  // returns a little over two seconds after leaving.
  if (!isActiveNurse || !nurse_Ctrl || nurse_Ctrl->gameObject().activeSelf()) return;
  time += engine().time().deltaTime;
  if (time > intervalTime) JudgeShowNurse();
}

bool _1_FloorStory_NurseScene_0::UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) {
  _1_FloorStory_Base::UnitTriggerEvent(t, source, target, sign);
  if (!target || target->unitType() != UnitType::Interactor) return true;
  if (t == TriggerType::OnTriggerEnter) {
    if (!isActiveNurse) return false;
    bool exitTag = std::find(target->tags.begin(), target->tags.end(), "ExitButton") != target->tags.end();
    // The insert stands last in the condition so that the mark is used up only when the player
    // really enters an exit button's trigger.
    if (exitTag && IsPlayer(source) && storyEventList.insert("Scare").second) JudgeShowNurse();
  } else if (t == TriggerType::OnInteract && (Named(target, "LeftExitButton") || Named(target, "RightExitButton"))) {
    // Ends the cycle. Clearing the flag keeps Update from bringing her back after HideNurse.
    isActiveNurse = false;
    HideNurse();
  }
  return true;
}

// ---- the shy man

eng::Vec3 SceneData::leftPos() const {
  // The limits are offsets from the scene unit, or from the origin when there is none. A scene at
  // (10, 0, 0) with minPos -4 and height 1 gives (6, 1, 0).
  return (scene_Ctrl ? scene_Ctrl->transform().position() : eng::Vec3{}) + eng::Vec3{minPos, height, 0};
}
eng::Vec3 SceneData::rightPos() const {
  return (scene_Ctrl ? scene_Ctrl->transform().position() : eng::Vec3{}) + eng::Vec3{maxPos, height, 0};
}

void _1_FloorStory_ShyMan_0::OnFirstFrame() {
  if (monster_Transform) monster_Transform->gameObject().SetActive(false);
  if (trigger_Transform) trigger_Transform->SetLocalPosition({isLeftToRight() ? 2.0f : -2.0f, 0.5f, 1});
}

bool _1_FloorStory_ShyMan_0::UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) {
  _1_FloorStory_Base::UnitTriggerEvent(t, source, target, sign);
  if (t == TriggerType::OnTriggerEnter && IsPlayer(source) && target && target->unitType() == UnitType::Scene)
    for (int i = 0; i < static_cast<int>(sceneDatas.size()); ++i)
      if (sceneDatas[static_cast<size_t>(i)].scene_Ctrl.get() == static_cast<Unit_Base*>(target)) {
        // Jump takes its limits from the scene the player entered last. Entering a scene that is
        // not in the list leaves the index unchanged.
        sceneIndex = i;
        break;
      }
  return true;
}

// Places the figure one unit in front of the player: at x 5 facing -1 it appears at x 4. It stays
// there for two seconds before Update makes the first Jump.
void _1_FloorStory_ShyMan_0::TriggerStory_0() {
  BiologyUnit_Ctrl* actor = PlayerActor();
  if (!actor || !monster_Transform) return;
  eng::Vec3 p = actor->transform().position();
  monster_Transform->gameObject().SetActive(true);
  monster_Transform->SetPosition({p.x + static_cast<float>(actor->direction()), p.y, p.z});
  time = 2;
}

void _1_FloorStory_ShyMan_0::LightPerformance_0() {
  // Falls back to a fixed dark blue-grey when the colour group has no such entry.
  const eng::Color* dark = colorGroup.Find("DarkLight");
  FlickerChain(this, dark ? *dark : eng::Color{0.3f, 0.3f, 0.4f, 1}, {});
}

void _1_FloorStory_ShyMan_0::Update() {
  BiologyUnit_Ctrl* actor = PlayerActor();
  if (!actor || !monster_Transform) return;
  float px = X(actor);
  if (monsterHead_Transform) {
    float s = px > monsterHead_Transform->position().x ? 1.0f : -1.0f;
    // Multiplying by the body's x scale cancels the body's mirroring when the head is its child:
    // with the body at -1 and the player to the right, the head gets -1, and -1 * -1 shows it
    // unmirrored.
    monsterHead_Transform->SetLocalScale({s * monster_Transform->localScale().x, 1, 1});
  }
  // The head is turned even while the figure is hidden, but the countdown to the next jump runs
  // only while it is active.
  if (!monster_Transform->gameObject().activeSelf()) return;
  time -= engine().time().deltaTime;
  if (time <= 0) Jump();
}

// Update has already checked the player and the monster, so they are not tested again here; a new
// caller must do the same. The next delay is drawn first, so an early return still waits before
// trying again.
void _1_FloorStory_ShyMan_0::Jump() {
  BiologyUnit_Ctrl* actor = PlayerActor();
  eng::Random& random = engine().random();
  time = random.Range(0.5f, 3.0f);
  if (sceneDatas.empty() || sceneIndex < 0 || sceneIndex >= static_cast<int>(sceneDatas.size())) return;
  const SceneData& area = sceneDatas[static_cast<size_t>(sceneIndex)];
  eng::Vec3 l = area.leftPos(), r = area.rightPos();
  eng::Vec3 p = actor->transform().position();
  if (random.Range(0, 2) == 0) {  // an even half: beside the player
    // Keeps the spot inside the scene: with limits 0 and 10, a player at 9.5 facing right would
    // give 10.5, which becomes 10. The min and max put the limits in order, because std::clamp is
    // undefined when the lower bound exceeds the upper.
    float x = std::clamp(p.x + static_cast<float>(actor->direction()), std::min(l.x, r.x), std::max(l.x, r.x));
    monster_Transform->SetPosition({x, p.y, p.z});
    monster_Transform->SetLocalScale({x < p.x ? 1.0f : -1.0f, 1, 1});
  } else {
    // Picks a random point on the line between the two ends, so here the height comes from the
    // scene data and not from the player.
    monster_Transform->SetPosition(l + (r - l) * random.Value());
    monster_Transform->SetLocalScale({random.Range(0, 2) == 0 ? 1.0f : -1.0f, 1, 1});
  }
  PlayAudio("Teleport", monster_Transform.get(), PlayerFollower());
}

// ---- the shower room

void _1_FloorStory_ShowerOldMan_0::OnFirstFrame() {
  if (oldManAngry_Hint) oldManAngry_Hint->SetActive(false);
  if (nurseAngry_Hint) nurseAngry_Hint->SetActive(false);
  // The walking old man stays inactive until OldManOut exchanges him for viceOldMan.
  if (oldMan_Ctrl) oldMan_Ctrl->gameObject().SetActive(false);
}

// Plays one conversation: lock the player, move the camera to the nurse, wait 0.64 seconds, talk,
// then run after, unlock and return the camera. If the player or the nurse is missing it returns
// before locking, and after is not called.
void _1_FloorStory_ShowerOldMan_0::NurseTalk(const std::string& dialogue, bool faceAway, std::function<void()> after) {
  BiologyUnit_Ctrl* actor = PlayerActor();
  BiologyUnit_Ctrl* nurse = nurse_Ctrl.get();
  if (!actor || !nurse) return;
  bool playerRight = X(actor) > X(nurse);
  if (faceAway) nurse->SetDirection(playerRight ? -1 : 1);
  else nurse->SetDirection(playerRight ? 1 : -1);
  // Lock and unlock use the same key, so change both together.
  actor->LockAllActions("story", true);
  FollowTargetToX(X(nurse));
  eng::Ref<BiologyUnit_Ctrl> who(actor);
  eng::Ref<_1_FloorStory_ShowerOldMan_0> self(this);
  After(0.64f, [self, who, dialogue, after] {
    self->Talk(dialogue, [who, after] {
      if (after) after();
      if (who) who->UnlockAllActions("story");
      FollowTargetBack();
    });
  });
}

bool _1_FloorStory_ShowerOldMan_0::UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) {
  if (t == TriggerType::OnInto && target && target->unitType() == UnitType::Entrance && !storyEventList.count("OldManOut") &&
      (Named(target, "LeftStairs_Door") || Named(target, "RightStairs_Door"))) {
    // A missing source counts as the player. Other units change no floor, yet they also get false
    // below, and the base handler is not run for them.
    if (!source || IsPlayer(source))
      if (Story_1_Manager* m = Story_1_Manager::main()) m->RuleCreateFloorStory(+1);
    return false;
  }
  _1_FloorStory_Base::UnitTriggerEvent(t, source, target, sign);
  if (!target) return true;
  if (t == TriggerType::OnTriggerEnter && target->unitName == "nurse" && target->unitType() == UnitType::Biology && source &&
      source->unitName == "cameraView") {
    // The first sighting plays the first talk even if the old man is already out. The second talk
    // then needs her to enter the camera view again after he has left.
    if (storyEventList.insert("NurseTalk").second) NurseTalk("ShowerOldMan_NurseTalk_0", false, {});
    else if (storyEventList.count("OldManOut") && storyEventList.insert("NurseTalk_OldManOut").second) {
      eng::Ref<_1_FloorStory_ShowerOldMan_0> self(this);
      NurseTalk("ShowerOldMan_NurseTalk_1", true, [self] {
        if (self && self->nurseAngry_Hint) self->nurseAngry_Hint->SetActive(true);
      });
    }
  }
  if (t == TriggerType::OnSwitchOn && target->unitName == "closetoolRoom_0" && target->unitType() == UnitType::Interactor) {
    // The cast relies on the unit type having been tested in the condition above.
    auto* light = static_cast<InteractorUnit_Ctrl*>(target);
    eng::Ref<InteractorUnit_Ctrl> l(light);
    ++times;
    eng::Ref<_1_FloorStory_ShowerOldMan_0> self(this);
    // Shared ending of the first two attempts: it puts the switch back to off. The third attempt
    // calls OldManOut instead.
    auto switchOff = [l] {
      if (!l) return;
      l->SwitchState(false, false, nullptr);
      l->triggerLayer = 1;
    };
    if (times == 1) {
      StopBgm(0, false);
      if (viceOldManAnimation_Ctrl && animationData_WatchPhone) {
        viceOldManAnimation_Ctrl->SetFrameAnimationData(animationData_WatchPhone.asset);
        viceOldManAnimation_Ctrl->Stop();
      }
      // The timers are nested, so they add up: the held animation starts after 1 second, the
      // second one after 2, and the switch goes off after 1 + 1 + 2 = 4 seconds.
      After(1, [self, switchOff] {
        if (self->viceOldManAnimation_Ctrl) self->viceOldManAnimation_Ctrl->Play();
        self->After(1, [self, switchOff] {
          if (self->viceOldManAnimation_Ctrl && self->animationData_DirtyTalk) {
            self->viceOldManAnimation_Ctrl->SetFrameAnimationData(self->animationData_DirtyTalk.asset);
            self->viceOldManAnimation_Ctrl->Play();
          }
          self->After(2, switchOff);
        });
      });
    } else if (times == 2) {
      if (viceOldManAnimation_Ctrl && animationData_DirtyTalk) {
        viceOldManAnimation_Ctrl->SetFrameAnimationData(animationData_DirtyTalk.asset);
        viceOldManAnimation_Ctrl->Play();
      }
      // The second attempt is shorter, with the switch going off after one second. The hint is not
      // hidden again by this floor, so it stays as a sign of progress.
      if (oldManAngry_Hint) oldManAngry_Hint->SetActive(true);
      After(1, switchOff);
    } else {
      OldManOut();
    }
  }
  // The event type is not tested, so the first event of any kind that links the player to this
  // scene starts the music.
  if (target->unitName == "ShowerRoom" && target->unitType() == UnitType::Scene && IsPlayer(source) &&
      storyEventList.insert("PlayBgm").second)
    PlayBgm("BGM", 1, 0.5f, false);
  return true;
}

void _1_FloorStory_ShowerOldMan_0::OldManOut() {
  // Further switch-ons also land here, so the mark keeps the exchange and the AI setup from
  // running twice.
  if (!storyEventList.insert("OldManOut").second) return;
  if (viceOldMan) viceOldMan->SetActive(false);
  BiologyUnit_Ctrl* old = oldMan_Ctrl.get();
  if (!old) return;
  old->gameObject().SetActive(true);
  eng::Ref<BiologyUnit_Ctrl> o(old);
  eng::Ref<_1_FloorStory_ShowerOldMan_0> self(this);
  // The lambdas capture by value, so route and position sit behind shared pointers to let both
  // handlers see the same ones. The outer pointer lets the enter handler put in a new route.
  auto path = std::make_shared<std::shared_ptr<RouteNodePath>>();
  auto index = std::make_shared<int>(0);
  auto ai = std::make_shared<Ai_Ctrl>();
  ai->AddState(std::make_shared<Ai_State>(
      "Story",
      [self, o, path, index] {
        *index = 0;
        // Cleared before the checks, so a missing target or path finder leaves an empty route and
        // he stands idle.
        path->reset();
        if (!self || !o || !self->targetPoint) return;
        if (RoutePathFindManager* finder = RoutePathFindManager::Instance.get())
          *path = finder->FindRoutePath(o->transform().position(), self->targetPoint->position(), nullptr);
      },
      [o, path, index] {
        if (!o) return;
        RouteNodePath* route = path->get();
        if (!route || *index >= route->Count()) {
          o->Idle(false);
          return;
        }
        const auto& [pos, node] = route->Item(*index);
        float dx = pos.x - X(o.get());
        // A node counts as reached within 0.04 on x, since a frame's step will rarely land on it
        // exactly. For a node at 5.00 he has arrived at 4.97 but still walks at 4.90.
        if (std::abs(dx) > 0.04f) {
          o->Move(dx > 0 ? 1 : -1, false);
          return;
        }
        if (node && node->nodeType() == "Entrance" && *index + 1 < route->Count()) {
          // A door is used only if its far side lies nearer to the next node than he does;
          // otherwise the route merely passes it. If the next node is 1 unit from target_Point and
          // 10 from him, he goes through.
          if (EntranceUnit_Ctrl* e = o->closestEntrance_Ctrl(); e && e->target_Point) {
            eng::Vec3 next = route->Item(*index + 1).first;
            if (eng::Vec3::Distance(next, e->target_Point->position()) < eng::Vec3::Distance(next, o->transform().position()))
              o->OnInto(false, {});
          }
        }
        ++*index;
      }));
  old->ai_Ctrl = ai;
  // He enters the chair on touching it. The first living unit he touches is struck away from him,
  // and the mark limits that to once per floor object.
  old->touchOtherUnitAction = [self, o](Unit_Base* unit) {
    if (!self || !o || !unit) return;
    if (unit->unitType() == UnitType::Entrance && unit->unitName == "Chair") {
      static_cast<EntranceUnit_Ctrl*>(unit)->OnInto(o.get(), {});
    } else if (unit->unitType() == UnitType::Biology && self->storyEventList.insert("OldManHit").second) {
      static_cast<BiologyUnit_Ctrl*>(unit)->BeAttacked(X(unit) > X(o.get()) ? 1 : -1);
    }
  };
  ai->SetState("Story");
}

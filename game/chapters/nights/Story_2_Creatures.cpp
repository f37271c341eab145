// The creatures' side of chapter 2: the level-by-level choice of where to go
// next and the behaviours the manager writes into each creature's AI when a
// night is set up.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/nights/Story_2_Manager.h"
#include "game/creatures/OldGod_2_Biology_Ctrl.h"
#include "game/creatures/OldGod_3_Biology_Ctrl.h"
#include "game/creatures/RouteWalker.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/navigation/RouteNodePath.h"
#include "game/navigation/RouteNodes.h"
#include "game/navigation/RoutePathFindManager.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

namespace {
// key is the value at e = 0 and value the one at e = 1: a range of 0.2 to 0.6 gives 0.4 at e =
// 0.5. e is not limited here, so the caller clamps it.
float Lerp(const FloatRange& r, float e) { return r.key + (r.value - r.key) * e; }

// A creature's timers and memory, shared by the callbacks of its states.
struct Brain {
  // Both count down in seconds, but each state sets them for its own purpose. The mouth's Idle,
  // for one, uses refreshPathTime as its waiting time.
  float actionTime = 1, refreshPathTime = 0.5f;
  eng::Vec3 targetPos{};
  // Needed because the zero vector in targetPos could be a real place. Once a patrol target is
  // found it stays set.
  bool hasTarget = false;
  int level = 0;
  // Patrol and hunt walk with separate walkers. Only patrol takes the constructor's threshold and
  // door setting; follow keeps 0.04.
  RouteWalker patrol, follow{0.04f};
  explicit Brain(float patrolThreshold = 0.04f, bool waitForDoors = false) : patrol(patrolThreshold, waitForDoors) {}
};

// A stay: on along the way the creature faces for the brain's action time, then patrolling again.
Ai_State::Action StayUpdate(eng::Ref<BiologyUnit_Ctrl> me, std::shared_ptr<Brain> brain, std::function<float()> dt,
                            std::weak_ptr<Ai_Ctrl> weak) {
  // Relies on the Stay state's start callback having set actionTime. A path left over from Patrol
  // is not followed here; the creature just keeps its direction.
  return [me, brain, dt, weak] {
    if (!me) return;
    me->Move(me->direction(), false);
    brain->actionTime -= dt();
    if (brain->actionTime <= 0)
      if (auto a = weak.lock()) a->SetState("Patrol");
  };
}

// The hunt's music goes with the hunt.
Ai_State::Action HuntEnd(eng::Ref<Story_2_Manager> self, eng::Ref<BiologyUnit_Ctrl> me) {
  // The packed handle is the key that the start of FollowPlayer gave to AddHuntBgm, so a creature
  // withdraws only its own entry.
  return [self, me] {
    if (self && me) self->RemoveHuntBgm(me->gameObject().handle().packed());
  };
}
}  // namespace

// Asks for the room at the same position until one is found. A count of zero or less still asks
// once, and null means no room was found.
RouteNode_Scene_Ctrl* Story_2_Manager::NodeUnder(eng::Vec3 pos, int tries) {
  for (int i = 0; i < std::max(tries, 1); ++i)
    if (RouteNode_Scene_Ctrl* node = RoutePathFindManager::RoomAt(pos)) return node;
  return nullptr;
}

// Draws the next level from the current one. The result may lie outside the level group, so
// RandomGetNextPointByLevel checks it before indexing. RandomInt excludes its upper bound, which
// the picks by nodes.size() also rely on.
int Story_2_Manager::RandomNextLevel(int level, const _2_EnemyLevelConfig_Scriptable* config) {
  int levels = enemyPointSceneLevelGroup.Count();
  // From level 3 upwards the creature always falls back, by one or two levels with equal odds: 3
  // leads to 2 or 1. The config is not consulted.
  if (level >= 3) return level - (RandomInt(0, 2) == 0 ? 1 : 2);
  const EnemyLevelData* data = config ? config->At(level) : nullptr;
  if (!data) {
    if (level <= 0) return level + 1;
    // Without a config, d runs from 0 to 19: one chance in twenty to stay, one to go back and
    // eighteen to advance.
    int d = RandomInt(0, 20);
    return d == 1 ? level : d == 0 ? level - 1 : level + 1;
  }
  // The rates shift as the night goes on. With a progressRate of 0.5 and a target of 600, e is 0.5
  // at time 150 and stays at 1 from 300 on. A rate of zero or less uses the end values at once and
  // avoids the division.
  float e = data->progressRate <= 0 ? 1 : eng::Clamp01(realGameTime / (data->progressRate * realTargetGameTime));
  float s = Lerp(data->superNextRate, e), n = Lerp(data->nextRate, e), t = Lerp(data->stayRate, e),
        b = Lerp(data->backRate, e);
  // Running sums turn the four weights into bands. With 0.1, 0.6, 0.2 and 0.1 the limits are 0.1,
  // 0.7 and 0.9, so a draw of 0.75 means stay. The draw spans the total, so the weights need not
  // add up to 1.
  float c1 = s, c2 = s + n, c3 = s + n + t, total = c3 + b;
  // A jump of two levels stops at the last level: with four levels, level 2 leads to 3 and not 4.
  int superNext = std::min(levels - 1, level + 2);
  // The lowest level has nothing behind it and does not stay, so the draw covers only the two
  // forward bands.
  if (level <= 0) return Random(0, c2) < c1 ? superNext : level + 1;
  float r = Random(0, total);
  if (r < c1) return superNext;
  if (r < c2) return level + 1;
  if (r < c3) return level;
  return level - 1;
}

// Gives nothing when the drawn level is out of range, has no nodes or picks a node that is gone.
// currentSceneLevel is written only on success, so the caller's value survives a failed draw.
std::optional<eng::Vec3> Story_2_Manager::RandomGetNextPointByLevel(int level, int& currentSceneLevel,
                                                                    const _2_EnemyLevelConfig_Scriptable* config) {
  int a = RandomNextLevel(level, config);
  if (a < 0 || a >= enemyPointSceneLevelGroup.Count()) return std::nullopt;
  SceneNodeList& nodes = enemyPointSceneLevelGroup[a];
  if (nodes.empty()) return std::nullopt;
  RouteNode_Scene_Ctrl* node = nodes[static_cast<size_t>(RandomInt(0, static_cast<int>(nodes.size())))].get();
  if (!node) return std::nullopt;
  currentSceneLevel = node->level;
  return node->GetRamdomPoint();
}

// The same pick of a random node for a level already chosen; the caller keeps track of the level
// itself.
std::optional<eng::Vec3> Story_2_Manager::GetNextPointByLevel(int level) {
  if (level < 0 || level >= enemyPointSceneLevelGroup.Count()) return std::nullopt;
  SceneNodeList& nodes = enemyPointSceneLevelGroup[level];
  if (nodes.empty()) return std::nullopt;
  RouteNode_Scene_Ctrl* node = nodes[static_cast<size_t>(RandomInt(0, static_cast<int>(nodes.size())))].get();
  if (!node) return std::nullopt;
  return node->GetRamdomPoint();
}

// Looks up by gameLevel, whereas RandomNextLevel passes a scene level to the same At. Without a
// config the result is null, and the callers fall back to fixed times.
const EnemyLevelData* Story_2_Manager::NightData(const eng::AssetRef<_2_EnemyLevelConfig_Scriptable>& config) const {
  return config ? config->At(gameLevel) : nullptr;
}

// A missing finder or creature also gives null, so callers treat it like a target that cannot be
// reached. The creature's own tags go into the search.
std::shared_ptr<RouteNodePath> Story_2_Manager::RouteTo(BiologyUnit_Ctrl* creature, eng::Vec3 target) const {
  RoutePathFindManager* finder = RoutePathFindManager::Instance.get();
  if (!finder || !creature) return nullptr;
  return finder->FindRoutePath(creature->transform().position(), target, &creature->tags);
}

// Tests a box and not a true distance: both axes must be within their limit, edges included. Walls
// between the two do not matter, and without a player the answer is no.
bool Story_2_Manager::PlayerNear(BiologyUnit_Ctrl* creature) const {
  BiologyUnit_Ctrl* actor = PlayerActor();
  if (!actor || !creature) return false;
  eng::Vec3 a = actor->transform().position(), c = creature->transform().position();
  return std::abs(a.y - c.y) <= kNearY && std::abs(a.x - c.x) <= kNearX;
}

// True means there is nothing left to walk, whether the creature arrived, used up the route or
// never had one. Patrols then choose what comes next, while hunts walk straight on.
bool Story_2_Manager::FollowPath(RouteWalker& walker, BiologyUnit_Ctrl* creature) {
  if (!creature) return true;
  RouteWalker::Result r = walker.Step(*creature);
  return r == RouteWalker::Result::NoRoute || r == RouteWalker::Result::UsedUp || r == RouteWalker::Result::Arrived;
}

// Builds the eye's AI from Patrol, Stay and FollowPlayer, whose callbacks share one Brain. The
// update callback starts the hunt from outside the states; the states handle the other changes
// themselves.
void Story_2_Manager::WriteEnemyAi_Eye(BiologyUnit_Ctrl* eye) {
  if (!eye) return;
  auto ai = std::make_shared<Ai_Ctrl>();
  // The AI owns its states and they own these callbacks. A shared pointer captured here would
  // close a circle and the AI would never be freed, so callbacks lock a weak one when they need
  // it.
  std::weak_ptr<Ai_Ctrl> weak = ai;
  auto brain = std::make_shared<Brain>();
  eng::Ref<Story_2_Manager> self(this);
  eng::Ref<BiologyUnit_Ctrl> me(eye);
  // With the manager gone the step is 0, so timers stand still.
  auto dt = [self] { return self ? self->engine().time().deltaTime : 0.0f; };
  // If the child, its renderer or the named sprite is missing, the eye keeps its present picture.
  auto sprite = [self, me](const char* name) {
    if (!self || !me) return;
    eng::Transform* t = me->transform().Find("Eye");
    auto* r = t ? t->gameObject().GetComponent<eng::SpriteRenderer>() : nullptr;
    if (const eng::AssetRef<eng::Sprite>* s = self->sprite_Group.Find(name); s && r) r->sprite = *s;
  };
  // Bounded: a night with no route from here gives up for this frame and tries
  // again on the next refresh.
  auto findPatrol = [self, me, brain] {
    if (!self || !me) return false;
    RouteNode_Scene_Ctrl* node = NodeUnder(me->transform().position());
    // Outside any room, the level remembered from the last target stands in.
    int level = node ? node->level : brain->level;
    // Both the draw and the route search can fail, so each try draws a new level and point. The
    // remembered target changes only once a route is found.
    for (int i = 0; i < kRouteTries; ++i) {
      int next = level;
      auto point = self->RandomGetNextPointByLevel(level, next, self->oldGod_Eye_LevelConfig.get());
      if (!point) continue;
      if (auto path = self->RouteTo(me.get(), *point)) {
        me->SetPath(path);
        brain->targetPos = *point;
        brain->hasTarget = true;
        brain->level = next;
        brain->refreshPathTime = 1;
        return true;
      }
    }
    // No walking on along a route drawn from somewhere else.
    me->SetPath(nullptr);
    brain->refreshPathTime = 0.5f;
    return false;
  };
  // One chance in three to patrol again, otherwise Stay. This is called while Patrol is current,
  // so the restart passes true, unlike the change to Stay.
  auto randomChoice = [self, weak] {
    auto a = weak.lock();
    if (!self || !a) return;
    if (self->RandomInt(0, 3) == 0)
      a->SetState("Patrol", {}, true);
    else
      a->SetState("Stay");
  };
  ai->update = [self, me, weak] {
    auto a = weak.lock();
    if (!self || !me || !a) return;
    // The test of the state's name keeps a running hunt from being started again each frame, which
    // would put its timer back to 3. A hidden player does not start the eye's hunt.
    if (!self->storyEventList.count("PlayerHide") && self->PlayerNear(me.get()) &&
        a->currentStateName() != "FollowPlayer")
      a->SetState("FollowPlayer");
  };
  ai->AddState(std::make_shared<Ai_State>(
      "Patrol",
      [self, me, brain, sprite, findPatrol] {
        if (!self || !me) return;
        RouteNode_Scene_Ctrl* node = NodeUnder(me->transform().position());
        brain->level = node ? node->level : 0;
        // Half speed below level 3: 0.24 at level 2, 0.48 from level 3.
        me->moveSpeed = brain->level < 3 ? 0.24f : 0.48f;
        sprite("oldGod_0_Default");
        findPatrol();
        brain->refreshPathTime = 1;
        // Matters only if findPatrol found no route; the update then stands idle for up to three
        // seconds before it searches again.
        brain->actionTime = self->Random(0, 3);
      },
      [self, me, brain, dt, findPatrol, randomChoice] {
        if (!self || !me) return;
        if (me->path()) {
          brain->refreshPathTime -= dt();
          if (brain->refreshPathTime <= 0) {
            brain->refreshPathTime = 1;
            // The route to the same target is worked out anew every second. If that fails the eye
            // gives up and chooses again, unless eyeAnswersBell is set: then it keeps the route it
            // has.
            auto path = brain->hasTarget ? self->RouteTo(me.get(), brain->targetPos) : nullptr;
            if (path)
              me->SetPath(path);
            else if (!self->eyeAnswersBell) {
              randomChoice();
              // The state may have changed in randomChoice, so nothing more is done for the old
              // one this frame.
              return;
            }
          }
          if (self->FollowPath(brain->patrol, me.get())) {
            me->SetPath(nullptr);
            self->eyeAnswersBell = false;
            randomChoice();
          }
          return;
        }
        brain->actionTime -= dt();
        me->Idle(false);
        if (brain->actionTime <= 0) {
          // A failed search waits half a second before the next, so the route tries do not run
          // every frame.
          if (!findPatrol())
            brain->actionTime = 0.5f;
          else
            randomChoice();
        }
      }));
  ai->AddState(std::make_shared<Ai_State>(
      "Stay",
      [self, me, brain, sprite] {
        if (!self || !me) return;
        me->moveSpeed = 0.48f;
        sprite("oldGod_0_Default");
        const EnemyLevelData* d = self->NightData(self->oldGod_Eye_LevelConfig);
        brain->actionTime = d ? self->Random(d->stayTimeRange.key, d->stayTimeRange.value) : 2;
        RouteNode_Scene_Ctrl* node = NodeUnder(me->transform().position());
        // Above level 2 a stay of two to four seconds replaces the configured range.
        if (node && node->level > 2) brain->actionTime = self->Random(2, 4);
      },
      StayUpdate(me, brain, dt, weak)));
  ai->AddState(std::make_shared<Ai_State>(
      "FollowPlayer",
      [self, me, brain, sprite] {
        if (!self || !me) return;
        me->moveSpeed = 0.64f;
        if (BiologyUnit_Ctrl* p = PlayerActor()) me->SetPath(self->RouteTo(me.get(), p->transform().position()));
        sprite("oldGod_0_Follow");
        // Seconds the eye lingers near a hidden player. The count runs only while the player is
        // both near and hidden, and it is not refilled during the hunt.
        brain->actionTime = 3;
        self->AddHuntBgm(me->gameObject().handle().packed());
      },
      [self, me, brain, dt, weak] {
        if (!self || !me) return;
        BiologyUnit_Ctrl* p = PlayerActor();
        if (self->PlayerNear(me.get())) {
          if (self->storyEventList.count("PlayerHide")) {
            brain->actionTime -= dt();
            if (brain->actionTime <= 0) {
              if (auto a = weak.lock()) a->SetState("Patrol");
              return;
            }
          } else {
            // With the player near and visible, the route is renewed every half second to keep up
            // with their movement.
            brain->refreshPathTime -= dt();
            if (brain->refreshPathTime <= 0 && p) {
              me->SetPath(self->RouteTo(me.get(), p->transform().position()));
              brain->refreshPathTime = 0.5f;
            }
          }
        } else if (brain->refreshPathTime > 0) {
          if (p) me->SetPath(self->RouteTo(me.get(), p->transform().position()));
          // Zero marks the single new route as used while the player is out of range. Once the
          // player is near and visible again, the next countdown falls below zero and renews the
          // route at once.
          brain->refreshPathTime = 0;
        }
        // At the end of the route the eye walks on the way it faces. Distance alone does not end
        // this state; only the hidden countdown above leads back to Patrol.
        if (self->FollowPath(brain->follow, me.get())) me->Move(me->direction(), false);
      },
      HuntEnd(self, me)));
  // From here the creature keeps the AI alive; the local pointer ends with this method and the
  // callbacks hold only weak ones.
  eye->ai_Ctrl = ai;
}

// The mouth has an Idle state besides Patrol, Stay and FollowPlayer. Its patrol walker waits for
// doors, and its route timer is an estimate of the travel time instead of a fixed interval.
void Story_2_Manager::WriteEnemyAi_Mouth(BiologyUnit_Ctrl* mouth) {
  if (!mouth) return;
  auto ai = std::make_shared<Ai_Ctrl>();
  std::weak_ptr<Ai_Ctrl> weak = ai;
  auto brain = std::make_shared<Brain>(0.12f, true);
  eng::Ref<Story_2_Manager> self(this);
  eng::Ref<BiologyUnit_Ctrl> me(mouth);
  auto dt = [self] { return self ? self->engine().time().deltaTime : 0.0f; };
  auto setRoute = [me, brain](std::shared_ptr<RouteNodePath> path, eng::Vec3 point) {
    if (!path || !me) return false;
    me->SetPath(path);
    brain->targetPos = point;
    // Expected travel time: a path of 4.8 at speed 0.48 gives 10 seconds. A speed of zero gives 1
    // and avoids the division.
    brain->refreshPathTime = me->moveSpeed > 0 ? path->length() / me->moveSpeed : 1;
    return true;
  };
  // fallbackToLevel: the refresh's fallback (a random point of the remembered
  // level) instead of one more draw.
  auto findPatrol = [self, me, brain, setRoute](bool fallbackToLevel) {
    if (!self || !me) return;
    RouteNode_Scene_Ctrl* node = NodeUnder(me->transform().position());
    int level = node ? node->level : brain->level;
    int next = level;
    auto point = self->RandomGetNextPointByLevel(level, next, self->oldGod_Mouth_LevelConfig.get());
    if (point && setRoute(self->RouteTo(me.get(), *point), *point)) {
      brain->level = next;
      return;
    }
    if (fallbackToLevel) {
      // Uses the level of the last accepted target, not the level the mouth stands on.
      auto p = self->GetNextPointByLevel(brain->level);
      // A refused passage never calls back: without a new route the old one and
      // its wait are dropped.
      if (!p || !setRoute(self->RouteTo(me.get(), *p), *p)) me->SetPath(nullptr);
    } else if (auto again = self->RandomGetNextPointByLevel(level, next, self->oldGod_Mouth_LevelConfig.get())) {
      // The new level is remembered only if the route was accepted. If this second draw fails too,
      // the present path is left as it is.
      if (setRoute(self->RouteTo(me.get(), *again), *again)) brain->level = next;
    }
  };
  ai->update = [self, me, weak] {
    auto a = weak.lock();
    if (!self || !me || !a) return;
    // There is no test for PlayerHide as in the eye's update, so a player who hides within range
    // can still start this hunt.
    if (self->PlayerNear(me.get()) && a->currentStateName() != "FollowPlayer") a->SetState("FollowPlayer");
  };
  ai->AddState(std::make_shared<Ai_State>(
      "Idle",
      [self, me, brain] {
        if (!self || !me) return;
        me->Idle(false);
        const EnemyLevelData* d = self->NightData(self->oldGod_Mouth_LevelConfig);
        brain->refreshPathTime = d ? self->Random(d->waitTimeRange.key, d->waitTimeRange.value) : 1;
      },
      [self, me, brain, dt, weak] {
        if (!self || !me) return;
        brain->refreshPathTime -= dt();
        if (brain->refreshPathTime > 0) return;
        auto a = weak.lock();
        if (!a) return;
        // d runs from 0 to 9: one in ten waits again, one in ten goes to Stay and eight in ten
        // patrol.
        int d = self->RandomInt(0, 10);
        if (d == 0)
          a->SetState("Idle", {}, true);
        else if (d == 1)
          a->SetState("Stay");
        else
          a->SetState("Patrol");
      }));
  ai->AddState(std::make_shared<Ai_State>(
      "Patrol",
      [me, findPatrol] {
        if (!me) return;
        // The speed has to be set before findPatrol, because setRoute divides the path length by
        // it.
        me->moveSpeed = 0.48f;
        findPatrol(false);
      },
      [self, me, brain, dt, weak, findPatrol] {
        if (!self || !me) return;
        if (me->path()) {
          brain->refreshPathTime -= dt();
          // The expected travel time has passed without an arrival, for example at a door, so
          // another route is tried.
          if (brain->refreshPathTime <= 0) findPatrol(true);
        }
        // Runs without a path as well: having no route counts as finished, so a patrol that found
        // none goes straight to the next draw.
        if (self->FollowPath(brain->patrol, me.get())) {
          auto a = weak.lock();
          if (!a) return;
          int d = self->RandomInt(0, 10);
          // 1 to 3 give Stay, 7 to 9 give Idle, and the remaining 0, 4, 5 and 6 start a new
          // patrol: 30, 30 and 40 percent.
          if (d == 1 || d == 2 || d == 3)
            a->SetState("Stay");
          else if (d >= 7)
            a->SetState("Idle");
          else
            a->SetState("Patrol", {}, true);
        }
      }));
  ai->AddState(std::make_shared<Ai_State>(
      "Stay",
      [self, me, brain] {
        if (!self || !me) return;
        me->moveSpeed = 0.48f;
        const EnemyLevelData* d = self->NightData(self->oldGod_Mouth_LevelConfig);
        brain->actionTime = d ? self->Random(d->stayTimeRange.key, d->stayTimeRange.value) : 2;
      },
      StayUpdate(me, brain, dt, weak)));
  ai->AddState(std::make_shared<Ai_State>(
      "FollowPlayer",
      [self, me, brain] {
        if (!self || !me) return;
        self->AddHuntBgm(me->gameObject().handle().packed());
        if (BiologyUnit_Ctrl* p = PlayerActor()) me->SetPath(self->RouteTo(me.get(), p->transform().position()));
        me->moveSpeed = 0.96f;
        brain->actionTime = 3;
        brain->refreshPathTime = 2;
      },
      [self, me, brain, dt, weak] {
        if (!self || !me) return;
        brain->refreshPathTime -= dt();
        // While the player is near and visible, the timers below are not acted on and the mouth
        // keeps the route it has. New routes are sought only once the player hides or gets away.
        if (self->storyEventList.count("PlayerHide") || !self->PlayerNear(me.get())) {
          if (brain->refreshPathTime <= 0) {
            auto path = PlayerActor() ? self->RouteTo(me.get(), PlayerActor()->transform().position()) : nullptr;
            me->SetPath(path);
            // Again the travel time: a path of 2.88 at speed 0.96 lasts 3 seconds. Without a path
            // the next try comes after 2.
            brain->refreshPathTime = path && me->moveSpeed > 0 ? path->length() / me->moveSpeed : 2;
          }
          // Time without the player adds up over the whole hunt: after a first loss of 2 seconds,
          // a second one ends it within 1.
          brain->actionTime -= dt();
          if (brain->actionTime <= 0) {
            // 2 to 9 give Patrol and 0 or 1 give Stay, so four hunts in five end in a patrol.
            if (auto a = weak.lock()) a->SetState(self->RandomInt(0, 10) > 1 ? "Patrol" : "Stay", {}, true);
            return;
          }
        }
        if (self->FollowPath(brain->follow, me.get())) me->Move(me->direction(), false);
      },
      HuntEnd(self, me)));
  mouth->ai_Ctrl = ai;
}

// Gives this creature a single Idle state with no way out of it. The callbacks capture neither the
// AI nor the creature, so no weak pointer is needed.
void Story_2_Manager::WriteEnemyAi_2(OldGod_2_Biology_Ctrl* bigEye) {
  if (!bigEye) return;
  auto ai = std::make_shared<Ai_Ctrl>();
  auto timer = std::make_shared<float>(0);
  eng::Ref<Story_2_Manager> self(this);
  ai->AddState(std::make_shared<Ai_State>(
      "Idle",
      [self, timer] {
        if (!self) return;
        const EnemyLevelData* d = self->NightData(self->oldGod_BigEye_LevelConfig);
        *timer = d ? self->Random(d->waitTimeRange.key, d->waitTimeRange.value) : 1;
      },
      [self, timer] {
        if (self) *timer -= self->engine().time().deltaTime;
      }));
  bigEye->ai_Ctrl = ai;
}

// Alternates between Idle, a wait after Fall, and Patrol, a stay at a drawn point. It does not
// look for the player. Up reports back through a callback, so the change of state waits for that
// call.
void Story_2_Manager::WriteEnemyAi_Tentacle(OldGod_3_Biology_Ctrl* tentacle) {
  if (!tentacle) return;
  auto ai = std::make_shared<Ai_Ctrl>();
  std::weak_ptr<Ai_Ctrl> weak = ai;
  auto brain = std::make_shared<Brain>();
  eng::Ref<Story_2_Manager> self(this);
  eng::Ref<OldGod_3_Biology_Ctrl> me(tentacle);
  auto dt = [self] { return self ? self->engine().time().deltaTime : 0.0f; };
  ai->AddState(std::make_shared<Ai_State>(
      "Idle",
      [self, me, brain] {
        if (!self || !me) return;
        me->Fall("Swing");
        const EnemyLevelData* d = self->NightData(self->oldGod_Tentacle_LevelConfig);
        brain->actionTime = d ? self->Random(d->waitTimeRange.key, d->waitTimeRange.value) : 3;
      },
      [me, brain, dt, weak] {
        if (!me) return;
        brain->actionTime -= dt();
        if (brain->actionTime > 0) return;
        // Parks the timer so that the following frames do not call Up again before its callback
        // has changed the state.
        brain->actionTime = 100;
        me->Up([weak] {
          if (auto a = weak.lock()) a->SetState("Patrol");
        });
      }));
  ai->AddState(std::make_shared<Ai_State>(
      "Patrol",
      [self, me, brain, weak] {
        if (!self || !me) return;
        // The upper bound is excluded, so the stay lasts 8, 9, 10 or 11 whole seconds.
        brain->actionTime = static_cast<float>(self->RandomInt(8, 12));
        RouteNode_Scene_Ctrl* node = NodeUnder(me->transform().position(), 10);
        // With no room or no point there is nowhere to go. Returning to Idle sets a fresh wait,
        // after which the cycle tries again.
        if (!node) {
          if (auto a = weak.lock()) a->SetState("Idle");
          return;
        }
        int next = node->level;
        auto point = self->RandomGetNextPointByLevel(node->level, next, self->oldGod_Tentacle_LevelConfig.get());
        if (!point) {
          if (auto a = weak.lock()) a->SetState("Idle");
          return;
        }
        brain->level = next;
        // A target on level 3 or higher is approached with "Attack", a lower one with "Swing".
        me->Go(*point, next > 2 ? "Attack" : "Swing");
      },
      [self, me, brain, dt, weak] {
        if (!self || !me) return;
        brain->actionTime -= dt();
        if (brain->actionTime > 0) return;
        brain->actionTime = 100;
        auto a = weak.lock();
        if (!a) return;
        // Below level 3 the stay simply ends in Idle. From level 3 on the creature first goes
        // through Up and then gets a fixed place to go to.
        if (brain->level < 3) {
          a->SetState("Idle");
          return;
        }
        me->Up([self, me, weak] {
          auto a = weak.lock();
          if (!a || !self || !me) return;
          a->SetState("Idle");
          // The order matters: only after SetState is the current state the Idle one. Attached
          // earlier, the action would land on Patrol.
          if (Ai_State* idle = a->currentState())
            idle->tempFinishAction = [self, me] {
              // Index 3 needs at least four points, and the entry itself may be empty.
              if (self && me && self->enemyPoints.size() > 3 && self->enemyPoints[3])
                me->Go(self->enemyPoints[3]->position(), "Swing");
            };
        });
      }));
  tentacle->ai_Ctrl = ai;
}

#include "game/chapters/hospital/_1_FloorStory_StoneMan_0.h"

#include <algorithm>

#include "engine/data/Random.h"
#include "game/core/EngineBound.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/chapters/hospital/Story_1_Manager.h"
#include "game/core/EventManager.h"
#include "game/creatures/StoneManBiology_Ctrl.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/world/InteractorUnit_Ctrl.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "game/world/LineRenderer_Ctrl.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(_1_FloorStory_StoneMan_0)

namespace {
// For the whole run of the game (one engine): it survives reloads of the chapter.
int& GameTimes() {
  static EngineBound<int> n;
  return n.get();
}
}  // namespace

int& _1_FloorStory_StoneMan_0::gameTimes() { return GameTimes(); }

StoneManBiology_Ctrl* _1_FloorStory_StoneMan_0::currentEnemy_Ctrl() const {
  return gameTimes() != 0 ? stoneMan_Ctr_Weapon.get() : stoneMan_Ctr_Default.get();
}

StoneManBiology_Ctrl* _1_FloorStory_StoneMan_0::otherEnemy_Ctrl() const {
  return gameTimes() != 0 ? stoneMan_Ctr_Default.get() : stoneMan_Ctr_Weapon.get();
}

eng::SceneObject* _1_FloorStory_StoneMan_0::bellObject() const { return bellLine_Ctrl ? &bellLine_Ctrl->gameObject() : nullptr; }

void _1_FloorStory_StoneMan_0::OnFirstFrame() {
  if (eng::SceneObject* bell = bellObject()) bell->SetActive(false);
  BiologyUnit_Ctrl* actor = PlayerActor();
  Story_1_Manager* m = Story_1_Manager::main();
  bool carries = actor && std::find(actor->ownItems.begin(), actor->ownItems.end(), "Buzzer") != actor->ownItems.end();
  if (m && !carries) {
    auto it = m->keepItems.find("Buzzer");
    Unit_Base* buzzer = it != m->keepItems.end() ? dynamic_cast<Unit_Base*>(it->second.get()) : nullptr;
    if (buzzer) {
      buzzer->gameObject().SetActive(false);
      if (engine().random().Range(0, 2) != 0 && roomCase_Ctrl) {
        roomCase_Ctrl->interactType = InteractType::DropItem;
        roomCase_Ctrl->ownItems.push_back("Buzzer");
      } else if (closetoolDoor_Ctrl) {
        closetoolDoor_Ctrl->activeChilds.emplace_back(&buzzer->gameObject());
        buzzer->transform().SetPosition(closetoolDoor_Ctrl->transform().position());
      }
    }
  }
  StoneManBiology_Ctrl* current = currentEnemy_Ctrl();
  StoneManBiology_Ctrl* other = otherEnemy_Ctrl();
  if (other && other != current) other->gameObject().SetActive(false);
  if (current) {
    current->gameObject().SetActive(true);
    current->isActive = false;
    eng::Transform* start = (isLeftToRight() ? right_Point : left_Point).get();
    if (start) {
      current->transform().SetPosition(start->position());
      current->transform().SetLocalScale(start->localScale());
    }
  }
  successAction = [] { ++GameTimes(); };
}

void _1_FloorStory_StoneMan_0::OnBecomeActive() {
  eng::Ref<_1_FloorStory_StoneMan_0> self(this);
  EventManager::Instance().Regist(kBuzzerWaveTouchEnemy, gameObject().instanceId(), [self](const EventArgs&) {
    if (self) self->bellActiveTime = std::min(self->bellActiveTime, 2.0f);
  });
}

void _1_FloorStory_StoneMan_0::OnBecomeInactive() {
  EventManager::Instance().UnRegist(kBuzzerWaveTouchEnemy, gameObject().instanceId());
  if (!gameObject().isDestroyed()) StopBgm(0.16f, true);
  if (IEPool_Manager* pool = IEPool_Manager::instance()) {
    pool->StopIE(bellMoveIE);
    pool->StopIE(bellRingIE);
  }
}

void _1_FloorStory_StoneMan_0::OnDestroy() {
  EventManager::Instance().UnRegist(kBuzzerWaveTouchEnemy, gameObject().instanceId());
  _1_FloorStory_Base::OnDestroy();
  if (IEPool_Manager* pool = IEPool_Manager::instance()) {
    pool->StopIE(bellMoveIE);
    pool->StopIE(bellRingIE);
  }
}

bool _1_FloorStory_StoneMan_0::UnitTriggerEvent(TriggerType t, Unit_Base* source, Unit_Base* target, const std::string& sign) {
  if (!_1_FloorStory_Base::UnitTriggerEvent(t, source, target, sign)) return false;
  // Nothing in reach is nothing for this floor to do: the buzzer used from the bag must still reach the story.
  if (!target) return true;
  if (t == TriggerType::OnTriggerEnter && target->unitType() == UnitType::Biology && target->unitName == "StoneMan" &&
      source && source->unitName == "cameraView") {
    if (storyEventList.insert("stoneManTalk").second) DoctorTalk();
  } else if (t == TriggerType::OnTriggerEnter && target->unitType() == UnitType::Scene && IsPlayer(source)) {
    canCreateBell = target->unitName == "Corridor";
  } else if (t == TriggerType::OnInteract && target->unitType() == UnitType::Interactor && target->unitName == "Bell") {
    if (!isBellRing && !isBellRinged) Ring();
  }
  return true;
}

void _1_FloorStory_StoneMan_0::DoctorTalk() {
  BiologyUnit_Ctrl* actor = PlayerActor();
  StoneManBiology_Ctrl* stone = currentEnemy_Ctrl();
  if (!actor || !stone) return;
  actor->LockAllActions("story", true);
  if (Player_Ctrl* p = Player_Ctrl::instance(); p && p->playerCameraFollower) {
    eng::Vec3 f = p->playerCameraFollower->position();
    p->playerCameraFollower->SetPosition({stone->transform().position().x, f.y, 0});
  }
  eng::Ref<_1_FloorStory_StoneMan_0> self(this);
  eng::Ref<StoneManBiology_Ctrl> s(stone);
  eng::Ref<BiologyUnit_Ctrl> who(actor);
  After(0.64f, [self, s, who] {
    if (s && s->ai_Ctrl) {
      s->ai_Ctrl->AddStateInitAction("Hunt", [self] {
        if (self) self->PlayBgm("BGM", 0.64f, 1, false);
      });
      s->ai_Ctrl->AddStateFinishAction("Hunt", [self] {
        if (self) self->PlayBgm("BGM", 0.32f, 1, false);
      });
    }
    // Every pass after the first meets the armed one and hears the second talk again.
    self->Talk(gameTimes() == 0 ? "BlindDoctorTalk_0" : "BlindDoctorTalk_1", [self, s, who] {
      if (!self) return;
      self->PlayBgm("BGM", 0.32f, 1, false);
      if (s) {
        s->isActive = true;
        if (s->ai_Ctrl) s->ai_Ctrl->SetState("Patrol");
      }
      if (who) who->UnlockAllActions("story");
      if (Player_Ctrl* p = Player_Ctrl::instance(); p && p->playerCameraFollower) {
        eng::Vec3 l = p->playerCameraFollower->localPosition();
        p->playerCameraFollower->SetLocalPosition({0, l.y, 0});
      }
      ++self->state;
    });
  });
}

void _1_FloorStory_StoneMan_0::Ring() {
  StoneManBiology_Ctrl* stone = currentEnemy_Ctrl();
  eng::SceneObject* bell = bellObject();
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!bell || !pool) return;
  if (stone) {
    if (eng::Transform* t = bell->transform().Find("Bell"))
      stone->target_Ctrl = t->gameObject().GetComponent<Unit_Base>();
    if (!stone->target_Ctrl) stone->target_Ctrl = bell->GetComponentInChildren<InteractorUnit_Ctrl>();
    if (stone->ai_Ctrl) stone->ai_Ctrl->SetState("Hunt");
  }
  isBellRing = isBellRinged = true;
  ringCountdown_ = 0;
  eng::Ref<_1_FloorStory_StoneMan_0> self(this);
  pool->KeepTrueToDo(*this, bellRingIE, [self] {
    if (!self) return false;
    eng::SceneObject* b = self->bellObject();
    if (!b || !b->activeSelf() || !self->isBellRing) return false;
    self->ringCountdown_ -= self->engine().time().deltaTime;
    if (self->ringCountdown_ <= 0) {
      self->ringCountdown_ = 0.5f;
      BiologyUnit_Ctrl* actor = PlayerActor();
      eng::Transform* bellAt = b->transform().Find("Bell");
      if (!bellAt) bellAt = &b->transform();
      self->PlayAudio("BellRing", bellAt, actor ? &actor->transform() : nullptr);
      if (Story_1_Manager* m = Story_1_Manager::main()) {
        eng::Vec3 at = bellAt->position();
        for (int k = 0; k < 3; ++k)
          self->After(0.08f * static_cast<float>(k), [at] {
            if (Story_1_Manager* m = Story_1_Manager::main()) m->SendWave(at);
          });
        (void)m;
      }
    }
    return true;
  });
}

void _1_FloorStory_StoneMan_0::RetreatBell() {
  IEPool_Manager* pool = IEPool_Manager::instance();
  if (!pool || !bellLine_Ctrl) return;
  float time = bellCreateTime * 0.5f;
  eng::Ref<_1_FloorStory_StoneMan_0> self(this);
  pool->KeepTimeToDo(
      *this, bellMoveIE, time, nullptr,
      [self, time](float remaining) {
        if (!self || !self->bellLine_Ctrl) return false;
        float dt = self->engine().time().deltaTime;
        eng::Transform& t = self->bellLine_Ctrl->transform();
        t.SetPosition(t.position() + eng::Vec3{0, 2 * dt, 0});
        float p = time > 0 ? eng::Clamp01(1 - remaining / time) : 1;
        self->bellLine_Ctrl->SetLinesDistance(0.1f * (1 - p));
        return true;
      },
      [self] {
        if (!self || !self->bellLine_Ctrl) return;
        self->bellLine_Ctrl->SetLinesDistance(0);
        self->bellLine_Ctrl->gameObject().SetActive(false);
        self->isBellRinged = false;
      });
}

void _1_FloorStory_StoneMan_0::DropBell() {
  BiologyUnit_Ctrl* actor = PlayerActor();
  eng::SceneObject* bell = bellObject();
  if (!actor || !bell) return;
  eng::Vec3 p = actor->transform().position();
  bell->transform().SetPosition({p.x + engine().random().Range(-1.0f, 1.0f), p.y, p.z});
  eng::Vec3 local = bell->transform().localPosition();
  bell->transform().SetLocalPosition({local.x, 2.8f, local.z});
  float angle = engine().random().Range(0, 2) == 0 ? 1.2217305f : -1.2217305f;
  eng::Vec3 down{std::sin(angle), -std::cos(angle), 0};
  bell->SetActive(true);
  bellLine_Ctrl->SetLinesDistance(down, 0.1f);
  bellActiveTime = bellActiveIntervalTime;
}

void _1_FloorStory_StoneMan_0::Update() {
  if (state != 1) return;
  float dt = engine().time().deltaTime;
  eng::SceneObject* bell = bellObject();
  if (bell && bell->activeSelf()) {
    bellActiveTime -= dt;
    if (bellActiveTime <= 0) {
      bellActiveTime = 5000;
      isBellRing = false;
      if (StoneManBiology_Ctrl* stone = currentEnemy_Ctrl()) stone->target_Ctrl = PlayerActor();
      RetreatBell();
    }
  } else if (canCreateBell) {
    bellCreateTime -= dt;
    if (bellCreateTime <= 0) {
      bellCreateTime = bellCreateIntervalTime;
      DropBell();
    }
  }
}

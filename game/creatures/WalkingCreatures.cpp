/*
 * Drives two creatures through Ai_Ctrl machines whose states are lambdas over the creature itself.
 * The small dog walks and hops until it touches an actor of another team; then both visuals are
 * hung under the execute animator, and the outcome puts them back and destroys the dog. The stone
 * man patrols while casting rays along the floor, and hunts a target that the rays or a used
 * buzzer give it. Contact during that hunt hurts or catches the player. In both, isActive gates
 * the contacts that start an attack.
 */
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/data/Random.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/EventManager.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/Collider2DEvent_Ctrl.h"
#include "game/core/EventPack_Ctrl.h"
#include "game/core/IEPool_Manager.h"
#include "game/core/ObjectPool_Manager.h"
#include "game/creatures/CreatureEvents.h"
#include "game/creatures/SmallDogBiology_Ctrl.h"
#include "game/creatures/StoneManBiology_Ctrl.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/navigation/Ai_State.h"
#include "game/story/Story_Base.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Panel_QTE.h"
#include "game/world/EntranceUnit_Ctrl.h"
#include "game/world/ItemUnit_Ctrl.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(SmallDogBiology_Ctrl)
TAPES_DEFINE_COMPONENT(StoneManBiology_Ctrl)

namespace {

float X(const eng::Component* c) { return c->transform().position().x; }

// Faces away from the wall just touched.
void TurnFromWall(BiologyUnit_Ctrl& self, const eng::Collision2D& c) {
  // A contact without an object leaves the facing as it was. Otherwise the object's origin
  // decides: a wall at x 5 touched from x 3 gives -1.
  if (!c.gameObject) return;
  self.SetDirection(c.gameObject->transform().position().x > X(&self) ? -1 : 1);
}

// Stands three to four seconds on `timer`, then patrols, or one time in four jumps.
template <class Creature>
std::shared_ptr<Ai_State> RestState(eng::Ref<Creature> self, float Creature::*timer, std::weak_ptr<Ai_Ctrl> weak) {
  // The timer comes in as a member pointer, so one template serves both creature classes, each
  // with its own field.
  return std::make_shared<Ai_State>(
      "None", [self, timer] { self.get()->*timer = self->engine().random().Range(3.0f, 4.0f); },
      [self, timer, weak] {
        if (!self) return;
        self.get()->*timer -= self->engine().time().deltaTime;
        if (self.get()->*timer > 0) return;
        // SetState ignores a name the machine lacks. The timer stays spent in that case, so the
        // next update draws again.
        if (auto a = weak.lock()) a->SetState(self->engine().random().Range(0, 4) < 3 ? "Patrol" : "Jump");
      });
}

}  // namespace

// ---- the small dog

void SmallDogBiology_Ctrl::OnStart() {
  BiologyUnit_Ctrl::OnStart();
  BuildStates();
}

void SmallDogBiology_Ctrl::BuildStates() {
  auto ai = std::make_shared<Ai_Ctrl>();
  // The states live inside the machine, so a strong pointer in their lambdas would make the
  // machine own itself and never be freed.
  std::weak_ptr<Ai_Ctrl> weak = ai;
  eng::Ref<SmallDogBiology_Ctrl> self(this);
  auto dt = [self] { return self->engine().time().deltaTime; };
  ai->AddState(RestState(self, &SmallDogBiology_Ctrl::changeStateTime, weak));
  ai->AddState(std::make_shared<Ai_State>(
      "Patrol",
      [self] {
        if (eng::Animator* a = self->animator()) a->SetInt("blendState", 1);
        self->moveSpeed = 0.16f;
        self->changeStateTime = self->engine().random().Range(3.0f, 4.0f);
      },
      [self, weak, dt] {
        if (!self) return;
        self->Move(self->direction(), false);
        self->changeStateTime -= dt();
        // Once the timer has run out, the draw is repeated every update with one chance in four
        // (only a 3 passes), so the dog walks on for a few more frames at random.
        if (self->changeStateTime <= 0 && self->engine().random().Range(0, 4) > 2)
          if (auto a = weak.lock()) a->SetState("Jump");
      }));
  ai->AddState(std::make_shared<Ai_State>(
      "Jump",
      [self] {
        // Cleared by hand at take-off. Otherwise the first update of this state would still see
        // the old ground contact and leave the jump at once.
        self->isGround = false;
        if (eng::Animator* a = self->animator()) a->SetBool("isGround", false);
        self->moveSpeed = 0.16f;
        if (eng::Rigidbody2D* rb = self->rigidbody())
          rb->SetVelocity({static_cast<float>(self->direction()), self->engine().random().Range(2.0f, 4.0f)});
        self->PlayAudio(std::string("Jump"));
      },
      [self, weak] {
        if (!self) return;
        eng::Rigidbody2D* rb = self->rigidbody();
        // The blend follows vertical speed: rising at 2.5 gives 1.6, falling at 2.5 gives -1.6.
        if (eng::Animator* a = self->animator()) a->SetFloat("disGroundBlend", (rb ? rb->velocity().y : 0) * 0.64f);
        if (!self->isGround) return;
        if (auto a = weak.lock()) {
          // Two landings in three lead to another hop. The final true is needed because SetState
          // otherwise ignores a switch to the state already running.
          if (self->engine().random().Range(0, 3) < 2) a->SetState("Jump", {}, true);
          else a->SetState("Patrol");
        }
      }));
  ai_Ctrl = ai;
  // Comes after the AddState calls, since a switch by name finds only states that have been added.
  ai->SetState("Patrol");
}

void SmallDogBiology_Ctrl::Update() {
  // While isActive is off, during an execution or after the burst, the whole base update is
  // skipped.
  if (isActive) BiologyUnit_Ctrl::Update();
}

void SmallDogBiology_Ctrl::OnGround() {
  BiologyUnit_Ctrl::OnGround();
  if (eng::Animator* a = animator()) a->SetBool("isGround", isGround);
}

void SmallDogBiology_Ctrl::OnTouchWall(const eng::Collision2D& c) {
  Unit_Base::OnTouchWall(c);
  TurnFromWall(*this, c);
}

// Throws the dog into a free tumble and parks its machine in the resting state; the clean-up that
// sets it upright is handed over as that state's finish action. The switch must come before
// rotation is freed: when one roll interrupts another, finishing the old one freezes rotation
// again.
void SmallDogBiology_Ctrl::Roll(eng::Vec3 direction) {
  eng::Ref<SmallDogBiology_Ctrl> self(this);
  if (ai_Ctrl)
    ai_Ctrl->SetState(
        "None",
        [self] {
          if (!self) return;
          if (eng::Rigidbody2D* rb = self->rigidbody()) {
            // Freezing only stops further turning and keeps the angle reached, so the rotation is
            // reset as well.
            rb->freezeRotation = true;
            self->transform().SetLocalRotation({});
          }
        },
        true);
  if (eng::Animator* a = animator()) {
    a->SetBool("isGround", true);
    a->SetFloat("stateBlend", -1);
  }
  if (eng::Rigidbody2D* rb = rigidbody()) {
    rb->freezeRotation = false;
    rb->SetVelocity({direction.x, direction.y});
  }
}

void SmallDogBiology_Ctrl::ShowBurst(eng::Vec3 at) {
  Story_Base<>* story = Story_Base<>::instance();
  // With no story, or nothing created, there is simply no burst, and the callers carry on.
  eng::SceneObject* burst = story ? story->Create("Black_Particle") : nullptr;
  if (!burst) return;
  burst->SetActive(true);
  burst->transform().SetPosition(at);
  if (ObjectPool_Manager* pool = ObjectPool_Manager::instance()) pool->Hide("Black_Particle", burst, 1);
}

// Takes two blows. The first hides the face and shows its particles; the next, with the face gone,
// bursts the creature and hides its visual. While active, each blow with a source also rolls it
// the way the source faces: a source scaled -1 in x gives a velocity of (-1, 2).
void SmallDogBiology_Ctrl::BeAttacked(Unit_Base* source) {
  if (isActive && source)
    Roll({source->transform().lossyScale().x >= 0 ? 1.0f : -1.0f, 2, 0});
  if (face && face->activeSelf()) {
    face->SetActive(false);
    if (face_Particle) face_Particle->SetActive(true);
    return;
  }
  if (animatorRoot && animatorRoot->gameObject().activeSelf()) {
    // The face may be hidden by now, but its transform still gives the place for the burst.
    ShowBurst(face ? face->transform().position() : transform().position());
    animatorRoot->gameObject().SetActive(false);
    isActive = false;
  }
}

// Starts the execution. Returns true for an accepted contact with something other than a Biology
// unit, and false for a victim that is inactive or of the same team. Old parents are stored before
// each move, because GiveBack needs them to put both bodies back.
bool SmallDogBiology_Ctrl::OnUnitTriggerEnter(Unit_Base* unit) {
  if (!isActive || !BiologyUnit_Ctrl::OnUnitTriggerEnter(unit)) return false;
  if (unit->unitType() != UnitType::Biology) return true;
  auto* victim = static_cast<BiologyUnit_Ctrl*>(unit);
  if (!victim->isActive || victim->team == team) return false;
  // Cleared before anything else, so that another contact cannot start a second execution while
  // this one runs.
  isActive = false;
  if (victim->beAttackedAction) victim->beAttackedAction();
  if (victim->occupyEntrance_Ctrl) victim->occupyEntrance_Ctrl->OnInto(victim, {});
  victim_ = victim;
  finished_ = false;
  if (executeAnimator) {
    executeParent_ = executeAnimator->transform().parent();
    executeAnimator->transform().SetParent(&victim->transform(), false);
    executeAnimator->transform().SetLocalPosition({0, 0, 0});
  }
  if (eng::Animator* own = animator()) own->SetEnabled(false);
  victim->AddAcionLock("Execute", true, {});
  // The children named Target and Head carry the victim's and the dog's visual. If a slot is
  // missing, that visual stays where it is.
  eng::Transform* targetSlot = executeAnimator ? executeAnimator->transform().Find("Target") : nullptr;
  eng::Transform* headSlot = executeAnimator ? executeAnimator->transform().Find("Head") : nullptr;
  if (victim->animatorRoot && targetSlot) {
    victimVisual_ = victim->animatorRoot;
    victimVisualParent_ = victim->animatorRoot->parent();
    victim->animatorRoot->SetParent(targetSlot, false);
    victim->animatorRoot->SetLocalPosition({0, 0, 0});
  }
  if (executeAnimator) {
    executeAnimator->gameObject().SetActive(true);
    executeAnimator->transform().SetLocalScale({1, 1, 1});
  }
  // When the visual root is the creature's own transform, moving it would hang the whole creature
  // in the slot, so only a separate visual is moved.
  if (animatorRoot && headSlot && animatorRoot.get() != &transform()) {
    ownVisualParent_ = animatorRoot->parent();
    animatorRoot->SetParent(headSlot, false);
    animatorRoot->SetLocalPosition({0, 0, 0});
  }
  if (eng::Animator* va = victim->animator()) va->SetEnabled(false);
  victim->isActive = false;
  // Done only after both visuals hang in their slots and the object is active, so the animator
  // binds to the finished hierarchy.
  if (executeAnimator) executeAnimator->Rebind();
  PlayAudio(std::string("Jump"));

  eng::Ref<SmallDogBiology_Ctrl> self(this);
  if (executeAnimator)
    if (auto* relay = executeAnimator->gameObject().GetComponent<EventPack_Ctrl>()) {
      // The clip reports its end through these two events. FinishExecution accepts only the first
      // outcome, so a repeated or late event changes nothing.
      relay->SetEvent("success", [self] {
        if (self) self->FinishExecution(true);
      });
      relay->SetEvent("fail", [self] {
        if (self) self->FinishExecution(false);
      });
    }
  // Turns the outcome into the animator's state: 1 when the victim won, -1 when it lost.
  auto result = [self](int state) {
    if (!self) return;
    if (self->executeAnimator) self->executeAnimator->SetInt("state", state);
    // Without an execution clip to call the relay, the outcome follows at once.
    if (!self->executeAnimator || !self->executeAnimator->hasController()) self->FinishExecution(state > 0);
  };
  // Only the player gets the quick-time event. Any other victim loses at once, and so does the
  // player when no panel can be had.
  if (victim == PlayerActor()) {
    UI_Panel_QTE* qte = UI_Panel_QTE::main();  // made from the panel list when the scene has none
    if (qte) qte->gameObject().SetActive(true);
    if (qte) qte->Init(kQteTime, kQteCount, [result] { result(1); }, [result] { result(-1); }, {});
    else result(-1);
  } else {
    result(-1);
  }
  return true;
}

// Undoes the rearrangement made in OnUnitTriggerEnter and lets the victim act again. A visual or
// animator without a stored parent goes back under its owner's transform.
void SmallDogBiology_Ctrl::GiveBack() {
  BiologyUnit_Ctrl* victim = victim_.get();
  RebindAnimator();
  if (animatorRoot && ownVisualParent_) animatorRoot->SetParent(ownVisualParent_.get(), false);
  if (animatorRoot) animatorRoot->SetLocalPosition({0, 0, 0});
  if (executeAnimator) {
    // The execute animator hangs on the victim until here; it has to return to the dog's side
    // before the dog is destroyed, or it would stay behind on the victim.
    executeAnimator->transform().SetParent(executeParent_ ? executeParent_.get() : &transform(), false);
    executeAnimator->gameObject().SetActive(false);
  }
  if (victim) {
    if (victimVisual_) {
      victimVisual_->SetParent(victimVisualParent_ ? victimVisualParent_.get() : &victim->transform(), false);
      victimVisual_->SetLocalPosition({0, 0, 0});
    }
    victim->RebindAnimator();
    if (eng::Animator* va = victim->animator()) va->SetEnabled(true);
    victim->isActive = true;
    victim->RemoveActionLock("Execute", {});
  }
}

void SmallDogBiology_Ctrl::FinishExecution(bool victimWon) {
  // The clip's events and the direct fallback can both arrive here; the flag lets one outcome
  // through.
  if (finished_ || !victim_) return;
  finished_ = true;
  // Worked out now because victim_ is cleared before the event is sent.
  bool punish = !victimWon && victim_.get() == PlayerActor();
  if (victimWon) {
    ShowBurst(face ? face->transform().position() : transform().position());
    PlayAudio(std::string("Explode"));
  }
  GiveBack();  // the victim has its body back before the creature goes
  victim_.reset();
  engine().Destroy(&gameObject());
  // Sent last, so listeners find the player with its body, activity and action lock already
  // restored.
  if (punish) EventManager::Instance().DispatchEvent(kPlayerCaughtEvent, {});
}

// ---- the stone man

void StoneManBiology_Ctrl::OnStart() {
  BiologyUnit_Ctrl::OnStart();
  // The id under which the listener is registered; OnDestroy needs the same one to remove it.
  listener_ = gameObject().instanceId();
  eng::Ref<StoneManBiology_Ctrl> self(this);
  EventManager::Instance().Regist("OnUse", listener_, [self](const EventArgs& args) {
    if (!self || args.size() < 2) return;
    // The cast succeeds only if the sender stored exactly a Unit_Base*. A pointer stored as a
    // derived type yields null and the event is ignored.
    auto* const* item = std::any_cast<Unit_Base*>(&args[1]);
    if (!item || !*item || (*item)->unitType() != UnitType::Item || (*item)->unitName != "Buzzer") return;
    auto* buzzer = static_cast<ItemUnit_Ctrl*>(*item);
    // The buzzer's own source comes first, then the event's first argument. If both are null the
    // hunt still starts, but without a target to turn to.
    Unit_Base* holder = buzzer->sourceBiolohgy_Ctrl.get();
    if (!holder)
      if (auto* const* first = std::any_cast<Unit_Base*>(&args[0])) holder = *first;
    self->target_Ctrl = holder;
    if (self->isActive && holder) self->Face(holder);
    // If a hunt is already on, this changes nothing in the machine: the target is new, but the
    // timer is not refilled.
    if (self->ai_Ctrl) self->ai_Ctrl->SetState("Hunt");
  });

  auto ai = std::make_shared<Ai_Ctrl>();
  std::weak_ptr<Ai_Ctrl> weak = ai;
  auto dt = [self] { return self->engine().time().deltaTime; };
  ai->AddState(RestState(self, &StoneManBiology_Ctrl::changeStateTime, weak));
  ai->AddState(std::make_shared<Ai_State>(
      "Patrol",
      [self] {
        self->changeStateTime = self->engine().random().Range(3.0f, 6.0f);
        self->SetAnimatorFloat("stateBlend", 1);
        self->moveSpeed = 0.64f;
        if (eng::Animator* a = self->animator()) a->speed = 1;
        // Starting a patrol while still against a wall would walk straight into it, so the first
        // wall in contact turns it round.
        if (!self->walls.empty()) TurnFromWall(*self, self->walls.front());
      },
      [self, weak] {
        // As stone it neither walks nor listens, though the state stays Patrol.
        if (!self || self->isStone) return;
        self->Move(self->direction(), false);
        if (BiologyUnit_Ctrl* heard = self->Listen()) {
          self->target_Ctrl = heard;
          self->Face(heard);
          if (auto a = weak.lock()) a->SetState("Hunt");
        }
      }));
  ai->AddState(std::make_shared<Ai_State>(
      "Hunt",
      [self] {
        // The hunt lives on one second of credit, which a moving target keeps refilling in the
        // update.
        self->changeStateTime = 1;
        self->SetAnimatorFloat("stateBlend", 1);
        self->moveSpeed = 2;
        if (eng::Animator* a = self->animator()) a->speed = 2;
      },
      [self, weak, dt] {
        if (!self || !self->isActive) return;
        if (self->changeStateTime <= 0)
          if (auto a = weak.lock()) a->SetState("Patrol");
        // Walking and both timers wait for the ground, so a lunge keeps its velocity in the air
        // and uses up neither the hunt nor the cool-down.
        if (self->isGround) {
          self->Move(self->direction(), false);
          self->changeStateTime -= dt();
          self->attackCoolDown -= dt();
        }
        Unit_Base* target = self->target_Ctrl.get();
        // During the cool-down it neither turns nor refills the timer. Both run down together, so
        // a hunt at 1 s when the lunge began has about 0.52 s left when the 0.48 s are over.
        if (self->attackCoolDown > 0 || !target) return;
        eng::Vec3 d = target->transform().position() - self->transform().position();
        // A target four units or more above or below is not followed, and the timer runs out.
        if (std::abs(d.y) >= 4) return;
        auto* walker = target->unitType() == UnitType::Biology ? static_cast<BiologyUnit_Ctrl*>(target) : nullptr;
        // An actor that stands still stops refilling the timer and is lost after about a second on
        // the ground. A target that is not a Biology unit refills it regardless.
        if (!walker || walker->isMove()) {
          self->changeStateTime = 1;
          self->Face(target);
        }
        // The full distance counts, not just x: at equal depth, 0.5 across and 0.3 up is about
        // 0.58 and brings a lunge, while 0.5 and 0.5 is about 0.71 and does not.
        if (d.Length() < kLungeRange) {
          self->attackCoolDown = kLungeCoolDown;
          if (eng::Rigidbody2D* rb = self->rigidbody()) rb->SetVelocity({4.0f * static_cast<float>(self->direction()), 1.6f});
        }
      }));
  ai_Ctrl = ai;
}

void StoneManBiology_Ctrl::OnDestroy() {
  EventManager::Instance().UnRegist("OnUse", listener_);
  BiologyUnit_Ctrl::OnDestroy();
}

// An equal x counts as being on the left.
void StoneManBiology_Ctrl::Face(const Unit_Base* other) { SetDirection(X(other) > X(this) ? 1 : -1); }

void StoneManBiology_Ctrl::OnTouchWall(const eng::Collision2D& c) {
  Unit_Base::OnTouchWall(c);
  TurnFromWall(*this, c);
}

// Goes through the hits in the order the ray returns them, which must be nearest first for a wall
// to shield what lies behind it. Only the player can be heard; other units are passed over and do
// not block the ray.
BiologyUnit_Ctrl* StoneManBiology_Ctrl::ListenAlong(float direction, bool* wallHit) {
  BiologyUnit_Ctrl* player = PlayerActor();
  eng::Transform* root = animatorRoot ? animatorRoot.get() : &transform();
  eng::Vec3 from = root->position();
  for (const eng::RaycastHit2D& hit : eng::Physics2D::RaycastAll({from.x, from.y + 0.5f}, {direction, 0}, kHearing)) {
    if (!hit.collider) continue;
    eng::SceneObject& o = hit.collider->gameObject();
    if (o.CompareTag("Wall")) {
      *wallHit = true;
      return nullptr;
    }
    auto* unit = o.GetComponent<Unit_Base>();
    // The root is compared, so a collider on a unit that belongs to the player counts as the
    // player too.
    if (!unit || !player || unit->root_Ctrl() != static_cast<Unit_Base*>(player)) continue;
    // A swing is recognised by the "attacking" entry on the held item, so a player standing still
    // can also be heard.
    bool swinging = player->holdItem_Ctrl && player->holdItem_Ctrl->eventting.count("attacking");
    if (player->isMove() || swinging) return player;
  }
  return nullptr;
}

BiologyUnit_Ctrl* StoneManBiology_Ctrl::Listen() {
  bool wall = false;
  float facing = static_cast<float>(direction());
  // The facing side is tried first; a wall there ends that ray only, and the other side is still
  // heard.
  if (BiologyUnit_Ctrl* found = ListenAlong(facing, &wall)) return found;
  wall = false;
  return ListenAlong(-facing, &wall);
}

bool StoneManBiology_Ctrl::OnUnitTriggerEnter(Unit_Base* unit) {
  if (!BiologyUnit_Ctrl::OnUnitTriggerEnter(unit)) return false;
  BiologyUnit_Ctrl* player = PlayerActor();
  // Contact does harm only during a hunt. In the other cases it is still reported as accepted, but
  // nothing happens to the player.
  if (!ai_Ctrl || ai_Ctrl->currentStateName() != "Hunt" || !isActive || !player || unit != static_cast<Unit_Base*>(player) ||
      !player->isActive || player->team == team)
    return true;
  // With a weapon the touch means capture; without one it is a blow directed away from the stone
  // man, so a player at x 5 hit from x 3 gets 1.
  if (haveWeapon) EventManager::Instance().DispatchEvent(kPlayerCaughtEvent, {});
  else player->BeAttacked(X(player) > X(this) ? 1 : -1);
  return true;
}

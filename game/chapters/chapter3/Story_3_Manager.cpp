/*
 * Runs a chapter in which the player eats figures of equal or lower value and is eaten by higher
 * ones. Start hooks the player's touch callback and sets the rabbit walking; each touch then goes
 * through OnPlayerTouch, which picks a loser and knocks it out. A losing player, or a scene with
 * no figures left, leads to the closing question. The flight and the question are timed through
 * IEPool_Manager with this story as owner, and are skipped when there is no pool.
 */
#include "game/chapters/chapter3/Story_3_Manager.h"

#include <any>
#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/data/Random.h"
#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/object/Registry.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/chapters/chapter3/_3_StoneDoor_Ctrl.h"
#include "game/chapters/chapter3/_3_Value_Ctrl.h"
#include "game/core/IEPool_Manager.h"
#include "game/core/LoadScene_Manager.h"
#include "game/core/ObjectPool_Manager.h"
#include "game/navigation/Ai_Ctrl.h"
#include "game/presentation/LocalizationItem_Base.h"
#include "game/presentation/LocalizationManager.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Popup_ConfirmCase.h"
#include "game/world/BiologyUnit_Ctrl.h"
#include "game/world/Camera_Ctrl.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(Story_3_Manager)

void RegisterChapter3Types() {
  eng::RegisterType<Story_3_Manager>();
  eng::RegisterType<_3_Value_Ctrl>();
  eng::RegisterType<_3_StoneDoor_Ctrl>();
}

void Story_3_Manager::Awake() {
  Story_Base<Story_3_Manager>::Awake();
  LocalizationManager::instance();  // the labels of the scene read the table as they wake
}

void Story_3_Manager::Start() {
  if (BiologyUnit_Ctrl* actor = PlayerActor()) {
    // The callback is stored on the actor and may outlast this story, hence the checked Ref. Any
    // handler already set is kept and runs first.
    eng::Ref<Story_3_Manager> self(this);
    auto before = actor->touchOtherUnitAction;
    actor->touchOtherUnitAction = [self, before](Unit_Base* unit) {
      if (before) before(unit);
      if (self) self->OnPlayerTouch(unit);
    };
  }
  StartRabbit();
}

// The rabbit walks for 4 seconds, then rests for 2, and so on. Entering Idle raises idleCount, and
// once it reaches 3 the rabbit stays idle for good.
void Story_3_Manager::StartRabbit() {
  BiologyUnit_Ctrl* rabbit = rabbit_Biology_Ctrl.get();
  if (!rabbit) return;
  auto ai = std::make_shared<Ai_Ctrl>();
  // The states belong to ai, so a strong pointer captured in them would keep it alive in a cycle.
  // The timer is shared by both states and reset on entering either.
  std::weak_ptr<Ai_Ctrl> weakAi = ai;
  auto timer = std::make_shared<float>(0);
  eng::Ref<Story_3_Manager> self(this);
  eng::Ref<BiologyUnit_Ctrl> r(rabbit);
  ai->AddState(std::make_shared<Ai_State>(
      "Move", [timer] { *timer = 0; },
      [self, r, timer, weakAi] {
        if (!self || !r) return;
        *timer += self->engine().time().deltaTime;
        r->Move(r->direction(), false);
        if (*timer > 4)
          if (auto a = weakAi.lock()) a->SetState("Idle");
      }));
  ai->AddState(std::make_shared<Ai_State>(
      "Idle",
      [self, r, timer] {
        if (!self || !r) return;
        ++self->idleCount;
        *timer = 0;
        r->Idle(false);
      },
      [self, timer, weakAi] {
        if (!self || self->idleCount >= 3) return;
        *timer += self->engine().time().deltaTime;
        if (*timer > 2)
          if (auto a = weakAi.lock()) a->SetState("Move");
      }));
  rabbit->ai_Ctrl = ai;
  ai->SetState("Move");
}

void Story_3_Manager::OnPlayerTouch(Unit_Base* unit) {
  BiologyUnit_Ctrl* actor = PlayerActor();
  if (!unit || !actor || !unit->isActive || !actor->isActive) return;
  auto* mine = actor->GetComponent<_3_Value_Ctrl>();
  auto* theirs = unit->GetComponent<_3_Value_Ctrl>();
  if (!mine || !theirs) return;
  Unit_Base* loser = nullptr;
  // A tie goes to the player: 5 against 5 leaves the player with 10, while 3 against 5 loses.
  if (mine->value() < theirs->value()) {
    // Fly carries the loser towards the camera, so the camera must stop following the player
    // first.
    if (Camera_Ctrl* cam = Camera_Ctrl::instance()) cam->isFollowTarget = false;
    loser = actor;
  } else {
    mine->SetValue(mine->value() + theirs->value());
    loser = unit;
  }
  PlayAudio(loser == actor ? "Eaten" : "Eat");
  // Must come before AnyFigureLeft, which would otherwise still count the unit just eaten.
  KnockOut(loser);
  // AskPlayAgain sets isOver_, so the question is scheduled once even if touches go on.
  if (isOver_) return;
  if (loser == actor)
    AskPlayAgain(false);
  else if (!AnyFigureLeft())
    AskPlayAgain(true);
}

bool Story_3_Manager::AnyFigureLeft() const {
  BiologyUnit_Ctrl* actor = PlayerActor();
  for (_3_Value_Ctrl* v : engine().FindObjectsOfType<_3_Value_Ctrl>()) {
    auto* unit = v->GetComponent<Unit_Base>();
    // Both flags matter: KnockOut hides a plain unit's object at once, but a BiologyUnit_Ctrl's
    // object stays active through its flight and is ruled out by isActive.
    if (unit && unit != actor && unit->isActive && v->gameObject().activeInHierarchy()) return true;
  }
  return false;
}

void Story_3_Manager::KnockOut(Unit_Base* loser) {
  if (!loser) return;
  loser->SwitchActive(false);
  if (auto* v = loser->GetComponent<_3_Value_Ctrl>(); v && v->text) {
    auto* pool = ObjectPool_Manager::instance();
    if (pool && valueText_Template)
      pool->Hide(_3_Value_Ctrl::PoolKey(valueText_Template->gameObject()), &v->text->gameObject());
    else
      v->text->gameObject().SetActive(false);
    // The label may be handed out again by the pool, so the loser must let go of it.
    v->text.reset();
    v->follow_Ctrl.reset();
  }
  auto* actor = dynamic_cast<BiologyUnit_Ctrl*>(loser);
  // Plain units simply vanish; the rest of the method is for units that fly off.
  if (!actor) {
    loser->gameObject().SetActive(false);
    return;
  }
  if (eng::Animator* a = actor->animator()) a->speed = 0;
  actor->SetSortingLayer("Top");
  eng::Transform* head = actor->transform().Find("Head");
  eng::SceneObject* caseObject = engine().CreateObject(actor->gameObject().name() + "_Case");
  // The case sits at the head, so the spin and growth in Fly turn about the head rather than the
  // actor's own origin. It is placed before the actor is attached, so placing it does not drag the
  // actor along.
  caseObject->transform().SetPosition(head ? head->position() : actor->transform().position());
  actor->transform().SetParent(&caseObject->transform(), true);
  if (eng::Rigidbody2D* body = actor->rigidbody()) body->bodyType = eng::RigidbodyType2D::Static;
  Fly(&caseObject->transform());
}

// Three stages follow one another through callbacks: the case flies to the camera while spinning
// and growing, waits kSinkDelay, then sinks and is deactivated.
void Story_3_Manager::Fly(eng::Transform* caseTransform) {
  auto* pool = IEPool_Manager::instance();
  if (!pool) return;
  float sign = engine().random().Range(-1.0f, 1.0f) < 0 ? -1.0f : 1.0f;
  eng::Ref<eng::Transform> c(caseTransform);
  eng::Vec3 start = caseTransform->position();
  // Read afresh on each call, so the flight homes in on a moving camera; without a camera it ends
  // at the origin.
  auto target = [] {
    eng::Vec3 p{};
    if (Camera_Ctrl* cam = Camera_Ctrl::instance()) p = cam->transform().position();
    return eng::Vec3{p.x, p.y, 0};
  };
  // The story owns the whole flight; the case itself may go first, so it is still checked.
  pool->KeepTimeToDo(
      *this, "", kFlightTime, nullptr,
      [this, c, start, sign, target](float remaining) {
        if (!c) return false;
        // The time left becomes progress from 0 to 1: with a quarter of kFlightTime remaining, p
        // is 0.75 and the case has made three quarters of its spin.
        float p = eng::Clamp01(1 - remaining / kFlightTime);
        c->SetLocalRotation(eng::Quat::Euler(0, 0, p * sign * kFlightSpin));
        c->SetPosition(start + (target() - start) * p);
        // Growth is added per second, not per frame: a scale of 1 becomes 3 after half a second.
        float grow = 4 * engine().time().deltaTime;
        c->SetLocalScale(c->localScale() + eng::Vec3{grow, grow, grow});
        return true;
      },
      [this, c, sign, target] {
        if (!c) return;
        // Sets the exact end pose, since the last tick need not have landed on p = 1.
        c->SetLocalRotation(eng::Quat::Euler(0, 0, sign * kFlightSpin));
        c->SetPosition(target());
        auto* pool = IEPool_Manager::instance();
        if (!pool) return;
        pool->WaitTimeToDo(*this, "", kSinkDelay, nullptr, [this, c] {
          auto* pool = IEPool_Manager::instance();
          if (!c || !pool) return;
          pool->KeepTimeToDo(
              *this, "", kSinkTime, nullptr,
              [c](float) {
                if (!c) return false;
                eng::Vec3 p = c->position();
                c->SetPosition({p.x, p.y - kSinkSpeed * c->gameObject().engine().time().deltaTime, p.z});
                return true;
              },
              [c] {
                if (c) c->gameObject().SetActive(false);
              });
        });
      });
}

void Story_3_Manager::AskPlayAgain(bool won) {
  // Set before the pool check, so the chapter counts as over even when no question can be shown.
  isOver_ = true;
  auto* pool = IEPool_Manager::instance();
  if (!pool) return;
  pool->WaitTimeToDo(*this, endIE, endQuestionDelay, nullptr, [won] {
    UI_Manager* ui = UI_Manager::instance();
    if (!ui) return;
    std::function<void()> home = [] {
      if (auto* loader = LoadScene_Manager::instance()) loader->LoadScene("Home");
    };
    std::function<void()> again = [] {
      if (auto* loader = LoadScene_Manager::instance()) loader->LoadScene("_3");
    };
    // Quitting takes the first label and action, restarting the second; the relabel calls below
    // must keep the same pairing with the confirm and cancel buttons.
    Objects args{std::string(),
                 won ? LocalizationManager::Text("chapter3Win", "You ate them all!") : LocalizationManager::Text("chapter3Lose", "You were eaten."),
                 LocalizationManager::Text("endGame", "Quit to Home"), home, LocalizationManager::Text("restart", "Try again"), again};
    UI_Popup_ConfirmCase* popup = ui->OpenPopup<UI_Popup_ConfirmCase>(false, &args);
    if (!popup) return;
    // The buttons' labels localise themselves by id; point them at our answers, or they say OK and Cancel.
    auto relabel = [](eng::ui::Button* b, const char* id) {
      eng::Transform* label = b ? b->transform().Find("Text") : nullptr;
      auto* item = label ? label->gameObject().GetComponent<LocalizationTextItem_Ctrl>() : nullptr;
      if (!item) return;
      item->id = id;
      item->initContent.clear();
      if (auto* t = label->gameObject().GetComponent<eng::ui::Text>()) item->initContent = t->text;
      // Init comes last, once the new id and the label's current text are in place.
      item->Init();
    };
    relabel(popup->confirm_Button.get(), "endGame");
    relabel(popup->cancle_Button.get(), "restart");
  });
}

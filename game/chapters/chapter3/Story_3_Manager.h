#pragma once
// Chapter 3: the larger number eats the smaller on contact. No trigger script; the chapter lives in its
// first frame (the touch rule, the rabbit) and in the figures' numbers and the stone doors.
#include <string>

#include "engine/object/Handle.h"
#include "engine/render/TextMesh.h"
#include "game/story/Story_Base.h"

class BiologyUnit_Ctrl;
class Unit_Base;
class _3_Value_Ctrl;

class Story_3_Manager : public Story_Base<Story_3_Manager> {
  TAPES_COMPONENT(Story_3_Manager, Story_Base<Story_3_Manager>)
 public:
  static constexpr float kFlightTime = 1;     // s of the spin towards the screen's middle
  static constexpr float kFlightSpin = 1600;  // degrees over the flight
  static constexpr float kSinkDelay = 1, kSinkTime = 2, kSinkSpeed = 2;  // s, s, units per second

  eng::Ref<eng::TextMesh> valueText_Template;
  eng::Ref<BiologyUnit_Ctrl> rabbit_Biology_Ctrl;
  // After the last knock-out: seconds until the game asks whether to play again.
  float endQuestionDelay = 4.2f;
  int idleCount = 0;  // the rabbit's rests so far

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("valueText_Template", &Story_3_Manager::valueText_Template);
    r.Field("rabbit_Biology_Ctrl", &Story_3_Manager::rabbit_Biology_Ctrl);
    r.Field("endQuestionDelay", &Story_3_Manager::endQuestionDelay);
  }

  std::string sceneName() const override { return "_3"; }
  bool canFreezeWhenTalk() const override { return false; }
  bool BeforeUnitTriggerEvent(TriggerType, Unit_Base*, Unit_Base*) override { return true; }
  bool UnitTriggerEvent(TriggerType, Unit_Base*, Unit_Base*, const std::string& = {}) override { return true; }

  // The player's actor has admitted another unit.
  void OnPlayerTouch(Unit_Base* unit);
  // Takes a loser out of play: hidden, or, for a walking actor, sent spinning at the screen.
  void KnockOut(Unit_Base* loser);
  // Whether any figure with a number other than the player's is still in play.
  bool AnyFigureLeft() const;
  // "ConfirmCase": back to the hub or the chapter once more.
  void AskPlayAgain(bool won);
  bool isOver() const { return isOver_; }

  void Awake() override;
  void Start() override;

 private:
  void StartRabbit();
  void Fly(eng::Transform* caseObject);
  IEHandle endIE;
  bool isOver_ = false;
};

void RegisterChapter3Types();

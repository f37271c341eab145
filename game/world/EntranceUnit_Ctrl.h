#pragma once
// A passage or hiding place: a teleport moves the actor to another point, an animated entrance takes the
// actor's visuals into its own animation while the actor is inside, a talk entrance only explains itself.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/object/Event.h"
#include "game/world/Unit_Base.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng
class BiologyUnit_Ctrl;

enum class EntranceType { Teleport = 0, Anime = 1, Talk = 2 };
TAPES_ENUM_NAMES(EntranceType, "Teleport", "Anime", "Talk");

class EntranceUnit_Ctrl : public Unit_Base {
  TAPES_COMPONENT(EntranceUnit_Ctrl, Unit_Base)
 public:
  using EntranceType = ::EntranceType;

  EntranceType entranceType = EntranceType::Teleport;
  std::string sign;  // talk entrance: the dialogue, recorded as a story flag when it ends
  eng::Ref<eng::Transform> target_Point;
  eng::Ref<eng::Transform> source_Point;
  eng::Ref<BiologyUnit_Ctrl> occupyBiology_Ctrl;
  eng::Ref<eng::Animator> animator;  // int "state": 0 empty, 1 occupied
  int animatorDirection = 0;
  eng::BasicEvent<BiologyUnit_Ctrl*> IntoAction;
  eng::BasicEvent<BiologyUnit_Ctrl*> outAction;
  std::set<std::string> locks;
  // The occupant drops out of sight while inside: a car shows its own driver through the window instead of
  // a whole body standing over the roof.
  bool hideOccupant = false;
  std::vector<eng::Ref<eng::SceneObject>> occupiedChilds;  // shown exactly while someone is inside

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("entranceType", &EntranceUnit_Ctrl::entranceType);
    r.Field("sign", &EntranceUnit_Ctrl::sign);
    r.Field("target_Point", &EntranceUnit_Ctrl::target_Point);
    r.Field("source_Point", &EntranceUnit_Ctrl::source_Point);
    r.Field("animator", &EntranceUnit_Ctrl::animator);
    r.Field("animatorDirection", &EntranceUnit_Ctrl::animatorDirection);
    r.Field("IntoAction", &EntranceUnit_Ctrl::IntoAction);
    r.Field("outAction", &EntranceUnit_Ctrl::outAction);
    r.Field("hideOccupant", &EntranceUnit_Ctrl::hideOccupant);
    r.Field("occupiedChilds", &EntranceUnit_Ctrl::occupiedChilds);
    r.Method("AddLock", &EntranceUnit_Ctrl::AddLock);
    r.Method("RemoveLock", &EntranceUnit_Ctrl::RemoveLock);
    r.Method("ExitAnime", &EntranceUnit_Ctrl::ExitAnime);
  }

  UnitType unitType() const override { return UnitType::Entrance; }
  void AddLock(std::string key) { locks.insert(std::move(key)); }
  void RemoveLock(std::string key) { locks.erase(key); }
  virtual void OnInto(BiologyUnit_Ctrl* biology_Ctrl, std::function<void()> action = {});
  void Interact();
  void Teleport(BiologyUnit_Ctrl* biology_Ctrl, std::function<void()> action);
  // The teleport's passage: the actor to target_Point, then the "OnInto" sound.
  static void PassTeleport(Unit_Base* entrance_Ctrl, Unit_Base* biology_Ctrl);
  void RebindAnime(BiologyUnit_Ctrl* biology_Ctrl);
  void ExitAnime();
  using Unit_Base::PlayAudio;
  void PlayAudio(TriggerType triggerType) override;

  void OnStart() override;

 private:
  void ShowOccupied(bool occupied);
  void ShowHiddenVisual();
  eng::Ref<eng::SceneObject> hiddenVisual_;  // the occupant's visual root this entrance switched off
};

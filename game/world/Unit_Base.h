#pragma once
// Base of every world object that takes part in the story. Filters trigger contacts by tags, keeps the
// units currently inside its trigger area, reports entries and exits to the story controller and the
// event bus, and plays its sounds by trigger type.
//
// Event-bus arguments from units are Unit_Base* (a missing unit is a null Unit_Base*) and item names
// std::string.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/physics/Collision2D.h"
#include "game/presentation/TriggerAudioGroup.h"
#include "game/core/StoryTriggerType.h"

namespace eng {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class SortingGroup;
}  // namespace eng

enum class UnitType { Biology = 0, Item = 1, Interactor = 2, Entrance = 3, Scene = 4, Child = 5, Plane = 6, Other = 7 };
TAPES_ENUM_NAMES(UnitType, "Biology", "Item", "Interactor", "Entrance", "Scene", "Child", "Plane", "Other");

class Unit_Base : public eng::Component {
  TAPES_COMPONENT(Unit_Base, eng::Component)
 public:
  using UnitType = ::UnitType;
  using TriggerType = StoryTriggerType;

  bool isActive = true;
  std::string unitName;
  std::vector<std::string> tags;
  bool isTriggerWhiteOrBlack = false;  // true: scopeTags is a white list
  std::vector<std::string> scopeTags;
  int triggerLayer = 0;  // priority over distance when an actor picks what to act on
  std::function<void(const eng::Collision2D&)> enterColliderAction;
  std::function<void(const eng::Collision2D&)> exitColliderAction;
  std::function<void(eng::Collider2D&)> enterTriggerAction;
  std::function<void(eng::Collider2D&)> exitTriggerAction;
  std::function<void(Unit_Base*)> touchOtherUnitAction;
  std::function<void(Unit_Base*)> exitOtherUnitAction;
  TriggerAudioGroup audioGroup;
  std::vector<eng::Collision2D> walls;  // current contacts with "Wall" objects

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("isActive", &Unit_Base::isActive);
    r.Field("unitName", &Unit_Base::unitName);
    r.Field("tags", &Unit_Base::tags);
    r.Field("isTriggerWhiteOrBlack", &Unit_Base::isTriggerWhiteOrBlack);
    r.Field("scopeTags", &Unit_Base::scopeTags);
    r.Field("triggerLayer", &Unit_Base::triggerLayer);
    r.Field("audioGroup", &Unit_Base::audioGroup);
    r.Method("SwitchActive", &Unit_Base::SwitchActive);
    r.Method("SetRendererAlpha", &Unit_Base::SetRendererAlpha);
    r.Method("PlayAudioByName", &Unit_Base::PlayAudioByName);
  }

  virtual UnitType unitType() const = 0;
  eng::Rigidbody2D* rigidbody();
  virtual std::string sortingLayer();
  virtual void SetSortingLayer(const std::string& layer);
  virtual int sortingOrder();
  virtual void SetSortingOrder(int order);
  // The unit that stands for this one in other units' lists.
  virtual Unit_Base* root_Ctrl() { return this; }

  virtual void Init() {}
  virtual void OnStart() {}
  void SwitchActive(bool isSwitch) { isActive = isSwitch; }
  virtual void OnTouchWall(const eng::Collision2D& collision);
  virtual void BeAttacked(Unit_Base* source_Ctrl) {}
  bool IsPassOtherScope(const Unit_Base* unit_Ctrl) const;
  // True when the other unit was newly admitted; overrides call this first and act only on true.
  virtual bool OnUnitTriggerEnter(Unit_Base* unit_Ctrl);
  virtual void OnUnitTriggerExit(Unit_Base* unit_Ctrl);
  virtual void PlayAudio(TriggerType triggerType);
  virtual void PlayAudio(const std::string& name);
  void PlayAudioByName(std::string name) { PlayAudio(name); }
  void SetRendererAlpha(float alpha);
  void Dispose() {}

  bool HasEntered(const Unit_Base* unit) const;
  std::vector<Unit_Base*> enteredUnitList() const;

  // Engine hooks: creation runs Init, the first frame OnStart.
  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  void OnCollisionExit2D(const eng::Collision2D& c) override;

 protected:
  virtual eng::SpriteRenderer* spriteRenderer();
  virtual eng::SortingGroup* sortingGroup();
  // Plays a pack at a point; falls back to the story's sound of the pack's name (with the given volume
  // and pitch, 0 meaning the pack's own) when the sound player plays nothing.
  void PlayPack(const TriggerAudioPack* pack, eng::Vec3 pos, float fallbackVolume, float fallbackPitch);

  std::map<uint64_t, eng::Ref<Unit_Base>> enteredUnits;  // by handle: a destroyed unit stays until its exit

 private:
  eng::Ref<eng::Rigidbody2D> rigidbody_;
  eng::Ref<eng::SpriteRenderer> spriteRenderer_;
  eng::Ref<eng::SortingGroup> sortingGroup_;
};

void DispatchUnitEvent(const std::string& eventName, std::vector<std::any> args);

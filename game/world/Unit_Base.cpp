/*
 * Engine contacts are turned into unit entries and exits. A trigger contact first reaches the raw
 * callback, then the unit step, which checks tags in both directions, records the unit by handle,
 * and only then tells the touch callback, the story and the event bus. An exit is announced only
 * if that record existed. Wall collisions are tracked separately, by collider, and sounds go to
 * the audio manager first and the story second.
 */
#include "game/world/Unit_Base.h"

#include <algorithm>
#include <any>

#include "engine/object/Engine.h"
#include "engine/object/ReflectImpl.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EventManager.h"
#include "game/presentation/Audio_Manager.h"
#include "game/story/Story_Base.h"
#include "game/world/Player_Ctrl.h"

TAPES_DEFINE_COMPONENT(Unit_Base)

void DispatchUnitEvent(const std::string& eventName, std::vector<std::any> args) {
  EventManager::Instance().DispatchEvent(eventName, args);
}

void Unit_Base::Awake() { Init(); }

void Unit_Base::Start() { OnStart(); }

eng::Rigidbody2D* Unit_Base::rigidbody() {
  // Looked up on first use and again whenever the cached reference is empty, so a body added later
  // is still found.
  if (!rigidbody_) rigidbody_ = GetComponent<eng::Rigidbody2D>();
  return rigidbody_.get();
}

eng::SpriteRenderer* Unit_Base::spriteRenderer() {
  if (!spriteRenderer_) spriteRenderer_ = gameObject().GetComponentInChildren<eng::SpriteRenderer>();
  return spriteRenderer_.get();
}

eng::SortingGroup* Unit_Base::sortingGroup() {
  if (!sortingGroup_) sortingGroup_ = gameObject().GetComponentInChildren<eng::SortingGroup>();
  return sortingGroup_.get();
}

std::string Unit_Base::sortingLayer() {
  // The group takes precedence over the sprite, and SetSortingLayer picks its target in the same
  // order, so a written layer reads back.
  if (auto* g = sortingGroup()) return g->sortingLayerName;
  if (auto* s = spriteRenderer()) return s->sortingLayerName;
  return "Default";
}

void Unit_Base::SetSortingLayer(const std::string& layer) {
  if (auto* g = sortingGroup())
    g->sortingLayerName = layer;
  else if (auto* s = spriteRenderer())
    s->sortingLayerName = layer;
}

int Unit_Base::sortingOrder() {
  if (auto* g = sortingGroup()) return g->sortingOrder;
  if (auto* s = spriteRenderer()) return s->sortingOrder;
  return 0;
}

void Unit_Base::SetSortingOrder(int order) {
  // The order goes to both components, whereas the layer goes to just one.
  if (auto* g = sortingGroup()) g->sortingOrder = order;
  if (auto* s = spriteRenderer()) s->sortingOrder = order;
}

void Unit_Base::SetRendererAlpha(float alpha) {
  if (auto* s = spriteRenderer()) s->color.a = alpha;
}

void Unit_Base::OnTouchWall(const eng::Collision2D& collision) {
  if (enterColliderAction) enterColliderAction(collision);
}

bool Unit_Base::IsPassOtherScope(const Unit_Base* other) const {
  bool shared = std::any_of(other->tags.begin(), other->tags.end(), [&](const std::string& t) {
    return std::find(scopeTags.begin(), scopeTags.end(), t) != scopeTags.end();
  });
  // With scopeTags {"a"}, a white list passes units tagged "a" and a black list passes the rest.
  // With no scopeTags nothing is shared, so a black list passes everyone and a white list nobody.
  return shared ? isTriggerWhiteOrBlack : !isTriggerWhiteOrBlack;
}

bool Unit_Base::HasEntered(const Unit_Base* unit) const {
  return unit && enteredUnits.count(unit->handle().packed()) != 0;
}

std::vector<Unit_Base*> Unit_Base::enteredUnitList() const {
  std::vector<Unit_Base*> out;
  for (const auto& [id, ref] : enteredUnits)
    if (ref) out.push_back(ref.get());
  return out;
}

bool Unit_Base::OnUnitTriggerEnter(Unit_Base* other) {
  // Both units must accept each other; one refusal is enough to stop the entry.
  if (!other || !IsPassOtherScope(other) || !other->IsPassOtherScope(this)) return false;
  // A second collider of a unit already inside fails to insert and is no new entry. Inserting
  // before the notifications means HasEntered is already true inside them.
  if (!enteredUnits.emplace(other->handle().packed(), eng::Ref<Unit_Base>(other)).second) return false;
  if (touchOtherUnitAction) touchOtherUnitAction(other);
  Story_Base<>::Report(TriggerType::OnTriggerEnter, this, other);
  DispatchUnitEvent("OnTriggerEnter", {static_cast<Unit_Base*>(this), other});
  return true;
}

void Unit_Base::OnUnitTriggerExit(Unit_Base* other) {
  // Units refused on entry were never recorded, so they leave without any notification. The record
  // is gone before the callback runs.
  if (!other || enteredUnits.erase(other->handle().packed()) == 0) return;
  if (exitOtherUnitAction) exitOtherUnitAction(other);
  Story_Base<>::Report(TriggerType::OnTriggerExit, this, other);
  DispatchUnitEvent("OnTriggerExit", {static_cast<Unit_Base*>(this), other});
}

void Unit_Base::OnTriggerEnter2D(eng::Collider2D& other) {
  // Runs for every collider, ahead of the tag filter and even if the object carries no unit.
  if (enterTriggerAction) enterTriggerAction(other);
  if (auto* unit = other.gameObject().GetComponent<Unit_Base>()) OnUnitTriggerEnter(unit);
}

void Unit_Base::OnTriggerExit2D(eng::Collider2D& other) {
  if (exitTriggerAction) exitTriggerAction(other);
  if (auto* unit = other.gameObject().GetComponent<Unit_Base>()) OnUnitTriggerExit(unit);
}

void Unit_Base::OnCollisionEnter2D(const eng::Collision2D& c) {
  if (!c.gameObject || !c.gameObject->CompareTag("Wall")) return;
  // Called on each wall contact, known or not, and before the list is updated: a new wall is not
  // yet in walls during the callback.
  OnTouchWall(c);
  bool known = std::any_of(walls.begin(), walls.end(), [&](const eng::Collision2D& w) { return w.collider == c.collider; });
  if (!known) walls.push_back(c);
}

void Unit_Base::OnCollisionExit2D(const eng::Collision2D& c) {
  if (!c.gameObject || !c.gameObject->CompareTag("Wall")) return;
  // The wall being left is still in walls while this callback runs.
  if (exitColliderAction) exitColliderAction(c);
  walls.erase(std::remove_if(walls.begin(), walls.end(), [&](const eng::Collision2D& w) { return w.collider == c.collider; }),
              walls.end());
}

void Unit_Base::PlayPack(const TriggerAudioPack* pack, eng::Vec3 pos, float fallbackVolume, float fallbackPitch) {
  if (!pack) return;
  // Stays null without a player or a camera follower, and both sound paths receive it that way.
  eng::Transform* listener = nullptr;
  if (Player_Ctrl* player = Player_Ctrl::instance())
    if (player->playerCameraFollower) listener = player->playerCameraFollower.get();
  eng::AudioSource* played = nullptr;
  if (Audio_Manager* audio = Audio_Manager::instance()) played = audio->Play(*pack, pos, listener, 0.1f);
  // Only a null result, from a missing manager or from Play, leads to the story's sound.
  if (played) return;
  if (Story_Base<>* story = Story_Base<>::instance()) story->PlayAudio(pack->name, pos, fallbackVolume, fallbackPitch, listener);
}

void Unit_Base::PlayAudio(TriggerType triggerType) {
  if (!audioGroup.Contains(triggerType)) return;
  // The two ones are volume and pitch for the story fallback; the audio manager doesn't receive
  // them.
  PlayPack(audioGroup.Item(triggerType), transform().position(), 1, 1);
}

void Unit_Base::PlayAudio(const std::string& name) {
  if (!audioGroup.Contains(name)) return;
  PlayPack(audioGroup[name], transform().position(), 1, 1);
}

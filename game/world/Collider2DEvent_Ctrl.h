#pragma once
// A relay set up in the scene: turns the physics contacts of its object into listener calls, filtered
// by layer. Continuous mode raises entry events on every physics step while a contact lasts.
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Handle.h"
#include "engine/physics/Collision2D.h"

namespace eng {
class Collider2D;
}

class Collider2DEvent_Ctrl : public eng::Component {
  TAPES_COMPONENT(Collider2DEvent_Ctrl, eng::Component)
 public:
  bool isActive = true;  // false: contacts are still recorded, no listener is called
  int layer = -1;        // layer mask; all layers by default
  bool isContine = false;
  eng::BasicEvent<eng::Collider2D*> triggerEnterEvent;
  eng::BasicEvent<eng::Collision2D> colliderEnterEvent;
  eng::BasicEvent<eng::Collider2D*> triggerExitEvent;
  eng::BasicEvent<eng::Collision2D> colliderExitEvent;

  template <class R>
  static void Reflect(R& r) {
    Super::Reflect(r);
    r.Field("isActive", &Collider2DEvent_Ctrl::isActive);
    r.Field("layer", &Collider2DEvent_Ctrl::layer);
    r.Field("isContine", &Collider2DEvent_Ctrl::isContine);
    r.Field("triggerEnterEvent", &Collider2DEvent_Ctrl::triggerEnterEvent);
    r.Field("colliderEnterEvent", &Collider2DEvent_Ctrl::colliderEnterEvent);
    r.Field("triggerExitEvent", &Collider2DEvent_Ctrl::triggerExitEvent);
    r.Field("colliderExitEvent", &Collider2DEvent_Ctrl::colliderExitEvent);
    r.Method("TriggerEnterEvent", &Collider2DEvent_Ctrl::ReRaise);
    r.Method("TriggerClosestEnterEvent", &Collider2DEvent_Ctrl::ReRaiseClosest);
  }

  virtual void TriggerEnterEvent(eng::Collider2D* collider2D);
  virtual void TriggerExitEvent(eng::Collider2D* collider2D);
  virtual void ColliderEnterEvent(const eng::Collision2D& collision);
  virtual void ColliderExitEvent(const eng::Collision2D& collision);
  // Raises entry events again for what is already inside (all of it when isReal, else what has not entered).
  virtual void TriggerEnterEvent(bool isReal);
  // The same, nearest contact first, stopping as soon as breakJudge answers true.
  virtual void TriggerClosestEnterEvent(bool isReal, std::function<bool()> breakJudge = {});

  const std::vector<eng::Ref<eng::Collider2D>>& colliders() const { return colliders_; }
  bool HasEntered(const eng::Collider2D* c) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerStay2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  void OnCollisionStay2D(const eng::Collision2D& c) override;
  void OnCollisionExit2D(const eng::Collision2D& c) override;

 protected:
  bool InLayer(const eng::Collider2D* c) const;
  eng::Collider2D* ownCollider();
  void AddContact(eng::Collider2D* c);
  bool RemoveContact(const eng::Collider2D* c);
  std::vector<eng::Ref<eng::Collider2D>> colliders_;  // current contacts, in order of arrival
  std::set<uint64_t> entered;                         // by collider handle

 private:
  void ReRaise(bool isReal) { TriggerEnterEvent(isReal); }
  void ReRaiseClosest(bool isReal) { TriggerClosestEnterEvent(isReal); }
  eng::Ref<eng::Collider2D> own_;
};

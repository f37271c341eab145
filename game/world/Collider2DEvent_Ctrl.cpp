/*
 * Keeps two records of what touches its object: colliders_, the contacts present, and entered, the
 * handles whose entry was raised. Physics callbacks update the contacts first and then, if active,
 * pass through the four event methods, which filter by layer, call listeners and update entered.
 * Because contacts are recorded even while inactive, the re-raising methods can announce them
 * later.
 */
#include "game/world/Collider2DEvent_Ctrl.h"

#include <algorithm>

#include "engine/object/ReflectImpl.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider2D.h"

TAPES_DEFINE_COMPONENT(Collider2DEvent_Ctrl)

namespace {
// A number instead of a pointer, so an entry left behind by a destroyed collider is harmless to
// compare.
uint64_t Key(const eng::Collider2D* c) { return c->handle().packed(); }
}  // namespace

eng::Collider2D* Collider2DEvent_Ctrl::ownCollider() {
  if (!own_) own_ = GetComponent<eng::Collider2D>();
  return own_.get();
}

bool Collider2DEvent_Ctrl::InLayer(const eng::Collider2D* c) const {
  int l = c->gameObject().layer();
  // A mask of 5 admits layers 0 and 2 but not 1. The default of -1 has all 32 bits set once cast;
  // the range test keeps the shift valid.
  return l >= 0 && l < 32 && ((static_cast<uint32_t>(layer) >> l) & 1u);
}

bool Collider2DEvent_Ctrl::HasEntered(const eng::Collider2D* c) const { return c && entered.count(Key(c)) != 0; }

void Collider2DEvent_Ctrl::AddContact(eng::Collider2D* c) {
  // Continuous mode reports the same collider repeatedly, and it must be listed once for
  // RemoveContact to clear it.
  for (const auto& r : colliders_)
    if (r.get() == c) return;
  colliders_.emplace_back(c);
}

bool Collider2DEvent_Ctrl::RemoveContact(const eng::Collider2D* c) {
  auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](const eng::Ref<eng::Collider2D>& r) { return r.get() == c; });
  if (it == colliders_.end()) return false;
  colliders_.erase(it);
  return true;
}

void Collider2DEvent_Ctrl::TriggerEnterEvent(eng::Collider2D* c) {
  if (!c || !InLayer(c)) return;
  // Listeners run before the handle is recorded, so HasEntered is still false for a first entry
  // inside them. On exit it is likewise still true.
  triggerEnterEvent.Invoke(c);
  entered.insert(Key(c));
}

void Collider2DEvent_Ctrl::TriggerExitEvent(eng::Collider2D* c) {
  if (!c || !InLayer(c)) return;
  triggerExitEvent.Invoke(c);
  entered.erase(Key(c));
}

void Collider2DEvent_Ctrl::ColliderEnterEvent(const eng::Collision2D& collision) {
  if (!collision.collider || !InLayer(collision.collider)) return;
  colliderEnterEvent.Invoke(collision);
  entered.insert(Key(collision.collider));
}

void Collider2DEvent_Ctrl::ColliderExitEvent(const eng::Collision2D& collision) {
  if (!collision.collider || !InLayer(collision.collider)) return;
  colliderExitEvent.Invoke(collision);
  entered.erase(Key(collision.collider));
}

void Collider2DEvent_Ctrl::TriggerEnterEvent(bool isReal) {
  // A copy: listeners may change the contact list.
  auto contacts = colliders_;
  // Newest contact first. Contacts recorded from collisions share this list, so they too are
  // raised here through triggerEnterEvent.
  for (auto it = contacts.rbegin(); it != contacts.rend(); ++it) {
    eng::Collider2D* c = it->get();
    if (c && InLayer(c) && (isReal || !HasEntered(c))) TriggerEnterEvent(c);
  }
}

// Sorts colliders_ itself, so its order of arrival is lost. Distances 1, 5, 3 become 5, 3, 1, and
// the backward walk visits 1, 3, 5. A dead reference counts as distance 0 and is skipped in the
// walk. breakJudge is asked after each entry, including those that raised nothing.
void Collider2DEvent_Ctrl::TriggerClosestEnterEvent(bool isReal, std::function<bool()> breakJudge) {
  eng::Vec3 here = transform().position();
  auto distance = [&](const eng::Ref<eng::Collider2D>& r) {
    return r ? eng::Vec3::Distance(r->transform().position(), here) : 0.0f;
  };
  // Farthest first, by adjacent swaps: the lists are a handful of contacts.
  for (size_t pass = 0; pass < colliders_.size(); ++pass)
    for (size_t i = 0; i + 1 < colliders_.size(); ++i)
      if (distance(colliders_[i]) < distance(colliders_[i + 1])) std::swap(colliders_[i], colliders_[i + 1]);
  auto contacts = colliders_;
  for (auto it = contacts.rbegin(); it != contacts.rend(); ++it) {
    eng::Collider2D* c = it->get();
    if (c && (isReal || !HasEntered(c))) TriggerEnterEvent(c);
    if (breakJudge && breakJudge()) break;
  }
}

void Collider2DEvent_Ctrl::OnEnable() {
  colliders_.clear();
  entered.clear();
}

// The contact list stays until the next OnEnable, which empties both records.
void Collider2DEvent_Ctrl::OnDisable() { entered.clear(); }

void Collider2DEvent_Ctrl::OnTriggerEnter2D(eng::Collider2D& other) {
  // In continuous mode the stay callback does this work instead.
  if (isContine || &other == ownCollider()) return;
  AddContact(&other);
  if (isActive && !HasEntered(&other)) TriggerEnterEvent(&other);
}

void Collider2DEvent_Ctrl::OnTriggerStay2D(eng::Collider2D& other) {
  if (!isContine) return;
  AddContact(&other);
  // No HasEntered test, so listeners are called on each report.
  if (isActive) TriggerEnterEvent(&other);
}

void Collider2DEvent_Ctrl::OnTriggerExit2D(eng::Collider2D& other) {
  if (&other == ownCollider()) return;
  // Only a contact that was on the list raises an exit.
  if (RemoveContact(&other) && isActive) TriggerExitEvent(&other);
}

void Collider2DEvent_Ctrl::OnCollisionEnter2D(const eng::Collision2D& c) {
  if (isContine || !c.collider || c.collider == ownCollider()) return;
  AddContact(c.collider);
  if (isActive && !HasEntered(c.collider)) ColliderEnterEvent(c);
}

void Collider2DEvent_Ctrl::OnCollisionStay2D(const eng::Collision2D& c) {
  if (!isContine || !c.collider || c.collider == ownCollider()) return;
  AddContact(c.collider);
  if (isActive) ColliderEnterEvent(c);
}

void Collider2DEvent_Ctrl::OnCollisionExit2D(const eng::Collision2D& c) {
  if (!c.collider || c.collider == ownCollider()) return;
  if (RemoveContact(c.collider) && isActive) ColliderExitEvent(c);
}

/*
 * Keeps the transform hierarchy and its lazily computed world matrices. Setters write local values
 * and call MarkDirty, which invalidates the whole subtree; localToWorld then rebuilds a matrix on
 * the next read, pulling in its parent's first. World-space setters convert into the parent's
 * space and go through the local ones. SetParent relinks the nodes before it informs the owning
 * object.
 */
#include "engine/object/Transform.h"

#include <algorithm>

#include "engine/object/Engine.h"
#include "engine/object/SceneObject.h"

namespace eng {
namespace {
uint64_t g_versionCounter = 1;  // monotonic, so a follower's remembered version is never reused
}

HandleId Transform::handle() const { return owner_->handle(); }

void Transform::MarkDirty() {
  // Iterative: deep rigs must not recurse.
  std::vector<Transform*> stack{this};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->dirty_ = true;
    // Each node gets a fresh number even if it was already dirty, so a follower notices every
    // change without anyone reading the matrix in between.
    t->version_ = ++g_versionCounter;
    for (Transform* c : t->children_) stack.push_back(c);
  }
}

uint64_t Transform::version() const { return version_; }

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const {
  const Mat4& m = localToWorld();
  // Elements 12 to 14 of the matrix hold its translation.
  return {m.m[12], m.m[13], m.m[14]};
}

void Transform::SetPosition(Vec3 p) {
  if (parent_)
    SetLocalPosition(parent_->worldToLocal().MultiplyPoint(p));
  else
    SetLocalPosition(p);
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  // Each ancestor multiplies on the left, giving root * ... * parent * local.
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::SetRotation(Quat q) {
  if (parent_)
    SetLocalRotation(parent_->rotation().Inverse() * q);
  else
    SetLocalRotation(q);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vec3::Scale(s, t->localScale_);
  return s;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  parent_ = nullptr;
}

bool Transform::IsChildOf(const Transform* p) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == p) return true;
  return false;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  // IsChildOf counts the node itself, so parenting a transform to itself is refused here too.
  if (p && p->IsChildOf(this)) return;  // would make a cycle
  // The world pose must be read before the links change, as it depends on the old parent chain.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  bool wasRoot = parent_ == nullptr;
  DetachFromParent();
  parent_ = p;
  if (p) p->children_.push_back(this);
  if (worldPositionStays) {
    if (p) {
      localPosition_ = p->worldToLocal().MultiplyPoint(wp);
      localRotation_ = (p->rotation().Inverse() * wr).Normalized();
      Vec3 ps = p->lossyScale();
      // World scale 6 under a parent scale of 2 is stored as 3. On an axis where the parent's
      // scale is zero, the world value is kept undivided.
      auto div = [](float a, float b) { return b != 0 ? a / b : a; };
      localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  MarkDirty();
  // Comes last because this can run activation hooks, which should see the finished links and
  // pose.
  owner_->OnParentChanged(wasRoot);
}

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<size_t>(i)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty segments are skipped, so "a//b" and "/a/b" both resolve like "a/b".
    if (seg.empty()) continue;
    const Transform* next = nullptr;
    // The first sibling with the name wins; there is no backtracking to a later namesake if the
    // rest of the path fails.
    for (Transform* c : cur->children_)
      if (c->owner_->name() == seg) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& v = parent_->children_;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  // Removed first, so the index counts positions among the other siblings: in A, B, C, moving A to
  // 1 gives B, A, C. Larger indices clamp to the end.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  size_t i = index < 0 ? 0 : std::min(static_cast<size_t>(index), v.size());
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(i), this);
}

}  // namespace eng

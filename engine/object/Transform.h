#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Handle.h"

namespace eng {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent, and the object's place in the
// hierarchy (children in sibling order).
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& gameObject() const { return *owner_; }
  HandleId handle() const;  // the object's handle: a transform lives and dies with its object

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
  Vec3 lossyScale() const;  // product of the scales up the chain (rotation shear ignored)

  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 p) const { return localToWorld().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocal().MultiplyPoint(p); }
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  void Translate(Vec3 d) { SetPosition(position() + d); }

  Transform* parent() const { return parent_; }
  Transform* root();
  void SetParent(Transform* p, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& children() const { return children_; }
  // "a/b/c" below this transform; empty path is this transform.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* p) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

  // Bumped on every change of this transform's world pose (own or a parent's), for followers such as bodies.
  uint64_t version() const;

 private:
  friend class SceneObject;
  friend class Engine;
  friend class SceneBuilder;
  friend class Template;
  void MarkDirty();
  void DetachFromParent();

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_{};
  mutable bool dirty_ = true;
  mutable uint64_t version_ = 1;
};

}  // namespace eng

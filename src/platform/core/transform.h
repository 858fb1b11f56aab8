// Transform: the pose of a GameObject (2D affine plus z) and its place in the hierarchy.
// Local pose is position, z rotation in degrees and a scale that may be negative (mirroring).
// World values compose the parent chain; a skewed world map (rotated child of a non-uniformly
// scaled parent) is kept exactly in the matrix.
#pragma once

#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Transform : public Component {
  ENGINE_COMPONENT(Transform)
 public:
  Transform() { Touch(); }
  // A copy takes the local pose only; the hierarchy is rebuilt by the copy of the tree.
  Transform(const Transform& o)
      : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {
    Touch();
  }

  // Local pose.
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  // Local z rotation in degrees, in [0, 360).
  float localEulerZ() const { return localRotation_; }
  void SetLocalEulerZ(float degrees);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  // World pose.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  // World z rotation in degrees, in [0, 360): the direction of the world x axis.
  float eulerZ() const;
  void SetEulerZ(float degrees);
  void SetPositionAndRotation(Vector3 p, float degrees);
  Vector2 lossyScale() const;
  Vector2 right() const;
  Vector2 up() const;

  const Matrix2D& localToWorld() const;
  Matrix2D worldToLocal() const { return localToWorld().Inverse(); }
  Vector2 TransformPoint(Vector2 p) const { return localToWorld().MultiplyPoint(p); }
  Vector2 InverseTransformPoint(Vector2 p) const { return worldToLocal().MultiplyPoint(p); }
  Vector2 TransformVector(Vector2 v) const { return localToWorld().MultiplyVector(v); }
  Vector2 InverseTransformVector(Vector2 v) const { return worldToLocal().MultiplyVector(v); }
  Vector2 TransformDirection(Vector2 v) const { return TransformVector(v).Normalized(); }
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void Rotate(float degrees) { SetLocalEulerZ(localRotation_ + degrees); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept (local pose recomputed).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a descendant by a path of names such as "Body/Arm/Hand".
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
  bool IsChildOf(const Transform* other) const;
  Transform* root();

  // A value that changes whenever this transform's or any ancestor's local pose changes.
  uint64_t ChangeStamp() const;

  // Engine internals: hierarchy links are kept by the engine, never across object lifetimes.
  void LinkChild(Transform* child, int index = -1);
  void UnlinkChild(Transform* child);
  // Unlinks every child in `gone` in one pass over the children.
  void UnlinkChildren(const std::unordered_set<const Transform*>& gone);

 private:
  void Touch();
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t localStamp_ = 0;
  mutable uint64_t cachedStamp_ = UINT64_MAX;
  mutable Matrix2D world_;
  mutable float worldZ_ = 0;
};

}  // namespace engine

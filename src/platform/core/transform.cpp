/*
 * Computes world poses lazily from local ones and keeps the parent and child links. Setters store
 * a finite local value and take a new stamp; reads compare the newest stamp on the parent chain
 * with the cached one and rebuild the matrix only when they differ. World setters convert through
 * the parent's inverse and end in the local setters, so both paths share the same checks and
 * stamping.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace engine {

namespace {
// Shared by all transforms, so a new stamp is larger than any given before, whichever transform it
// goes to.
uint64_t g_stamp = 1;
}

void Transform::Touch() { localStamp_ = ++g_stamp; }

void Transform::SetLocalPosition(Vector3 p) {
  // A NaN or infinity stored here would spread into the world matrix of every descendant, so the
  // old position is kept instead.
  if (!p.IsFinite()) return;
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalEulerZ(float degrees) {
  if (!std::isfinite(degrees)) return;
  localRotation_ = mathf::NormalizeDegrees(degrees);
  Touch();
}

void Transform::SetLocalScale(Vector3 s) {
  if (!s.IsFinite()) return;
  localScale_ = s;
  Touch();
}

uint64_t Transform::ChangeStamp() const {
  uint64_t s = localStamp_;
  // The newest stamp on the chain stands for the whole chain: with 5 here and 7 on the parent the
  // result is 7, and the next change to either raises it above 7. Descendants therefore need no
  // notification when an ancestor moves.
  for (const Transform* p = parent_; p; p = p->parent_) s = std::max(s, p->localStamp_);
  return s;
}

const Matrix2D& Transform::localToWorld() const {
  uint64_t stamp = ChangeStamp();
  // cachedStamp_ starts at UINT64_MAX, so the first read builds the matrix.
  if (stamp != cachedStamp_) {
    Matrix2D local =
        Matrix2D::TRS({localPosition_.x, localPosition_.y}, localRotation_, {localScale_.x, localScale_.y});
    if (parent_) {
      // This call also refreshes the parent's worldZ_, so it must come before the next line reads
      // that field. Z is only added along the chain; rotation and scale do not affect it.
      world_ = parent_->localToWorld() * local;
      worldZ_ = parent_->worldZ_ + localPosition_.z;
    } else {
      world_ = local;
      worldZ_ = localPosition_.z;
    }
    cachedStamp_ = stamp;
  }
  return world_;
}

Vector3 Transform::position() const {
  const Matrix2D& m = localToWorld();
  return {m.tx, m.ty, worldZ_};
}

void Transform::SetPosition(Vector3 p) {
  if (!p.IsFinite()) return;
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  Vector2 local = parent_->InverseTransformPoint({p.x, p.y});
  parent_->localToWorld();
  SetLocalPosition({local.x, local.y, p.z - parent_->worldZ_});
}

float Transform::eulerZ() const {
  const Matrix2D& m = localToWorld();
  return mathf::NormalizeDegrees(std::atan2(m.b, m.a) * mathf::kRad2Deg);
}

void Transform::SetEulerZ(float degrees) {
  if (!std::isfinite(degrees)) return;
  if (!parent_) {
    SetLocalEulerZ(degrees);
    return;
  }
  // The local angle whose x axis lands on the wanted world direction, also under mirrored parents.
  float r = degrees * mathf::kDeg2Rad;
  // Under an unrotated parent with x scale -1, a wanted 0 degrees is the direction (1, 0), which
  // becomes (-1, 0) locally and so a local angle of 180.
  Vector2 dir = parent_->InverseTransformVector({std::cos(r), std::sin(r)});
  SetLocalEulerZ(std::atan2(dir.y, dir.x) * mathf::kRad2Deg);
}

void Transform::SetPositionAndRotation(Vector3 p, float degrees) {
  SetEulerZ(degrees);
  SetPosition(p);
}

Vector2 Transform::lossyScale() const {
  const Matrix2D& m = localToWorld();
  float sx = std::sqrt(m.a * m.a + m.b * m.b);
  // Dividing the determinant by the x length keeps its sign, so mirroring shows up as a negative
  // y. A local scale of (-2, 3) without a parent has determinant -6 and reads back as (2, -3),
  // with eulerZ giving the matching half turn.
  float sy = sx > 0 ? m.Determinant() / sx : 0.0f;
  return {sx, sy};
}

Vector2 Transform::right() const {
  const Matrix2D& m = localToWorld();
  return Vector2{m.a, m.b}.Normalized();
}

Vector2 Transform::up() const {
  const Matrix2D& m = localToWorld();
  return Vector2{m.c, m.d}.Normalized();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // The loops over parent_ here end only at a null parent, so a cycle would hang them.
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // Copied by value before relinking, because world_ is a cache that later reads overwrite.
  // worldZ_ is read after this call, which brings it up to date.
  Matrix2D world = localToWorld();
  float worldZ = worldZ_;
  if (parent_) parent_->UnlinkChild(this);
  if (parent) parent->LinkChild(this);
  GameObject* go = gameObject();
  if (go) go->OnParentChanged();
  if (worldPositionStays) {
    // Solves parent * local = world for the new local matrix, then splits it into position, angle
    // and scale the way eulerZ and lossyScale do. The z scale has no part in the 2D matrix and
    // stays as it was.
    Matrix2D local = parent ? parent->worldToLocal() * world : world;
    float sx = std::sqrt(local.a * local.a + local.b * local.b);
    float sy = sx > 0 ? local.Determinant() / sx : 0.0f;
    localPosition_ = {local.tx, local.ty, parent ? worldZ - parent->position().z : worldZ};
    localRotation_ = mathf::NormalizeDegrees(std::atan2(local.b, local.a) * mathf::kRad2Deg);
    localScale_ = {sx, sy, localScale_.z};
  }
  // Needed even when the local pose is unchanged: the cached matrix belongs to the old chain, and
  // a fresh stamp forces a rebuild.
  Touch();
  if (go) go->RefreshActiveFromParent();
}

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<size_t>(i)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    // "Body/Arm" takes "Body" first and leaves "Arm"; without a slash the whole rest is taken. The
    // first child with a matching name wins, and there is no backtracking to a later sibling of
    // the same name.
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->gameObject() && c->gameObject()->name() == part) {
        next = c;
        break;
      }
    }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path leaves cur at this and yields null, as a failed match does.
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject() ? gameObject()->RootIndex() : 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    if (gameObject()) gameObject()->SetRootIndex(index);
    return;
  }
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // Clamped after the erase, so the upper bound is the last place. Moving A to 5 in [A, B, C]
  // leaves [B, C], clamps to 2 and gives [B, C, A]; SetAsLastSibling relies on this with
  // INT32_MAX.
  size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(sib.size())));
  sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(at), this);
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this, so a transform counts as a child of itself.
  for (const Transform* p = this; p; p = p->parent_)
    if (p == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::LinkChild(Transform* child, int index) {
  child->parent_ = this;
  // The default of -1, like an index past the end, appends.
  if (index < 0 || index >= childCount())
    children_.push_back(child);
  else
    children_.insert(children_.begin() + index, child);
}

void Transform::UnlinkChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
}

void Transform::UnlinkChildren(const std::unordered_set<const Transform*>& gone) {
  std::erase_if(children_, [&](Transform* c) {
    if (!gone.count(c)) return false;
    c->parent_ = nullptr;
    return true;
  });
}

}  // namespace engine

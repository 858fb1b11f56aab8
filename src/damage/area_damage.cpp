/*
 * Tests hit points against a circle or sector in the object's local space, wears down the area's
 * health and runs its reactions at zero. HitTestPoint leads to Activation(damage), which first
 * does the start work if Start has not run yet. The calls by name or by object gather the areas of
 * one object and hand each its own remaining health, which brings it to zero in one step. The
 * flags in run_ keep the start work from repeating and an activation from nesting.
 */
#include "damage/area_damage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/number_text.h"
#include "platform/core/transform.h"

namespace game {

namespace {

constexpr float kRadToDeg = 57.29578f;

// Moves v up to the next multiple of 0.001. A value that already sits on that grid as closely as a
// float can (0.127f is a hair above 0.127) stays where it is instead of jumping one step up.
float CeilToThousandth(float v) {
  double scaled = static_cast<double>(v) * 1000.0;
  double nearest = std::round(scaled);
  // The tolerance is one float step at |v|, so it grows with the size of the value.
  double onGrid = std::nextafter(std::fabs(v), INFINITY) - std::fabs(v);  // one float step at v
  // 0.127f scales to about 127.000004, within the tolerance of about 0.000015, so k is 127 and the
  // value stays. 0.1271f scales to 127.1, so k is 128 and the result is 0.128. Negative values
  // also move up: -0.1271f gives -0.127.
  double k = std::fabs(scaled - nearest) <= onGrid * 1000.0 ? nearest : std::ceil(scaled);
  float r = static_cast<float>(k / 1000.0);
  return r == 0.0f ? 0.0f : r;  // no negative zero
}

// Returns Refs rather than raw pointers, because acting on one area can destroy the next; callers
// check each entry for null as they loop.
std::vector<engine::Ref<AreaDamage>> AreasOn(const engine::GameObject* obj) {
  std::vector<engine::Ref<AreaDamage>> out;
  if (!obj || obj->IsDestroyed()) return out;
  for (AreaDamage* a : obj->GetComponents<AreaDamage>()) out.emplace_back(a);
  return out;
}

// A scene may bind an object or any of its components.
engine::GameObject* ObjectOf(engine::Object* o) {
  if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<engine::Component*>(o)) return c->gameObject();
  return nullptr;
}

}  // namespace

void AreaDamage::StartArea() {
  // Reached from Start or from an earlier Activation, whichever comes first; the flag keeps the
  // rounding and the start calls from running twice.
  if (!run_->startMade) {
    position = {CeilToThousandth(position.x), CeilToThousandth(position.y)};
    startHealth = health;
    // The lists are copied because OnStartArea may edit them during the loop.
    auto comps = listComps;
    for (const auto& c : comps)
      if (ComponentArea* comp = c.Get()) comp->OnStartArea(this);
    auto assets = listScriptable;
    for (const auto& a : assets)
      if (AreaScriptableComponent* asset = a.Get()) asset->OnStartArea(this);
  }
  run_->startMade = true;
  // An area set up with zero health activates here without being hit.
  if (health == 0) Activation(0.0f);
}

bool AreaDamage::HitTestPoint(engine::Vector2 point, float damage, float testRadius) {
  // Leaving here keeps positionHit and the last hit() result as they were.
  if (!enabled() || damage < minDamage) return false;
  positionHit = point;
  const engine::Matrix2D& toWorld = transform()->localToWorld();
  if (std::fabs(toWorld.Determinant()) < 1e-12f) {
    // An object squashed to nothing has no inside.
    run_->hit = false;
    return false;
  }
  engine::Vector2 local = toWorld.Inverse().MultiplyPoint(point);
  positionHitLocal = local;
  // Both points are local, so scaling the object scales the circle in the world too. A point
  // exactly at testRadius counts as a hit.
  run_->hit = engine::Vector2::Distance(position, local) <= testRadius;
  if (!run_->hit) return false;
  if (angle != 0 || limitAngle != 0) {
    float a = std::atan2(local.y - position.y, local.x - position.x) * kRadToDeg;
    // atan2 gives -180 to 180; Repeat brings that into 0 to 360, so -30 becomes 330. For a sector
    // of 300 + 120, a point at 30 fails the first test below but passes the second as 390, between
    // 300 and 420; a point at 100 becomes 460 and misses.
    float r = engine::mathf::Repeat(a + 360.0f, 360.0f);
    // The second test lets a sector run past 360 degrees (300 + 120 covers 300..60).
    bool inside = (angle <= r && r <= angle + limitAngle) || (angle <= r + 360.0f && r + 360.0f <= angle + limitAngle);
    // Stored with a full turn added, and stored even when the sector test fails.
    run_->angleHit = r + 360.0f;
    if (!inside) {
      run_->hit = false;
      return false;
    }
  }
  Activation(damage);
  return true;
}

bool AreaDamage::HitTestPoint(engine::Vector2 globalPoint, float damage, float testRadius, std::string_view idEvent) {
  if (!EventExists(idEvent)) return false;
  return HitTestPoint(globalPoint, damage, testRadius);
}

void AreaDamage::Activation(float damage) {
  if (!run_->startMade) StartArea();
  // The clamp makes the exact comparison with zero below reliable. With health 1, damage 0.4
  // leaves 0.6 and nothing happens; a further 0.7 gives 0, activates the area and puts health back
  // to 1. A disabled area reached by a direct call still loses health but does not react.
  health = std::max(0.0f, health - damage);
  // A reaction that activates this very area again (through a scene event, say) only wears it
  // down; the activation under way finishes and restores it.
  if (health != 0 || !enabled() || run_->activating) return;
  run_->activating = true;
  // Callbacks and reactions run while health is still 0; it is restored only after the last of
  // them.
  run_->onActivationListener.Invoke(this);
  // Snapshots: a reaction may edit the lists, destroy itself or destroy this area's object; the
  // memory stays until the end of the frame and destroyed entries read as null.
  auto comps = listComps;
  for (const auto& c : comps)
    if (ComponentArea* comp = c.Get()) comp->Activation(this);
  // Copied only now, so assets that a callback or component has just added or removed already
  // count in this activation.
  auto assets = listScriptable;
  for (const auto& a : assets)
    if (AreaScriptableComponent* asset = a.Get()) asset->OnActivation(this);
  // Runs after the reactions, so it overrides any enabling or disabling of this area that they
  // did.
  set_enabled(reuse);
  health = startHealth;
  run_->activating = false;
}

std::vector<engine::Ref<AreaDamage>> AreaDamage::AreasNamed(std::string_view name) const {
  std::vector<engine::Ref<AreaDamage>> out = AreasOn(gameObject());
  std::erase_if(out, [&](const engine::Ref<AreaDamage>& r) { return !r || r->areaName != name; });
  return out;
}

void AreaDamage::Activation(std::string_view name) {
  // This path goes around the hit test and minDamage.
  for (const auto& r : AreasNamed(name))
    if (AreaDamage* a = r.Get()) a->Activation(a->health);
}

void AreaDamage::Activation(engine::GameObject* obj) {
  for (const auto& r : AreasOn(obj))
    if (AreaDamage* a = r.Get()) a->Activation(a->health);
}

void AreaDamage::Disable(std::string_view name) {
  for (const auto& r : AreasNamed(name))
    if (AreaDamage* a = r.Get()) a->set_enabled(false);
}

void AreaDamage::Enable(std::string_view name) {
  for (const auto& r : AreasNamed(name))
    if (AreaDamage* a = r.Get()) a->set_enabled(true);
}

void AreaDamage::Destroy(std::string_view name) {
  // The named areas can include this one.
  for (const auto& r : AreasNamed(name)) engine::Destroy(r);
}

bool AreaDamage::EventExists(std::string_view eventName) const {
  if (eventName.empty() || eventName == areaName) return true;
  return std::find(events.begin(), events.end(), eventName) != events.end();
}

bool AreaDamage::IsConnected(const ComponentArea* component) const {
  if (!component) return false;
  return std::any_of(listComps.begin(), listComps.end(),
                     [&](const engine::Ref<ComponentArea>& r) { return r.Get() == component; });
}

bool AreaDamage::IsConnected(const AreaScriptableComponent* asset) const {
  if (!asset) return false;
  return std::any_of(listScriptable.begin(), listScriptable.end(),
                     [&](const engine::Ref<AreaScriptableComponent>& r) { return r.Get() == asset; });
}

void AreaDamage::AddListener(const Listener& listener) {
  // Replacing a sole callback with itself changes nothing, hence the early return. With A and B
  // registered, adding A again gives A, B, A.
  const bool onlyThisOne = run_->onActivationListener.size() == 1 && run_->onActivationListener.Contains(listener);
  if (onlyThisOne) return;
  run_->onActivationListener.Add(listener);
}

engine::Vector2 AreaDamage::GetWorldPosition() const { return transform()->TransformPoint(position); }

std::string AreaDamage::ToString() const {
  return objectName() + ".AreaDamage(" + areaName + ":" + engine::NumberText(position.x) + ";" +
         engine::NumberText(position.y) + " [" + engine::NumberText(radius) + "])";
}

void AreaDamage::DeclareMethods(engine::MethodTable& m) {
  // The type of the argument picks the overload. An int counts as damage, and a component stands
  // for its object; a null object activates nothing. An argument of any other type activates this
  // area at once.
  m.AddCall("Activation", [](engine::Component& c, const engine::MethodArg& arg) {
    auto& area = static_cast<AreaDamage&>(c);
    if (const auto* name = std::get_if<std::string>(&arg))
      area.Activation(std::string_view(*name));
    else if (const auto* damage = std::get_if<float>(&arg))
      area.Activation(*damage);
    else if (const auto* damageInt = std::get_if<int>(&arg))
      area.Activation(static_cast<float>(*damageInt));
    else if (const auto* obj = std::get_if<engine::Ref<engine::Object>>(&arg))
      area.Activation(ObjectOf(obj->Get()));
    else
      area.Activation();
  });
  m.AddCall("Disable", [](engine::Component& c, const engine::MethodArg& arg) {
    static_cast<AreaDamage&>(c).Disable(engine::MethodTable::AsString(arg));
  });
  m.AddCall("Enable", [](engine::Component& c, const engine::MethodArg& arg) {
    static_cast<AreaDamage&>(c).Enable(engine::MethodTable::AsString(arg));
  });
  m.AddCall("Destroy", [](engine::Component& c, const engine::MethodArg& arg) {
    static_cast<AreaDamage&>(c).Destroy(engine::MethodTable::AsString(arg));
  });
}

}  // namespace game

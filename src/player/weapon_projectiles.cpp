/*
 * Launches projectiles and carries them until they stick, bounce, burn or explode. The cartridge's
 * Shot creates the copies and calls OnShot; after that their FixedUpdate moves them through
 * FlightStep, which looks ahead for a target. On a find, Strike has the cartridge trace an
 * ordinary bullet from the projectile's place, and the hits come back through arrowHit_ to that
 * projectile's OnHitBullet, which calls Land. The cartridge lists projectiles in flight in flying_
 * and keeps the entities' triggers on while that list is not empty, since the flight rays depend
 * on them.
 */
#include "player/weapon_projectiles.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "player/weapon_hands.h"
#include "zombies/entity.h"
#include "zombies/weapon_cartridge_entity.h"

namespace game {

namespace {

engine::Vector2 Pos2(const engine::Transform* t) {
  const engine::Vector3 p = t->position();
  return {p.x, p.y};
}
}  // namespace

// --- base ---

void WeaponBaseArrow::OnShot(WeaponHands& weapon, WeaponCartridgeArrows& cartridge) {
  weapon_ = &weapon;
  cartridge_ = &cartridge;
  currentSpeed_ = transform()->right() * speed;
  const engine::Vector2 at = Pos2(transform());
  // Whatever the projectile starts inside is remembered, so that IsTarget passes over that object
  // for the whole flight.
  startHitCollider_ = engine::Physics2D::OverlapPoint(at, cartridge.sourceBullets.layerBodies);
  // Decided once at launch: corpses count as targets if no living entity stands within
  // distLivedEntity.
  hitInDead_ = WeaponCartridgeArrows::HitToDead(at, distLivedEntity);
  flying_ = true;
}

// Walls and props have no Entity and so count as targets. A dead Entity counts when hitInDead_ is
// set.
bool WeaponBaseArrow::IsTarget(const engine::Collider2D* c) const {
  if (!c) return false;
  if (const engine::Collider2D* start = startHitCollider_.Get(); start && start->gameObject() == c->gameObject())
    return false;
  const auto* e = dynamic_cast<const Entity*>(WeaponCartridge::GetEntity(c));
  return !e || hitInDead_ || !e->isDead;
}

// Moves first, then casts a ray from the new position, so a target is found before the projectile
// passes it. Gravity changes the velocity but not the rotation: the ray follows the transform's
// right axis, not the path of fall. Without a cartridge the projectile stays where it is.
bool WeaponBaseArrow::FlightStep(float rayLength, engine::Vector2& hitPoint, engine::Vector2& direction) {
  WeaponCartridgeArrows* cart = cartridge_.Get();
  if (!cart) return false;
  // Repeated each step because the triggers may have been released or changed since launch, and
  // the ray below needs them on.
  cart->ActivateTriggers();
  const float dt = engine::Time::fixedDeltaTime();
  currentSpeed_.y += dt * scaleGravity * engine::Physics2D::gravity().y;
  engine::Vector3 p = transform()->position();
  transform()->SetPosition({p.x + currentSpeed_.x * dt, p.y + currentSpeed_.y * dt, 0});
  direction = transform()->right();
  for (const engine::RaycastHit2D& h :
       engine::Physics2D::RaycastAll(Pos2(transform()), direction, rayLength, cart->sourceBullets.layerBodies))
    if (IsTarget(h.collider.Get())) {
      hitPoint = h.point;
      return true;
    }
  return false;
}

void WeaponBaseArrow::Strike() {
  if (WeaponCartridgeArrows* cart = cartridge_.Get()) cart->ShotArrow(*this, distLivedEntity);
}

void WeaponBaseArrow::Land() {
  if (!flying_) return;
  // Cleared before Landed is called, and the check above lets a second Land pass without effect,
  // so the cartridge is told once per flight.
  flying_ = false;
  if (WeaponCartridgeArrows* cart = cartridge_.Get()) cart->Landed(*this);
}

// --- arrow ---

void WeaponArrow::OnShot(WeaponHands& weapon, WeaponCartridgeArrows& cartridge) {
  WeaponBaseArrow::OnShot(weapon, cartridge);
  // The first step is taken at launch, so a target right at the muzzle is met without waiting for
  // the next physics step. It needs the velocity and cartridge set by the base call.
  FixedUpdate();
}

void WeaponArrow::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  if (bounced_) {
    currentSpeed_.y += dt * engine::Physics2D::gravity().y;
    const engine::Vector3 p = transform()->position();
    transform()->SetPosition({p.x + currentSpeed_.x * dt, p.y + currentSpeed_.y * dt, 0});
    transform()->Rotate(spin_ * dt);
  } else if (isHited) {
    // A stuck arrow rides on the limb; it never pokes into the floor.
    const engine::Vector2 tip = transform()->TransformPoint(pointTip);
    if (tip.y < floor)
      transform()->Translate({transform()->right().x * (floor - tip.y), transform()->right().y * (floor - tip.y), 0});
  } else if (flying_) {
    engine::Vector2 hit, dir;
    if (FlightStep(speed * dt, hit, dir)) {
      // Set one unit back from the hit point, so the bullet trace that starts here crosses the
      // target's surface: a hit at x 10 flying right starts the trace at x 9.
      transform()->SetPosition({hit.x - dir.x, hit.y - dir.y, 0});
      Strike();
    }
  }
  timerLive -= dt;
  // A stuck arrow is exempt from the timer and stays with the limb it is parented to.
  if (timerLive <= 0 && !isHited) engine::Destroy(gameObject());
}

// The first hit delivered settles the arrow's fate and later ones are ignored. It sticks if the
// hit has an entity and a material with the same name as materialBody; otherwise it bounces.
void WeaponArrow::OnHitBullet(const HitBullet& hit) {
  if (isHited || bounced_) return;
  const engine::PhysicsMaterial2D* m = hit.material();
  const engine::PhysicsMaterial2D* flesh = materialBody.Get();
  engine::Collider2D* c = hit.collider.Get();
  if (!c || !hit.entity || !m || !flesh || m->name() != flesh->name()) {
    // Armour, walls, anything but flesh: it glances off and falls.
    bounced_ = true;
    Land();
    // An arrow flying at (20, 0) leaves at (-3, 2): 15 percent of its speed backwards, plus a
    // small hop.
    currentSpeed_ = currentSpeed_ * -0.15f + engine::Vector2{0, 2};
    spin_ = static_cast<float>(engine::Random::RangeInt(-90, 90)) * 8;
    return;
  }
  isHited = true;
  Land();
  if (WeaponHands* w = weapon_.Get())
    if (engine::AudioSource* s = w->audioSource.Get())
      if (engine::AudioClip* clip = soundHit.Get()) s->PlayOneShot(clip);
  // FixedUpdate compares the tip of the stuck arrow with this height.
  if (const IWeaponCartridgeEntity* e = hit.entity.Get(); e && e->transform())
    floor = e->transform()->position().y - 0.25f;
  gameObject()->set_name(gameObject()->name() + ".Hit");
  transform()->SetPosition({hit.raycastHit.point.x, hit.raycastHit.point.y, 0});
  transform()->SetParent(c->transform(), true);
  engine::SpriteRenderer* own = GetComponent<engine::SpriteRenderer>();
  if (const engine::SpriteRenderer* part = c->gameObject()->GetComponent<engine::SpriteRenderer>(); own && part) {
    if (engine::Sprite* s = spriteHit.Get()) own->set_sprite(s);
    own->set_sortingLayerName(part->sortingLayerName());
    // One place behind the limb, so the part of the arrow that overlaps the limb is hidden by it.
    own->set_sortingOrder(part->sortingOrder() - 1);
  }
}

// --- fire blob ---

void WeaponFireRocket::OnShot(WeaponHands& weapon, WeaponCartridgeArrows& cartridge) {
  WeaponBaseArrow::OnShot(weapon, cartridge);
  currentSpeed_ = currentSpeed_ * (static_cast<float>(engine::Random::RangeInt(75, 101)) / 100.0f);
  // Drawn from timerLive before the next line scales it: a life of 4 and a draw of 0.5 make the
  // damage fall due after 2 seconds of burning.
  timeDamage_ = timerLive * engine::Random::Value();
  timerLive *= engine::Random::RangeFloat(0.8f, 1.25f);
  disableAngle_ = static_cast<float>(engine::Random::RangeInt(540, 1440));
  // One draw sets both size and animation speed: 0 gives scale 0.5 and speed 40, 1 gives 1.25 and
  // 15, and 0.5 gives 0.875 and 28.
  const float hitScale = std::ceil(engine::Random::Value() * 100) / 100;
  const float s = engine::mathf::Lerp(0.5f, 1.25f, hitScale);
  transform()->SetLocalScale({s, s, 1});
  if (AnimatorSprite* a = GetComponent<AnimatorSprite>())
    a->speed = static_cast<int>(std::ceil(engine::mathf::Lerp(40, 15, hitScale)));
  FixedUpdate();
}

void WeaponFireRocket::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  if (!burning_ && currentSpeed_.x != 0 && flying_) {
    engine::Vector2 hit, dir;
    if (FlightStep(speed * dt, hit, dir)) {
      transform()->SetPosition({hit.x + dir.x * slideExplode.x, hit.y + dir.y * slideExplode.y, 0});
      Strike();
    }
  }
  if (burning_) {
    // Lean with the body it sits on: against the way it moves, by up to 90 degrees.
    const engine::Vector3 now = transform()->position();
    // With speedMoveRotate 0.1, a move of 0.05 to the right in one step asks for 45 degrees.
    const float move = speedMoveRotate > 0 ? (now.x - lastPosition_.x) / speedMoveRotate * 90 : 0;
    lastPosition_ = now;
    const float angleMove = std::clamp(move, -90.0f, 90.0f);
    const float delta = engine::mathf::DeltaAngle(transform()->eulerZ(), angleMove);
    // The turn has a fixed size, so differences up to half of it are left alone; otherwise the
    // flame would swing back and forth around its angle. With a step of 10, a difference of 6
    // becomes -4 and rests there.
    if (std::fabs(delta) > speedRotateFire / 2) transform()->Rotate(delta > 0 ? speedRotateFire : -speedRotateFire);
    timeDamage_ -= dt;
    if (timeDamage_ <= 0 && damage != 0) {
      if (Entity* e = entityHit_.Get()) e->HealthDamage(damage);
      // Zeroed so that the damage is dealt once per blob.
      damage = 0;
    }
  }
  // Strike may have destroyed a blob too far from the weapon, and the damage may have had effects
  // on the body it is parented to, so the object is checked before it is used again.
  if (!gameObject() || IsDestroyed()) return;
  timerLive -= dt;
  if (timerLive <= 0.25f) {
    timerLive = std::max(0.0f, timerLive);
    // Falls from 1 to 0 over the last quarter second, while the blob widens and flattens: at 0.125
    // seconds left k is 0.5 and the scale is 1.25 by 0.6.
    const float k = timerLive * 4;
    transform()->SetLocalScale({engine::mathf::Lerp(1.5f, 1, k), engine::mathf::Lerp(0.2f, 1, k), 1});
    transform()->Rotate(disableAngle_ * dt);
    const engine::Vector3 p = transform()->position();
    transform()->SetPosition({p.x, p.y + 2.5f * dt, 0});
    if (timerLive <= 0) engine::Destroy(gameObject());
  }
}

void WeaponFireRocket::OnHitBullet(const HitBullet& hit) {
  engine::Collider2D* c = hit.collider.Get();
  if (burning_ || !c) return;
  burning_ = true;
  Land();
  if (AnimatorSprite* a = GetComponent<AnimatorSprite>()) {
    a->SwitchNextAnimation();
    a->loop = true;
    a->PlayRandomFrame();
  }
  currentSpeed_ = {};
  gameObject()->set_name(gameObject()->name() + ".Hit-" + std::to_string(hit.id));
  transform()->SetPosition({hit.raycastHit.point.x, hit.raycastHit.point.y, 0});
  transform()->SetParent(c->transform(), true);
  transform()->SetLocalEulerZ(0);
  engine::SpriteRenderer* own = GetComponent<engine::SpriteRenderer>();
  if (const engine::SpriteRenderer* part = c->gameObject()->GetComponent<engine::SpriteRenderer>(); own && part) {
    own->set_sortingLayerName(part->sortingLayerName());
    own->set_sortingOrder(part->sortingOrder() + 20);
  }
  // Taken after the move to the hit point, or the first lean would be worked out from that jump.
  lastPosition_ = transform()->position();
  entityHit_ = dynamic_cast<Entity*>(hit.entity.Get());
  if (Entity* e = entityHit_.Get(); e && !eventArea.empty()) e->HitTestArea(hit.raycastHit.point, 123456, eventArea);
  const engine::PhysicsMaterial2D* m = hit.material();
  const engine::PhysicsMaterial2D* floor = floorWall.Get();
  // A blob that hits no entity, or hits the floorWall material, goes out in the same FixedUpdate
  // that struck.
  if (!entityHit_ || (m && floor && m->name() == floor->name())) timerLive = 0;
  // No stacking: a newer blob replaces any on the same part within 0.3.
  const engine::Vector3 here = transform()->localPosition();
  for (WeaponFireRocket* other : engine::FindObjectsOfType<WeaponFireRocket>()) {
    // Local positions can be compared because both blobs share a parent.
    if (other == this || other->transform()->parent() != transform()->parent()) continue;
    const engine::Vector3 q = other->transform()->localPosition();
    if (engine::Vector2::Distance({q.x, q.y}, {here.x, here.y}) < 0.3f) engine::Destroy(other->gameObject());
  }
}

// --- rocket ---

void WeaponRocket::OnShot(WeaponHands& weapon, WeaponCartridgeArrows& cartridge) {
  // Placed before the base call, which reads the position and the right axis. The angle given by
  // the cartridge's Shot is replaced by the muzzle's own.
  const engine::Vector3 muzzle = weapon.GetPositionBolt();
  transform()->SetPositionAndRotation(muzzle, weapon.GetAngleBolt());
  WeaponBaseArrow::OnShot(weapon, cartridge);
  FixedUpdate();
}

void WeaponRocket::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  if (!exploded_ && flying_) {
    engine::Vector2 hit, dir;
    // The look-ahead is rounded up to half units: speed 30 with a step of 0.02 covers 0.6, and the
    // ray is 1 long.
    if (FlightStep(std::ceil(speed * dt * 2) * 0.5f, hit, dir)) {
      currentSpeed_ = {};
      transform()->SetPosition({hit.x - dir.x * slideExplode.x, hit.y - dir.y * slideExplode.y, 0});
      Strike();
    }
  }
  engine::Camera* cam = engine::Camera::main();
  if (shake_ > 0 && cam) {
    // shake_ is both the countdown and the position along the swing; the different swing lengths
    // for x and y keep the camera off a single diagonal line.
    cam->transform()->SetLocalPosition({startCamera_.x + engine::mathf::PingPong(shake_, distanceSnake),
                                        startCamera_.y + engine::mathf::PingPong(shake_, distanceSnake * 1.3f),
                                        startCamera_.z});
    shake_ -= speedSnake_ * dt;
    if (shake_ < 0) {
      shake_ = 0;
      cam->transform()->SetLocalPosition(startCamera_);
    }
  }
  if (AnimatorSprite* boom = objectHitStage.Get(); exploded_ && boom && !boom->isPlaying())
    boom->gameObject()->SetActive(false);
  timerLive -= dt;
  if (timerLive <= 0) {
    // The rocket may go while the shake is still running, and the camera would then stay off its
    // place.
    if (shake_ > 0 && cam) cam->transform()->SetLocalPosition(startCamera_);
    engine::Destroy(gameObject());
  }
}

void WeaponRocket::OnHitBullet(const HitBullet& /*hit*/) {
  if (exploded_) return;  // the rest of the blast's hits
  exploded_ = true;
  Land();
  startHitCollider_ = nullptr;
  // Hidden, not destroyed: the object still has to run the shake and the blast animation until
  // timerLive ends.
  if (engine::SpriteRenderer* r = GetComponent<engine::SpriteRenderer>()) r->set_enabled(false);
  if (engine::Camera* cam = engine::Camera::main()) {
    // A shake already running keeps its rest position.
    startCamera_ = cam->transform()->localPosition();
  }
  shake_ = distanceSnake * periodSnake * (1 + 0.1f * engine::Random::Value());
  // Makes the shake last timeSnake seconds whatever the draw: distanceSnake 0.2 and periodSnake 10
  // give 2 to 2.2, and with timeSnake 0.5 the speed is 4 to 4.4 a second. Without a timeSnake it
  // lasts one second.
  speedSnake_ = timeSnake > 0 ? shake_ / timeSnake : shake_;
  if (WeaponHands* w = weapon_.Get())
    if (engine::AudioSource* s = w->audioSource.Get())
      if (engine::AudioClip* clip = soundHit.Get()) s->PlayOneShot(clip);
  if (!objectHitStage)
    if (const AnimatorSprite* tmpl = objectExplode.Get()) objectHitStage = engine::Instantiate(tmpl);
  if (AnimatorSprite* boom = objectHitStage.Get()) {
    boom->transform()->SetPosition(transform()->position());
    boom->gameObject()->SetActive(true);
    for (AnimatorSprite* a : boom->gameObject()->GetComponentsInChildren<AnimatorSprite>(true)) {
      a->set_enabled(true);
      a->GotoAndPlay(1);
      a->transform()->SetLocalEulerZ(static_cast<float>(engine::Random::RangeInt(0, 360)));
    }
  }
}

// --- cartridge ---

void WeaponCartridgeArrows::Shot(WeaponHands& weapon, float /*distToAim*/) {
  const WeaponBaseArrow* tmpl = originalArrow.Get();
  if (!tmpl) return;
  weapon_ = &weapon;
  WeaponCartridge::ActivateTriggers(idShotTrigger());
  numArrows = std::max(1, numArrows);
  const engine::Vector3 muzzle = weapon.GetPositionBolt();
  for (int k = 0; k < numArrows; ++k) {
    // GetAngle answers in radians, while Instantiate is given degrees.
    const float angle =
        GetAngle(weapon.GetAngleBolt(), angleScatter * weapon.scaleAngleScatter, evenlySpread, k, numArrows) *
        engine::mathf::kRad2Deg;
    engine::GameObject* copy = engine::Instantiate(tmpl->gameObject(), muzzle, angle);
    auto* arrow = copy ? copy->GetComponent<WeaponBaseArrow>() : nullptr;
    if (!arrow) continue;
    // Listed before OnShot, which takes the first flight step and may already land the projectile.
    flying_.emplace_back(arrow);
    arrow->OnShot(weapon, *this);
  }
  triggersUntil_ = engine::Time::time() + timeTriggers;
}

void WeaponCartridgeArrows::ActivateTriggers() { WeaponCartridge::ActivateTriggers(idShotTrigger()); }

void WeaponCartridgeArrows::ShotArrow(WeaponBaseArrow& arrow, float distToAim) {
  WeaponHands* w = weapon_.Get();
  const engine::Vector3 p = arrow.transform()->position();
  // A projectile that strikes beyond distHitArrow from the weapon, or whose weapon is gone, is
  // removed without a trace or damage.
  if (!w || engine::Vector2::Distance({p.x, p.y}, {w->transform()->position().x, w->transform()->position().y}) >
                distHitArrow) {
    engine::Destroy(arrow.gameObject());
    return;
  }
  // Set for the length of this trace, so OnHitBullet knows which projectile the hits belong to,
  // and cleared so that hits from elsewhere do not reach it.
  arrowHit_ = &arrow;
  ShotBullet(sourceBullets, w, {p.x, p.y}, arrow.transform()->eulerZ(), distToAim);
  arrowHit_ = nullptr;
}

void WeaponCartridgeArrows::OnHitBullet(const HitBullet& hit) {
  if (WeaponBaseArrow* a = arrowHit_.Get()) a->OnHitBullet(hit);
}

// One living Entity nearer than distLivedEntity is enough for false: with a distance of 5, a
// living one at 3 makes the projectile pass through corpses.
bool WeaponCartridgeArrows::HitToDead(engine::Vector2 startPosition, float distLivedEntity) {
  for (const EntityTriggers& rec : entities()) {
    const auto* e = dynamic_cast<const Entity*>(rec.entity.Get());
    if (!e || e->isDead) continue;
    const engine::Vector3 p = e->transform()->position();
    if (engine::Vector2::Distance({p.x, p.y}, startPosition) < distLivedEntity) return false;
  }
  return true;
}

// The triggers are left alone if idTriggers shows another shot's id, or while a projectile is
// still in flight. After that they go off once triggersUntil_ has passed, or at once if the weapon
// is put away.
void WeaponCartridgeArrows::ReleaseTriggersIfDone(bool weaponAway) {
  std::erase_if(flying_, [](const engine::Ref<WeaponBaseArrow>& a) { return !a || !a->flying(); });
  if (idTriggers != idShotTrigger() || !flying_.empty()) return;
  if (weaponAway || engine::Time::time() >= triggersUntil_) DeactivateTriggers(idShotTrigger());
}

void WeaponCartridgeArrows::UpdateWeapon(WeaponHands& /*weapon*/) { ReleaseTriggersIfDone(false); }

void WeaponCartridgeArrows::OnWeaponDisable(WeaponHands& /*weapon*/) { ReleaseTriggersIfDone(true); }

void WeaponCartridgeArrows::Landed(WeaponBaseArrow& arrow) {
  std::erase_if(flying_, [&](const engine::Ref<WeaponBaseArrow>& a) { return !a || a.Get() == &arrow; });
  const WeaponHands* w = weapon_.Get();
  // UpdateWeapon does not run for a weapon that is put away, so the last projectile to land has to
  // release the triggers itself.
  ReleaseTriggersIfDone(!w || !w->isActiveAndEnabled());
}

}  // namespace game

/*
 * Takes the weapon in hand from trigger to cartridge. IsReady decides whether a shot may go; Shot
 * applies recoil, rounds and animation, then passes the aim distance to the cartridge, at once or
 * after delayBullet. The flip-book drives reloading: StartReload plays the first sequence, and
 * ReloadStep, called from LateUpdate, picks the next when one stops on its last frame. stateReload
 * ties these together: it blocks IsReady, holds back the laser and stays set until StopReload.
 */
#include "player/weapon_hands.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "player/hit_bullet.h"
#include "player/weapon_cartridge.h"

namespace game {

namespace {
const std::string kNoSequence;
}  // namespace

void WeaponHands::DeclareMethods(engine::MethodTable& m) { m.Add("ShotBullets", &WeaponHands::ShotBullets); }

// The counter starts at 1000000, so the first read cuts it to magazineMax and a new weapon comes
// up full. Without a magazine the answer is 1, so tests for rounds need no special case.
int WeaponHands::magazine() {
  if (magazineMax <= 0) return 1;
  magazCurrent_ = std::min(magazineMax, magazCurrent_);
  return magazCurrent_;
}

void WeaponHands::set_magazine(int value) {
  magazineMax = std::max(0, magazineMax);
  magazCurrent_ = magazineMax == 0 ? 1 : std::min(value, magazineMax);
}

void WeaponHands::Awake() {
  if (awoken_) return;
  awoken_ = true;
  if (!animator) animator = GetComponent<AnimatorSprite>();
  if (AnimatorSprite* a = animator.Get()) a->loop = false;
  if (!audioSource) audioSource = GetComponentInParent<engine::AudioSource>(true);
  // At a time scale of 1, 750 shots a minute give 60 / 750 = 0.08 seconds.
  const double perShot = static_cast<double>(engine::Time::timeScale()) * 60.0 / std::max(1, shotsInMinute);
  timePauseShot = static_cast<float>(std::nearbyint(perShot * 100000.0) / 100000.0);
  recoilSteps = std::max(1, recoilSteps);
  // The decay expected during one pause is added to the step, so sustained fire still gains about
  // recoilMax / recoilSteps per shot. With recoilMax 10, 5 steps, a pause of 0.08 and a decrease
  // of 5, that is about 2 + 0.4 = 2.4.
  recoilSpeed =
      std::floor((recoilMax / static_cast<float>(recoilSteps) + timePauseShot * recoilDecrease) * 10000) / 10000;
  shell.Prepare(gameObject()->name());
  magazineAnimation.Prepare(gameObject()->name());
  if (cartridge) cartridge->AwakeWeapon(*this);
  // laserOn_ is still false here, so SetActiveLaser(false) would return early and leave a laser
  // that was set up active showing.
  if (engine::SpriteRenderer* l = laser.Get()) l->gameObject()->SetActive(false);
  laserOn_ = false;
}

void WeaponHands::Start() {
  if (cartridge) cartridge->StartWeapon(*this);
}

const std::string& WeaponHands::currentSequence() const {
  const AnimatorSprite* a = animator.Get();
  return a ? a->currentAnimation.name : kNoSequence;
}

void WeaponHands::PlaySequence(const std::string& name) {
  AnimatorSprite* a = animator.Get();
  if (!a || name.empty()) return;
  a->SwitchAnimation(name);
  a->GotoAndPlay(1);
}

// This also advances the pause between shots, so it must be called once a frame. After a
// single-shot weapon fires, currentTriggerShot is false: a held trigger fails the comparison, a
// call with the trigger released passes it and sets the flag again, and the next pull can fire.
// For an automatic the flag stays true, so holding is enough.
bool WeaponHands::IsReady(bool trigger) {
  if (engine::Time::time() < timeMarkAnimationShot) return false;
  if (pauseShot < 0) pauseShot += engine::Time::deltaTime();
  if (stateReload) return false;
  if (currentTriggerShot != trigger) return false;
  currentTriggerShot = true;
  return trigger && enabled() && pauseShot >= 0 && magazine() > 0;
}

void WeaponHands::OnKeyShot(bool keyDown) {
  if (!keyDown) return;
  // The closing sequence replaces the loading one, so the round being loaded is not counted:
  // ReloadStep adds rounds when a loading sequence has reached its end.
  if (!abortAddBullets && stateReload && !anotherBulletAnim.empty() && currentSequence() == anotherBulletAnim &&
      !completeReloadAnim.empty() && magazine() > 0) {
    abortAddBullets = true;
    PlaySequence(!boltAnim.empty() && emptyMagazine ? boltAnim : completeReloadAnim);
  }
  if (magazine() == 0) {
    if (engine::AudioSource* s = audioSource.Get())
      if (engine::AudioClip* clip = soundDryFire.Get()) s->PlayOneShot(clip);
    StartReload();
  }
}

void WeaponHands::Shot(float distToAim) {
  if (engine::AudioSource* s = audioSource.Get())
    if (engine::AudioClip* clip = audioShot.Get()) {
      s->set_clip(clip);
      s->Play();
    }
  pauseShot = -timePauseShot;
  recoil = std::min(recoil + recoilSpeed, recoilMax + randomShotAngle);
  // The spread runs from -shotDirection to +shotDirection: with shotDirection 2 and a draw of 0.25
  // it is ceil(100) / 100 - 2 = -1.
  randomShotAngle = std::ceil(engine::Random::Value() * shotDirection * 200) / 100 - shotDirection;
  if (shells) {
    if (!shell.frame.empty())
      runShell = true;
    else
      shell.Reset(*transform());
  }
  if (magazineMax <= 0) {
    currentTriggerShot = automat;
    AnimationShot();
  } else {
    // The round is taken before StartReload runs, since that refuses a full magazine and notes
    // whether it is empty.
    set_magazine(magazine() - 1);
    currentTriggerShot = automat;
    if (magazineMax == 1 && !stateReload)
      StartReload();
    else
      AnimationShot();
  }
  if (delayBullet != 0)
    Invoke("ShotBullets", delayBullet, distToAim);
  else
    ShotBullets(distToAim);
}

void WeaponHands::ShotBullets(float distToAim) {
  if (cartridge) cartridge->Shot(*this, distToAim);
}

void WeaponHands::AnimationShot() {
  ++numShots;
  AnimatorSprite* a = animator.Get();
  if (!a) return;
  const NameAnimationFire* chosen = nullptr;
  if (shotAnimations.size() == 2)
    chosen = &shotAnimations[currentSequence() == shotAnimations[0].animation ? 1 : 0];
  else if (shotAnimations.size() == 1)
    chosen = &shotAnimations[0];
  else if (!shotAnimations.empty())
    chosen = &shotAnimations[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(shotAnimations.size())))];
  if (chosen) {
    a->SwitchAnimation(chosen->animation);
    if (WeaponShotEffect* fx = chosen->fire.Get()) fx->OnShot();
  }
  a->GotoAndStop(1);
  stepAnimationShot = std::max(1, stepAnimationShot);
  // With stepAnimationShot 3 the sequence runs on shots 3, 6 and 9; the shots between show its
  // first frame and set no freeze time.
  if (numShots % stepAnimationShot == 0) {
    a->GotoAndPlay(1);
    timeMarkAnimationShot = engine::Time::time() + timeFreezeShot;
    if (a->totalFrames() > 5) SetActiveLaser(false);
  }
}

bool WeaponHands::StartReload() {
  if (!enabled() || stateReload || magazineMax <= 0 || magazine() >= magazineMax || addBulletAnim.empty()) return false;
  PlaySequence(addBulletAnim);
  SetActiveLaser(false);
  stateReload = true;
  // Noted before rounds are added, because ReloadStep needs it at the end to choose the bolt
  // sequence.
  emptyMagazine = magazine() == 0;
  runMagazin = shells && !magazineAnimation.frame.empty();
  if (anotherBulletAnim.empty()) numShots = 0;
  return true;
}

// Adding 30 to 28 of 30 gives 58, which set_magazine cuts to 30. Limiting bullets first keeps a
// huge value from overflowing the sum.
void WeaponHands::AddBullets(int bullets) { set_magazine(magazine() + std::min(bullets, magazineMax)); }

void WeaponHands::StopReload() {
  if (AnimatorSprite* a = animator.Get(); a && !reloadCompleteAnim.empty()) {
    a->SwitchAnimation(reloadCompleteAnim);
    a->GotoAndStop(1);
  }
  stateReload = false;
  abortAddBullets = false;
  set_enabled(true);
  SetActiveLaser(true);
}

// With 6 of 8 rounds, one round per step and the sequences named, addBulletAnim makes 7,
// anotherBulletAnim makes 8, then completeReloadAnim plays and its end calls StopReload. A
// magazine that began empty closes with boltAnim instead, if there is one.
void WeaponHands::ReloadStep() {
  const AnimatorSprite* a = animator.Get();
  if (!a || a->isPlaying() || a->currentFrame() < a->totalFrames()) return;
  const std::string seq = currentSequence();
  if (seq == addBulletAnim || (!anotherBulletAnim.empty() && seq == anotherBulletAnim)) AddBullets(addBulletsReload);
  if ((!boltAnim.empty() && seq == boltAnim) || (!completeReloadAnim.empty() && seq == completeReloadAnim)) {
    StopReload();
    return;
  }
  if (!anotherBulletAnim.empty() && magazine() < magazineMax && !abortAddBullets)
    PlaySequence(anotherBulletAnim);
  else if (!boltAnim.empty() && emptyMagazine)
    PlaySequence(boltAnim);
  else if (!completeReloadAnim.empty())
    PlaySequence(completeReloadAnim);
  else
    StopReload();
}

float WeaponHands::GetRecoil(float deltaTime) {
  // A long frame counts as maxDeltaTime at most: a 0.5 second hitch removes 0.04 seconds' worth of
  // recoil instead of wiping it out.
  recoil = std::max(recoil - std::min(maxDeltaTime, deltaTime) * recoilDecrease, 0.0f);
  return recoil;
}

engine::Vector3 WeaponHands::GetPositionBolt() const {
  const engine::Vector2 p = transform()->TransformPoint({boltX, boltY});
  return {p.x, p.y, 0};
}

float WeaponHands::GetAngleBolt() const {
  const engine::Vector2 local{std::cos(boltAngle * engine::mathf::kDeg2Rad),
                              std::sin(boltAngle * engine::mathf::kDeg2Rad)};
  const engine::Vector2 d = transform()->TransformVector(local);
  return std::atan2(d.y, d.x) * engine::mathf::kRad2Deg;
}

void WeaponHands::SetActiveLaser(bool active) {
  engine::SpriteRenderer* l = laser.Get();
  if (!l) {
    laserLastValue = false;
    return;
  }
  if (active == laserOn_) return;
  // Keeps the state before this change for the overload without arguments to bring back.
  laserLastValue = laserOn_;
  laserOn_ = active;
  l->gameObject()->SetActive(active);
  if (const AnimatorSprite* a = animator.Get())
    if (engine::SpriteRenderer* own = const_cast<AnimatorSprite*>(a)->render()) {
      l->set_sortingLayerName(own->sortingLayerName());
      l->set_sortingOrder(own->sortingOrder() - 1);
    }
}

void WeaponHands::SetLaserLength(float length) {
  engine::SpriteRenderer* l = laser.Get();
  if (!l) return;
  engine::Transform* t = l->transform();
  t->SetLocalPosition({boltX, boltY, 0});
  const engine::Vector3 s = t->localScale();
  t->SetLocalScale({std::max(0.0f, length), s.y, 1});
}

void WeaponHands::FixedUpdate() {
  if (!laser || stateReload) return;
  if (const AnimatorSprite* a = animator.Get(); a && a->isPlaying()) return;
  SetActiveLaser(true);
  float length = distLaser;
  if (engine::Collider2D* last = bulletHitCollider.Get()) {
    // The last hit is usually an entity's hit box, switched off outside a shot's trace: on for this
    // ray only, so the laser ends where the bullets land and the hit box is off again for the rest.
    const bool wasOn = last->enabled();
    last->set_enabled(true);
    const engine::Vector3 muzzle = GetPositionBolt();
    const float angle = GetAngleBolt() * engine::mathf::kDeg2Rad;
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({muzzle.x, muzzle.y}, {std::cos(angle), std::sin(angle)}, distLaser, laserLayers);
    if (engine::Collider2D* still = bulletHitCollider.Get()) still->set_enabled(wasOn);
    // The laser starts at boltX, so a hit at local x 12.5 with boltX 1.5 gives a length of 11.
    if (hit.collider) length = transform()->InverseTransformPoint(hit.point).x - boltX;
  }
  SetLaserLength(length);
}

void WeaponHands::FrameEffects() {
  AnimatorSprite* a = animator.Get();
  engine::SpriteRenderer* r = a ? a->render() : nullptr;
  const engine::Sprite* sprite = r ? r->sprite() : nullptr;
  if (!sprite) return;
  const int id = sprite->GetInstanceID();
  if (a->isPlaying() && id != lastFrameID_) {
    for (const SoundFrameAnimation& s : soundsAnimation)
      if (s.frame == sprite->name()) {
        if (engine::AudioSource* src = audioSource.Get())
          if (engine::AudioClip* clip = s.sound.Get()) src->PlayOneShot(clip);
        break;
      }
  }
  lastFrameID_ = id;
  if (runShell && sprite->name() == shell.frame) {
    runShell = false;
    shell.Reset(*transform());
  }
  if (runMagazin && stateReload && sprite->name() == magazineAnimation.frame) {
    runMagazin = false;
    magazineAnimation.Reset(*transform());
  }
}

void WeaponHands::LateUpdate() {
  if (cartridge) cartridge->UpdateWeapon(*this);
  // Must run before ReloadStep, which may switch the sequence or clear stateReload; a magazine
  // bound to the sprite now showing would then not be thrown.
  FrameEffects();
  if (stateReload) ReloadStep();
}

void WeaponHands::OnEnable() {
  if (AnimatorSprite* a = animator.Get()) a->set_enabled(true);
  if (magazine() == 0) StartReload();
}

void WeaponHands::OnDisable() {
  // Rewound before the animator is switched off, so it runs when the weapon is taken out again. A
  // reload in progress keeps its sequence and stateReload, and ReloadStep can go on from there.
  if (!stateReload && !onEnableAnim.empty()) PlaySequence(onEnableAnim);
  if (AnimatorSprite* a = animator.Get()) a->set_enabled(false);
  SetActiveLaser(false);
  // A weapon put away soon after a launch must not leave the entities' hit triggers on.
  if (cartridge) cartridge->OnWeaponDisable(*this);
}

void WeaponHands::SetActiveRenderSpare(bool value) {
  if (engine::SpriteRenderer* r = renderInSpare.Get()) r->gameObject()->SetActive(value);
}

void WeaponHands::DestroyWeapon() {
  if (engine::SpriteRenderer* r = renderInSpare.Get()) engine::Destroy(r->gameObject());
  engine::Destroy(gameObject());
}

void WeaponHands::OnHitBullet(const HitBullet& hit) {
  if (hit.countHits == 1) bulletHitCollider = hit.collider;
}

}  // namespace game

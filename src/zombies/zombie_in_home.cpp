/*
 * Runs one zombie from spawn to frozen corpse. Awake pairs physics bodies with sprites and puts
 * them to sleep, then Start applies the characteristic, creates the brain and subscribes to the
 * damage areas. While it lives the animator drives the pose, and hits and area events take health
 * or cut parts. Death is the one-way switch: it wakes the ragdoll, drops the animator and starts a
 * repeated check that freezes the corpse once it lies still. The zombie list, the corpse ring and
 * the last sound name are shared by all zombies, so ResetStatics has to restore them together.
 */
#include "zombies/zombie_in_home.h"

#include <algorithm>
#include <cmath>

#include "damage/area_damage.h"
#include "damage/area_reactions.h"
#include "damage/damage_gore.h"
#include "damage/splice_body.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/sorting.h"
#include "zombies/zombie_barricade.h"
#include "zombies/zombie_characteristic.h"
#include "zombies/zombie_prey.h"

namespace game {

namespace {

// Angle of the up axis from world up in degrees, in [0, 180]: the same for a mirrored sprite
// (a zombie facing left) as for one facing right.
float Tilt(const engine::Transform* t) {
  // A missing transform counts as upright. For an up axis of (1, 0) atan2 gives -90 and fabs makes
  // it 90; (-1, 0) gives 90 as well.
  if (!t) return 0.0f;
  const engine::Vector2 up = t->TransformVector({0, 1});
  return std::fabs(std::atan2(-up.x, up.y)) * engine::mathf::kRad2Deg;
}

// Refs to destroyed objects read as null but keep their place in the list, so the shared list is
// pruned before it is walked or extended.
template <class T>
void DropGone(std::vector<engine::Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Ref<T>& r) { return !r.Get(); }), list.end());
}
}  // namespace

// The newest corpse sits at index 0 and the vector's size is the limit: six slots, empty at first,
// so the seventh death destroys the first corpse.
std::vector<engine::Ref<ZombieInHome>>& ZombieInHome::ragdolls() {
  static std::vector<engine::Ref<ZombieInHome>> ring(6);
  return ring;
}

// Zombies enter through RefreshEntities and leave in OnDestroy. Dead ones stay listed until they
// are destroyed, so callers that want the living must test isDead.
std::vector<engine::Ref<ZombieInHome>>& ZombieInHome::entities() {
  static std::vector<engine::Ref<ZombieInHome>> list;
  return list;
}

// At least one slot is kept because PushIntoRing reads ring.back(). Resizing forgets the corpses
// held so far without destroying them.
void ZombieInHome::set_maxRagdolls(int n) { ragdolls().assign(static_cast<size_t>(std::max(1, n)), nullptr); }

void ZombieInHome::ResetStatics() {
  set_maxRagdolls(6);
  entities().clear();
  lastPlaySound.clear();
}

// Copies the settings only. Runtime state such as the brain, the ragdoll pairs, the cached
// renderers and the muscle lists is left out, because Awake, Start and Death build it for each
// instance. A new setting must be added here too, or clones will start with its default.
ZombieInHome::ZombieInHome(const ZombieInHome& o)
    : HittableEntity(o),
      character(o.character),
      damageStrike(o.damageStrike),
      materialBody(o.materialBody),
      scaleSpeedMove(o.scaleSpeedMove),
      speedMove(o.speedMove),
      colorBody(o.colorBody),
      colorLegs(o.colorLegs),
      spritesOfBody(o.spritesOfBody),
      spritesOfLegs(o.spritesOfLegs),
      floor(o.floor),
      rigidbodies(o.rigidbodies),
      spritesRigidbodies(o.spritesRigidbodies),
      muscleJoints(o.muscleJoints),
      body(o.body),
      timerBullet(o.timerBullet),
      timeHideDead(o.timeHideDead),
      controllerBreakLegs(o.controllerBreakLegs),
      soundsRage(o.soundsRage),
      soundsPain(o.soundsPain),
      soundsDie(o.soundsDie),
      soundsSliceJoints(o.soundsSliceJoints),
      soundsStrike(o.soundsStrike),
      soundsEat(o.soundsEat),
      triggetHealth(o.triggetHealth),
      animationTriggers(o.animationTriggers),
      triggersBreakLegs(o.triggersBreakLegs),
      playAnimationArea(o.playAnimationArea),
      maxScores(o.maxScores) {}

// Invoke finds methods by these strings, so "DeadDelay" and "DisableRagdollPhysic" must match the
// names used in Update and Death.
void ZombieInHome::DeclareMethods(engine::MethodTable& m) {
  m.Add("DeadDelay", &ZombieInHome::DeadDelay);
  m.Add("AddScaleSpeed", &ZombieInHome::AddScaleSpeed);
  // The cast picks the overload without arguments, which is the check itself; the one taking a
  // time only reschedules it.
  m.Add("DisableRagdollPhysic", static_cast<void (ZombieInHome::*)()>(&ZombieInHome::DisableRagdollPhysic));
  m.Add("AttackStrike", &ZombieInHome::AttackStrike);
  m.Add("PlayerEventEath", &ZombieInHome::PlayerEventEath);
  m.Add("DamageFromArea", &ZombieInHome::DamageFromArea);
  m.Add("PlaySoundRage", &ZombieInHome::PlaySoundRage);
  m.Add("PlaySoundPain", &ZombieInHome::PlaySoundPain);
  m.Add("PlaySoundStrike", &ZombieInHome::PlaySoundStrike);
  m.Add("StartMove", &ZombieInHome::StartMove);
  m.Add("Stand", &ZombieInHome::Stand);
  m.Add("AnimatorCrossFade", &ZombieInHome::AnimatorCrossFade);
  m.Add("AnimatorPlay", &ZombieInHome::AnimatorPlay);
  m.Add("AnimatorPlayStand", &ZombieInHome::AnimatorPlayStand);
  m.Add("AnimatorPlayInMove", &ZombieInHome::AnimatorPlayInMove);
  m.Add("SwitchMoveLame", &ZombieInHome::SwitchMoveLame);
  m.Add("SwitchMoveBreakLeg", &ZombieInHome::SwitchMoveBreakLeg);
  m.Add("SwitchBreakLeg", &ZombieInHome::SwitchBreakLeg);
}

// Adds only zombies not yet listed, so every Awake can call it without creating duplicates.
void ZombieInHome::RefreshEntities() {
  auto& list = entities();
  DropGone(list);
  for (ZombieInHome* z : engine::FindObjectsOfType<ZombieInHome>())
    if (std::none_of(list.begin(), list.end(), [z](const auto& r) { return r.Get() == z; })) list.emplace_back(z);
}

void ZombieInHome::Awake() {
  engine::GameObject* go = gameObject();
  animator = go->GetComponent<engine::Animator>();
  if (engine::Animator* a = animator.Get()) a->set_animateWhenOffScreen(true);
  SetScaleSpeed(scaleSpeedMove);
  sound_ = go->GetComponent<engine::AudioSource>();
  // Inactive children are included on purpose: ShowMeat looks for renderers that are still
  // switched off.
  spritesMeat_.clear();
  for (engine::SpriteRenderer* r : go->GetComponentsInChildren<engine::SpriteRenderer>(true))
    spritesMeat_.emplace_back(r);
  // The resting place of the torso, which IsStand later measures against.
  if (engine::Transform* b = body.Get()) startPositionBody_ = b->localPosition();
  ragdollRender_.clear();
  // rigidbodies and spritesRigidbodies are parallel lists: entry i of one belongs to entry i of
  // the other. A body without a sprite entry still gets a pair, with a null sprite.
  for (size_t i = 0; i < rigidbodies.size(); ++i) {
    engine::SpriteRenderer* sprite = i < spritesRigidbodies.size() ? spritesRigidbodies[i].Get() : nullptr;
    ragdollRender_.emplace_back(rigidbodies[i].Get(), sprite, transform(), floor);
  }
  // On a living zombie this puts every ragdoll body to sleep, leaving the pose to the animator
  // until Death.
  DisableRagdollPhysic();
  RefreshEntities();
}

// The characteristic dresses the zombie before it makes the brain, so GetBehaviour sees the
// finished setup. Without a characteristic the plain EntityBehaviour is used, and entityBehaviour
// is set either way.
void ZombieInHome::Start() {
  if (ZombieCharacteristic* c = character.get()) {
    c->OnStartZombie(*this);
    entityBehaviour = c->GetBehaviour(*this);
  } else {
    engine::Log::Warning("ZombieInHome: " + objectName() + " starts without a characteristic");
    entityBehaviour = std::make_unique<EntityBehaviour>(engine::Ref<ZombieInHome>(this));
  }
  // Turns a part's health into a damage factor against a base of 10, cut to two decimals: health
  // 30 gives floor(33.3) / 100 = 0.33, health 5 gives 2. Zero or negative health gives 1, which
  // also avoids the division by zero.
  for (PartBodyDamage& part : triggetHealth)
    part.scaleDamage = part.health > 0 ? std::floor(10.0f / part.health * 100.0f) / 100.0f : 1.0f;
  for (const auto& ref : areas())
    if (AreaDamage* area = ref.Get()) {
      area->AddComponentListener<DestroyJoint>(this, &ZombieInHome::OnDestroyJoint);
      area->AddComponentListener<DestroyBodyJoints>(this, &ZombieInHome::OnDestroyBodyJoints);
      area->AddComponentListener<DamageOfSprite>(this, &ZombieInHome::OnDamageSprite);
      area->AddComponentListener<SpliceBody>(this, &ZombieInHome::OnSpliceBody);
      for (const AnimationAreaDamage& entry : playAnimationArea)
        if (area->EventExists(entry.state)) area->AddListener(this, &ZombieInHome::OnStateAreaActivation);
    }
  UpdateSortingOrder();
  if (auto& add = ZombieWeapons::add()) add(this);
}

void ZombieInHome::Update() {
  if (entityBehaviour) entityBehaviour->OnUpdate();
  // One more every frame, never merged: the first one due after death hides the corpse.
  if (timeHideDead > 0) Invoke("DeadDelay", timeHideDead);
}

// Sprites follow their ragdoll bodies here, and the flinch from OnHit is laid over the torso. The
// timer runs from 0.25 to 0, so timer * 4 fades the angle from full to none: with 0.2 left, 80% of
// it remains. Death or a change of animation state ends the flinch at once.
void ZombieInHome::LateUpdate() {
  for (RigidbodyRender& r : ragdollRender_) r.Update();
  engine::Transform* torso = body.Get();
  const engine::AnimatorStateInfo s = CurrentState();
  if (angleBodyTimer_ != 0 && !isDead && torso && s.valid && s.fullPathHash == angleBodyState_) {
    angleBodyTimer_ = std::max(0.0f, angleBodyTimer_ - engine::Time::deltaTime());
    torso->SetLocalEulerZ(engine::mathf::Lerp(0, angleBodyBullet_, angleBodyTimer_ * 4));
  } else {
    angleBodyTimer_ = 0;
  }
}

// The muscle limits hold the body until the torso leans more than 40 degrees. They are then reset
// once, and clearing the list keeps that from happening again. Reflexes go on running at the fixed
// step.
void ZombieInHome::FixedUpdate() {
  if (!isDead) return;
  if (!limitsMuscles_.empty() && Tilt(body.Get()) > 40.0f) {
    for (MuscleJointLimits& m : limitsMuscles_) m.ResetLimits();
    limitsMuscles_.clear();
  }
  const float dt = engine::Time::fixedDeltaTime();
  for (MuscleTimeReflex& m : reflexMuscles_) m.UpdateReflex(dt);
}

// lastPlaySound is shared, so clearing it lets the remaining zombies play that clip again. The
// list is also rid of other refs that have gone.
void ZombieInHome::OnDestroy() {
  if (auto& remove = ZombieWeapons::remove()) remove(this);
  lastPlaySound.clear();
  auto& list = entities();
  list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r.Get() || r.Get() == this; }),
             list.end());
  if (IZombieListener* l = eventListener.Get()) l->OnZombieDestroy(this);
}

// --- movement and speed ---

void ZombieInHome::SetScaleSpeed(float scale) {
  // Cut down to two decimals, so 1.239 becomes 1.23. The field is stored even when there is no
  // animator to receive it.
  scaleSpeedMove = std::floor(scale * 100.0f) / 100.0f;
  // Before its characteristic hands it a controller the animator has no parameters yet.
  if (!isDead)
    if (engine::Animator* a = animator.Get(); a && a->controller()) a->SetFloat("speedMove", scaleSpeedMove);
}

// Moves the scale at least half of the way to 1.6: from 1.0 the result lies between 1.3 and 1.6.
// Repeated calls close in on 1.6 rather than adding up.
void ZombieInHome::AddScaleSpeed() {
  SetScaleSpeed(engine::mathf::Lerp(scaleSpeedMove, 1.6f, engine::Random::RangeFloat(0.5f, 1.0f)));
}

void ZombieInHome::Stand() {
  if (isDead) return;
  if (engine::Animator* a = animator.Get()) a->SetBool("move", false);
}

// Standing means the torso is within 0.5 units of its local position at Awake. With a broken leg
// the answer is yes wherever the torso is, and without a torso it is no.
bool ZombieInHome::IsStand() const {
  if (modeMove_ == ModeMove::StandBreakLeg) return true;
  const engine::Transform* b = body.Get();
  if (!b) return false;
  const engine::Vector3 d = b->localPosition() - startPositionBody_;
  return std::sqrt(d.x * d.x + d.y * d.y) <= 0.5f;
}

void ZombieInHome::SwitchMoveLame() {
  if (isDead) return;
  if (engine::Animator* a = animator.Get()) a->SetBool("lame", true);
  StartRoutine(SpeedRecovery(speedMove, scaleSpeedMove, 3.4f));
}

void ZombieInHome::SwitchMoveBreakLeg() {
  if (isDead) return;
  if (engine::Animator* a = animator.Get()) a->SetBool("breakLeg", true);
  StartRoutine(SpeedRecovery(speedMove, scaleSpeedMove, 2.1f));
}

// The arguments carry the speeds from before the stop, since the fields are zeroed first. A zombie
// with speed 2 and scale 1 stands for the given time and goes on with 1 and 0.5.
engine::Routine ZombieInHome::SpeedRecovery(float speed, float scale, float time) {
  speedMove = 0;
  scaleSpeedMove = 0;
  co_await engine::Wait::Seconds(time);
  // A leg broken during the wait must keep the zombie in place, so the halved speeds are not
  // restored.
  if (modeMove_ == ModeMove::StandBreakLeg) co_return;
  speedMove = speed * 0.5f;
  scaleSpeedMove = scale * 0.5f;
}

// Only the first call, on a living zombie, swaps the controller, plays the state from its
// beginning and tells the listener. Later calls merely stop the movement again.
void ZombieInHome::SwitchBreakLeg(const std::string& state) {
  if (modeMove_ == ModeMove::Default) {
    if (isDead) return;
    if (engine::Animator* a = animator.Get()) {
      if (controllerBreakLegs) a->SetController(controllerBreakLegs);
      a->Play(state, 0, 0.0f);
    }
    modeMove_ = ModeMove::StandBreakLeg;
    if (IZombieListener* l = eventListener.Get()) l->OnSwitchStandBreakLeg(this);
  }
  // Tested again because a call in broken-leg mode skips the check above and may come after death.
  if (!isDead) {
    speedMove = 0;
    scaleSpeedMove = 0;
  }
}

// False only for a collider listed in triggersBreakLegs while the leg is broken; OnHit then gives
// no score for it.
bool ZombieInHome::CheckTriggerModeMove(const engine::Collider2D* trigger) const {
  if (modeMove_ != ModeMove::StandBreakLeg) return true;
  return std::none_of(triggersBreakLegs.begin(), triggersBreakLegs.end(),
                      [trigger](const auto& r) { return r.Get() == trigger; });
}

// --- animation operations ---

engine::AnimatorStateInfo ZombieInHome::CurrentState() const {
  const engine::Animator* a = animator.Get();
  return a ? a->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
}

// A request for the state already playing is ignored during its first half and restarts it
// afterwards: at 0.3 nothing happens, at 0.7 it begins again. This keeps rapid calls from holding
// the animation on its first frames.
void ZombieInHome::AnimatorPlay(const std::string& state) {
  engine::Animator* a = animator.Get();
  if (isDead || !a) return;
  const engine::AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo(0);
  if (s.IsName(state) && s.normalizedTime <= 0.5f) return;
  if (s.IsName(state))
    a->Play(state, 0, 0.0f);
  else
    a->Play(state, 0);
}

void ZombieInHome::AnimatorPlayStand(const std::string& state) {
  if (IsStand()) AnimatorPlay(state);
}

// A zombie that has stopped but is still in a "move" state switches straight away, past the repeat
// check in AnimatorPlay. Otherwise the state plays only with a barricade on stage and the zombie
// standing.
void ZombieInHome::AnimatorPlayInMove(const std::string& state) {
  engine::Animator* a = animator.Get();
  if (speedMove <= 0 && !isDead && a && a->GetCurrentAnimatorStateInfo(0).IsTag("move")) {
    a->Play(state, 0);
    return;
  }
  if (ZombieBarricade::onStage.Get() && IsStand()) AnimatorPlay(state);
}

void ZombieInHome::AnimatorCrossFade(const std::string& state) {
  engine::Animator* a = animator.Get();
  if (isDead || !a || a->GetCurrentAnimatorStateInfo(0).IsName(state)) return;
  a->CrossFade(state, 0.2f);
}

// --- hooks ---

void ZombieInHome::AttackStrike() {
  if (entityBehaviour) entityBehaviour->OnAttack();
}

void ZombieInHome::PlayerEventEath() {
  if (ZombiePrey* prey = ZombiePrey::onStage.Get()) prey->ZombieBeginEath();
  PlaySoundOnce(RandomClip(soundsEat));
}

// Area damage goes through the same HealthDamage as bullets, without a part's damage factor.
void ZombieInHome::DamageFromArea(int damage) { health = HealthDamage(static_cast<float>(damage), health); }

// An empty list gives null, which the three play methods accept as nothing to play.
engine::AudioClip* ZombieInHome::RandomClip(const std::vector<std::shared_ptr<engine::AudioClip>>& list) const {
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(list.size())))].get();
}

// The polite variant: it never cuts off a running sound and stays silent after death.
void ZombieInHome::PlaySound(engine::AudioClip* clip) {
  engine::AudioSource* s = sound_.Get();
  if (!clip || engine::AudioListener::pause() || !s || isDead || !s->enabled() || s->isPlaying()) return;
  s->Stop();
  s->set_clip(clip);
  s->Play();
}

// Interrupts whatever this zombie is playing, but skips a clip whose name was the last one
// recorded by any zombie, so a group does not repeat the same sound together. The name is recorded
// only if the clip was started.
void ZombieInHome::PlaySoundOnce(engine::AudioClip* clip) {
  engine::AudioSource* s = sound_.Get();
  if (!clip || engine::AudioListener::pause() || clip->name() == lastPlaySound || !s || !s->enabled()) return;
  s->Stop();
  s->set_clip(clip);
  s->Play();
  lastPlaySound = clip->name();
}

// Unlike PlaySoundOnce, this does not ask whether the source is enabled, and it records the name
// even without a source.
void ZombieInHome::PlaySoundOneClip(engine::AudioClip* clip) {
  if (!clip || engine::AudioListener::pause() || clip->name() == lastPlaySound) return;
  if (engine::AudioSource* s = sound_.Get()) {
    s->Stop();
    s->set_clip(clip);
    s->Play();
  }
  lastPlaySound = clip->name();
}

// Plays once, guarded by rageIsPlayed_. OnHit sets the same flag, so a zombie that was shot first
// skips its rage sound. With an empty list or paused audio the flag stays unset and a later call
// can still play.
void ZombieInHome::PlaySoundRage() {
  if (rageIsPlayed_ || soundsRage.empty() || engine::AudioListener::pause()) return;
  PlaySoundOneClip(RandomClip(soundsRage));
  rageIsPlayed_ = true;
}

void ZombieInHome::PlaySoundPain() { PlaySound(RandomClip(soundsPain)); }

void ZombieInHome::PlaySoundStrike() { PlaySoundOnce(RandomClip(soundsStrike)); }

void ZombieInHome::PlaySliceSound() { PlaySoundOneClip(RandomClip(soundsSliceJoints)); }

// --- hit triggers ---

void ZombieInHome::OnSwitchTriggers(bool value) {
  if (isDead || !value) return;
  // Everything is switched off before the matching entries are switched on. In a single pass, a
  // collider shared by two entries could be turned off again by the later one.
  for (const AnimationColliderTrigger& t : animationTriggers)
    for (const auto& ref : t.triggers)
      if (engine::Collider2D* c = ref.Get()) c->set_enabled(false);
  const engine::AnimatorStateInfo s = CurrentState();
  for (const AnimationColliderTrigger& t : animationTriggers)
    if (s.IsName(t.nameOrTag))
      for (const auto& ref : t.triggers)
        if (engine::Collider2D* c = ref.Get()) c->set_enabled(true);
}

// --- hits ---

void ZombieInHome::OnHitBullet(const HitBullet& hit) {
  ZombieHit h;
  const auto& read = ZombieWeapons::reader();
  if (read && read(hit, h)) OnHit(h);
}

// Order of work: score, damage areas, health of the part, holes in nearby sprites, push on a
// corpse, then sound and flinch. The score comes first so that it is judged by the state before
// this bullet's damage.
void ZombieInHome::OnHit(const ZombieHit& hit) {
  engine::Collider2D* c = hit.collider.Get();
  const engine::Vector2 p = hit.point;
  const engine::PhysicsMaterial2D* flesh = materialBody.Get();
  const engine::PhysicsMaterial2D* m = c ? c->sharedMaterial() : nullptr;
  // Flesh is matched by material name here, or by any non-zero material scale, while the score
  // below needs the very same material object.
  const bool isFlesh = (m && flesh && m->name() == flesh->name()) || hit.scaleMaterial != 0;
  engine::GameObject* part = c ? c->gameObject() : nullptr;
  // Scores: by the part's name, within the zombie's budget; half on a zombie that died earlier.
  if (m && m == flesh && maxScores != 0 && CheckTriggerModeMove(c))
    if (ZombiePrey* prey = ZombiePrey::onStage.Get())
      maxScores = prey->AddScoresHits(part, hit.scaleScoresBullet, maxScores, IsDeadFrame() ? 0.5f : 1.0f);
  HitTestArea(p, hit.damage);
  if (isFlesh && part)
    for (const PartBodyDamage& t : triggetHealth) {
      // The first entry for the part decides. With a factor of 0.33, a bullet of 20 takes 6.6.
      // Death empties triggetHealth, so a corpse loses no health here.
      const engine::Collider2D* pb = t.partBody.Get();
      if (pb && pb->gameObject() == part) {
        health = HealthDamage(hit.damage * t.scaleDamage, health);
        break;
      }
    }
  // The sprites of the ragdoll parts near the hit: the hit part and its parent, children and siblings.
  std::vector<engine::SpriteRenderer*> near;
  size_t nearColliders = 0;
  const engine::Transform* hitT = part ? part->transform() : nullptr;
  // Every collider in the 0.3 circle is counted, related or not, because the push below is shared
  // out by that count.
  for (engine::Collider2D* other : engine::Physics2D::OverlapCircleAll(p, 0.3f, hit.layerBodies)) {
    ++nearColliders;
    for (size_t j = 0; j < spritesRigidbodies.size(); ++j) {
      engine::SpriteRenderer* sprite = spritesRigidbodies[j].Get();
      engine::Rigidbody2D* rb = j < rigidbodies.size() ? rigidbodies[j].Get() : nullptr;
      if (!sprite) continue;
      const engine::GameObject* owner = other->gameObject();
      if (owner != sprite->gameObject() && !(rb && owner == rb->gameObject())) continue;
      const engine::Transform* st = sprite->transform();
      // Overlapping sprites of other limbs are left out, so a shot in the arm does not mark a leg
      // passing behind it. Without a hit part all sprites in the circle qualify.
      const bool related = !hitT || st == hitT || st == hitT->parent() || st->parent() == hitT ||
                           st->parent() == hitT->parent() || (rb && rb->gameObject() == part);
      // Several colliders can lead to one sprite; listing it once keeps it from being holed twice
      // by one bullet.
      if (related && std::find(near.begin(), near.end(), sprite) == near.end()) near.push_back(sprite);
    }
  }
  if (isFlesh)
    for (engine::SpriteRenderer* sprite : near) {
      if (IDamageGore* gore = DamageGore::Get()) gore->PunchHole(*sprite, p);
      ShowMeat(sprite->transform());
    }
  if (isDead && nearColliders > 0 && !rigidbodies.empty()) {
    // An impulse of 12 over three colliders gives 4 to each body. A corpse leaning 30 degrees or
    // less gets only 0.04 of that, 0.16, through PushBody; one further over takes the full force
    // at the hit point.
    const engine::Vector2 force = hit.impulseDirection / static_cast<float>(nearColliders);
    const bool upright = Tilt(body.Get()) <= 30.0f;
    for (size_t j = 0; j < rigidbodies.size(); ++j) {
      engine::Rigidbody2D* rb = rigidbodies[j].Get();
      engine::SpriteRenderer* sprite = j < spritesRigidbodies.size() ? spritesRigidbodies[j].Get() : nullptr;
      if (!rb || !sprite || std::find(near.begin(), near.end(), sprite) == near.end()) continue;
      if (upright)
        PushBody(*rb, force * 0.04f, p);
      else if (force.IsFinite())
        rb->AddForceAtPosition(force, p, engine::ForceMode2D::Force);
    }
  }
  rageIsPlayed_ = true;
  if (isFlesh && engine::Random::Value() < 0.5f) PlaySoundPain();
  engine::Transform* torso = body.Get();
  // Only a torso with no turn of its own starts to flinch, and only for hits on it or its direct
  // children. The angle lies between -5 and -10 degrees: a roll of 750 gives -7.5. The state hash
  // lets LateUpdate drop the flinch when the animation changes.
  if (!isDead && torso && torso->localEulerZ() == 0 && hitT && (hitT == torso || hitT->parent() == torso)) {
    angleBodyBullet_ = -static_cast<float>(engine::Random::RangeInt(500, 1000)) / 100.0f;
    angleBodyTimer_ = 0.25f;
    angleBodyState_ = CurrentState().fullPathHash;
  }
}

// Entries are matched by the events this area has, so several of them may play for one activation.
void ZombieInHome::OnStateAreaActivation(AreaDamage* area) {
  engine::Animator* a = animator.Get();
  if (isDead || !a || !area) return;
  a->SetTrigger("pain");
  const std::vector<AnimationAreaDamage> entries = playAnimationArea;  // a reaction may change the list
  for (const AnimationAreaDamage& entry : entries)
    if (area->EventExists(entry.state)) entry.PlayState(this);
}

// The sound plays in any case, but meat is shown only when at least two sprites are listed, and
// the walk ends at the first one that is gone.
void ZombieInHome::OnDamageSprite(DamageOfSprite* comp) {
  PlaySliceSound();
  if (!comp || comp->list.size() < 2) return;
  for (const auto& ref : comp->list) {
    engine::SpriteRenderer* r = ref.Get();
    if (!r) break;
    ShowMeat(r->transform());
  }
}

void ZombieInHome::OnDestroyJoint(DestroyJoint*) {
  PlaySliceSound();
  Death();
}

// Only the loose body wakes here, and Enable gets the zombie's own parent as its second transform,
// where Death passes the zombie itself. Its reflexes are ended too. The zombie itself dies only if
// dieOnCutLoose is set.
void ZombieInHome::OnDestroyBodyJoints(DestroyBodyJoints* comp) {
  PlaySliceSound();
  engine::Rigidbody2D* loose = comp ? comp->body.Get() : nullptr;
  if (!loose) return;
  engine::Transform* rootParent = transform()->parent();
  for (RigidbodyRender& r : ragdollRender_)
    if (r.body.Get() == loose) {
      r.Enable(transform(), rootParent);
      if (IDamageGore* gore = DamageGore::Get())
        if (engine::SpriteRenderer* sprite = r.spriteRender.Get()) gore->CutLoose(*sprite, loose->position());
    }
  for (MuscleTimeReflex& m : reflexMuscles_)
    if (m.body.Get() == loose) m.Destroy();
  if (dieOnCutLoose) Death();
}

void ZombieInHome::OnSpliceBody(SpliceBody* comp) {
  PlaySliceSound();
  engine::Rigidbody2D* lower = comp ? comp->newBody.Get() : nullptr;
  engine::Rigidbody2D* upper = comp ? comp->body.Get() : nullptr;
  // The cut woke both halves where the sleeping ragdoll left them; asleep again, the death below
  // lays each on the pose its sprite shows (and switches its colliders on), keeping the push apart.
  struct Push {
    engine::Rigidbody2D* body;
    engine::Vector2 velocity;
    float spin;
  };
  std::vector<Push> pushes;
  // Taken before Death, which changes isDead; the steps below differ for a zombie that was already
  // a corpse.
  const bool wasDead = isDead;
  if (!wasDead)
    for (engine::Rigidbody2D* b : {upper, lower})
      if (b) {
        pushes.push_back({b, b->velocity(), b->angularVelocity()});
        b->set_simulated(false);
      }
  Death();
  engine::SpriteRenderer* lowerSprite = comp ? comp->newRenderBody.Get() : nullptr;
  if (lower && lowerSprite) {
    // The lower half joins all three lists together, keeping their indexes in step for OnHit. It
    // is added after Death, whose loop has already run, so it needs its own Enable.
    rigidbodies.emplace_back(lower);
    spritesRigidbodies.emplace_back(lowerSprite);
    RigidbodyRender& r = ragdollRender_.emplace_back(lower, lowerSprite, transform(), floor);
    if (wasDead) lower->set_simulated(false);
    r.Enable(transform(), transform());
  }
  // The push is added to the speed the bodies have after waking, not set in its place, so both
  // motions survive.
  for (const Push& p : pushes) {
    p.body->set_velocity(p.body->velocity() + p.velocity);
    p.body->set_angularVelocity(p.body->angularVelocity() + p.spin);
  }
  collidersBody->clear();
  if (auto& update = ZombieWeapons::update()) update(this);
  if (upper) engine::Log::Info("ZombieInHome: " + objectName() + " cut in two at " + upper->objectName());
}

// The zombie dies even when the joint is null. The limits are then widened by a random amount: -20
// to 45 with rolls of 35 and 20 becomes -55 to 65. If either end would pass its bound, the joint
// keeps its old limits.
void ZombieInHome::BreakHingeJoint(engine::HingeJoint2D* joint) {
  Death();
  if (!joint) return;
  engine::JointAngleLimits2D l = joint->limits();
  l.min -= static_cast<float>(engine::Random::RangeInt(30, 40));
  l.max += static_cast<float>(engine::Random::RangeInt(15, 40));
  if (l.min > -360.0f && l.max < 540.0f) joint->set_limits(l);
}

// Each call reveals at most one hidden renderer directly under the part, so repeated hits open it
// up step by step. If a cached ref turns out to be gone, the cache is rebuilt and the search runs
// once more; the limit of two passes keeps it from looping.
void ZombieInHome::ShowMeat(engine::Transform* part) {
  if (!part) return;
  for (int pass = 0; pass < 2; ++pass) {
    bool stale = false;
    for (const auto& ref : spritesMeat_) {
      engine::SpriteRenderer* r = ref.Get();
      if (!r) {
        stale = true;
        break;
      }
      if (!r->gameObject()->activeSelf() && r->transform()->parent() == part) {
        r->gameObject()->SetActive(true);
        return;
      }
    }
    if (!stale) return;
    spritesMeat_.clear();
    for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
      spritesMeat_.emplace_back(r);
  }
}

// --- death and the ragdoll ---

bool ZombieInHome::EnableRagdollEffects() {
  if (engine::Random::Value() > 0.8f) return false;
  int alive = 0;
  for (const auto& ref : entities())
    if (const ZombieInHome* z = ref.Get(); z && !z->isDead) ++alive;
  return alive <= ragdollEffects;
}

// The last slot is the oldest corpse and is destroyed before the shift overwrites its ref.
void ZombieInHome::PushIntoRing(ZombieInHome* zombie) {
  auto& ring = ragdolls();
  if (ZombieInHome* oldest = ring.back().Get()) engine::Destroy(oldest->gameObject());
  for (size_t i = ring.size() - 1; i > 0; --i) ring[i] = ring[i - 1];
  ring[0] = zombie;
}

// Runs once; later calls return at the first line, so the cut handlers can call it freely.
void ZombieInHome::Death() {
  if (isDead) return;
  Entity::Death();
  if (IZombieListener* l = eventListener.Get()) l->OnZombieDeath(this);
  // Clears the DeadDelay calls that Update queued during life, so the hiding delay counts from
  // death. The ragdoll check must be scheduled after this, or it would be cancelled too.
  CancelInvoke();
  Invoke("DisableRagdollPhysic", timerBullet);
  angleBodyTimer_ = angleBodyBullet_ = 0;
  for (RigidbodyRender& r : ragdollRender_) r.Enable(transform(), transform());
  limitsMuscles_.clear();
  for (const auto& j : muscleJoints)
    if (j.Get()) limitsMuscles_.emplace_back(j.Get());
  reflexMuscles_.clear();
  if (EnableRagdollEffects())
    for (const auto& j : muscleJoints)
      if (j.Get()) reflexMuscles_.emplace_back(j.Get());
  // The hit triggers belong to animation states, and a ragdoll has none.
  for (AnimationColliderTrigger& t : animationTriggers)
    for (const auto& ref : t.triggers)
      if (engine::Collider2D* c = ref.Get()) engine::Destroy(c);
  animationTriggers.clear();
  UpdateSortingOrder();
  if (engine::AudioSource* s = sound_.Get(); s && !soundsDie.empty() && !engine::AudioListener::pause()) {
    // The death cry may cut off a pain or rage sound, but any other sound still playing runs to
    // its end.
    const engine::AudioClip* now = s->isPlaying() ? s->clip() : nullptr;
    auto listed = [now](const auto& list) {
      return std::any_of(list.begin(), list.end(), [now](const auto& c) { return c.get() == now; });
    };
    if (!s->isPlaying() || listed(soundsPain) || listed(soundsRage)) {
      s->Stop();
      s->set_clip(RandomClip(soundsDie));
      s->Play();
      engine::Log::Info("sound.Play (soundsDie)");
    }
  }
  triggetHealth.clear();
  PushIntoRing(this);
  if (entityBehaviour) entityBehaviour->OnDeath();
  // Comes after OnDeath, so the brain still finds the animator there. Left alive, it would go on
  // posing sprites that the ragdoll now moves.
  if (engine::Animator* a = animator.Get()) engine::Destroy(a);
  animator = nullptr;
}

// Replaces any pending check, so a corpse that was just pushed gets the full new delay before it
// can be frozen.
void ZombieInHome::DisableRagdollPhysic(float time) {
  CancelInvoke("DisableRagdollPhysic");
  Invoke("DisableRagdollPhysic", time);
}

// For the living this means sleep. For the dead it is a check that reschedules itself every
// timerBullet until the torso leans more than 45 degrees and no body turns faster than 5 or moves
// faster than 0.1. One restless limb is enough to postpone the freeze.
void ZombieInHome::DisableRagdollPhysic() {
  if (!isDead) {
    for (RigidbodyRender& r : ragdollRender_) r.Disable();
    return;
  }
  if (frozen_) return;
  if (Tilt(body.Get()) <= 45.0f) {
    Invoke("DisableRagdollPhysic", timerBullet);
    return;
  }
  for (const auto& ref : rigidbodies)
    if (const engine::Rigidbody2D* rb = ref.Get())
      if (std::fabs(rb->angularVelocity()) > 5.0f || rb->velocity().Magnitude() > 0.1f) {
        Invoke("DisableRagdollPhysic", timerBullet);
        return;
      }
  FreezeCorpse();
}

// Leaves only the sprites in their final pose. The bodies lay the sprites down one last time
// before they go, and joints are destroyed ahead of the bodies they depend on. With rigidbodies
// empty, OnHit and PlayerStrike no longer push this corpse.
void ZombieInHome::FreezeCorpse() {
  engine::GameObject* go = gameObject();
  for (RigidbodyRender& r : ragdollRender_) r.Update();
  collidersBody->clear();
  for (engine::Joint2D* j : go->GetComponentsInChildren<engine::Joint2D>(true)) engine::Destroy(j);
  for (engine::Collider2D* c : go->GetComponentsInChildren<engine::Collider2D>(true)) engine::Destroy(c);
  for (const auto& ref : rigidbodies)
    if (engine::Rigidbody2D* rb = ref.Get()) engine::Destroy(rb->gameObject());
  rigidbodies.clear();
  muscleJoints.clear();
  ragdollRender_.clear();
  reflexMuscles_.clear();
  limitsMuscles_.clear();
  frozen_ = true;
  // Stops the per-frame calls; the object stays visible until DeadDelay hides it or the ring
  // destroys it.
  set_enabled(false);
  UpdateSortingOrder();
}

void ZombieInHome::DeadDelay() {
  if (isDead) gameObject()->SetActive(false);
}

// Ranks every sorting group in the scene, not just zombies, so that whoever stands lower is drawn
// in front. The order is 1 plus the number of groups strictly higher: heights 0, 2, 2, 5 get 4, 2,
// 2, 1. Equal heights share an order.
void ZombieInHome::UpdateSortingOrder() {
  std::vector<engine::SortingGroup*> groups = engine::FindObjectsOfType<engine::SortingGroup>();
  std::vector<float> heights;
  heights.reserve(groups.size());
  for (const engine::SortingGroup* g : groups) heights.push_back(g->transform()->position().y);
  std::vector<float> sorted = heights;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 0; i < groups.size(); ++i) {
    const auto higher = sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), heights[i]);
    groups[i]->set_sortingOrder(1 + static_cast<int>(higher));
  }
}

// Offers the blow to the brains in two rounds, "attack" first, so attackers use up the hits before
// others do. The result is true only if living zombies took them all: with 3 hits and 2 takers it
// is false.
bool ZombieInHome::PlayerStrike(engine::Transform* player, int numHits, const std::function<void()>& onHit) {
  if (!player) return false;
  auto& list = entities();
  DropGone(list);
  const std::vector<engine::Ref<ZombieInHome>> zombies = list;  // a reaction may change the list
  for (const char* tag : {"attack", ""})
    for (const auto& ref : zombies) {
      if (numHits <= 0) break;
      ZombieInHome* z = ref.Get();
      if (!z || !z->entityBehaviour || !z->entityBehaviour->OnPlayerStrike(tag)) continue;
      if (engine::Transform* torso = z->body.Get())
        if (IDamageGore* gore = DamageGore::Get()) gore->Struck(*torso, torso->position());
      if (onHit) onHit();
      --numHits;
    }
  // Fixed before the corpses are looked at, so striking one does not change the result.
  const bool allLanded = numHits <= 0;
  if (numHits >= 0) {
    int remaining = numHits;
    const float px = player->position().x;
    for (const auto& ref : ragdolls()) {
      ZombieInHome* z = ref.Get();
      // The ring fills from the front, so the first empty slot ends the search.
      if (!z) break;
      const engine::Transform* torso = z->body.Get();
      if (!torso || std::fabs(px - torso->position().x) > distStrikePlayer) continue;
      // The heaviest body stands for the whole corpse, and on equal mass the first one wins. Only
      // a corpse still within 45 degrees of upright and within reach is knocked over.
      engine::Rigidbody2D* heaviest = nullptr;
      for (const auto& rb : z->rigidbodies)
        if (engine::Rigidbody2D* b = rb.Get(); b && (!heaviest || b->mass() > heaviest->mass())) heaviest = b;
      if (!heaviest || Tilt(heaviest->transform()) > 45.0f ||
          std::fabs(px - heaviest->worldCenterOfMass().x) > distStrikePlayer)
        continue;
      // Puts off the freeze check so the shoved corpse has time to fall.
      z->DisableRagdollPhysic(5);
      heaviest->AddForce({5, 3}, engine::ForceMode2D::Impulse);
      if (IDamageGore* gore = DamageGore::Get()) gore->Struck(*heaviest->transform(), heaviest->worldCenterOfMass());
      --remaining;
      if (onHit) onHit();
      if (remaining < 0) break;
    }
  }
  return allLanded;
}

}  // namespace game

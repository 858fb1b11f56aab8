/*
 * Drives walking bodies frame by frame from their animator state and their distance to the prey.
 * The zombie's OnUpdate moves it, stores its distances to barricade and prey, and picks the next
 * state; OnAttack and OnDeath later rely on those stored distances instead of measuring again. A
 * standing barricade takes precedence over the prey in both moving and striking. The rescued
 * person shares the walking step but has no attack: it is counted and removed once it is far
 * enough past the player.
 */
#include "zombies/zombie_behaviour.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "zombies/people_listener.h"
#include "zombies/zombie_barricade.h"
#include "zombies/zombie_in_home.h"
#include "zombies/zombie_prey.h"

namespace game {

namespace {
// Rounds towards minus infinity: 0.009 becomes 0, so the zombie counts as at the wall, while
// -0.001 becomes -0.01 and counts as past it.
float FloorHundredths(float v) { return std::floor(v * 100.0f) / 100.0f; }

// The walking step of one frame: the state's speed scaled, over at most minDeltaTime.
float StepX(const ZombieInHome& z, const engine::AnimatorStateInfo& s) {
  return z.speedMove * s.speed * s.speedMultiplier * std::min(ZombieInHome::minDeltaTime, engine::Time::deltaTime());
}

bool Finished(const engine::AnimatorStateInfo& s) { return s.normalizedTime >= 1.0f; }
}  // namespace

void ZombieBehaviour::OnUpdate() {
  ZombieInHome* z = zombie.Get();
  engine::Animator* a = z ? z->animator.Get() : nullptr;
  if (!z || z->isDead || !a) return;
  // One snapshot serves the whole frame; a state started further down is not seen until the next
  // update.
  const engine::AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo(0);
  stateAnimator = s;
  ZombiePrey* prey = ZombiePrey::onStage.Get();
  ZombieBarricade* barricade = ZombieBarricade::onStage.Get();
  engine::Transform* t = z->transform();

  if (z->speedMove != 0) {
    const float vx = StepX(*z, s);
    float vy = 0;
    if (prey && !barricade) {
      const engine::Vector3 d = prey->transform()->position() - t->position();
      // The sine is the height share of the direction to the prey: for an offset of (-4, 3) it is
      // 0.6, so a step of -0.05 along x comes with 0.03 along y. Below 0.2 of height difference
      // there is no drift, which avoids jitter around the prey's height.
      if (std::fabs(d.x) < 12 && vx < 0 && std::fabs(d.y) > 0.2f) vy = std::sin(std::atan2(d.y, d.x)) * std::fabs(vx);
    }
    t->Translate({vx, vy, 0});
    currentSpeed = {vx, vy, 0};
  }

  if (barricade) {
    const engine::Vector3 bp = barricade->transform()->position();
    distBarricade = {FloorHundredths(t->position().x - bp.x), t->position().y - bp.y};
    // A step may carry the zombie through the wall; it is put back on the line, and the stored
    // distance is corrected to match, because OnAttack reads it.
    if (distBarricade.x < 0) {
      t->SetPosition({bp.x, t->position().y, t->position().z});
      distBarricade.x = 0;
    }
    if (distBarricade.x > 0) return;
    if (s.IsTag("stand") || s.IsTag("move") || Finished(s)) a->Play("Удар", 0, 0.0f);
    // While a wall stands, the prey logic below is not run, so distPlayer keeps its last value.
    return;
  }
  if (!prey || !prey->IsAlive()) return;

  const engine::Vector3 pp = prey->transform()->position();
  const float dx = pp.x - t->position().x, dy = pp.y - t->position().y;
  const float d = FloorHundredths(std::fabs(dx));
  distPlayer = {d, dy};
  // The first matching branch wins, so the order matters. The running strike out of "Бег" happens
  // once per brain, since strikeOnRun is not set again here.
  if (d < 3 && s.IsName("Бег") && strikeOnRun) {
    a->Play("УдарРазбег", 0, 0.0f);
    strikeOnRun = false;
    strikeCount += 1;
  } else if (d < 2.5f && s.IsName("ИдтиБыстро")) {
    a->Play("УдарРазбег", 0, 0.0f);
  } else if (d < 2.5f && s.IsName("УдарРазбег") && Finished(s)) {
    a->Play("Удар", 0, 0.0f);
  } else if (d < 2 && (Finished(s) || s.IsTag("stand") || s.IsTag("move"))) {
    a->Play("Удар", 0, 0.0f);
  } else if (d <= 3 && s.IsTag("attack") && Finished(s)) {
    a->Play("Удар", 0, 0.0f);
  } else if (d > 3 && strikeCount > 2 && s.IsTag("attack") && s.normalizedTime >= 0.9f) {
    // This has to come before the plain walk-on branch, which would also match at these distances.
    // After more than two counted strikes, the zombie follows in "ИдтиБыстро" instead of "Идти".
    z->SetScaleSpeed(1);
    a->Play("ИдтиБыстро", 0, 0.0f);
  } else if (d >= 3 && s.IsTag("attack") && s.normalizedTime >= 0.9f) {
    a->CrossFade("Идти", 0.1f);
    strikeCount += 1;
  } else if (d < 10 && s.IsTag("move") && !z->IsInvoking("AddScaleSpeed")) {
    // The IsInvoking test allows one pending speed-up at a time; without it each frame would queue
    // another.
    z->Invoke("AddScaleSpeed", 3.0f);
  }
  // The bodies never pass through each other: a zombie walking at the prey stops at 1.75 from it,
  // and a prey walking into a zombie is put back on its own side (a zombie coming from the left
  // is the mirror image of one coming from the right).
  if (d < 1.75f) {
    const bool zombieOnRight = dx <= 0;
    const float side = zombieOnRight ? 1.0f : -1.0f;
    // A negative product means the zombie walks towards the prey. With the prey at 0 and the
    // zombie at 1.2, a zombie walking left is set to 1.75; one standing still stays, and the prey
    // moves to -0.55 at its own height.
    if (z->speedMove * side < 0)
      t->SetPosition({pp.x + 1.75f * side, pp.y, t->position().z});
    else
      prey->transform()->SetPosition({t->position().x - 1.75f * side, t->position().y + dy, pp.z});
  }
}

void ZombieBehaviour::OnAttack() {
  ZombieInHome* z = zombie.Get();
  if (!z || z->isDead) return;
  if (ZombieBarricade* b = ZombieBarricade::onStage.Get(); b && distBarricade.x <= 0) {
    b->OnStrikeZombie(z->damageStrike);
    return;
  }
  ZombiePrey* prey = ZombiePrey::onStage.Get();
  // The distance dates from the last OnUpdate, so a prey that has slipped out of reach since the
  // swing began is missed.
  if (distPlayer.x > 3 || !prey || !prey->IsAlive()) return;
  z->PlaySoundStrike();
  prey->StrikeZombie();
  // Past this point the strike has just killed the prey, so the rest runs for that blow alone.
  if (prey->IsAlive()) return;
  // The feast.
  const engine::Vector3 pp = prey->transform()->position();
  z->transform()->SetPosition({pp.x + 1.75f, pp.y - 0.01f, z->transform()->position().z});
  ZombieInHome::UpdateSortingOrder();
  // The loop walks its own copy, so a change to the registry on the way cannot disturb the
  // iteration.
  const std::vector<engine::Ref<ZombieInHome>> all = ZombieInHome::entities();
  for (const auto& ref : all) {
    ZombieInHome* other = ref.Get();
    engine::Animator* a = other ? other->animator.Get() : nullptr;
    if (!other || other->isDead || !a) continue;
    // Drops pending calls such as the delayed "AddScaleSpeed", which would otherwise still arrive
    // during the feast.
    other->CancelInvoke();
    const float dist = std::fabs(other->transform()->position().x - pp.x);
    if (a->GetCurrentAnimatorStateInfo(0).IsTag("attack")) {
      if (dist <= 3) {
        a->CrossFade("Жрать", 0.1f);
        other->speedMove = 0;
        other->scaleSpeedMove = 0;
      } else {
        a->CrossFade("Идти", 0.1f);
      }
    } else if (dist >= 6 && engine::Random::RangeInt(0, 6) != 0) {
      // Five in six of the non-attacking zombies at 6 or farther stop; nearer ones keep their
      // state.
      other->Stand();
    }
  }
}

bool ZombieBehaviour::OnPlayerStrike(const std::string& tag) {
  ZombieInHome* z = zombie.Get();
  ZombiePrey* prey = ZombiePrey::onStage.Get();
  engine::Animator* a = z ? z->animator.Get() : nullptr;
  const engine::Transform* torso = z ? z->body.Get() : nullptr;
  if (!z || !prey || !a || !torso || z->isDead) return false;
  if (std::fabs(prey->transform()->position().x - torso->position().x) > ZombieInHome::distStrikePlayer) return false;
  // Kicks that come too soon are refused and return false, just like kicks out of reach.
  if (engine::Time::time() < timeMarkStrikePlayer_) return false;
  const engine::AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo(0);
  // An empty tag accepts any state; otherwise the kick lands only in a state with that tag.
  if (!tag.empty() && !s.IsTag(tag)) return false;
  std::string reaction;
  if (z->modeMove() == ZombieInHome::ModeMove::StandBreakLeg && a->controller() == z->controllerBreakLegs)
    reaction = "ПолучитьУдар";
  else if (s.IsName("Бег") || s.IsName("УдарРазбег"))
    reaction = "ПолучитьУдарСтоять";
  else if (z->IsStand() && z->speedMove != 0 && engine::Random::RangeInt(0, 5) != 1)
    reaction = "ПолучитьУдар";
  else
    reaction = "ПолучитьУдарПрисесть";
  // A random start within the first tenth keeps several kicked zombies from moving in step.
  a->Play(reaction, 0, engine::Random::RangeFloat(0, 0.1f));
  // The pause is half the length of the interrupted state, not of the reaction: 0.8 seconds there
  // blocks further kicks for 0.4.
  timeMarkStrikePlayer_ = static_cast<float>(engine::Time::time()) + s.length * 0.5f;
  return true;
}

void ZombieBehaviour::OnDeath() {
  ZombieInHome* z = zombie.Get();
  if (!z) return;
  // Near the wall the body is pushed to the right, away from it; elsewhere it follows its walk, so
  // speedMove -1.2 gives -0.6. The starting distance of 100 selects the second case when no wall
  // was met.
  const float a = std::fabs(distBarricade.x) <= 1 ? 2.0f : z->speedMove * 0.5f;
  for (const auto& ref : z->rigidbodies)
    if (engine::Rigidbody2D* rb = ref.Get()) rb->AddForce({a, 0}, engine::ForceMode2D::Impulse);
}

void AlivePersonBehaviour::OnUpdate() {
  ZombieInHome* z = zombie.Get();
  ZombiePrey* prey = ZombiePrey::onStage.Get();
  if (!z || z->isDead || !prey) return;
  engine::Transform* t = z->transform();
  const engine::Vector3 d = prey->transform()->position() - t->position();
  distPlayer = {d.x, d.y};
  const engine::AnimatorStateInfo s = z->CurrentState();
  const float vx = StepX(*z, s);
  float vy = 0;
  // The drift towards the player's height ends at 5, so the person walks the last stretch
  // straight.
  if (vx < 0 && distPlayer.x > -12 && distPlayer.x < -5)
    vy = std::sin(std::atan2(distPlayer.y, distPlayer.x)) * std::fabs(vx);
  t->Translate({vx, vy, 0});
  // The offset is prey minus person, so it turns positive once the person is to the left: with the
  // player at 0, a person at -4.1 is saved. It was measured before this frame's step.
  if (distPlayer.x > 4) {
    ++savedPeople;
    engine::Log::Info("Person saved: " + z->objectName());
    // The spawner counts the person as dealt with when it goes; the scene only counts the saved.
    if (IPeopleListener* scene = IPeopleListener::scene.Get()) scene->OnSavedPerson();
    engine::Destroy(z->gameObject());
  }
}

void AlivePersonBehaviour::OnDeath() {
  ++deadPeople;
  if (IPeopleListener* scene = IPeopleListener::scene.Get()) scene->OnDeathPeople(zombie.Get());
}

}  // namespace game

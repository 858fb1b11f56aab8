#include "content/zombies/fight_components.h"

#include <cmath>
#include <limits>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "zombies/zombie_in_home.h"
#include "zombies/zombie_prey.h"

namespace game::content {

namespace {
std::vector<std::shared_ptr<engine::AudioClip>> Clips(const std::string& set, const char* what) {
  std::vector<std::shared_ptr<engine::AudioClip>> out;
  if (auto clip = engine::AudioClip::Load("sfx/zombie/" + set + "/" + what + ".wav")) out.push_back(std::move(clip));
  return out;
}
}  // namespace

ZombieSounds ZombieSounds::Load(const std::string& set) {
  return {Clips(set, "rage"), Clips(set, "pain"), Clips(set, "strike"), Clips(set, "eat"), Clips(set, "death")};
}

// --- spawner ---

ZombieInHome* FightSpawner::Spawn() {
  if (entries.empty()) return nullptr;
  const Entry& e = entries[static_cast<size_t>(spawned) % entries.size()];
  // The player aims to the right: two of every three zombies come from there, the third from
  // behind him, where only his kick reaches. People come from the right and walk past him.
  const bool fromLeft = !e.kind.person && spawned % 3 == 2;
  const engine::GameObject* original = (fromLeft ? e.fromLeft : e.fromRight).Get();
  engine::GameObject* go = engine::Instantiate(original);
  ZombieInHome* z = go ? go->GetComponent<ZombieInHome>() : nullptr;
  if (!z) return nullptr;
  const engine::Vector3 at = go->transform()->position();
  go->transform()->SetPosition({fromLeft ? leftX : rightX, at.y, 0});
  go->set_name(e.kind.character->name + " " + std::to_string(spawned + 1));
  z->character = e.kind.character;
  z->speedMove = fromLeft ? e.kind.speed : -e.kind.speed;
  z->scaleSpeedMove = e.kind.scaleSpeed;
  z->timeHideDead = 0;  // corpses stay and pile up
  z->controllerBreakLegs = controllerBreakLegs;
  z->soundsRage = e.sounds.rage;
  z->soundsPain = e.sounds.pain;
  z->soundsDie = e.sounds.death;
  z->soundsStrike = e.sounds.strike;
  z->soundsEat = e.sounds.eat;
  z->soundsSliceJoints = entries.front().sounds.pain;
  z->eventListener = this;
  ++spawned;
  ++alive;
  engine::Log::Info("Fight: " + e.kind.character->name + " comes in from the " + (fromLeft ? "left" : "right"));
  return z;
}

void FightSpawner::Update() {
  timer_ -= engine::Time::deltaTime();
  if (timer_ > 0) return;
  timer_ = interval;
  const ZombiePrey* prey = ZombiePrey::onStage.Get();
  if (alive < maxAlive && prey && prey->IsAlive()) Spawn();
}

// A zombie on broken legs no longer counts against the limit (it was let go when it fell).
void FightSpawner::OnZombieDeath(ZombieInHome* zombie) {
  ++killed;
  if (!zombie || zombie->modeMove() == ZombieInHome::ModeMove::Default) alive = std::max(0, alive - 1);
  engine::Log::Info("Fight: " + (zombie ? zombie->objectName() : std::string("a zombie")) + " is down");
}

void FightSpawner::OnZombieDestroy(ZombieInHome* zombie) {
  if (zombie && !zombie->isDead && zombie->modeMove() == ZombieInHome::ModeMove::Default)
    alive = std::max(0, alive - 1);
}

void FightSpawner::OnSwitchStandBreakLeg(ZombieInHome* zombie) {
  alive = std::max(0, alive - 1);
  engine::Log::Info("Fight: " + (zombie ? zombie->objectName() : std::string("a zombie")) + " crawls on broken legs");
}

// --- log ---

void FightLog::LateUpdate() {
  ++frame_;
  int frozen = 0;
  for (const auto& ref : ZombieInHome::ragdolls())
    if (const ZombieInHome* z = ref.Get(); z && z->frozen()) ++frozen;
  if (frozen > frozen_) engine::Log::Info("Fight: a corpse froze (" + std::to_string(frozen) + " frozen)");
  frozen_ = std::max(frozen_, frozen);
  const ZombiePrey* prey = ZombiePrey::onStage.Get();
  if (!fell_ && prey && !prey->IsAlive()) {
    fell_ = true;
    timeFell_ = static_cast<float>(engine::Time::time());
    engine::Log::Info("Fight: the player fell; the zombies feast");
  }
  // After the feast the fight starts over.
  if (fell_ && engine::Time::time() - timeFell_ > 6.0) {
    fell_ = false;
    engine::Log::Info("Fight: the fight starts again");
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneName());
  }
}

void FightLog::OnDestroy() {
  if (const FightSpawner* s = spawner.Get())
    engine::Log::Info("Fight: " + std::to_string(s->spawned) + " zombies came, " + std::to_string(s->killed) +
                      " fell, " + std::to_string(frozen_) + " corpses froze");
}

// --- bot ---

void FightBot::Key(int key, bool down) {
  if (auto* input = engine::Engine::Current()->FindModule<engine::InputModule>())
    input->InjectKey(static_cast<engine::KeyCode>(key), down);
}

void FightBot::Update() {
  auto* input = engine::Engine::Current()->FindModule<engine::InputModule>();
  const engine::Camera* cam = engine::Camera::main();
  const engine::Transform* me = player.Get();
  if (!input || !cam || !me) return;
  ++frame_;
  using engine::KeyCode;
  const float px = me->position().x;
  // The nearest living zombie ahead to shoot at (people are not shot; the character aims only
  // to the right), and the nearest on either side to kick.
  const ZombieInHome* target = nullptr;
  float best = std::numeric_limits<float>::max(), nearest = best, person = best;
  for (const auto& ref : ZombieInHome::entities()) {
    const ZombieInHome* z = ref.Get();
    if (!z || z->isDead || !z->body.Get()) continue;
    const float dx = z->transform()->position().x - px;
    if (z->dieOnCutLoose) {
      // Only past the muzzle is a person in the line of fire.
      if (dx > 0.8f) person = std::min(person, dx);
      continue;
    }
    nearest = std::min(nearest, std::fabs(dx));
    if (dx > 0.5f && dx < best) {
      best = dx;
      target = z;
    }
  }
  bool wantDown = false;
  engine::Vector2 aim{640, 360};
  if (target) {
    // The head two pulls in three, the torso otherwise, a little ahead of the walk.
    const engine::Transform* torso = target->body.Get();
    // The torso's own frame: the head sits about a metre above its hinge at the pelvis.
    const engine::Vector2 at = torso->TransformPoint({0.02f, (frame_ / 30) % 3 != 0 ? 0.98f : 0.35f});
    const engine::Vector3 s = cam->WorldToScreenPoint({at.x + target->speedMove * 0.1f, at.y, 0});
    aim = {s.x, s.y};
    const bool onScreen = s.x > 40 && s.x < 1240 && s.y > 150;
    wantDown = onScreen && (frame_ % 12) < 8;
  }
  // A person at or before the target would take the bullets meant for the zombie.
  const bool hold = sparePeople && target && person < best + 1.0f;
  if (hold != holding_) {
    holding_ = hold;
    engine::Log::Info(hold ? "Fight bot: holding fire, a person is in the way"
                           : "Fight bot: the line of fire is clear");
  }
  if (hold) wantDown = false;
  if (frame_ - lastReload_ > 240 && best > 4.5f && nearest > 3 && (frame_ % 240) == 0) {
    Key(static_cast<int>(KeyCode::R), true);
    lastReload_ = frame_;
    engine::Log::Info("Fight bot: reload");
  } else if (frame_ == lastReload_ + 1) {
    Key(static_cast<int>(KeyCode::R), false);
  }
  if (nearest < 2.2f && frame_ - lastKick_ > 45) {
    Key(static_cast<int>(KeyCode::Space), true);
    lastKick_ = frame_;
    ++kicks_;
    engine::Log::Info("Fight bot: kick");
  } else if (frame_ == lastKick_ + 2) {
    Key(static_cast<int>(KeyCode::Space), false);
  }
  // Back to the middle when pushed aside.
  const int walk = !keepMiddle  ? 0
                   : px < -2.5f ? static_cast<int>(KeyCode::D)
                   : px > 2.5f  ? static_cast<int>(KeyCode::A)
                                : 0;
  if (walk != walkKey_) {
    if (walkKey_) Key(walkKey_, false);
    if (walk) {
      Key(walk, true);
      engine::Log::Info(std::string("Fight bot: walk ") + (walk == static_cast<int>(KeyCode::D) ? "right" : "left"));
    }
    walkKey_ = walk;
  }
  if (wantDown != mouseDown_) {
    input->InjectMouseButton(0, wantDown, aim);
    mouseDown_ = wantDown;
  } else if (mouseDown_) {
    input->InjectMouseMove(aim);
  }
}

}  // namespace game::content

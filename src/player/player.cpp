/*
 * Runs the player character from scene start to death: Awake settles which weapons are carried,
 * Start puts one in hand and binds the buttons, and the frame callbacks do the rest. Input only
 * records an aim angle and a trigger flag; LateUpdate then poses the weapon, head and body from
 * them and fires. Update handles health recovery and the swing of a weapon switch, during which
 * the aim pad is hidden and normal posing is held back. Weapons, magazines and health pass to the
 * next scene through statics that OnDestroy fills and Awake and Start read, unless Death has reset
 * them.
 */
#include "player/player.h"

#include <algorithm>
#include <cmath>

#include "damage/area_damage.h"
#include "damage/sprite_with_damage.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/player_move.h"
#include "player/touch_button.h"
#include "player/weapon_hands.h"
#include "store/store_weapons.h"

namespace game {

namespace {

// Turns the short way round and does not wrap the result: from 350 to 10 at t = 0.5 gives 360.
float LerpAngle(float a, float b, float t) { return a + engine::mathf::DeltaAngle(a, b) * engine::mathf::Clamp01(t); }

void SetLocalZ(engine::Transform* t, float z) {
  if (t) t->SetLocalEulerZ(z);
}

void ShowObject(engine::Component* c, bool on) {
  if (c && c->gameObject()) c->gameObject()->SetActive(on);
}
}  // namespace

// The strings are the names by which messages and scene-bound buttons reach these methods, so
// renaming one breaks its callers without a compile error.
void Player::DeclareMethods(engine::MethodTable& m) {
  m.Add("OnStartMove", &Player::OnStartMove);
  m.Add("OnBeginStrikeLeg", &Player::OnBeginStrikeLeg);
  m.Add("OnStrikeLegComplete", &Player::OnStrikeLegComplete);
  m.Add("Death", &Player::Death);
  m.Add("SwitchWeapon", &Player::SwitchWeapon);
  m.Add("TakeMainWeapon", &Player::TakeMainWeapon);
  m.Add("TakeAdditWeapon", &Player::TakeAdditWeapon);
  m.Add("ReloadWeapon", &Player::ReloadWeapon);
  m.Add("TriggerShotTrue", &Player::TriggerShotTrue);
  m.Add("TriggerShotFalse", &Player::TriggerShotFalse);
  m.Add("OnActiveArea", &Player::OnActiveArea);
  m.Add("OnInactiveArea", &Player::OnInactiveArea);
  m.Add("StrikeZombie", &Player::StrikeZombie);
  m.Add("LoadScene", &Player::LoadScene);
  m.Add("Quit", &Player::Quit);
}

void Player::CollectWeapons() {
  weapons.clear();
  if (gameObject())
    for (WeaponHands* w : gameObject()->GetComponentsInChildren<WeaponHands>(true)) weapons.emplace_back(w);
}

WeaponHands* Player::FindWeapon(const std::string& id) const {
  for (const auto& ref : weapons)
    if (WeaponHands* w = ref.Get(); w && w->ID == id) return w;
  return nullptr;
}

void Player::Awake() {
  onStage = this;
  if (!canvas)
    if (engine::Canvas* c = engine::FindObjectOfType<engine::Canvas>()) canvas = c->gameObject();
  if (!sound) sound = GetComponent<engine::AudioSource>();
  if (!animator) animator = GetComponent<engine::Animator>();
  if (!mover) mover = GetComponent<PlayerMove>();
  CollectWeapons();
  if (weapons.empty()) engine::Log::Warning("Player: no weapons under the character");

  // The store's choice replaces the scene's weapons only when it names a main weapon. An unknown
  // id keeps what the scene set, while an empty backup id means no backup at all.
  if (!StoreWeapons::mainWeapon.empty()) {
    if (WeaponHands* w = FindWeapon(StoreWeapons::mainWeapon))
      mainWeapon = w;
    else
      engine::Log::Warning("Player: unknown main weapon id '" + StoreWeapons::mainWeapon + "', the default stays");
    if (StoreWeapons::backupWeapon.empty())
      backupWeapon = nullptr;
    else if (WeaponHands* b = FindWeapon(StoreWeapons::backupWeapon); b && b != mainWeapon.Get())
      backupWeapon = b;
    else if (!b)
      engine::Log::Warning("Player: unknown backup weapon id '" + StoreWeapons::backupWeapon + "'");
  }
  if (!mainWeapon && !weapons.empty()) mainWeapon = weapons.front();

  // The carried magazine is applied only if the same weapon id is carried again, so one weapon's
  // count is not given to another. Reading it back keeps the static equal to what the weapon
  // reports.
  if (WeaponHands* m = mainWeapon.Get(); m && idLastWeaponMain == m->ID) {
    m->set_magazine(magazinMain);
    magazinMain = m->magazine();
  }
  if (WeaponHands* b = backupWeapon.Get(); b && idLastWeaponBackup == b->ID) {
    b->set_magazine(magazinBackup);
    magazinBackup = b->magazine();
  }
  // Has to follow the choice above, since whatever is neither main nor backup is destroyed here.
  // The cleared entries stay in the list as nulls until CollectWeapons rebuilds it.
  if (clearOtherWeapon) {
    for (auto& ref : weapons) {
      WeaponHands* w = ref.Get();
      if (w && w != mainWeapon.Get() && w != backupWeapon.Get()) {
        w->DestroyWeapon();
        ref = nullptr;
      }
    }
  }
}

void Player::Start() {
  // Resumes with the backup in hand if it was in hand when the last scene ended.
  WeaponHands* backup = backupWeapon.Get();
  if (backup && !idLastWeapon.empty() && idLastWeapon == idLastWeaponBackup)
    SelectWeapon(backup);
  else
    SelectWeapon(mainWeapon.Get());
  if (engine::Transform* h = head.Get()) startAngleHead = h->localEulerZ();
  // The scene's health is kept as the maximum before the carried value replaces it. With health 6
  // and currentHealth 4, startHealth is 6 and the indicator shows 4/6.
  startHealth = health;
  if (currentHealth > 0) health = std::clamp(currentHealth, 0, health);
  UpdateIndicatorHealth();
  engine::Log::Info("SpriteWithDamage.sprites.Length:" + std::to_string(SpriteWithDamage::sprites().size()));

  // Pressing the pad both aims and pulls the trigger, dragging only re-aims, and letting go
  // releases the trigger.
  if (TouchButton* aim = buttonAimShot.Get()) {
    aim->pointerDown.event.Add(this, &Player::AimToPoint);
    aim->pointerDown.baseEvent.Add(this, &Player::TriggerShotTrue);
    aim->drag.event.Add(this, &Player::AimToPoint);
    aim->pointerUp.baseEvent.Add(this, &Player::TriggerShotFalse);
  }
  if (engine::Button* b = buttonMainWeapon.Get()) b->onClick.AddListener(this, &Player::SwitchWeapon);
  if (engine::Button* b = buttonAddonWeapon.Get()) b->onClick.AddListener(this, &Player::SwitchWeapon);
  if (engine::Button* b = buttonReload.Get()) b->onClick.AddListener(this, &Player::ReloadWeapon);
}

// --- score, money and health ---

float Player::AddScoresHits(const engine::GameObject* objectHit, float scaleScoresBullet, float maxScores,
                            float scale) {
  // A used-up budget earns neither score nor money.
  if (maxScores == 0) return 0;
  float s = scaleScoresBullet;
  // Factors below 1 are doubled, so 0.5 counts as 1 while 1 stays 1.
  if (s < 1) s *= 2;
  // These are the values for any other part or a null object; head and body replace them below. A
  // head hit with s = 1 and double money gives score 5 and cash 20; with scale 2 the score becomes
  // 10, and a budget of 30 returns 20. Cash is not multiplied by scale.
  float score = s, cash = 2 * s;
  const std::string name = objectHit ? objectHit->name() : std::string();
  if (name == "Голова") {
    score = 5 * s;
    cash = 10 * s;
  } else if (name == "Тело") {
    score = 2.5f * s;
    cash = 5 * s;
  }
  if (IsDoubleScores) score *= 2;
  if (IsDoubleMoney) cash *= 2;
  moneyHits += cash;
  if (score != 0) {
    score *= scale;
    set_scores(scores() + score);
    if (engine::Text* t = textMoney.Get())
      t->text = StoreWeapons::MoneyText(static_cast<int64_t>(std::floor(moneyHits)));
    if (engine::Text* t = textScores.Get()) t->text = std::to_string(static_cast<long long>(std::floor(scores())));
  }
  // The whole score has been credited even if it exceeds the budget; only the remainder is held at
  // 0.
  return std::max(0.0f, maxScores - score);
}

void Player::StrikeZombie() {
  if (isDead) return;
  // Starts the body sway that LateUpdate plays, 15 degrees deep.
  angleStrikeAxe = 0;
  angleDistStrike = 15;
  // Integer division: a startHealth of 6 loses 1 per strike, 20 loses 3.
  health = std::clamp(health - startHealth / 6, 0, startHealth);
  UpdateIndicatorHealth();
  // A nonzero value starts recovery in Update, counting up from the health left after this strike.
  speedHealth = static_cast<float>(health);
  PlaySound(soundDamage.Get());
  if (health == 0 && !godMode) Death();
}

void Player::UpdateIndicatorHealth() {
  // oldHealth starts at -123, a value health does not normally take, so the first call draws the
  // bar.
  if (health == oldHealth) return;
  oldHealth = health;
  UpdateIndicatorHealth(startHealth > 0 ? static_cast<float>(health) / static_cast<float>(startHealth) : 0.0f);
}

void Player::UpdateIndicatorHealth(float percent) {
  engine::RectTransform* bar = displayHealth.Get();
  if (!bar || !std::isfinite(percent)) return;
  // Rounding up to thousandths keeps a sliver visible for any health above zero; 4 of 6 gives
  // 0.667.
  const float p = engine::mathf::Clamp01(std::ceil(percent * 1000) / 1000);
  engine::Transform* indicator = bar->transform()->parent();
  // The bar's parent is hidden at full health, so the indicator appears only once something is
  // lost.
  if (indicator) indicator->gameObject()->SetActive(p < 1);
  bar->transform()->SetLocalScale({p, 1, 1});
  // The colour runs from red when empty towards yellow when full.
  if (engine::Image* img = bar->gameObject()->GetComponent<engine::Image>())
    img->color = engine::Color::Lerp({1, 0, 0, 1}, {1, 1, 0, 1}, p);
}

void Player::Update() {
  if (isDead) return;
  // speedHealth holds health with its fraction and doubles as the switch: 0 means no recovery is
  // running. One point returns per timeRecoveryHealth seconds, so with 2 s a strike down to 3
  // reads 4 two seconds later. Reaching recoveryHealth turns it off.
  if (recoveryHealth > 0 && displayHealth && speedHealth != 0) {
    speedHealth += engine::Time::deltaTime() / std::max(1e-3f, timeRecoveryHealth);
    health = static_cast<int>(std::floor(speedHealth));
    UpdateIndicatorHealth();
    if (health >= recoveryHealth) speedHealth = 0;
  }
  if (switching) {
    // The swing runs on real time, and not at all while the game is paused.
    const float scale = engine::Time::timeScale();
    // timeScaleSwitch is the length of the swing in seconds, so the timer runs from 0 to 1.
    if (scale > 0 && timeScaleSwitch > 0) timerSwitchWeapon += engine::Time::unscaledDeltaTime() / timeScaleSwitch;
    WeaponHands* w = currentWeapon.Get();
    if (timerSwitchWeapon < 1) {
      if (w) w->transform()->SetLocalEulerZ(LerpAngle(startAngleSwitch, targetAngleSwitch, timerSwitchWeapon));
    } else {
      switching = false;
      // Gives back the weapon and the pad, then makes the final angle the aim so that PoseWeapon
      // continues from it without a jump.
      WeaponEnable(true);
      angleMouse = targetAngleSwitch;
    }
  }
}

// --- death ---

void Player::Death() {
  if (isDead) return;
  // Set before anything else, so a callback below that leads back here returns at once, and
  // OnDestroy leaves the carried values reset.
  isDead = true;
  currentHealth = 0;
  ResetWeapon();
  positionDeath = transform()->position();
  if (PlayerMove* m = mover.Get()) m->set_enabled(false);
  TriggerShot(false);
  WeaponEnable(false);
  if (WeaponHands* w = currentWeapon.Get()) {
    // WeaponEnable(false) leaves a reloading weapon enabled, so it is switched off explicitly.
    w->set_enabled(false);
    if (AnimatorSprite* a = w->animator.Get()) a->GotoAndStop(1);
  }
  PlaySound(soundDeath.Get());
  death.Invoke();
  if (engine::GameObject* c = canvas.Get()) c->SetActive(false);
  AimTarget(0);
  if (engine::Transform* h = head.Get()) h->SetLocalEulerZ(0);
  if (engine::Animator* a = animator.Get()) a->Play("Death");
  StopAllRoutines();
  engine::Log::Info("Player died");
  // Called last, when positionDeath and the rest of the death state are already in place.
  listenersDeath.Invoke();
}

void Player::ZombieBeginEath() {
  AreaDamage* area = areaEathDeath.Get();
  // Without an area, or once its health is used up, neither the area nor the eating sound starts.
  if (!area || area->health <= 0) return;
  area->set_enabled(true);
  area->Activation(area->health);
  if (engine::AudioSource* s = sound.Get()) {
    s->Stop();
    if (engine::AudioClip* clip = soundEathDeath.Get()) {
      s->set_clip(clip);
      s->Play();
    }
  }
}

void Player::PlaySound(engine::AudioClip* clip) {
  engine::AudioSource* s = sound.Get();
  if (s && clip) s->PlayOneShot(clip);
}

void Player::LoadScene(const std::string& name) { engine::SceneManager::LoadScene(name); }

void Player::Quit() {
  if (engine::Engine* e = engine::Engine::Current()) e->RequestQuit();
}

// --- aiming and firing ---

void Player::AimToPoint(const engine::PointerEventData& eventData) { AimToScreenPoint(eventData.position); }

void Player::AimToScreenPoint(engine::Vector2 screen) {
  WeaponHands* w = currentWeapon.Get();
  const engine::Camera* cam = engine::Camera::main();
  if (!enabled() || !w || !cam) return;
  const engine::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  engine::Vector2 local{world.x, world.y};
  // Working in the weapon's parent space makes the angle fit SetLocalEulerZ directly, whichever
  // way the character is turned or scaled.
  if (engine::Transform* parent = w->transform()->parent()) local = parent->InverseTransformPoint(local);
  const engine::Vector3 wp = w->transform()->localPosition();
  // The angle is measured from a point boltY above the weapon's pivot. A v of (1, 2) is about 63
  // degrees and is held to 45, while distToAim keeps the unclamped distance of 2.24.
  const engine::Vector2 v{local.x - wp.x, local.y - wp.y - w->boltY};
  distToAim = v.Magnitude();
  angleMouse = std::clamp(std::atan2(v.y, v.x) * engine::mathf::kRad2Deg, -45.0f, 45.0f);
}

void Player::AimTarget(float angle) {
  if (WeaponHands* w = currentWeapon.Get()) w->transform()->SetLocalEulerZ(angle);
  SetLocalZ(head.Get(), angle * 0.5f);
  angleMouse = angle;
}

// The weapon hears of every press and release. The flag LateUpdate fires on is set only if, after
// that call, there are rounds and no reload is running; it then holds until the next TriggerShot.
void Player::TriggerShot(bool keyDown) {
  WeaponHands* w = currentWeapon.Get();
  if (!w) {
    triggerShotWeapon = false;
    return;
  }
  w->OnKeyShot(keyDown);
  triggerShotWeapon = keyDown && w->magazine() > 0 && !w->stateReload;
}

void Player::ReloadWeapon() {
  if (WeaponHands* w = currentWeapon.Get()) w->StartReload();
}

// Turns the weapon to the aim and the head by half as much on top of its starting angle. While the
// weapon reloads, the angle instead follows the progress of its animation; while the pad is merely
// hidden, nothing is written, which leaves the angle to the switch swing in Update.
void Player::PoseWeapon(WeaponHands& w) {
  const bool aimHidden = buttonAimShot && !buttonAimShot->gameObject()->activeSelf();
  engine::Transform* wt = w.transform();
  engine::Transform* h = head.Get();
  if (w.stateReload || aimHidden) {
    const AnimatorSprite* a = w.animator.Get();
    const float total = a ? static_cast<float>(std::max(1, a->totalFrames())) : 1.0f;
    const float f = a ? static_cast<float>(a->currentFrame()) / total : 0.0f;
    const std::string& seq = w.currentSequence();
    bool found = false;
    float angle = 0;
    if (w.stateReload && (seq == w.completeReloadAnim || seq == w.boltAnim) && !seq.empty()) {
      // Rises from level back to the aim over the last quarter: f = 0.875 gives half of
      // angleMouse.
      angle = engine::mathf::Lerp(0, angleMouse, engine::mathf::Clamp01(f - 0.75f) * 4);
      found = true;
    } else if (w.stateReload && f < 0.5f && seq == w.addBulletAnim) {
      // Drops from the aim to level within the first tenth: f = 0.05 is halfway.
      angle = engine::mathf::Lerp(angleMouse, 0, f * 10);
      found = true;
    } else if (w.stateReload && w.boltAnim.empty() && seq == w.addBulletAnim) {
      // With no bolt animation to follow, the bullet sequence itself brings the weapon back up in
      // its last tenth: f = 0.95 is halfway.
      angle = engine::mathf::Lerp(angleMouse, 0, (1 - f) * 10);
      found = true;
    }
    if (found) {
      wt->SetLocalEulerZ(angle);
      SetLocalZ(h, angle * 0.5f + startAngleHead);
    }
  } else {
    wt->SetLocalEulerZ(angleMouse);
    SetLocalZ(h, angleMouse * 0.5f + startAngleHead);
    if (recoil != 0) {
      // Recoil is added on top of the angle just set, so it does not build up from frame to frame.
      // At full recoil the head turns 5 degrees the other way.
      wt->Rotate(recoil);
      if (h && w.recoilMax != 0) h->Rotate(recoil / w.recoilMax * -5);
    }
  }
}

void Player::LateUpdate() {
  if (isDead) return;
  WeaponHands* w = currentWeapon.Get();
  if (!w) return;
  recoil = w->GetRecoil(engine::Time::deltaTime());
  // Posing comes before firing, so the weapon already has this frame's angle and recoil when Shot
  // runs.
  PoseWeapon(*w);
  if (engine::Transform* b = body.Get()) {
    if (angleDistStrike != 0) {
      // The sway goes out and back in 0.4 s. With angleDistStrike 15, angleStrikeAxe is 7.5 after
      // 0.2 s and the body is at -15; at 0.4 s it reaches 15 and both values are cleared. Recoil
      // moves the body only when no sway is running.
      b->SetLocalEulerZ(-engine::mathf::PingPong(angleStrikeAxe * 2, angleDistStrike));
      angleStrikeAxe += angleDistStrike * engine::Time::deltaTime() / 0.4f;
      if (angleStrikeAxe >= angleDistStrike) angleStrikeAxe = angleDistStrike = 0;
    } else if (recoil != 0 && w->recoilMax != 0) {
      b->SetLocalEulerZ(recoil / w->recoilMax * 5);
    }
  }
  if (w->IsReady(triggerShotWeapon)) {
    w->Shot(distToAim);
    AxeStrike();
  }
  // Comes after the shot so that the remembered magazine counts it.
  RememberCarried();
}

void Player::AxeStrike() {
  WeaponHands* w = currentWeapon.Get();
  if (!w) return;
  for (const WeaponAxe& axe : rotateBodyShot) {
    if (axe.idWeapon != w->ID) continue;
    const AnimatorSprite* a = w->animator.Get();
    const int frames = a ? a->totalFrames() : 0;
    // Also covers a missing animator, which counts as 0 frames, so a is not null below.
    if (frames < 3) return;
    AxeStrike(axe.angleBody);
    if (PlayerMove* m = mover.Get()) m->BlockStrikeLeg(static_cast<float>(frames), a->speed);
    return;
  }
}

void Player::AxeStrike(float angleBody) {
  angleStrikeAxe = 0;
  angleDistStrike = angleBody;
}

// --- weapon choice ---

void Player::ShowWeaponButtons() {
  WeaponHands* cur = currentWeapon.Get();
  const bool hasBackup = backupWeapon.Get() != nullptr;
  // Each button is offered only for the weapon not in hand, and neither without a backup.
  ShowObject(buttonMainWeapon.Get(), hasBackup && cur != mainWeapon.Get());
  ShowObject(buttonAddonWeapon.Get(), hasBackup && cur != backupWeapon.Get());
}

// Makes weapon the one in hand and hides the others, of which only main and backup show their
// spare rendering. currentWeapon has to be set before the buttons and the swing are handled, as
// both read it.
void Player::SelectWeapon(WeaponHands* weapon) {
  if (!weapon) {
    engine::Log::Warning("Player: no weapon to select");
    return;
  }
  CollectWeapons();
  for (const auto& ref : weapons) {
    WeaponHands* w = ref.Get();
    // Compared by id, so a second weapon with the same id is left as it is.
    if (!w || w->ID == weapon->ID) continue;
    w->gameObject()->SetActive(false);
    w->SetActiveRenderSpare(w == mainWeapon.Get() || w == backupWeapon.Get());
  }
  currentWeapon = weapon;
  weapon->gameObject()->SetActive(true);
  weapon->SetActiveRenderSpare(false);
  ShowWeaponButtons();
  // weaponSwitch is 0 until the first selection, so the scene's opening weapon appears without a
  // swing or sound.
  if (weaponSwitch != 0) EffectSelectWeapon();
  weaponSwitch = weapon->GetInstanceID();
  RememberCarried();
  engine::Log::Info("Player: weapon in hand " + weapon->ID);
}

void Player::SelectWeapon(const std::string& id) {
  if (WeaponHands* w = FindWeapon(id))
    SelectWeapon(w);
  else
    engine::Log::Warning("Player: unknown weapon id '" + id + "'");
}

// An unknown main id falls back to the first weapon found, while an unknown backup id leaves no
// backup.
void Player::SelectWeapon(const std::string& idMain, const std::string& idBackup) {
  CollectWeapons();
  mainWeapon = FindWeapon(idMain);
  backupWeapon = idBackup.empty() ? nullptr : FindWeapon(idBackup);
  if (!mainWeapon) {
    engine::Log::Warning("Player: unknown weapon id '" + idMain + "'");
    if (!weapons.empty()) mainWeapon = weapons.front();
  }
  SelectWeapon(mainWeapon.Get());
}

// Expects currentWeapon to be the new weapon already. It starts the swing that Update advances and
// finishes.
void Player::EffectSelectWeapon() {
  WeaponEnable(false);
  WeaponHands* w = currentWeapon.Get();
  if (w && w->stateReload) {
    // A weapon still reloading rises to level rather than to the aim, since the reload poses take
    // over from there.
    startAngleSwitch = -60;
    targetAngleSwitch = 0;
    timeScaleSwitch = 1.0f / 6.0f;
  } else {
    startAngleSwitch = -80;
    targetAngleSwitch = angleMouse;
    // Sets the time for 360 degrees per second: from -80 to an aim of 10 takes 90/360 = 0.25 s.
    // The reload case above has the same speed, 60 degrees in 1/6 s.
    timeScaleSwitch = std::fabs((-80 - angleMouse) / 360);
  }
  timerSwitchWeapon = 0;
  switching = true;
  PlaySound(soundSwitch.Get());
  if (w) w->transform()->SetLocalEulerZ(startAngleSwitch);
}

void Player::SwitchWeapon() {
  if (isDead || !backupWeapon) return;
  // If the weapon in hand is neither of the two, this goes to the main one.
  SelectWeapon(currentWeapon.Get() == mainWeapon.Get() ? backupWeapon.Get() : mainWeapon.Get());
}

void Player::TakeMainWeapon() { SelectWeapon(mainWeapon.Get()); }

void Player::TakeAdditWeapon() {
  if (WeaponHands* b = backupWeapon.Get()) SelectWeapon(b);
}

void Player::WeaponEnable(bool value) {
  // A reloading weapon stays enabled so that its reload can go on while the pad is hidden.
  if (WeaponHands* w = currentWeapon.Get()) w->set_enabled(value || w->stateReload);
  ShowObject(buttonAimShot.Get(), value);
}

// --- messages ---

void Player::OnStartMove() {
  const float scale = transform()->localScale().x;
  // Only a change of the x scale, as when the character turns round, replays the swing.
  if (scale == lastScale) return;
  // Must precede EffectSelectWeapon, which takes its target from angleMouse; here the swing ends
  // at 10 degrees.
  AimTarget(10);
  EffectSelectWeapon();
  TriggerShot(false);
  lastScale = scale;
}

void Player::OnBeginStrikeLeg() {
  // Drops a held trigger, so firing after the kick needs a new press.
  TriggerShot(false);
  WeaponEnable(false);
}

void Player::OnStrikeLegComplete() {
  TriggerShot(false);
  WeaponEnable(true);
}

void Player::OnActiveArea() {
  if (PlayerMove* m = mover.Get()) ShowObject(m->buttonStrikeLeg.Get(), false);
}

void Player::OnInactiveArea() {
  if (PlayerMove* m = mover.Get()) ShowObject(m->buttonStrikeLeg.Get(), true);
}

void Player::OnScreenPlayExit(const std::string& /*nameObject*/) {
  if (!gameObject()) return;
  // Disables every component but the transform, this one included.
  for (auto& c : gameObject()->components())
    if (c.get() != transform() && !c->IsDestroyed()) c->set_enabled(false);
}

// Copies ids and counts rather than handles; -1 marks a weapon that is not there.
void Player::RememberCarried() {
  WeaponHands* w = currentWeapon.Get();
  WeaponHands* m = mainWeapon.Get();
  WeaponHands* b = backupWeapon.Get();
  carried_.current = w ? w->ID : std::string();
  carried_.main = m ? m->ID : std::string();
  carried_.magazineMain = m ? m->magazine() : -1;
  carried_.backup = b ? b->ID : std::string();
  carried_.magazineBackup = b ? b->magazine() : -1;
}

void Player::OnDestroy() {
  listenersDeath.Clear();
  godMode = false;
  // After a death nothing is written, so the next scene starts with full health and no carried
  // weapons.
  if (!isDead) {
    idLastWeapon = carried_.current;
    idLastWeaponMain = carried_.main;
    magazinMain = carried_.magazineMain;
    // Grants the recovery that was still due: health 2 with recoveryHealth 3 carries over 3.
    currentHealth = std::max(health, recoveryHealth);
    if (!carried_.backup.empty()) {
      idLastWeaponBackup = carried_.backup;
      magazinBackup = carried_.magazineBackup;
    }
  }
  // Cleared only while it still refers to this player or to nothing, so a newer player that
  // registered in its Awake is kept.
  if (onStage.raw_id() == GetInstanceID() || onStage.IsNull()) onStage = nullptr;
}

}  // namespace game

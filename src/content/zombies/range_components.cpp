/*
 * Runs the shooting range: boards that take hits, fall and stand up again, a rack that hands out
 * weapons, keyboard control, a log and a bot. The bot injects keys and mouse input, and
 * DesktopControls turns the keys into events on the same on-screen widgets a finger would use. The
 * rack and the boards reach the player through Player::onStage. The log polls the weapon in hand
 * each frame and counts hits from the static counter that the boards raise.
 */
#include "content/zombies/range_components.h"

#include <algorithm>
#include <cmath>

#include "damage/area_damage.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "player/hit_bullet.h"
#include "player/weapon_cartridge.h"
#include "player/weapon_hands.h"

namespace game::content {

// --- targets ---

void RangeTarget::DeclareMethods(engine::MethodTable& m) { m.Add("Revive", &RangeTarget::Revive); }

// Registers the board with the cartridges' shared list, which OnDestroy must undo, and listens to
// each damage area so that OnAreaWorn can darken it.
void RangeTarget::Start() {
  health = startHealth;
  WeaponCartridge::AddEntityTriggers(this);
  for (const auto& ref : areas())
    if (AreaDamage* a = ref.Get()) a->AddListener(this, &RangeTarget::OnAreaWorn);
}

void RangeTarget::OnDestroy() { WeaponCartridge::RemoveEntityTriggers(this); }

void RangeTarget::OnHitBullet(const HitBullet& hit) {
  ++hitsTaken;
  const engine::Collider2D* c = hit.collider.Get();
  engine::GameObject* part = c ? c->gameObject() : nullptr;
  // The state is read before any damage is dealt, because this very hit may bring the board down.
  // The killing shot thus still scores at the full factor of 1, and only hits on a board already
  // down score at 0.5.
  const bool wasDead = isDead;
  HitTestArea(hit.raycastHit.point, hit.damage);
  if (!wasDead) HealthDamage(hit.damage);
  if (Player* p = Player::onStage.Get()) {
    const WeaponCartridge* cart = hit.cartridge.Get();
    p->AddScoresHits(part, cart ? cart->GetScaleScoresBullet() : 1.0f, maxScores, wasDead ? 0.5f : 1.0f);
  }
  // A hit without a collider has been counted and scored by now, but there is no part to put a
  // mark on.
  if (!part || !markSprite) return;
  // A mark where the bullet struck, on the part it struck; the oldest goes when all are used.
  engine::SpriteRenderer* mark = nullptr;
  if (static_cast<int>(marks_.size()) < maxMarks) {
    engine::GameObject* go = engine::GameObject::Create("HitMark", part->transform());
    mark = go->AddComponent<engine::SpriteRenderer>();
    mark->set_sprite(markSprite.Get());
    mark->set_sortingLayerName("Characters");
    marks_.emplace_back(mark);
  } else {
    // Once the list is full it is used as a ring. With maxMarks at 3, the reused slots run 0, 1,
    // 2, and then 3 % 3 brings it back to 0. Taking the remainder before the access keeps the
    // index in range.
    nextMark_ %= maxMarks;
    mark = marks_[static_cast<size_t>(nextMark_++)].Get();
    if (mark) mark->transform()->SetParent(part->transform(), false);
  }
  if (!mark) return;
  if (const engine::SpriteRenderer* own = part->GetComponent<engine::SpriteRenderer>())
    mark->set_sortingOrder(own->sortingOrder() + 1);
  // The hit point is converted from world space to the part's own space, so the mark stays on its
  // spot while the board tips over.
  const engine::Vector2 local = part->transform()->InverseTransformPoint(hit.raycastHit.point);
  mark->transform()->SetLocalPosition({local.x, local.y, 0});
  // Turns each mark by an angle taken from the hit's id, so neighbouring marks look different: id
  // 1 gives 47 degrees, id 8 gives 376 % 360 = 16.
  mark->transform()->SetLocalEulerZ(static_cast<float>((hit.id * 47) % 360));
  // A reused mark may have been hidden by Revive, so it has to be switched on again.
  mark->gameObject()->SetActive(true);
}

// Revive hides marks and keeps them in the list, so the list's size would not tell how many are
// visible.
int RangeTarget::marksShown() const {
  int n = 0;
  for (const auto& m : marks_)
    if (m && m->gameObject()->activeSelf()) ++n;
  return n;
}

void RangeTarget::OnAreaWorn(AreaDamage* area) {
  // A worn-out area darkens its part a step, so the board shows where it took the most.
  if (!area) return;
  if (engine::SpriteRenderer* r = area->GetComponent<engine::SpriteRenderer>()) {
    engine::Color c = r->color();
    // Green and blue drop together while red stays, so a white part turns redder: 1.0, 0.88, 0.76,
    // 0.64, 0.52, and then the floor of 0.45.
    const float k = std::max(0.45f, c.g - 0.12f);
    r->set_color({c.r, k, k, c.a});
  }
}

void RangeTarget::Death() {
  // Without this check a second call would log the fall again and schedule another Revive.
  if (isDead) return;
  Entity::Death();
  engine::Log::Info("Range: target " + gameObject()->name() + " down");
  // Revive is called by name, so this string must match the one registered in DeclareMethods.
  Invoke("Revive", 2.5f);
}

// Resetting fall_ along with isDead matters: Update stops at 1, so a leftover value would keep the
// board from tipping over the next time.
void RangeTarget::Revive() {
  isDead = false;
  health = startHealth;
  fall_ = 0;
  transform()->SetLocalEulerZ(0);
  for (const auto& m : marks_)
    if (m) m->gameObject()->SetActive(false);
  for (const auto& ref : areas())
    if (AreaDamage* a = ref.Get())
      if (engine::SpriteRenderer* r = a->GetComponent<engine::SpriteRenderer>()) r->set_color(engine::Color::White());
}

void RangeTarget::Update() {
  if (!isDead || fall_ >= 1) return;
  // The fall takes 0.35 seconds. Squaring the progress makes it speed up: halfway through, the
  // board is at -80 * 0.25 = -20 degrees, and it ends at -80.
  fall_ = std::min(1.0f, fall_ + engine::Time::deltaTime() / 0.35f);
  transform()->SetLocalEulerZ(-80 * fall_ * fall_);
}

// --- rack ---

void RangeRack::Use() {
  Player* p = Player::onStage.Get();
  if (!p || ids.empty()) return;
  // Steps to the next weapon and wraps round: with three ids, index 2 is followed by 0.
  index = (index + 1) % static_cast<int>(ids.size());
  const std::string& main = ids[static_cast<size_t>(index)];
  // The first weapon on the rack serves as the backup for all the others. When it is itself the
  // choice, the backup is left empty so that it is not given twice.
  p->SelectWeapon(main, main == ids.front() ? std::string() : ids.front());
  if (engine::Transform* h = highlight.Get(); h && index < static_cast<int>(slots.size()))
    h->SetLocalPosition({slots[static_cast<size_t>(index)].x, slots[static_cast<size_t>(index)].y, 0});
  engine::Log::Info("Range: rack gives " + main);
}

// --- desktop keys ---

namespace {
// A hidden or disabled control ignores the key. Press and release carry the same pointer id, so
// the control can match one to the other.
void Press(TouchButtonPointer* b, bool down) {
  if (!b || !b->isActiveAndEnabled()) return;
  engine::PointerEventData data;
  data.pointerId = -1;
  if (down)
    b->OnPointerDown(data);
  else
    b->OnPointerUp(data);
}

void Click(engine::Button* b) {
  if (b && b->isActiveAndEnabled()) b->onClick.Invoke();
}
}  // namespace

void DesktopControls::Update() {
  using engine::KeyCode;
  // Two keys can drive one button, so it is released only when neither is held: with A and the
  // left arrow both down, letting go of A keeps the player walking.
  auto edge = [](KeyCode a, KeyCode b, TouchButtonPointer* button) {
    if (engine::Input::GetKeyDown(a) || engine::Input::GetKeyDown(b)) Press(button, true);
    if ((engine::Input::GetKeyUp(a) || engine::Input::GetKeyUp(b)) && !engine::Input::GetKey(a) &&
        !engine::Input::GetKey(b))
      Press(button, false);
  };
  edge(KeyCode::A, KeyCode::LeftArrow, left.Get());
  edge(KeyCode::D, KeyCode::RightArrow, right.Get());
  edge(KeyCode::Space, KeyCode::Space, kick.Get());
  if (engine::Input::GetKeyDown(KeyCode::Q)) {
    // Only one of the two switch buttons shows at a time, so Q goes to whichever is active.
    engine::Button* m = mainWeapon.Get();
    Click(m && m->isActiveAndEnabled() ? m : addonWeapon.Get());
  }
  if (engine::Input::GetKeyDown(KeyCode::E)) Click(use.Get());
  if (engine::Input::GetKeyDown(KeyCode::R)) Click(reload.Get());
}

// --- log ---

void RangeLog::Flush() {
  // An empty id means there is nothing to report. Clearing it at the end makes a second call in a
  // row do nothing.
  if (id_.empty()) return;
  engine::Log::Info("Range: " + id_ + " fired " + std::to_string(shots_) + " shots, " + std::to_string(reloads_) +
                    " reloads begun, " + std::to_string(reloadsDone_) + " ended, " +
                    std::to_string(RangeTarget::hitsTaken - hitsAtStart_) + " hits");
  id_.clear();
}

void RangeLog::LateUpdate() {
  const Player* p = Player::onStage.Get();
  WeaponHands* w = p ? p->currentWeapon.Get() : nullptr;
  // A change of weapon closes the old record and takes new starting values. The reload state is
  // copied too, so a reload already under way is not counted as begun.
  if (w != watched_.Get()) {
    Flush();
    watched_ = w;
    if (!w) return;
    id_ = w->ID;
    lastMagazine_ = w->magazine();
    shots_ = reloads_ = reloadsDone_ = 0;
    hitsAtStart_ = RangeTarget::hitsTaken;
    reloading_ = w->stateReload;
  }
  if (!w) return;
  const int mag = w->magazine();
  // Shots are inferred from drops in the magazine: going from 7 to 5 adds 2, while the rise after
  // a reload adds nothing. Weapons without a magazine size add no shots.
  if (w->magazineMax <= 0 || mag < lastMagazine_) shots_ += w->magazineMax <= 0 ? 0 : lastMagazine_ - mag;
  lastMagazine_ = mag;
  if (w->stateReload && !reloading_) {
    ++reloads_;
    engine::Log::Info("Range: " + id_ + " reload begins");
  }
  if (!w->stateReload && reloading_) {
    ++reloadsDone_;
    engine::Log::Info("Range: " + id_ + " reload ends with " + std::to_string(mag) + " in the magazine");
  }
  reloading_ = w->stateReload;
}

// --- bot ---

void RangeBot::Key(int key, bool down) {
  if (auto* input = engine::Engine::Current()->FindModule<engine::InputModule>())
    input->InjectKey(static_cast<engine::KeyCode>(key), down);
}

// Plays a fixed script counted in frames, one weapon per phase: rack at 0, walk from 2, fire from
// 26, reload at 64, fire again from 90. Each phase after the first uses the rack once, so ids has
// to follow the rack's order for k to name the weapon in hand. The count stands still while there
// is no input module, camera or weapon list.
void RangeBot::Update() {
  auto* input = engine::Engine::Current()->FindModule<engine::InputModule>();
  const engine::Camera* cam = engine::Camera::main();
  if (!input || !cam || ids.empty()) return;
  const int phase = frame_ / kPhaseFrames, f = frame_ % kPhaseFrames;
  const int k = phase % static_cast<int>(ids.size());
  const std::string& id = ids[static_cast<size_t>(k)];
  ++frame_;
  using engine::KeyCode;
  auto press = [&](KeyCode key, const char* what) {
    Key(static_cast<int>(key), true);
    if (what) engine::Log::Info(std::string("Range bot: ") + what);
  };
  auto release = [&](KeyCode key) { Key(static_cast<int>(key), false); };

  if (f == 0 && phase > 0) press(KeyCode::E, "use the rack");
  if (f == 1 && phase > 0) release(KeyCode::E);
  // Walk a little every phase, right then left, so the character stays near the middle.
  const KeyCode walk = phase % 2 == 0 ? KeyCode::D : KeyCode::A;
  if (f == 2) press(walk, phase % 2 == 0 ? "walk right" : "walk left");
  if (f == 22) release(walk);

  // Aim at a target on screen (the head every other phase), clear of the buttons.
  engine::Vector2 aim{640, 400};
  std::vector<engine::Vector2> visible;
  for (const auto& ref : targets) {
    const engine::Transform* t = ref.Get();
    if (!t || std::fabs(engine::mathf::DeltaAngle(0, t->eulerZ())) > 5) continue;  // a board that is down
    const engine::Vector2 at = t->TransformPoint({0, phase % 2 ? 1.62f : 1.05f});
    const engine::Vector3 s = cam->WorldToScreenPoint({at.x, at.y, 0});
    // At 1280 by 720 this window avoids the controls' default places: the move buttons end at x =
    // 290, the reload button starts at 1012, and the kick button's top is at y = 150.
    if (s.x > 300 && s.x < 1000 && s.y > 155) visible.push_back({s.x, s.y});
  }
  if (!visible.empty()) aim = visible[static_cast<size_t>(phase) % visible.size()];
  const bool auto_ = k < static_cast<int>(automatic.size()) && automatic[static_cast<size_t>(k)];
  // Automatic weapons hold the button for the whole burst. The others press for four frames in
  // every ten, at 30, 40, 50 and 60, the last cut short at 62.
  bool wantDown = false;
  // Fire once the switch swing is over, then again after the reload.
  if (f >= 26 && f < 62) wantDown = auto_ ? true : (f % 10) < 4;
  if (f >= 90 && f < 98) wantDown = auto_ || f < 94;
  if (f == 26) engine::Log::Info("Range bot: fire " + id);
  // The button is sent only when its state changes. While it stays down, only the aim is updated,
  // so the burst follows the target.
  if (wantDown != mouseDown_) {
    input->InjectMouseButton(0, wantDown, aim);
    mouseDown_ = wantDown;
  } else if (mouseDown_) {
    input->InjectMouseMove(aim);
  }
  if (f == 64) press(KeyCode::R, "reload");
  if (f == 65) release(KeyCode::R);
  if (f == 72 && phase % 2 == 1) press(KeyCode::Space, "kick");
  if (f == 74 && phase % 2 == 1) release(KeyCode::Space);
  // Switch to the backup and back while the reload runs (the reload carries on in the hand).
  if (phase % 4 == 2 && (f == 76 || f == 84)) press(KeyCode::Q, "switch weapons");
  // The key has to come up before frame 84, or the second Q would not register as a new press.
  if (phase % 4 == 2 && (f == 77 || f == 85)) release(KeyCode::Q);
}

}  // namespace game::content

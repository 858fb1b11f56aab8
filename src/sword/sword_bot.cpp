/*
 * Plays the sword mode by itself, reading the game's state but acting through injected mouse and
 * key input. Update first finishes a pending click, then logs progress and runs the current phase:
 * press Start in the menu, play, and after a win wait and perhaps quit. Play loops through three
 * moves: Walk carries the sword forward until a wall, a gap or a stall, Raise sets the blade
 * upright, and Swing turns it over the top to pull the character on. Keys go through Hold, which
 * remembers what is down.
 */
#include "sword/sword_bot.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"
#include "sword/main_mgr.h"
#include "sword/main_ui.h"
#include "sword/player_controller.h"
#include "sword/stage_mgr.h"

namespace game {

namespace {
engine::InputModule* InputOf() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->FindModule<engine::InputModule>() : nullptr;
}
// held_ is indexed in this order, and Hold ignores a key that is not listed here.
constexpr engine::KeyCode kKeys[] = {engine::KeyCode::D, engine::KeyCode::L, engine::KeyCode::J, engine::KeyCode::A};
}  // namespace

void SwordBot::Click(const char* objectName) {
  engine::GameObject* go = engine::GameObject::Find(objectName);
  engine::Engine* e = engine::Engine::Current();
  engine::UiModule* ui = e ? e->FindModule<engine::UiModule>() : nullptr;
  engine::InputModule* input = InputOf();
  const auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !ui || !input) return;
  clickAt_ = ui->LocalToScreen(go->transform()).MultiplyPoint(rect->rect().center());
  input->InjectMouseMove(clickAt_);
  // Only the press is sent here; clickUp_ makes the next Update send the release at the same
  // point.
  input->InjectMouseButton(0, true, clickAt_);
  clickUp_ = true;
  engine::Log::Info(std::string("Bot: press ") + objectName);
}

void SwordBot::Hold(engine::KeyCode key, bool down) {
  for (size_t i = 0; i < 4; ++i) {
    // Only changes are injected, so the moves can state the wanted key state on every frame.
    if (kKeys[i] != key || held_[i] == down) continue;
    held_[i] = down;
    if (engine::InputModule* input = InputOf()) input->InjectKey(key, down);
  }
}

void SwordBot::ReleaseAll() {
  for (engine::KeyCode k : kKeys) Hold(k, false);
}

void SwordBot::Watch() {
  const StageMgr* stages = StageMgr::Instance.Get();
  const PlayerController* pc = PlayerController::Instance.Get();
  if (!stages || !pc) return;
  if (stages->activeStage != stage_) {
    stage_ = stages->activeStage;
    const Sword* s = pc->sword.Get();
    engine::Log::Info("Bot: stage " + std::to_string(stage_) + " with sword length " +
                      std::to_string(s ? s->length : 0));
    // The best x is forgotten on a new stage, so progress is measured afresh from wherever the
    // character then stands.
    bestX_ = -1e9f;
  }
  const int cp = stages->Get_CheckPointIndex(pc->checkPoint_Curr.Get());
  if (cp != checkpoint_ && cp >= 0) {
    engine::Log::Info("Bot: checkpoint " + std::to_string(cp) + " in stage " + std::to_string(stage_));
  }
  checkpoint_ = cp;
}

namespace {
// The blade's angle from upright, anticlockwise positive, in -180..180.
float BladeAngle(const Sword& sword) {
  // An eulerZ of 350 becomes 530, then 170 after fmod, then -10. fmod keeps the sign of its input,
  // hence the correction for negative results.
  float a = std::fmod(sword.transform()->eulerZ() + 180.0f, 360.0f);
  if (a < 0) a += 360;
  return a - 180;
}
// True when there is no ground under a point within `depth`.
bool DropAt(engine::Vector2 at, float depth) {
  // All hits are examined, since triggers and colliders without the Wall tag may lie in front of
  // the ground.
  for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(at, {0, -1}, depth)) {
    const engine::Collider2D* c = hit.collider.Get();
    if (c && !c->isTrigger() && c->gameObject()->CompareTag("Wall")) return false;
  }
  return true;
}
// Distance to the nearest wall straight ahead of a point, or a large value.
float WallAhead(engine::Vector2 from, float range) {
  for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(from, {1, 0}, range)) {
    const engine::Collider2D* c = hit.collider.Get();
    if (c && !c->isTrigger() && c->gameObject()->CompareTag("Wall")) return hit.distance;
  }
  // The large value makes every "wall closer than" test false without a special case.
  return 1e9f;
}
}  // namespace

// Keeps the blade near an angle by tapping the two turn keys.
void SwordBot::Steer(float angle, float target, float slack) {
  // L turns the blade clockwise, which lowers the angle, and J raises it. With target 0 and slack
  // 6, an angle of 10 holds L, -10 holds J, and 3 releases both.
  Hold(engine::KeyCode::L, angle > target + slack);
  Hold(engine::KeyCode::J, angle < target - slack);
}

void SwordBot::Play() {
  const PlayerController* pc = PlayerController::Instance.Get();
  const PlayerActor* p = pc ? pc->player.Get() : nullptr;
  const Sword* sword = pc ? pc->sword.Get() : nullptr;
  const StageMgr* stages = StageMgr::Instance.Get();
  if (!pc || !p || !sword || !pc->useControl() || (stages && stages->stage_Completed)) {
    ReleaseAll();
    stuck_ = 0;
    move_ = Move::Walk;
    return;
  }
  const float dt = engine::Time::unscaledDeltaTime();
  const engine::Vector3 at = p->transform()->position();
  // Only a gain of more than 0.25 over the best x counts as progress: from a best of 10, reaching
  // 10.2 still adds to the stuck time, while 10.3 clears it.
  if (at.x > bestX_ + 0.25f) {
    bestX_ = at.x;
    stuck_ = 0;
  } else {
    stuck_ += dt;
  }
  if (stuck_ > stuckRetry) {
    engine::Log::Info("Bot: stuck at x " + std::to_string(static_cast<int>(at.x)) + ", back to the checkpoint");
    ReleaseAll();
    Click("Reset");
    stuck_ = 0;
    move_ = Move::Walk;
    // The checkpoint may lie behind the old best x, so that mark is dropped or the walk back would
    // count as being stuck.
    bestX_ = -1e9f;
    return;
  }
  const float a = BladeAngle(*sword);
  const float wall = WallAhead(at, 3);
  moveTime_ += dt;
  // The destructor stores this frame's angle on leaving the function, after the switch has run, so
  // Swing still sees the previous frame's angle in lastAngle_.
  struct Remember {
    float& to;
    float value;
    ~Remember() { to = value; }
  } remember{lastAngle_, a};
  switch (move_) {
    case Move::Walk:
      Hold(engine::KeyCode::A, false);
      Hold(engine::KeyCode::D, true);
      airTime_ = p->isGrounded ? 0 : airTime_ + dt;
      // In the air the target is at first the blade's own angle, which releases both turn keys.
      // After 1.2 seconds it is always 90 degrees further on, which keeps J held.
      if (p->isGrounded)
        Steer(a, carryAngle, 12);
      else
        // Propped up on its own blade, the character turns it to come down.
        Steer(a, airTime_ > 1.2f ? a + 90 : a, 1);
      if ((p->isGrounded && (wall < approach || DropAt({at.x + gapLookNow_, at.y}, gapDepth))) ||
          stuck_ > blockedAfter) {
        move_ = Move::Raise;
        moveTime_ = 0;
        // Each try stands a little farther off than the one before, as a player would vary it.
        ++tries_;
        // tries_ of 1, 2 and 3 add 0.2, 0.4 and 0.6, and 4 adds nothing again. The look-ahead
        // below cycles over 3, so the pair of values repeats only after 12 tries.
        standOffNow_ = standOff + 0.2f * static_cast<float>(tries_ % 4);
        gapLookNow_ = gapLook - 0.07f * static_cast<float>(tries_ % 3);
      }
      break;
    case Move::Raise:
      // Stand a little off the wall with the blade upright.
      Hold(engine::KeyCode::D, false);
      Hold(engine::KeyCode::A, wall < standOffNow_);
      Steer(a, 0, 6);
      // The 2-second limit moves on even if the blade cannot be brought upright or there is no
      // room to step back.
      if ((std::fabs(a) < 8 && wall >= standOffNow_) || moveTime_ > 2) {
        move_ = Move::Swing;
        moveTime_ = 0;
        swept_ = 0;
        swingFromY_ = at.y;
      }
      break;
    // L stays held for the first 120 degrees of sweep. From there to 200 it is held only while the
    // blade touches something or the character is grounded.
    case Move::Swing: {
      // Over the top clockwise; once the blade has come forward and down, or the character has
      // been lifted, it walks on. The sweep is counted so a turn through the back ends it too.
      float step = a - lastAngle_;
      // Crossing the back makes the raw difference jump: from -170 to 170 is 340, which becomes
      // -20, so swept_ correctly grows by 20 clockwise degrees.
      if (step > 180) step -= 360;
      if (step < -180) step += 360;
      swept_ -= step;
      Hold(engine::KeyCode::A, false);
      Hold(engine::KeyCode::J, false);
      // A blade that has let go in the air stops turning, so its spin cannot throw the character back.
      Hold(engine::KeyCode::L, swept_ < 200 && (sword->isHit || p->isGrounded || swept_ < 120));
      // Clockwise is negative for blade angles but positive for swept_, hence the minus sign: a
      // walkOverAngle of -60 would mean walking on after 60 degrees of sweep.
      Hold(engine::KeyCode::D, swept_ > -walkOverAngle || at.y > swingFromY_ + 1);
      if (swept_ >= 200 || moveTime_ > 4) {
        move_ = Move::Walk;
        moveTime_ = 0;
      }
      break;
    }
  }
}

void SwordBot::Update() {
  if (clickUp_) {
    if (engine::InputModule* input = InputOf()) input->InjectMouseButton(0, false, clickAt_);
    clickUp_ = false;
    // The release takes a frame of its own, so a click's press and release fall in different
    // updates and no new click can overlap it.
    return;
  }
  const MainUI* ui = MainUI::Instance.Get();
  const TransitionItem* fade = ui ? ui->transition.Get() : nullptr;
  const bool fading = fade && fade->running();
  Watch();
  switch (phase_) {
    case Phase::Menu:
      if (MainMgr::CompareState(MAIN_STATE::GAME)) {
        phase_ = Phase::Playing;
      } else if (MainMgr::CompareState(MAIN_STATE::MENU) && !fading) {
        // Unscaled time keeps this delay independent of the game's time scale.
        wait_ += engine::Time::unscaledDeltaTime();
        if (wait_ > 0.5f) {
          Click("Start");
          phase_ = Phase::Playing;
          wait_ = 0;
        }
      }
      break;
    case Phase::Playing: {
      if (MainMgr::CompareState(MAIN_STATE::RESULT)) {
        ReleaseAll();
        engine::Log::Info("Bot: won");
        phase_ = Phase::Won;
        break;
      }
      const engine::GameObject* tutorial = ui ? ui->tutorial.Get() : nullptr;
      // The tutorial is closed before play goes on, and the keys are let go so that none stays
      // down meanwhile.
      if (tutorial && tutorial->activeInHierarchy() && !fading) {
        ReleaseAll();
        Click("TutorialClose");
        break;
      }
      if (!fading) Play();
      break;
    }
    case Phase::Won:
      wonFor_ += engine::Time::unscaledDeltaTime();
      if (quitAfterWin && wonFor_ > 3) {
        engine::Log::Info("Bot: done");
        if (engine::Engine* e = engine::Engine::Current()) e->RequestQuit();
        // Clearing the flag makes the quit request go out only once, though this phase keeps
        // running.
        quitAfterWin = false;
      }
      break;
  }
}

}  // namespace game

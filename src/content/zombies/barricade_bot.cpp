/*
 * Plays the barricade level through injected touches and the E key instead of calling the level's
 * code. Start launches Play, which looks at the state every half second and awaits each purchase
 * or repair, so these steps do not overlap. Update runs beside it, lets the use key go and notices
 * that the wall is gone, which ends Play's loop. Widgets are found by path, so the names given in
 * the scene builder must stay in step with the paths here.
 */
#include "content/zombies/barricade_bot.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace game::content {

namespace {
constexpr int kBarricadeFinger = 1;

void BarricadeSay(const std::string& line) { engine::Log::Info("Barricade bot: " + line); }

engine::InputModule* BarricadeInput() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->FindModule<engine::InputModule>() : nullptr;
}

void BarricadeUseKey(bool down) {
  if (engine::InputModule* in = BarricadeInput()) in->InjectKey(engine::KeyCode::E, down);
}
}  // namespace

void BarricadeBot::Start() { StartRoutine(Play()); }

void BarricadeBot::Update() {
  // BuyAndLay sets the count to 2: the first update leaves 1 and the second reaches 0 and lifts
  // the key.
  if (useFrames_ > 0 && --useFrames_ == 0) BarricadeUseKey(false);
  if (!wallDown_ && engine::Time::time() > 1 && !engine::GameObject::Find("Barricade")) {
    wallDown_ = true;
    BarricadeSay("the wall is down, fighting on foot");
  }
}

bool BarricadeBot::UseShown() const {
  const engine::GameObject* use = engine::GameObject::Find("Canvas/Use");
  return use && use->activeInHierarchy();
}

float BarricadeBot::WallFill() const {
  const engine::GameObject* bar = engine::GameObject::Find("BarricadeCanvas/WallHealth/Bar");
  // The bar shows from the first hit on; before that the wall is whole.
  if (!bar || !bar->activeInHierarchy()) return 1;
  // The bar's x scale is read as the fill, so 0.6 counts as 60% and is under the default
  // repairBelow of 0.75.
  return bar->transform()->localScale().x;
}

engine::Routine BarricadeBot::Tap(std::string path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  auto* rect = go && go->activeInHierarchy() ? go->GetComponent<engine::RectTransform>() : nullptr;
  engine::InputModule* in = BarricadeInput();
  // A missing or hidden target is logged and the routine ends at once, so the caller goes on to
  // its next step.
  if (!rect || !in) {
    BarricadeSay("cannot tap \"" + path + "\"");
    co_return;
  }
  engine::Vector2 c[4];
  rect->GetWorldCorners(c);
  // Corners 0 and 2 are opposite, so their mean is the centre: (10, 20) and (110, 60) give (60,
  // 40).
  const engine::Vector2 at{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  in->InjectTouch(kBarricadeFinger, engine::TouchPhase::Began, at);
  // Keeps the press and the release in different frames.
  co_await engine::Wait::NextFrame();
  in->InjectTouch(kBarricadeFinger, engine::TouchPhase::Ended, at);
  // A player's next tap comes a moment later, once what this one opened is on screen.
  co_await engine::Wait::Seconds(0.25);
  BarricadeSay("tap \"" + path + "\"");
}

engine::Routine BarricadeBot::BuyAndLay(std::string mine) {
  // None owned: choosing it opens the mine store.
  co_await Tap("BarricadeCanvas/Mine " + mine);
  if (const engine::GameObject* store = engine::GameObject::Find("BarricadeCanvas/MineStore");
      store && store->activeSelf()) {
    co_await Tap("BarricadeCanvas/MineStore/Buy " + mine);
    co_await Tap("BarricadeCanvas/MineStore/Close");
    // Buying does not choose the mine, so its button is tapped again once the store is closed.
    co_await Tap("BarricadeCanvas/Mine " + mine);
  }
  while (!UseShown()) co_await engine::Wait::NextFrame();
  BarricadeSay("lay a mine");
  BarricadeUseKey(true);
  useFrames_ = 2;
  co_await engine::Wait::Seconds(0.5);
  // Without a mine the use button opens the mine store: close it again.
  if (const engine::GameObject* store = engine::GameObject::Find("BarricadeCanvas/MineStore");
      store && store->activeSelf())
    co_await Tap("BarricadeCanvas/MineStore/Close");
}

engine::Routine BarricadeBot::Repair() {
  BarricadeSay("the wall is at " + std::to_string(static_cast<int>(WallFill() * 100)) + "%, repair it");
  co_await Tap("BarricadeCanvas/Repair");
  co_await Tap("BarricadeCanvas/RepairPanel/Add");
  co_await Tap("BarricadeCanvas/RepairPanel/Close");
}

engine::Routine BarricadeBot::Play() {
  // The first crowd meets the wall; the mines are for the quick and the heavy ones.
  bool smallLaid = false, heavyLaid = false;
  while (!wallDown_) {
    co_await engine::Wait::Seconds(0.5);
    // The marks 22 and 36 sit 4 above the quick and heavy groups' delays of 18 and 32.
    if (!smallLaid && engine::Time::time() > 22) {
      // Set before the attempt, so a mine whose taps fail is not tried again.
      smallLaid = true;
      co_await BuyAndLay("small");
    }
    if (repairs > 0 && WallFill() < repairBelow) {
      --repairs;
      co_await Repair();
    }
    if (!heavyLaid && engine::Time::time() > 36) {
      heavyLaid = true;
      co_await BuyAndLay("heavy");
    }
  }
}

}  // namespace game::content

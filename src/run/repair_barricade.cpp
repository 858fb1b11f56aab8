/*
 * Sells barricade health and draws it as a number and a coloured bar. The health lives in the
 * static ZombieBarricade::currentHealth, so the panel works with or without a wall on stage. Awake
 * creates the ScreenMenu that opens and closes the panel, and Start uses it to close. A purchase
 * changes the static value, saves it, passes it to a standing wall and then redraws. The HSV
 * helpers let the bar's colour travel through the hues instead of mixing red, green and blue.
 */
#include "run/repair_barricade.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/screen_menu.h"
#include "save/player_prefs_file.h"
#include "store/store_weapons.h"
#include "zombies/zombie_barricade.h"

namespace game {

namespace {
struct RepairHsv {
  float h, s, v;
};

// Hue is scaled to 0..1, with one sixth for each sector between neighbouring primary and secondary
// colours. Pure green gives (0 - 0) / 1 + 2 = 2, and 2 / 6 = 0.333. Greys have no hue and get 0;
// black also gets saturation 0, which avoids dividing by zero.
RepairHsv RepairToHsv(engine::Color c) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
  float h = 0;
  if (d > 0) {
    if (mx == c.r)
      h = std::fmod((c.g - c.b) / d, 6.0f);
    else if (mx == c.g)
      h = (c.b - c.r) / d + 2;
    else
      h = (c.r - c.g) / d + 4;
    h /= 6;
    // fmod keeps the sign, so a red with more blue than green comes out negative: (1, 0, 0.5)
    // gives -0.5 / 6 = -0.083, which wraps to 0.917.
    if (h < 0) h += 1;
  }
  return {h, mx > 0 ? d / mx : 0.0f, mx};
}

engine::Color RepairFromHsv(RepairHsv c, float alpha) {
  const float h6 = (c.h - std::floor(c.h)) * 6;
  // The remainder matters when rounding lifts h6 to exactly 6, as with a tiny negative hue; that
  // is sector 0 again, not a seventh one.
  const int sector = static_cast<int>(h6) % 6;
  const float f = h6 - std::floor(h6);
  const float p = c.v * (1 - c.s), q = c.v * (1 - c.s * f), t = c.v * (1 - c.s * (1 - f));
  switch (sector) {
    case 0:
      return {c.v, t, p, alpha};
    case 1:
      return {q, c.v, p, alpha};
    case 2:
      return {p, c.v, t, alpha};
    case 3:
      return {p, q, c.v, alpha};
    case 4:
      return {t, p, c.v, alpha};
    default:
      return {c.v, p, q, alpha};
  }
}

void RepairShowWidget(engine::Component* widget, bool shown) {
  if (widget && widget->gameObject()) widget->gameObject()->SetActive(shown);
}
bool RepairWidgetShown(const engine::Component* widget) {
  return widget && widget->gameObject() && widget->gameObject()->activeSelf();
}

// A health no wall and no save has set yet (−1) is a new wall's: full. Repairing it must not
// lower it to the repair's size.
float RepairKnownHealth() {
  return ZombieBarricade::currentHealth < 0 ? ZombieBarricade::maxHealth : ZombieBarricade::currentHealth;
}
}  // namespace

// The hue moves straight along the number line, not the shorter way round the circle: from 0.9 to
// 0.1 it passes 0.5. Between red (0) and green (0.333), f = 0.5 gives 0.167, which is yellow.
engine::Color LerpHue(engine::Color from, engine::Color to, float f) {
  const RepairHsv a = RepairToHsv(from), b = RepairToHsv(to);
  return RepairFromHsv({a.h + (b.h - a.h) * std::clamp(f, 0.0f, 1.0f), b.s, b.v}, to.a);
}

void RepairBarricade::DeclareMethods(engine::MethodTable& m) {
  m.Add("Show", &RepairBarricade::Show);
  m.Add("RepairAddHealth", &RepairBarricade::RepairAddHealth);
}

void RepairBarricade::Awake() {
  if (engine::Button* b = addHelath.Get()) b->onClick.AddListener(this, &RepairBarricade::RepairAddHealth);
  // The menu has to exist before the close button is bound, because it is the target of that
  // listener.
  auto* menu = gameObject()->AddComponent<ScreenMenu>();
  menu->group = "RepairBarricade";
  screenMenu_ = menu;
  if (engine::Button* b = buttonShow.Get()) b->onClick.AddListener(this, &RepairBarricade::Show);
  if (engine::Button* b = buttonClose.Get()) b->onClick.AddListener(menu, &ScreenMenu::CloseBack);
}

void RepairBarricade::Start() {
  if (ScreenMenu* menu = screenMenu_.Get()) menu->Close();
}

void RepairBarricade::Show() {
  if (ScreenMenu* menu = screenMenu_.Get()) menu->Show();
  UpdateIndicator();
  StoreWeapons* store = storeWeapon.Get();
  if (engine::Text* t = money.Get(); t && store) t->text = store->GetMoney();
}

void RepairBarricade::RepairAddHealth() {
  const float health = RepairKnownHealth();
  StoreWeapons* store = storeWeapon.Get();
  // Buy stands last in the condition so that it is reached only when health is lacking and a store
  // is set.
  if (health < ZombieBarricade::maxHealth && store && store->Buy(cost, money.Get())) {
    ZombieBarricade::currentHealth =
        std::clamp(health + static_cast<float>(sizeRecoveryHelath), 0.0f, ZombieBarricade::maxHealth);
    PlayerPrefsFile::SetFloat(gameMode + "_barricadeHealth", ZombieBarricade::currentHealth);
    // Repaired during a fight, the standing wall takes it at once.
    if (ZombieBarricade* wall = ZombieBarricade::onStage.Get()) wall->TakeCarriedHealth();
    engine::Log::Info("RepairBarricade: the barricade is repaired to " +
                      std::to_string(static_cast<int>(std::floor(ZombieBarricade::currentHealth))));
    UpdateIndicator();
  } else if (health == ZombieBarricade::maxHealth) {
    // The exact comparison works because the clamp returns maxHealth itself at the top. A refused
    // purchase has a lower health and does not come here.
    StartRoutine(SignalHealthIndicator(3));
  }
}

void RepairBarricade::UpdateIndicator() {
  const float health = RepairKnownHealth();
  // Rounded down to whole percents, so the bar looks full only at full health: 57 of 90 is 0.633
  // and becomes 0.63.
  const float f = std::clamp(std::floor(health / ZombieBarricade::maxHealth * 100.0f) / 100.0f, 0.0f, 1.0f);
  if (engine::Image* bar = healthIndicator.Get()) {
    const engine::Vector3 s = bar->transform()->localScale();
    bar->transform()->SetLocalScale({f, s.y, s.z});
    bar->color = LerpHue(colorMin, colorMax, f);
  }
  if (engine::Text* t = healthBarricade.Get()) t->text = std::to_string(static_cast<int>(std::floor(health)));
}

engine::Routine RepairBarricade::SignalHealthIndicator(int n) {
  for (; n > 0; --n) {
    RepairShowWidget(healthIndicator.Get(), !RepairWidgetShown(healthIndicator.Get()));
    RepairShowWidget(healthBarricade.Get(), !RepairWidgetShown(healthBarricade.Get()));
    co_await engine::Wait::Seconds(0.15f);
  }
  // An odd count of toggles ends hidden: 3 gives hide, show, hide. Both widgets are therefore
  // switched on explicitly at the end.
  RepairShowWidget(healthIndicator.Get(), true);
  RepairShowWidget(healthBarricade.Get(), true);
}

}  // namespace game

#include "content/zombies/level_offers.h"

#include <cmath>
#include <string>

#include "content/shell/offer_popup.h"
#include "platform/core/game_object.h"
#include "platform/core/launch_options.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "player/player.h"
#include "shell/rewards.h"
#include "shell/shell_bot.h"
#include "store/store_weapons.h"

namespace game::content {

void LevelOffers::DeclareMethods(engine::MethodTable& m) { m.Add("HideStartOffers", &LevelOffers::HideStartOffers); }

void LevelOffers::Start() {
  if (engine::GameObject* s = startOffers.Get()) s->SetActive(true);
  if (engine::GameObject* e = endOffers.Get()) e->SetActive(false);
  // Scaled time: an open pop-up stops the clock, so the window waits for the answer.
  Invoke("HideStartOffers", kStartSeconds);
}

void LevelOffers::Update() {
  if (endShown_ || !won || !won()) return;
  endShown_ = true;
  HideStartOffers();
  if (engine::GameObject* e = endOffers.Get()) e->SetActive(true);
}

void LevelOffers::HideStartOffers() {
  if (engine::GameObject* s = startOffers.Get()) s->SetActive(false);
}

void GiveExtraHealth(Player& p) {
  ++p.health;
  if (p.speedHealth != 0) ++p.speedHealth;
  p.UpdateIndicatorHealth();
}

void GiveDoubleMoney(Player& p) {
  p.IsDoubleMoney = true;
  p.moneyHits *= 2;
  if (engine::Text* t = p.textMoney.Get()) t->text = StoreWeapons::MoneyText(static_cast<int>(std::floor(p.moneyHits)));
}

void GiveDoubleScore(Player& p) {
  p.IsDoubleScores = true;
  p.set_scores(p.scores() * 2);
  if (engine::Text* t = p.textScores.Get()) t->text = std::to_string(static_cast<long long>(std::floor(p.scores())));
}

namespace {

// A row of offer buttons centred under the top edge of the HUD, away from the controls and the
// fight below.
engine::GameObject* OfferStrip(const char* name, engine::Transform* canvas, float y) {
  engine::RectTransform* strip = engine::ui::CreateRect(name, canvas, {760, 56});
  strip->anchorMin = strip->anchorMax = {0.5f, 1};
  strip->anchoredPosition = {0, y};
  return strip->gameObject();
}

// An offer button on `strip` that calls `method` of the offers and leaves once its reward is paid.
engine::Button* StripButton(engine::GameObject* strip, const char* name, const char* key, RewardManager* rm,
                            const char* method, float x) {
  engine::Button* b = OfferKeyButton(name, strip->transform(), key, {x, 0}, {240, 52});
  b->onClick.AddPersistent(rm, method);
  return b;
}

// The player's side of an offer: runs `give` on the scene's player and takes the button away.
std::function<void()> PayLevelOffer(engine::Ref<Player> player, engine::Ref<engine::Button> button,
                                    void (*give)(Player&)) {
  return [player, button, give] {
    if (Player* p = player.Get()) give(*p);
    if (engine::Button* b = button.Get()) b->gameObject()->SetActive(false);
  };
}

}  // namespace

LevelOffers* BuildLevelOffers(engine::Transform* canvas, engine::Ref<Player> player, const LevelOfferSet& set,
                              std::function<bool()> won) {
  EnsureHostBridge();
  engine::GameObject* holder = engine::GameObject::Create("LevelOffers", canvas);
  auto* rm = holder->AddComponent<RewardManager>();
  auto* offers = holder->AddComponent<LevelOffers>();
  offers->won = std::move(won);

  engine::GameObject* start = OfferStrip("StartOffers", canvas, -130);
  engine::Button* health = StripButton(start, "OfferHealth", "offers.health", rm, "AddHealth", 0);
  rm->addHealth = PayLevelOffer(player, health, &GiveExtraHealth);
  offers->startOffers = start;

  engine::GameObject* end = OfferStrip("EndOffers", canvas, -130);
  const float firstX = set.doubleMoney && set.doubleScore ? -130.0f : 0.0f;
  if (set.doubleMoney) {
    engine::Button* money = StripButton(end, "OfferMoney", "offers.money", rm, "DoubleMoney", firstX);
    rm->doubleMoney = PayLevelOffer(player, money, &GiveDoubleMoney);
  }
  if (set.doubleScore) {
    engine::Button* score =
        StripButton(end, "OfferScore", "offers.score", rm, "DoubleScore", set.doubleMoney ? 130.0f : 0.0f);
    rm->doubleScore = PayLevelOffer(player, score, &GiveDoubleScore);
  }
  end->SetActive(false);
  offers->endOffers = end;
  BuildOfferPopup(rm, canvas);
  // Started straight in such a level under --autoplay, a bot takes the money offer once it shows.
  const engine::LaunchOptions& launch = engine::GetLaunchOptions();
  if (set.doubleMoney && set.autoplayTakesMoney && launch.autoplay &&
      launch.scene == engine::SceneManager::GetActiveSceneName())
    holder->AddComponent<ShellBot>()->presses = {"Canvas/EndOffers/OfferMoney", "Canvas/Tips/Panel/Yes"};
  return offers;
}

}  // namespace game::content

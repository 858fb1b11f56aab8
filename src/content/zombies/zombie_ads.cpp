/*
 * Creates the zombie mode's two ad objects through one helper that sets what they share; each
 * caller then adds its own timing, and the interstitial is also handed the buttons found under the
 * given screen.
 */
#include "content/zombies/zombie_ads.h"

#include <string>

#include "online/banner_admosa.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"

namespace game::content {

namespace {
BannerAdmosa* NewZombieAd(const char* name, TypeBanner type) {
  BannerAdmosa* ad = engine::GameObject::Create(name)->AddComponent<BannerAdmosa>();
  ad->type = type;
  ad->appKey = kZombieAdsAppKey;
  ad->testMode = true;
  ad->stepRequest = 2;
  return ad;
}
}  // namespace

void AddLoadingBanner() {
  BannerAdmosa* banner = NewZombieAd("Banner", TypeBanner::BannerBottom);
  banner->showStartScene = true;
  banner->firstTimeShow = 0;
  banner->intervalShow = 30;
  banner->hideOnDestroy = true;
}

void AddModeInterstitials(engine::Transform* screen) {
  BannerAdmosa* ad = NewZombieAd("Interstitial", TypeBanner::Interstitial);
  ad->firstTimeShow = 60;
  ad->intervalShow = 120;
  for (const char* name : {"Play"}) {
    // A null `screen`, a missing child and a child without a Button all leave `b` null, so the ad
    // still exists and only a warning is logged.
    engine::Transform* t = screen ? screen->Find(name) : nullptr;
    engine::Button* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (b)
      ad->buttonShow.emplace_back(b);
    else
      engine::Log::Warning(std::string("Ads: no mode button ") + name + " for the interstitial");
  }
}

}  // namespace game::content

// The zombie mode's ads as its scenes place them: a banner over the loading screen "AdmosaDemo"
// and an interstitial that the zombie main menu's play button may show once its time has come.
#pragma once

namespace engine {
class Transform;
}

namespace game::content {

// The app's public id with the ad network.
inline constexpr const char* kZombieAdsAppKey = "threefold-demo";

// A banner shown at the loading screen's start when one is loaded, hidden when the screen goes.
void AddLoadingBanner();
// An interstitial behind the modes screen's "Play" button found under `screen`.
void AddModeInterstitials(engine::Transform* screen);

}  // namespace game::content

// The yes/no pop-up every rewarded offer opens, and the buttons that open offers. The pop-up covers
// its canvas (a dim layer under a panel with the prompt), stays hidden until an offer shows it,
// and is wired into the RewardManager that owns the offers: its no button declines.
#pragma once

#include "platform/core/math.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {
class RewardManager;
}

namespace game::content {

void BuildOfferPopup(RewardManager* rm, engine::Transform* canvas);
// A button whose label is the table entry `key` in the current language.
engine::Button* OfferKeyButton(const char* name, engine::Transform* parent, const char* key, engine::Vector2 at,
                               engine::Vector2 size = {230, 50});
// A live host bridge and the host's reward receiver, unless the scene being built has a bridge.
void EnsureHostBridge();

}  // namespace game::content

// The zombie mode's weapon store panel: one tab per weapon category over a grid of every weapon of
// the weapon table (its picture, caption and price), the balance, the select pop-up and a close
// button. The corridor run's start screen and the zombie main menu both show this one panel.
#pragma once

namespace engine {
class Transform;
}

namespace game {
class StoreWeapons;
}

namespace game::content {

// Builds the panel "Store" under `canvas`; it hides itself at start. The caller sets buttonShow.
StoreWeapons* BuildWeaponStore(engine::Transform* canvas);

// The captions of a weapon's properties list (shared by the store and the level's weapon chooser),
// in the current language.
void LocalizeStoreLabels();

}  // namespace game::content

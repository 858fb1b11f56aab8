// The barricade level ("Barricade"): the player stands behind a waist-high wall of planks while
// three groups of zombies of several kinds come from the right one after the other and strike it.
// The wall's health is carried through the run; its repair panel and the mine screen pay at the
// weapon store's cash desk, and the use button lays the chosen mine in front of the wall. Won when
// every zombie is dealt with, lost when the player dies; either way back to the zombie main menu.
// With --autoplay the level's bot plays it to its end (see BarricadeBot).
#pragma once

namespace game::content {

inline constexpr const char* kBarricadeScene = "Barricade";
// The mode's name: prefix of its save keys (the wall's health, the mines owned).
inline constexpr const char* kBarricadeMode = "barricade";

void RegisterBarricadeScene();

}  // namespace game::content

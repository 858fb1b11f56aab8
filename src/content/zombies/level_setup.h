// What every zombie-mode fight scene starts with: the sorting layers, the zombie and player layers
// (zombies pass through each other and through the player), fresh weapon statics with the zombies'
// hit wiring, and the side-scrolling camera that follows the player between two walls.
#pragma once

namespace game::content {

void PrepareZombieLevel();
void AddLevelCamera(float x, float floorY, float leftWall, float rightWall);
// Shows the texts of every canvas of the level in the chosen language (the builders write them in
// Russian): the last step of a level's builder, once all its panels exist.
void LocalizeLevelTexts();

}  // namespace game::content

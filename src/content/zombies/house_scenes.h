// The house of the corridor run: three corridors ("Corridor1" ... "Corridor3"), each with four
// doors into rooms ("Room1_1" ... "Room3_4") and a passage to the next corridor, plus the
// entrance ("House") that the run's start button loads and that sends the player on to the
// remembered scene or the run's corridor. With --autoplay a bot walks the house.
#pragma once

namespace game::content {

inline constexpr const char* kHouseScene = "House";
inline constexpr int kHouseCorridors = 3;
inline constexpr int kHouseDoors = 4;

void RegisterHouseScenes();

}  // namespace game::content

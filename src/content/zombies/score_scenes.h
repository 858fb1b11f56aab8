// The online score scenes: "ScoreTables", the score tables of the game modes as the zombie main
// menu will show them, filled from the score server; and "ScoreSubmit", a result screen that ends
// a corridor run (by its button), takes the player's name, sends the score and shows it in the
// tables, with the keep-for-later and share buttons. Under --autoplay a bot plays ScoreSubmit.
#pragma once

namespace game::content {

inline constexpr const char* kScoreTablesScene = "ScoreTables";
inline constexpr const char* kScoreSubmitScene = "ScoreSubmit";

void RegisterScoreScenes();

}  // namespace game::content

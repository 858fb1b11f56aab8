// The Fight: the zombie-mode character in a room, zombies of every kind walking in from both sides
// at a steady rate (and now and then a person to rescue running past), striking him and eating him
// when he falls, dying into ragdolls that pile up on the floor, get kicked around and freeze. After
// the player falls and the feast, the fight starts over. With --autoplay a bot fights back.
#pragma once

namespace game::content {

inline constexpr const char* kFightScene = "Fight";

void RegisterFightScene();
// Builds the Fight; `bot` adds the autoplay bot.
void BuildFight(bool bot);

}  // namespace game::content

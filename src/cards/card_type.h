// What a card of the duel shows once it is turned over: a tool (it goes back face down), another
// move for the same side, or fire (the turn passes).
#pragma once

namespace game {

enum class CardType { Tool = 0, Again = 1, Fire = 2 };

const char* CardTypeName(CardType type);

}  // namespace game

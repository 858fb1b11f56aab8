// The Range: the zombie-mode character between two walls with board targets to shoot and a rack of
// every weapon of the table to try ("use" takes the next one). Desktop: A/D or the arrows walk, the
// mouse aims and the left button fires, Space kicks, Q switches weapons, E uses, R reloads; the
// same on-screen touch controls work with the mouse and with fingers. With --autoplay a bot plays.
#pragma once

namespace game::content {

inline constexpr const char* kRangeScene = "Range";

void RegisterRangeScene();
// Builds the Range with `targets` boards (the scene uses 3; benchmarks build more) and the bot when
// `bot` is set.
void BuildRange(int targets, bool bot);

}  // namespace game::content

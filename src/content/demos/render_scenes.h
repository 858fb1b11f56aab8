// "RenderTest": a small scene that shows what the drawing layer does (turns, mirrors, tints,
// skew, sorting groups, world-space and overlay text), for looking at screenshots.
#pragma once

namespace game::content {
void RegisterRenderScenes();
}

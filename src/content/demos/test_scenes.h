// Small scenes for smoke tests and tools: "Empty" holds one object that counts frames.
#pragma once

namespace game::content {
void RegisterTestScenes();
}

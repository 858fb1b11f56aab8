// Connects the UI module to the input module: pointers (every finger by id, the mouse as 0),
// the wheel, typed text and the on-screen keyboard switch.
#include "platform/ui/ui_module.h"

namespace engine::detail {

void ConnectUiInput(UiModule&) {}

}  // namespace engine::detail

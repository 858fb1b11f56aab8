/*
 * Keeps share requests in memory for the current engine and logs action, type and stream address,
 * leaving the text out of the log.
 */
#include "platform/host/share_sheet.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

void ShareSheet::Share(const ShareRequest& request) {
  Log::Info("Share sheet: " + request.action + " " + request.mimeType + " " + request.streamUri);
  requests_.push_back(request);
}

ShareSheet* ShareSheet::Current() {
  Engine* e = Engine::Current();
  return e ? &e->GetModule<ShareSheet>() : nullptr;
}

}  // namespace engine

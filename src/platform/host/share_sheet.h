// ShareSheet: the phone's share chooser (an ACTION_SEND intent with a text and a picture). Off the
// phone no chooser exists, so the desktop stand-in records each request and logs it; tests read
// the records. Each engine has one, reached through ShareSheet::Current().
#pragma once

#include <string>
#include <vector>

#include "platform/core/module.h"

namespace engine {

struct ShareRequest {
  std::string action = "ACTION_SEND";
  std::string text;       // EXTRA_TEXT
  std::string streamUri;  // EXTRA_STREAM, e.g. "file:///.../share-vatum.png"
  std::string mimeType;   // e.g. "image/png"
};

class ShareSheet : public Module {
 public:
  // Logs "Share sheet: ACTION_SEND <type> <uri>" and keeps the request.
  void Share(const ShareRequest& request);
  const std::vector<ShareRequest>& requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

  // The current engine's share sheet; null without an engine.
  static ShareSheet* Current();

 private:
  std::vector<ShareRequest> requests_;
};

}  // namespace engine

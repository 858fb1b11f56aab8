// The transport rules every request of the game follows: https with full certificate checks for
// every host, except that a loopback host (localhost, 127.0.0.0/8, ::1) may be reached over plain
// http, or over https without checks (a local test server has no certificate a CA signed).
// Any other scheme, and plain http to any other host, is refused before a byte is sent.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct UrlRule {
  bool allowed = false;
  bool https = false;
  bool loopback = false;
  std::string reason;  // why a refused URL is refused
};

UrlRule CheckUrl(std::string_view url);
// "localhost", a dotted IPv4 address in 127.0.0.0/8 or "::1" (with or without brackets).
bool IsLoopbackHost(std::string_view host);

}  // namespace engine

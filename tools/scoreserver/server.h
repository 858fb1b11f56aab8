// ScoreServer: the score server's HTTP side on cpp-httplib.
//   POST /scores  a signed submission (protocol.h); answers "players:added" or "players:<reason>"
//   POST /tables  a table request; answers the JSON table of README.md
//   GET  /health  "ok"
// Bodies over the size limit are refused (413), an address over its token bucket gets 429, and
// every request writes one log line (address, method, path, status, answer; never a field of
// the form). No input can crash it: handlers parse defensively and catch everything.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "store.h"

namespace scoreserver {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8765;  // 0: any free port
  int64_t secret = 0;
  size_t maxBodyBytes = 16 * 1024;
  double ratePerSecond = 10;  // per address; 0: no limit
  double burst = 30;
  bool log = true;
  bool noopRoute = false;          // POST /noop answers at once (for measuring the server's own cost)
  std::function<int64_t()> clock;  // seconds since the epoch; default: the system clock
};

class ScoreServer {
 public:
  ScoreServer(ServerOptions options, ScoreStore& store);
  ~ScoreServer();
  // Binds the address; false when it cannot. port() tells the port bound.
  bool Bind();
  int port() const { return port_; }
  // Serves until Stop(); call after Bind().
  void Serve();
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace scoreserver

// scoreserver: the game's score server. See README.md for the protocol and the options.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "protocol.h"
#include "server.h"
#include "store.h"

namespace {

const char* kUsage =
    "usage: scoreserver [--host ADDRESS] [--port N] [--db FILE|postgresql://...] [--settings FILE]\n"
    "                   [--rate PER_SECOND] [--burst N] [--max-body BYTES] [--quiet]\n"
    "The shared secret comes from $THREEFOLD_SCORE_SECRET, else from the settings file's \"scoreSecret\".\n";

bool ReadSecret(const std::string& settingsFile, int64_t& secret) {
  // An empty variable counts as unset, but a malformed one fails at once instead of falling back
  // to the settings file.
  if (const char* env = std::getenv("THREEFOLD_SCORE_SECRET"); env && *env) {
    auto v = scoreserver::ParseInteger(env, INT32_MIN, INT32_MAX);
    if (!v) return false;
    secret = *v;
    return true;
  }
  if (settingsFile.empty()) return false;
  std::ifstream in(settingsFile);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad JSON gives a discarded value, which the is_object test turns down;
  // the empty text of a file that did not open ends the same way.
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (!j.is_object() || !j.contains("scoreSecret") || !j["scoreSecret"].is_number_integer()) return false;
  secret = j["scoreSecret"].get<int64_t>();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  scoreserver::ServerOptions options;
  std::string db = "scores.db", settings;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the option and moves i past it, so the loop does not read the value
    // as an option itself.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "scoreserver: %s needs a value\n%s", name, kUsage);
        std::exit(2);
      }
      return argv[++i];
    };
    // Both ends of the range are allowed, and the whole text must be a number, so "80x" is refused
    // as a port.
    auto number = [&](const char* name, int64_t min, int64_t max) {
      auto v = scoreserver::ParseInteger(value(name), min, max);
      if (!v) {
        std::fprintf(stderr, "scoreserver: bad value for %s\n%s", name, kUsage);
        std::exit(2);
      }
      return *v;
    };
    if (arg == "--host") {
      options.host = value("--host");
    } else if (arg == "--port") {
      // With 0 the system picks a free port, and server.port() tells which one it was.
      options.port = static_cast<int>(number("--port", 0, 65535));
    } else if (arg == "--db") {
      db = value("--db");
    } else if (arg == "--settings") {
      settings = value("--settings");
    } else if (arg == "--rate") {
      // A rate of 0 switches limiting off, while the burst starts at 1, since a bucket that holds
      // less than one token could never let a request pass.
      options.ratePerSecond = static_cast<double>(number("--rate", 0, 1000000));
    } else if (arg == "--burst") {
      options.burst = static_cast<double>(number("--burst", 1, 1000000));
    } else if (arg == "--max-body") {
      options.maxBodyBytes = static_cast<size_t>(number("--max-body", 256, 1 << 24));
    } else if (arg == "--quiet") {
      options.log = false;
    } else if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "scoreserver: unknown option %s\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  // Waits until the loop is done, because --settings may stand anywhere among the arguments.
  if (!ReadSecret(settings, options.secret)) {
    std::fprintf(stderr, "scoreserver: no shared secret (set THREEFOLD_SCORE_SECRET or give --settings)\n");
    return 2;
  }
  std::string error;
  // Declared before the server, which is handed a reference to it, so the store is destroyed after
  // the server.
  auto store = scoreserver::OpenStore(db, error);
  if (!store) {
    std::fprintf(stderr, "scoreserver: cannot open the database: %s\n", error.c_str());
    return 1;
  }

  // Signals are taken by one thread that stops the server; the workers never see them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Threads inherit this mask, so it is set before the stopper and the server's workers start.
  // sigwait needs the signals blocked too: otherwise their default action could end the process.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // Writing to a connection the client has closed would otherwise raise SIGPIPE and end the
  // process; now the write just fails.
  signal(SIGPIPE, SIG_IGN);

  scoreserver::ScoreServer server(options, *store);
  if (!server.Bind()) {
    std::fprintf(stderr, "scoreserver: cannot listen on %s:%d\n", options.host.c_str(), options.port);
    return 1;
  }
  // A PostgreSQL URL can hold a password, so only the kind of database is printed for it.
  const bool postgres = db.rfind("postgres", 0) == 0;
  std::printf("scoreserver: listening on http://%s:%d (database %s)\n", options.host.c_str(), server.port(),
              postgres ? "postgresql" : db.c_str());
  // Piped output is buffered, so without this the line could stay unseen for as long as Serve
  // blocks.
  std::fflush(stdout);
  std::atomic<bool> signalled{false};
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&signals, &sig);
    // Set before Stop, so when Serve returns because of it the main thread sees true and sends no
    // second signal.
    signalled = true;
    server.Stop();
  });
  server.Serve();
  // Serve can also end on its own (a listening error): wake the stopper so it can be joined.
  if (!signalled) pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  std::printf("scoreserver: stopped\n");
  return 0;
}

/*
 * Serves the score protocol over HTTP with httplib. A request to a score or table route passes the
 * rate limiter, then the form parser, then the protocol check, and only then reaches the store;
 * each stage that fails writes its answer and ends the handler. The constructor wires routes,
 * limits and logging to one Impl, which the handlers share. Bind must succeed before Serve, which
 * blocks until Stop is called, usually from another thread, or listening fails.
 */
#include "server.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>

#include "form.h"
#include "protocol.h"
#include "rate_limit.h"
#include "table_json.h"

namespace scoreserver {

namespace {
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
// Wall-clock time, for the stored results, whose dates must mean the same after a restart; the
// limiter uses the steady clock, which does not jump when the system time is set.
int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
// Keeps a logged text to one short printable line.
std::string Printable(const std::string& s) {
  // A line break becomes "?", so a request path cannot start a log line of its own. The cut is at
  // 80 bytes, and bytes from 0x80 up pass unchanged.
  std::string out;
  for (unsigned char c : s.substr(0, 80)) out += (c >= 0x20 && c != 0x7F) ? static_cast<char>(c) : '?';
  return out;
}
constexpr const char* kText = "text/plain; charset=utf-8";
constexpr const char* kJson = "application/json";
}  // namespace

struct ScoreServer::Impl {
  ServerOptions options;
  ScoreStore& store;
  RateLimiter limiter;
  httplib::Server http;

  // Members are initialised in the order of their declaration, so options is ready when limiter
  // reads it; the parameter o has been moved from by then. The store is only referenced and must
  // outlive this object.
  Impl(ServerOptions o, ScoreStore& s)
      : options(std::move(o)), store(s), limiter(options.ratePerSecond, options.burst) {
    if (!options.clock) options.clock = SystemSeconds;
  }

  // Takes one token for the client's address. True means the 429 answer is already written, as
  // JSON or text to suit the route, and the handler must return at once.
  bool Limited(const httplib::Request& req, httplib::Response& res, bool json) {
    if (limiter.Allow(req.remote_addr, SteadySeconds())) return false;
    res.status = 429;
    if (json)
      res.set_content(ErrorJson("too many requests"), kJson);
    else
      res.set_content(Answer("too many requests"), kText);
    return true;
  }

  void Scores(const httplib::Request& req, httplib::Response& res) {
    if (Limited(req, res, false)) return;
    std::string why;
    auto form = Form::Parse(req.body, {}, &why);
    if (!form) {
      res.status = 400;
      res.set_content(Answer("bad form"), kText);
      return;
    }
    SubmissionCheck check = CheckSubmission(*form, options.secret);
    if (!check.accepted) {
      // A refused submission keeps the normal success status; the client learns of the refusal
      // from the text alone.
      res.set_content(Answer(check.reason), kText);
      return;
    }
    std::string error;
    // The database's own message goes to the log, and the client gets a fixed text.
    if (!store.Add(*check.accepted, options.clock(), error)) {
      if (options.log) std::fprintf(stderr, "scoreserver: cannot store a result: %s\n", Printable(error).c_str());
      res.status = 500;
      res.set_content(Answer("cannot store the result"), kText);
      return;
    }
    res.set_content(Answer("added"), kText);
  }

  void Tables(const httplib::Request& req, httplib::Response& res) {
    if (Limited(req, res, true)) return;
    auto form = Form::Parse(req.body);
    std::string reason = "bad form";
    // The preset "bad form" stands when the body does not parse; otherwise ParseTableQuery puts in
    // its own reason.
    std::optional<TableQuery> query = form ? ParseTableQuery(*form, &reason) : std::nullopt;
    if (!query) {
      res.status = 400;
      res.set_content(ErrorJson(reason), kJson);
      return;
    }
    auto rows = store.Top(*query, options.clock());
    if (!rows) {
      res.status = 500;
      res.set_content(ErrorJson("cannot read the table"), kJson);
      return;
    }
    res.set_content(TableJson(*query, *rows), kJson);
  }

  void Log(const httplib::Request& req, const httplib::Response& res) {
    if (!options.log) return;
    char when[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // The _r form fills a local tm, because worker threads can log at the same time and gmtime
    // shares one buffer.
    gmtime_r(&now, &tm);
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &tm);
    // The answer is ours ("players:..." or JSON); no field of the request is written.
    const std::string answer =
        res.body.rfind("players:", 0) == 0 ? res.body : std::to_string(res.body.size()) + " bytes";
    std::fprintf(stderr, "%s %s %s %s %d %s\n", when, Printable(req.remote_addr).c_str(), Printable(req.method).c_str(),
                 Printable(req.path).c_str(), res.status, Printable(answer).c_str());
  }
};

ScoreServer::ScoreServer(ServerOptions options, ScoreStore& store)
    : impl_(std::make_unique<Impl>(std::move(options), store)) {
  // The handlers keep a reference to the Impl, which lives on the heap at a fixed address for as
  // long as the server does.
  Impl& m = *impl_;
  // httplib refuses a larger body itself, before a handler sees it.
  m.http.set_payload_max_length(m.options.maxBodyBytes);
  // Headers and body go out in separate writes: without this every answer waits for a delayed ACK.
  m.http.set_tcp_nodelay(true);
  m.http.set_read_timeout(5, 0);
  m.http.set_write_timeout(5, 0);
  m.http.Post("/scores", [&m](const httplib::Request& req, httplib::Response& res) { m.Scores(req, res); });
  m.http.Post("/tables", [&m](const httplib::Request& req, httplib::Response& res) { m.Tables(req, res); });
  m.http.Get("/health", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", kText); });
  if (m.options.noopRoute)
    m.http.Post("/noop", [](const httplib::Request&, httplib::Response& res) { res.set_content("players:", kText); });
  // An exception that leaves a handler ends here as a 500 with a fixed text, so its message does
  // not reach the client.
  m.http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content(Answer("server error"), kText);
  });
  m.http.set_logger([&m](const httplib::Request& req, const httplib::Response& res) { m.Log(req, res); });
}

ScoreServer::~ScoreServer() { Stop(); }

// Opens the listening socket and records the port for port(). With port 0 the system chooses, and
// httplib returns the number or a negative value on failure.
bool ScoreServer::Bind() {
  Impl& m = *impl_;
  if (m.options.port == 0) {
    port_ = m.http.bind_to_any_port(m.options.host);
    return port_ > 0;
  }
  if (!m.http.bind_to_port(m.options.host, m.options.port)) return false;
  port_ = m.options.port;
  return true;
}

// Accepts connections on the socket Bind opened and returns only when the server stops.
void ScoreServer::Serve() { impl_->http.listen_after_bind(); }

void ScoreServer::Stop() { impl_->http.stop(); }

}  // namespace scoreserver

// HttpModule: the engine's asynchronous HTTP client (libcurl's multi interface). A component posts
// a form and gets a request id; the module drives every transfer without blocking, once a frame in
// the input phase on the main thread, and hands the answer (transport error, status, body) to the
// callback in that phase. The answer reaches the callback only while the requesting component
// still lives: once it is destroyed its request is aborted and nothing is delivered.
//
// Every request has a total time-out (a silent server ends as a transport error with timedOut set)
// and a cap on the body it reads. URLs follow the rules of url_rules.h; a refused URL is answered
// like a failed transfer, in the next poll. Redirects are not followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/ref.h"

namespace engine {

class Component;

using HttpRequestId = uint64_t;  // 0: none

struct HttpField {
  std::string name;
  std::string value;
};

struct HttpOptions {
  double timeoutSeconds = 20;         // the whole transfer, connection included
  size_t maxBodyBytes = 1024 * 1024;  // a longer answer fails as a transport error
};

struct HttpResponse {
  HttpRequestId id = 0;
  bool transportOk = false;  // the transfer completed (whatever the status)
  bool timedOut = false;
  std::string error;  // why the transfer failed, when it did
  long status = 0;    // HTTP status when transportOk
  std::string body;

  // The transfer completed with a 2xx status.
  bool ok() const { return transportOk && status >= 200 && status < 300; }
  // A log text for a failed answer: the transport error or the status.
  std::string Describe() const;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpModule : public Module {
 public:
  HttpModule();
  ~HttpModule() override;
  ModuleOrder Order() const override { return ModuleOrder::Http; }
  void OnBeginFrame() override { Poll(); }

  // Posts `fields` as application/x-www-form-urlencoded to `url` for `owner`.
  HttpRequestId PostForm(const std::string& url, const std::vector<HttpField>& fields, Component* owner,
                         HttpCallback done, HttpOptions options = {});
  // Stops a request; its callback never runs. Unknown ids are ignored.
  void Abort(HttpRequestId id);
  bool IsPending(HttpRequestId id) const;
  size_t pendingCount() const;
  // Drives the transfers and delivers finished answers (the frame does this in the input phase).
  void Poll();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Form encoding: name=value pairs joined by "&", each percent-encoded (RFC 3986 unreserved kept).
std::string EncodeForm(const std::vector<HttpField>& fields);

namespace Http {
// The current engine's HTTP module (created on first use); null without an engine.
HttpModule* Module();
// The module if it exists (never creates one: for aborting from OnDestroy).
HttpModule* Find();
}  // namespace Http

}  // namespace engine

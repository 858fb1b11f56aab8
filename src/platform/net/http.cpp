/*
 * Sends form posts through one curl multi handle and hands each answer to a callback. PostForm
 * checks the address, sets up the transfer and returns an id at once; the transfers move forward
 * inside Poll, which drops requests whose owner is gone, runs curl, collects results and then
 * calls back. A refused post takes the same path, so its answer never arrives from inside
 * PostForm. Abort and the destructor end a request without calling back.
 */
#include "platform/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <mutex>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/net/url_rules.h"

namespace engine {

namespace {
void GlobalInit() {
  // Curl's global setup must come before its other calls and is shared by the process, so several
  // modules run it once between them.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

std::string HttpResponse::Describe() const {
  if (!transportOk) return error.empty() ? std::string("transfer failed") : error;
  return "HTTP status " + std::to_string(status);
}

// Builds name=value pairs joined by &, with other bytes as % and two hex digits: name "a b" with
// value "1&2" gives a%20b=1%262.
std::string EncodeForm(const std::vector<HttpField>& fields) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  auto encode = [](std::string& out, const std::string& s) {
    // The unsigned type matters: a negative char would be invalid for isalnum and would index
    // outside kHex.
    for (unsigned char c : s) {
      if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
        out += static_cast<char>(c);
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
  };
  std::string out;
  for (const HttpField& f : fields) {
    if (!out.empty()) out += '&';
    encode(out, f.name);
    out += '=';
    encode(out, f.value);
  }
  return out;
}

struct HttpModule::Impl {
  struct Request {
    HttpRequestId id = 0;
    CURL* easy = nullptr;  // null: refused before sending, answered at the next poll
    Ref<Component> owner;
    HttpCallback done;
    HttpOptions options;
    std::string body;
    bool overflow = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    HttpResponse refused;
  };

  CURLM* multi = nullptr;
  HttpRequestId nextId = 1;
  // Held by pointer because curl keeps the address of each Request and its error buffer, which
  // must not move when the vector grows.
  std::vector<std::unique_ptr<Request>> requests;

  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Request*>(user);
    const size_t n = size * count;
    // A chunk that would pass the limit is refused whole. With a limit of 1000 and 900 bytes held,
    // 100 more fit but 200 stop the transfer.
    if (r->body.size() + n > r->options.maxBodyBytes) {
      r->overflow = true;
      return 0;  // curl ends the transfer with CURLE_WRITE_ERROR
    }
    r->body.append(data, n);
    return n;
  }

  void Release(Request& r) {
    if (r.easy) {
      // The handle has to leave the multi handle before it is cleaned up.
      curl_multi_remove_handle(multi, r.easy);
      curl_easy_cleanup(r.easy);
      r.easy = nullptr;
    }
  }

  std::unique_ptr<Request> Take(HttpRequestId id) {
    auto it = std::find_if(requests.begin(), requests.end(), [&](const auto& r) { return r->id == id; });
    if (it == requests.end()) return nullptr;
    std::unique_ptr<Request> r = std::move(*it);
    requests.erase(it);
    return r;
  }

  // Must run before Release, as it reads the status from the easy handle. The body is handed over
  // only on success; a failed transfer gives an error text and no partial body.
  HttpResponse Finish(Request& r, CURLcode code) {
    HttpResponse out;
    out.id = r.id;
    if (code == CURLE_OK) {
      out.transportOk = true;
      curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &out.status);
      out.body = std::move(r.body);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      out.timedOut = true;
      out.error = "timed out after " + std::to_string(r.options.timeoutSeconds) + " s";
    } else if (r.overflow) {
      out.error = "answer longer than " + std::to_string(r.options.maxBodyBytes) + " bytes";
    } else {
      out.error = r.errorBuffer[0] ? std::string(r.errorBuffer) : std::string(curl_easy_strerror(code));
    }
    return out;
  }

  static void Deliver(Request& r, const HttpResponse& response) {
    // The owner is checked again at the last moment, since a callback delivered just before may
    // have destroyed it.
    if (!r.owner.Get() || !r.done) return;
    try {
      r.done(response);
    } catch (const std::exception& e) {
      Log::Error(std::string("HTTP answer handler failed: ") + e.what());
    } catch (...) {
      Log::Error("HTTP answer handler failed");
    }
  }
};

HttpModule::HttpModule() : impl_(std::make_unique<Impl>()) {
  GlobalInit();
  impl_->multi = curl_multi_init();
}

HttpModule::~HttpModule() {
  // The transfers go first, while the multi handle they belong to still exists.
  for (auto& r : impl_->requests) impl_->Release(*r);
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpRequestId HttpModule::PostForm(const std::string& url, const std::vector<HttpField>& fields, Component* owner,
                                   HttpCallback done, HttpOptions options) {
  auto r = std::make_unique<Impl::Request>();
  r->id = impl_->nextId++;
  r->owner = owner;
  r->done = std::move(done);
  r->options = options;
  const HttpRequestId id = r->id;

  const UrlRule rule = CheckUrl(url);
  CURL* easy = rule.allowed && impl_->multi ? curl_easy_init() : nullptr;
  if (!easy) {
    r->refused.id = id;
    r->refused.error = rule.allowed ? "cannot start a transfer" : "refused " + url + ": " + rule.reason;
    impl_->requests.push_back(std::move(r));
    return id;
  }
  const std::string body = EncodeForm(fields);
  // Curl takes 0 as no time limit, so the clamp gives at least 1 ms and at most an hour: 0 s
  // becomes 1 ms, 2.5 s becomes 2500 ms.
  const long timeoutMs = static_cast<long>(std::clamp(options.timeoutSeconds, 0.001, 3600.0) * 1000);
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed, because CheckUrl has seen only the first address. A 302 reaches
  // the callback as its status.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // Certificates are checked for every host but loopback (where plain http is allowed anyway).
  const long verify = rule.https && !rule.loopback ? 1L : 0L;
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, verify);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, verify ? 2L : 0L);
  // The size must be set before COPYPOSTFIELDS, which uses it to decide how much to copy. Curl
  // needs its own copy because body ends with this function.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->errorBuffer);
  // Lets Poll get from a finished curl handle back to its Request.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
  if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    r->refused.id = id;
    // The easy pointer stays null here, so Poll treats this request like a refused one.
    r->refused.error = "cannot start a transfer";
  } else {
    r->easy = easy;
  }
  impl_->requests.push_back(std::move(r));
  return id;
}

void HttpModule::Abort(HttpRequestId id) {
  if (auto r = impl_->Take(id)) impl_->Release(*r);
}

bool HttpModule::IsPending(HttpRequestId id) const {
  return std::any_of(impl_->requests.begin(), impl_->requests.end(), [&](const auto& r) { return r->id == id; });
}

size_t HttpModule::pendingCount() const { return impl_->requests.size(); }

void HttpModule::Poll() {
  Impl& m = *impl_;
  // A component that is gone takes its request with it.
  for (auto it = m.requests.begin(); it != m.requests.end();) {
    if (!(*it)->owner.Get()) {
      m.Release(**it);
      it = m.requests.erase(it);
    } else {
      ++it;
    }
  }
  if (m.requests.empty()) return;
  int running = 0;
  // Does what it can without waiting. Write is called from in here as data arrives.
  if (m.multi) curl_multi_perform(m.multi, &running);

  // Collect first, deliver after: a callback may post or abort requests.
  std::vector<std::pair<std::unique_ptr<Impl::Request>, HttpResponse>> finished;
  int left = 0;
  while (CURLMsg* msg = m.multi ? curl_multi_info_read(m.multi, &left) : nullptr) {
    if (msg->msg != CURLMSG_DONE) continue;
    Impl::Request* raw = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
    if (!raw) continue;
    // Copied now, because removing the handle in Release makes msg invalid.
    const CURLcode code = msg->data.result;
    auto r = m.Take(raw->id);
    if (!r) continue;
    HttpResponse response = m.Finish(*r, code);
    m.Release(*r);
    finished.emplace_back(std::move(r), std::move(response));
  }
  // Requests without a handle never reach curl's message list, so they are picked up here, behind
  // the finished transfers.
  for (auto it = m.requests.begin(); it != m.requests.end();) {
    if (!(*it)->easy) {
      HttpResponse response = (*it)->refused;
      finished.emplace_back(std::move(*it), std::move(response));
      it = m.requests.erase(it);
    } else {
      ++it;
    }
  }
  // These requests have already left the list, so inside its own callback a request is no longer
  // pending.
  for (auto& [r, response] : finished) Impl::Deliver(*r, response);
}

namespace Http {
HttpModule* Module() {
  Engine* e = Engine::Current();
  return e ? &e->GetModule<HttpModule>() : nullptr;
}
// Unlike Module(), this can give null even when an engine exists, so callers must check for both
// cases.
HttpModule* Find() {
  Engine* e = Engine::Current();
  return e ? e->FindModule<HttpModule>() : nullptr;
}
}  // namespace Http

}  // namespace engine

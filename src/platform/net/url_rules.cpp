#include "platform/net/url_rules.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {

namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
std::string Part(CURLU* u, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(u, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string out(text);
  curl_free(text);
  return out;
}
}  // namespace

bool IsLoopbackHost(std::string_view host) {
  std::string h = Lower(std::string(host));
  // An IPv6 host comes out of a URL as "[::1]", while inet_pton takes only the bare address.
  if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
  if (h == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

UrlRule CheckUrl(std::string_view url) {
  UrlRule rule;
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
  const std::string text(url);
  // c_str() would end at an embedded NUL, so the parser would judge only the text before it.
  if (!u || text.find('\0') != std::string::npos ||
      curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    rule.reason = "not a valid URL";
    return rule;
  }
  const std::string scheme = Lower(Part(u.get(), CURLUPART_SCHEME));
  const std::string host = Part(u.get(), CURLUPART_HOST);
  rule.loopback = IsLoopbackHost(host);
  if (scheme == "https") {
    rule.https = true;
    rule.allowed = !host.empty();
  } else if (scheme == "http") {
    rule.allowed = rule.loopback;
    if (!rule.allowed) rule.reason = "plain http is only allowed to a loopback host";
  } else {
    rule.reason = "only http and https are allowed";
  }
  if (!rule.allowed && rule.reason.empty()) rule.reason = "no host";
  return rule;
}

}  // namespace engine

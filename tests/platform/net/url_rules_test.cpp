// Which URLs the game may reach, and how: https everywhere with checks, plain http only on loopback.
#include <gtest/gtest.h>

#include "platform/net/url_rules.h"

TEST(UrlRules, HttpsEverywherePlainHttpOnlyOnLoopback) {
  const struct {
    const char* url;
    bool allowed, https, loopback;
  } cases[] = {
      {"https://scores.example.com/add", true, true, false},
      {"https://127.0.0.1:8443/add", true, true, true},
      {"http://127.0.0.1:8765/scores", true, false, true},
      {"http://127.9.8.7/scores", true, false, true},
      {"http://localhost:8765/scores", true, false, true},
      {"http://LOCALHOST/scores", true, false, true},
      {"http://[::1]:8765/scores", true, false, true},
      {"http://scores.example.com/add", false, false, false},
      {"http://127.0.0.1.example.com/add", false, false, false},
      {"http://128.0.0.1/add", false, false, false},
      {"http://10.0.0.1/add", false, false, false},
      {"ftp://127.0.0.1/add", false, false, true},
      {"file:///etc/passwd", false, false, false},
      {"not a url", false, false, false},
      {"", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const engine::UrlRule r = engine::CheckUrl(c.url);
    EXPECT_EQ(r.allowed, c.allowed);
    // For a refused URL the https and loopback columns are not compared, so the ftp row checks
    // just the refusal. A refusal must carry a reason, even for an empty URL.
    if (r.allowed) {
      EXPECT_EQ(r.https, c.https);
      EXPECT_EQ(r.loopback, c.loopback);
    } else {
      EXPECT_FALSE(r.reason.empty());
    }
  }
}

// The online settings: read from the data file, overridden by the environment, never built in.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "online/online_settings.h"
#include "platform/core/log.h"

// Checks how the online settings are put together from the data file and from environment
// variables that replace single fields. Get keeps its result until ResetStatics, so a change to
// the environment takes effect after a reset and another Get. The variables are cleared at the
// end, so that later tests read the file's values again. Parse, tested on its own, fills the
// object it is given.
TEST(OnlineSettings, TheDataFileGivesTheLocalServerAndTheEnvironmentOverridesIt) {
  unsetenv("THREEFOLD_SCORE_URL");
  unsetenv("THREEFOLD_TABLE_URL");
  unsetenv("THREEFOLD_SCORE_SECRET");
  unsetenv("THREEFOLD_HTTP_TIMEOUT");
  game::OnlineSettings::ResetStatics();
  const game::OnlineSettings& s = game::OnlineSettings::Get();
  EXPECT_EQ(s.scoreUrl, "http://127.0.0.1:8765/scores");
  EXPECT_EQ(s.tableUrl, "http://127.0.0.1:8765/tables");
  EXPECT_EQ(s.scoreSecret, 48611);
  EXPECT_EQ(s.requestTimeoutSeconds, 20);

  setenv("THREEFOLD_SCORE_URL", "https://scores.example.com/add", 1);
  setenv("THREEFOLD_SCORE_SECRET", "12345", 1);
  setenv("THREEFOLD_HTTP_TIMEOUT", "0.5", 1);
  game::OnlineSettings::ResetStatics();
  const game::OnlineSettings& o = game::OnlineSettings::Get();
  EXPECT_EQ(o.scoreUrl, "https://scores.example.com/add");
  // Its variable is not set, so the file's value stays beside the overridden ones.
  EXPECT_EQ(o.tableUrl, "http://127.0.0.1:8765/tables");
  EXPECT_EQ(o.scoreSecret, 12345);
  EXPECT_EQ(o.requestTimeoutSeconds, 0.5);

  // Bad overrides are ignored with a warning that never shows the secret's text.
  setenv("THREEFOLD_SCORE_SECRET", "s3cr3t", 1);
  setenv("THREEFOLD_HTTP_TIMEOUT", "-1", 1);
  // The capture starts before the reset and Get, because the warnings are logged while the
  // settings are read.
  engine::LogCapture log;
  game::OnlineSettings::ResetStatics();
  const game::OnlineSettings& b = game::OnlineSettings::Get();
  EXPECT_EQ(b.scoreSecret, 48611);
  EXPECT_EQ(b.requestTimeoutSeconds, 20);
  EXPECT_TRUE(log.Contains("THREEFOLD_SCORE_SECRET"));
  EXPECT_FALSE(log.Contains("s3cr3t"));
  for (const char* v : {"THREEFOLD_SCORE_URL", "THREEFOLD_SCORE_SECRET", "THREEFOLD_HTTP_TIMEOUT"}) unsetenv(v);
  game::OnlineSettings::ResetStatics();
}

TEST(OnlineSettings, BadValuesInTheFileWarnAndKeepTheDefaults) {
  game::OnlineSettings s;
  engine::LogCapture log;
  EXPECT_FALSE(game::OnlineSettings::Parse("not json", s));
  // Wrong types and a time-out of 1e9 s do not fail the parse: it returns true, and the three
  // fields keep empty, 0 and 20.
  EXPECT_TRUE(game::OnlineSettings::Parse(R"({"scoreUrl": 5, "scoreSecret": "x", "requestTimeoutSeconds": 1e9})", s));
  EXPECT_TRUE(s.scoreUrl.empty());
  EXPECT_EQ(s.scoreSecret, 0);
  EXPECT_EQ(s.requestTimeoutSeconds, 20);
  EXPECT_EQ(log.lines().size(), 3u);
}

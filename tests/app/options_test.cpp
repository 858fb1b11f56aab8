// The executable's command line: every flag with its value, and the refusals with their reasons.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Parse(std::vector<std::string> args, app::Options& out, std::string& error) {
  args.insert(args.begin(), "threefold");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(Options, EveryFlagTakesItsValue) {
  app::Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--scene", "Sandbox", "--frames", "180", "--seed", "18446744073709551615",
                     "--fixed-dt", "0.02", "--screenshot", "out.png", "--autoplay"},
                    o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.autoplay);
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.scene, "Sandbox");
  EXPECT_EQ(o.frames, 180);
  ASSERT_TRUE(o.seed);
  EXPECT_EQ(*o.seed, 18446744073709551615ull);
  EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
  EXPECT_EQ(o.screenshot, "out.png");

  app::Options defaults;
  ASSERT_TRUE(Parse({}, defaults, error));
  EXPECT_EQ(defaults.frames, -1);
  EXPECT_FALSE(defaults.seed);
  EXPECT_EQ(defaults.fixedDt, 0);
}

TEST(Options, BadFlagsAndValuesAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"--fullscreen"}, "unknown option --fullscreen"},
      {{"--scene"}, "--scene needs a value"},
      {{"--frames", "-1"}, "--frames needs a whole number"},
      {{"--frames", "12x"}, "--frames needs a whole number"},
      {{"--frames", "99999999999999999999"}, "--frames needs a whole number"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--fixed-dt", "0"}, "--fixed-dt needs seconds between 0 and 1"},
      {{"--fixed-dt", "nan"}, "--fixed-dt needs seconds between 0 and 1"},
      {{"--fixed-dt", "2"}, "--fixed-dt needs seconds between 0 and 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
    app::Options o;
    std::string error;
    EXPECT_FALSE(Parse(c.args, o, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace

// The executable's command line: every flag with its value, and the refusals with their reasons.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a command line in memory and hands it to app::ParseOptions, so each test lists just the
// words after the program name and reads back the filled options or the error text. The list is
// taken by value because the parser gets writable char pointers into these strings, which live
// until the call returns.
bool Parse(std::vector<std::string> args, app::Options& out, std::string& error) {
  // The program name has to go in before the pointers are gathered: inserting at the front moves
  // the strings, which would leave earlier pointers stale.
  args.insert(args.begin(), "threefold");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(Options, EveryFlagTakesItsValue) {
  app::Options o;
  std::string error;
  // The seed is 2^64 - 1, the largest unsigned 64-bit value, so a parse through a signed type
  // would not pass.
  ASSERT_TRUE(Parse({"--headless", "--scene", "Sandbox", "--frames", "180", "--seed", "18446744073709551615",
                     "--fixed-dt", "0.02", "--screenshot", "out.png", "--autoplay", "--log-memory"},
                    o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.autoplay);
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.scene, "Sandbox");
  EXPECT_FALSE(o.listScenes);
  EXPECT_EQ(o.frames, 180);
  ASSERT_TRUE(o.seed);
  EXPECT_EQ(*o.seed, 18446744073709551615ull);
  EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_TRUE(o.logMemory);

  // With no flags the defaults stay distinguishable from given values: -1 frames and a step of 0
  // are both refused when typed, as the next test shows.
  app::Options defaults;
  ASSERT_TRUE(Parse({}, defaults, error));
  EXPECT_EQ(defaults.frames, -1);
  EXPECT_FALSE(defaults.scene);
  EXPECT_FALSE(defaults.seed);
  EXPECT_EQ(defaults.fixedDt, 0);
}

TEST(Options, BadFlagsAndValuesAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // The numeric cases sit just past the limits: 18446744073709551616 is 2^64, and
  // -9223372036854775809 is one below -2^63. Each reason is matched as a substring, so it may stop
  // before the end of the message.
  const Case cases[] = {
      {{"--fullscreen"}, "unknown option --fullscreen"},
      {{"--scene"}, "--scene needs a value"},
      {{"--frames", "-1"}, "--frames needs a whole number"},
      {{"--frames", "12x"}, "--frames needs a whole number"},
      {{"--frames", "99999999999999999999"}, "--frames needs a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed needs a whole number from -9223372036854775808 to"},
      {{"--seed", "-9223372036854775809"}, "--seed needs a whole number from"},
      {{"--seed", " 5"}, "--seed needs a whole number from"},
      {{"--seed", "-"}, "--seed needs a whole number from"},
      {{"--seed", "0x10"}, "--seed needs a whole number from"},
      {{"--seed", ""}, "--seed needs a whole number from"},
      {{"--screenshot", ""}, "--screenshot needs a file name"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--fixed-dt", "0"}, "--fixed-dt needs seconds between 0 and 1"},
      {{"--fixed-dt", "nan"}, "--fixed-dt needs seconds between 0 and 1"},
      {{"--fixed-dt", "2"}, "--fixed-dt needs seconds between 0 and 1"},
  };
  for (const Case& c : cases) {
    // A flag given without a value has one word, so the second is read only when it exists.
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
    app::Options o;
    std::string error;
    EXPECT_FALSE(Parse(c.args, o, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// Any 64-bit integer is a seed; negative ones are taken as their two's complement.
TEST(Options, SeedsSpanTheWholeSixtyFourBitRange) {
  // A negative text maps to 2^64 plus its value: "-3" gives 18446744073709551613, and "-1" gives
  // the same seed as 18446744073709551615.
  const struct {
    const char* text;
    uint64_t seed;
  } cases[] = {
      {"0", 0},
      {"1", 1},
      {"+7", 7},
      {"-1", 18446744073709551615ull},
      {"-3", 18446744073709551613ull},
      {"-9223372036854775808", 9223372036854775808ull},
      {"18446744073709551615", 18446744073709551615ull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    app::Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--seed", c.text}, o, error)) << error;
    // Stops the test before an unset seed is dereferenced below.
    ASSERT_TRUE(o.seed);
    EXPECT_EQ(*o.seed, c.seed);
  }
}

// An empty scene name is still a scene name: the executable refuses it as unknown.
TEST(Options, SceneIsKeptEvenWhenEmptyAndListScenesIsAFlag) {
  app::Options o;
  std::string error;
  // The flag after the empty word shows that the empty word was consumed as the scene's value.
  ASSERT_TRUE(Parse({"--scene", "", "--list-scenes"}, o, error)) << error;
  ASSERT_TRUE(o.scene);
  EXPECT_EQ(*o.scene, "");
  EXPECT_TRUE(o.listScenes);
  EXPECT_NE(std::string(app::Usage()).find("--list-scenes"), std::string::npos);
  EXPECT_NE(app::UnknownSceneMessage("").find("--list-scenes"), std::string::npos);
}

}  // namespace

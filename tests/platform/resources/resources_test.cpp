/*
 * Checks how resource paths are looked up through an ordered list of root folders, where the first
 * root holding the file wins. The fixture builds two roots in a temporary folder and installs them
 * with SetRoots before the test body runs. A lookup that fails gives an empty optional and a log
 * line, which tells a missing file from a refused path. The root list and the two environment
 * variables belong to the whole process, so TearDown puts them back for the next test. The last
 * two tests clear the explicit list first, so that the roots come from the environment or the
 * defaults.
 */
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace fs = std::filesystem;
using engine::LogCapture;
namespace Resources = engine::Resources;

namespace {

// Parent folders are made first because an ofstream does not create them. Binary mode keeps the
// bytes unchanged, and the temporary stream closes at the end of its statement, so the file is
// complete when the function returns.
void WriteFile(const fs::path& p, std::string_view content) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

// Two roots in a fresh temp folder: "assets" searched before "generated".
class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep test processes running at the same time out of each other's
    // folders.
    base_ = fs::temp_directory_path() / ("tf_resources_" + std::to_string(::getpid()) + "_" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended early may have left a folder of the same name.
    fs::remove_all(base_);
    assets_ = base_ / "assets";
    generated_ = base_ / "generated";
    fs::create_directories(assets_);
    fs::create_directories(generated_);
    Resources::SetRoots({assets_, generated_});
    for (const char* name : {"THREEFOLD_ASSETS", "THREEFOLD_GENERATED"}) {
      const char* v = std::getenv(name);
      // The value is copied because a later setenv may invalidate the pointer from getenv. nullopt
      // records that the variable was unset, which is not the same as empty.
      savedEnv_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    Resources::SetRoots({});
    // A variable that was unset before is removed again, not set to an empty string.
    for (const auto& [name, value] : savedEnv_) {
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
    fs::remove_all(base_);
  }
  std::vector<std::pair<const char*, std::optional<std::string>>> savedEnv_;
  engine::Engine eng_;
  fs::path base_, assets_, generated_;
};

TEST_F(ResourcesTest, AssetsOverrideGeneratedAndGeneratedFillsIn) {
  WriteFile(generated_ / "art/zombie/head.png", "generated head");
  WriteFile(assets_ / "art/zombie/head.png", "hand-made head");
  WriteFile(generated_ / "art/zombie/arm.png", "generated arm");

  EXPECT_EQ(Resources::Resolve("art/zombie/head.png"), assets_ / "art/zombie/head.png");
  EXPECT_EQ(Resources::LoadText("art/zombie/head.png"), "hand-made head");
  EXPECT_EQ(Resources::LoadText("art/zombie/arm.png"), "generated arm");
}

TEST_F(ResourcesTest, LoadsBytesExactlyAndTextAsIs) {
  // The length is given because the string holds a NUL, where the plain constructor would stop.
  // The last byte is not valid UTF-8, so text loading must not check or convert it.
  const std::string raw("a\0b\r\n\xff", 6);
  WriteFile(assets_ / "My/lang.txt", raw);
  auto bytes = Resources::LoadBytes("My/lang.txt");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), raw);
  EXPECT_EQ(Resources::LoadText("My/lang.txt"), raw);

  // An empty file is still found: the result is an optional holding "", and nullopt would not
  // compare equal to it.
  WriteFile(assets_ / "empty.json", "");
  EXPECT_EQ(Resources::LoadText("empty.json"), "");
}

TEST_F(ResourcesTest, MissingFileIsNulloptWithLogLine) {
  LogCapture log;
  fs::create_directories(assets_ / "anim/zombie.json");  // a folder is not a resource
  EXPECT_FALSE(Resources::Resolve("anim/zombie.json"));
  EXPECT_FALSE(Resources::LoadText("nothing/here.txt"));
  EXPECT_FALSE(Resources::LoadBytes("nothing/here.bin"));
  EXPECT_TRUE(log.Contains("Resources: not found \"anim/zombie.json\""));
  EXPECT_TRUE(log.Contains("Resources: not found \"nothing/here.txt\""));
  EXPECT_TRUE(log.Contains("Resources: not found \"nothing/here.bin\""));
}

TEST_F(ResourcesTest, RefusesPathsThatCouldLeaveTheRoots) {
  // A file outside the roots that each bad path would reach if it were joined naively.
  WriteFile(base_ / "secret.txt", "outside");
  // This file exists, so "/ok.txt" and the path with a NUL are refused for their form and not for
  // want of a file. Cut at the NUL, the latter would open ok.txt.
  WriteFile(assets_ / "ok.txt", "inside");
  const std::string secret = (base_ / "secret.txt").string();
  struct Case {
    std::string path;
    std::string logged;
  };
  // Joining an absolute path with operator/ drops the root altogether, which is why the second
  // case matters. The last path is 6 + 1 + 4 = 11 bytes long, and its NUL is logged as \x00.
  const Case cases[] = {
      {"", ""},
      {secret, secret},
      {"../secret.txt", "../secret.txt"},
      {"art/../../secret.txt", "art/../../secret.txt"},
      {"..", ".."},
      {"art\\..\\..\\secret.txt", "art\\..\\..\\secret.txt"},
      {"art//ok.txt", "art//ok.txt"},
      {"art/", "art/"},
      {"/ok.txt", "/ok.txt"},
      {std::string("ok.txt\0.png", 11), "ok.txt\\x00.png"},
  };
  // The capture is new for each case, so a line logged for an earlier path cannot satisfy the
  // check.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    LogCapture log;
    EXPECT_FALSE(Resources::Resolve(c.path));
    EXPECT_FALSE(Resources::LoadText(c.path));
    EXPECT_TRUE(log.Contains("Resources: refused path \"" + c.logged + "\""));
  }
  EXPECT_TRUE(Resources::IsValidPath("ok.txt"));
  EXPECT_TRUE(Resources::IsValidPath("a..b/c.d"));  // dots inside a name are fine
}

TEST_F(ResourcesTest, EnvironmentRootsReplaceDefaults) {
  // Drops the fixture's explicit roots so that the variables set below are consulted.
  Resources::SetRoots({});
  WriteFile(generated_ / "art/a.png", "gen");
  WriteFile(assets_ / "art/a.png", "asset");
  ::setenv("THREEFOLD_ASSETS", assets_.c_str(), 1);
  ::setenv("THREEFOLD_GENERATED", generated_.c_str(), 1);
  const auto roots = Resources::Roots();
  // Exactly two roots: the variables replace the default folders and are not added to them.
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0], assets_);
  EXPECT_EQ(roots[1], generated_);
  EXPECT_EQ(Resources::LoadText("art/a.png"), "asset");
}

TEST_F(ResourcesTest, WithoutEnvironmentTheFoldersBesideTheExecutableAreSearchedToo) {
  Resources::SetRoots({});
  ::unsetenv("THREEFOLD_ASSETS");
  ::unsetenv("THREEFOLD_GENERATED");
  const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
  const auto roots = Resources::Roots();
  // Gives a root's position in the search order, or roots.size() when it is absent, so the
  // ASSERT_LT lines check presence and the EXPECT_LT after them checks order.
  auto at = [&](const fs::path& p) { return std::find(roots.begin(), roots.end(), p) - roots.begin(); };
  const auto exeAssets = at(exeDir / "assets"), exeGenerated = at(exeDir / "generated");
  ASSERT_LT(exeAssets, static_cast<long>(roots.size()));
  ASSERT_LT(exeGenerated, static_cast<long>(roots.size()));
  EXPECT_LT(exeAssets, exeGenerated);
  EXPECT_EQ(roots.size(), 4u);  // the build's own two folders come first
}

}  // namespace

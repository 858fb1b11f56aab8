#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/statics.h"

namespace {
// Every test starts with the process-wide statics that classes registered at their first values.
class FreshStatics : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { engine::ResetAllStatics(); }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshStatics);
  // Headless drivers and this build's data folders, unless the caller chose others.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("THREEFOLD_ASSETS", THREEFOLD_TEST_ASSETS, 0);
  setenv("THREEFOLD_GENERATED", THREEFOLD_TEST_GENERATED, 0);
  // Test output stays readable; tests read the log through LogCapture.
  engine::Log::SetStderr(getenv("THREEFOLD_TEST_LOG") != nullptr);
  // Saved files (preferences and the like) go to a fresh folder per test program, never into the
  // user's own data folder, and parallel test programs never share one.
  std::string dataDir;
  if (const char* env = getenv("THREEFOLD_DATA_DIR"); !env || !*env) {
    std::string pattern = (std::filesystem::temp_directory_path() / "threefold-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
      dataDir = pattern;
      setenv("THREEFOLD_DATA_DIR", dataDir.c_str(), 1);
    }
  }
  const int result = RUN_ALL_TESTS();
  if (!dataDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  return result;
}

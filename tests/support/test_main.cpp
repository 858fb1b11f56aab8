#include <gtest/gtest.h>

#include "platform/core/log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Test output stays readable; tests read the log through LogCapture.
  engine::Log::SetStderr(getenv("THREEFOLD_TEST_LOG") != nullptr);
  return RUN_ALL_TESTS();
}

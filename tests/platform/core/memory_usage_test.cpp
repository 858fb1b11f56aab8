// Resident memory read from the system's status text: the two lines it needs, in kB, and
// refusals of anything else.
#include "platform/core/memory_usage.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryUsage, ReadsPeakAndCurrentAndRefusesMalformedLines) {
  const auto good =
      engine::ParseMemoryStatus("Name:\tthreefold\nVmPeak:\t  900 kB\nVmHWM:\t  5120 kB\nVmRSS:\t4096 kB\n");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->peakKb, 5120);
  EXPECT_EQ(good->currentKb, 4096);
  for (const char* bad : {"VmHWM:\t5120 kB\n", "VmHWM: x kB\nVmRSS: 1 kB\n", "VmHWM: 5 MB\nVmRSS: 1 kB\n",
                          "VmHWMX: 5 kB\nVmRSS: 1 kB\n", "VmHWM: -5 kB\nVmRSS: 1 kB\n", ""}) {
    EXPECT_FALSE(engine::ParseMemoryStatus(bad)) << bad;
  }
  const auto own = engine::ReadMemoryUsage();
  ASSERT_TRUE(own) << "this system has /proc/self/status";
  EXPECT_GT(own->currentKb, 0);
  EXPECT_GE(own->peakKb, own->currentKb);
}

}  // namespace

// A fresh data folder per test, named by THREEFOLD_DATA_DIR, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class PrefsFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs, and tests in one process, from sharing
    // a folder.
    dir_ = std::filesystem::temp_directory_path() / ("tf_prefs_" + std::to_string(::getpid()) + "_" +
                                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ::setenv("THREEFOLD_DATA_DIR", dir_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path file() const { return dir_ / "prefs.dat"; }
  static std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
    // Opened at the end, so tellg() gives the size before the rewind to read; a file that cannot
    // be opened gives an empty vector.
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes(in ? static_cast<size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
  }
  // The temporary stream closes at the end of the statement, so the bytes are handed over when
  // this returns; older content is truncated.
  static void WriteAll(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  std::filesystem::path dir_;
};

// Runs the built game (THREEFOLD_EXE) as CI runs it and returns everything it logged. The output
// goes through a temporary file named after `tag` and this process, so tests running side by side
// do not share one; `env` (e.g. "THREEFOLD_DATA_DIR='/tmp/x' ") is put before the command.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string RunBuiltGame(const std::string& tag, const std::string& args, const std::string& env = "") {
  namespace fs = std::filesystem;
  const fs::path out = fs::temp_directory_path() / ("threefold-" + tag + "-" + std::to_string(getpid()) + ".txt");
  const std::string command = env + "'" + std::string(THREEFOLD_EXE) + "' " + args + " >'" + out.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  std::ifstream in(out);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::error_code ec;
  fs::remove(out, ec);
  return text;
}

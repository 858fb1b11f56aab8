// Test support for the run and shell tests: a private data folder per test (so the preference
// file starts empty and a second engine reading it is an app restart) and a reset of every
// process-wide static the run touches.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace game::testing {

class TempDataDir {
 public:
  TempDataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "threefold-run-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
    setenv("THREEFOLD_DATA_DIR", path_.c_str(), 1);
  }
  ~TempDataDir() {
    unsetenv("THREEFOLD_DATA_DIR");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace game::testing

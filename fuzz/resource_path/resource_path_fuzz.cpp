// Feeds bytes as a resource path. A path the check accepts must stay inside its root once
// normalised (no "..", not absolute, no backslash or NUL), and resolving any path against a small
// root must find nothing but files inside that root.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace fs = std::filesystem;

namespace {

bool Inside(const fs::path& root, const fs::path& p) {
  const fs::path normal = p.lexically_normal();
  auto r = root.begin();
  auto n = normal.begin();
  for (; r != root.end(); ++r, ++n)
    if (n == normal.end() || *n != *r) return false;
  for (; n != normal.end(); ++n)
    if (*n == "..") return false;
  return true;
}

// A root with one file one folder down, and a file beside the root that no path may reach.
fs::path MakeRoot() {
  const fs::path base = fs::temp_directory_path() / ("threefold-fuzz-resources-" + std::to_string(getpid()));
  fs::create_directories(base / "root" / "art");
  std::ofstream(base / "root" / "art" / "a.png") << "a";
  std::ofstream(base / "secret.txt") << "s";
  return base / "root";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root = [] {
    engine::Log::SetStderr(false);
    fs::path r = MakeRoot();
    engine::Resources::SetRoots({r});
    return r;
  }();
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  const bool valid = engine::Resources::IsValidPath(path);
  if (valid) {
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) std::abort();
    if (fs::path(std::string(path)).is_absolute()) std::abort();
    if (!Inside(root, root / fs::path(std::string(path)))) std::abort();
  }
  const auto found = engine::Resources::Resolve(path);
  if (found && (!valid || !Inside(root, *found))) std::abort();
  return 0;
}

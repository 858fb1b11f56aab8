/*
 * Turns resource paths into files on disk and reads them whole. LoadText and LoadBytes share
 * ReadFile, which asks Resolve for the file; Resolve checks the path's form, then tries each
 * folder from Roots in order. Roots gives the list set by SetRoots or, when that is empty, builds
 * the defaults. A mutex guards the custom list.
 */
#include "platform/resources/resources.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/core/log.h"

namespace engine::Resources {
namespace {

// A static inside a function is built at its first use, so the lock is ready even for a call made
// during static initialization.
std::mutex& RootsMutex() {
  static std::mutex m;
  return m;
}

// Set by SetRoots; empty means "use the defaults".
std::vector<std::filesystem::path>& CustomRoots() {
  static std::vector<std::filesystem::path> roots;
  return roots;
}

// The program's folder does not change while it runs: read it once, not at every file lookup.
const std::filesystem::path& ExeDir() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty path, when the link cannot be read, makes DefaultRoots leave out the folders beside
    // the program.
    return ec ? std::filesystem::path() : exe.parent_path();
  }();
  return dir;
}

void AddRoot(std::vector<std::filesystem::path>& roots, const std::filesystem::path& p) {
  if (p.empty()) return;
  // Compares path elements, not the folders on disk: "a/b" and "a/./b" count as two roots.
  for (const auto& r : roots)
    if (r == p) return;
  roots.push_back(p);
}

std::vector<std::filesystem::path> DefaultRoots() {
  std::vector<std::filesystem::path> roots;
  const std::filesystem::path exeDir = ExeDir();
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv("THREEFOLD_ASSETS"); env && *env) {
    AddRoot(roots, env);
  } else {
    AddRoot(roots, THREEFOLD_ASSETS_DIR);
    if (!exeDir.empty()) AddRoot(roots, exeDir / "assets");
  }
  if (const char* env = std::getenv("THREEFOLD_GENERATED"); env && *env) {
    AddRoot(roots, env);
  } else {
    AddRoot(roots, THREEFOLD_GENERATED_DIR);
    if (!exeDir.empty()) AddRoot(roots, exeDir / "generated");
  }
  return roots;
}

// Paths come from data files and callers; keep control bytes out of the log.
std::string Printable(std::string_view s) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  // With a signed char, bytes from 0x80 up would be negative and pass the < 0x20 test; unsigned,
  // they leave UTF-8 text unchanged.
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      // High half first: a newline, 0x0a, comes out as \x0a.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Container needs contiguous one-byte elements, as std::string and std::vector<uint8_t> have,
// because the file is read straight into data().
template <class Container>
std::optional<Container> ReadFile(std::string_view resourcePath) {
  auto file = Resolve(resourcePath);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Log::Error("Resources: cannot open \"" + Printable(resourcePath) + "\"");
    return std::nullopt;
  }
  // One read of the whole file: art and sounds are loaded at every level's first visit, and a
  // byte-by-byte stream copy was a tenth of that.
  std::error_code ec;
  const auto size = std::filesystem::file_size(*file, ec);
  Container data;
  if (!ec) {
    data.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // If the file shrank after its size was taken, fewer bytes arrive; cutting to gcount() drops
    // the zero padding. Such a short read sets eof and fail but not bad, so it is no error below.
    data.resize(static_cast<size_t>(in.gcount()));
  }
  if (ec || in.bad()) {
    Log::Error("Resources: cannot read \"" + Printable(resourcePath) + "\"");
    return std::nullopt;
  }
  return data;
}

}  // namespace

bool IsValidPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The <= gives a path ending in a slash one more round: for "art/", start becomes 4, equal to
  // the size, the part is empty and the path is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "..") return false;
    start = end + 1;
  }
  return true;
}

void SetRoots(std::vector<std::filesystem::path> roots) {
  std::lock_guard lock(RootsMutex());
  CustomRoots() = std::move(roots);
}

std::vector<std::filesystem::path> Roots() {
  {
    // The copy for the caller is made under the lock, so a later SetRoots cannot change a list
    // being searched.
    std::lock_guard lock(RootsMutex());
    if (!CustomRoots().empty()) return CustomRoots();
  }
  return DefaultRoots();
}

std::optional<std::filesystem::path> Resolve(std::string_view resourcePath) {
  if (!IsValidPath(resourcePath)) {
    Log::Error("Resources: refused path \"" + Printable(resourcePath) + "\"");
    return std::nullopt;
  }
  for (const auto& root : Roots()) {
    std::filesystem::path candidate = root / std::filesystem::path(std::string(resourcePath));
    std::error_code ec;
    // With an error_code this returns false instead of throwing, so a missing or unreadable root
    // just passes the search on to the next.
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  Log::Warning("Resources: not found \"" + Printable(resourcePath) + "\"");
  return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view resourcePath) { return ReadFile<std::string>(resourcePath); }

std::optional<std::vector<uint8_t>> LoadBytes(std::string_view resourcePath) {
  return ReadFile<std::vector<uint8_t>>(resourcePath);
}

}  // namespace engine::Resources

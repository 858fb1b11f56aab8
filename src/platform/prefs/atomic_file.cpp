/*
 * Writes the data to a temporary sibling, then renames that over the target. Syncing and renaming
 * run only while `ok` still holds; a failed write, sync, close or rename fills `error` from errno
 * and ends at one cleanup point that removes the temporary file. The folder is synced last, after
 * the swap.
 */
#include "platform/prefs/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string Reason(const char* what, const std::filesystem::path& p) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::span<const uint8_t> data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only part of the data: if 4096 of 10000 bytes go out, the next turn offers
    // the other 5904.
    data = data.subspan(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> data, std::string& error) {
  const std::filesystem::path tmp = target.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = Reason("cannot create", tmp);
    return false;
  }
  bool ok = WriteAll(fd, data);
  if (!ok) error = Reason("cannot write", tmp);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = Reason("cannot sync", tmp);
  }
  // Closed even after a failure, so the descriptor is not leaked; an earlier error keeps its
  // message.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = Reason("cannot close", tmp);
  }
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
    ok = false;
    error = Reason("cannot rename onto", target);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename is only durable once the folder's entry is on disk.
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0 || ::fsync(dfd) != 0) {
    error = Reason("cannot sync folder", dir);
    if (dfd >= 0) ::close(dfd);
    return false;
  }
  ::close(dfd);
  return true;
}

}  // namespace engine

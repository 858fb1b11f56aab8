// A process killed at a random moment while it saves must leave a file that loads as some
// complete earlier or later state, never a mix and never nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_format.h"
#include "platform/prefs/prefs_store.h"
#include "prefs_fixture.h"

namespace {

constexpr int kKeys = 200;

std::string Value(int version, int key) {
  std::string value = "v";
  value += std::to_string(version);
  value += ':';
  value.append(2000 + key % 50, 'z');
  return value;
}

std::string KeyName(int key) {
  std::string name = "key";
  name += std::to_string(key);
  return name;
}

// Saves the whole store at ever higher versions until killed; writes a byte to `ready` once the
// store is loaded, so the kill lands among the saves.
[[noreturn]] void FlushForever(int startVersion, int ready) {
  engine::PrefsStore store;
  store.HasKey("version");  // loads the file
  if (::write(ready, "r", 1) != 1) _exit(4);
  for (int v = startVersion;; ++v) {
    store.SetInt("version", v);
    for (int k = 0; k < kKeys; ++k) store.SetString(KeyName(k), Value(v, k));
    if (!store.Flush()) _exit(3);
  }
}

// The version of an intact file whose every entry belongs to that one version, or -1.
int ConsistentVersion(const std::vector<uint8_t>& bytes) {
  auto map = engine::ParsePrefs(bytes);
  if (!map || map->size() != kKeys + 1) return -1;
  const auto* v = std::get_if<int32_t>(&map->at("version"));
  if (!v) return -1;
  for (int k = 0; k < kKeys; ++k) {
    const auto* s = std::get_if<std::string>(&map->at(KeyName(k)));
    if (!s || *s != Value(*v, k)) return -1;
  }
  return *v;
}

using PrefsCrashTest = PrefsFolderTest;

TEST_F(PrefsCrashTest, KillDuringFlushKeepsAWholeFile) {
  // Kills are spread over about three saves, however fast this build saves.
  std::chrono::microseconds saveTime;
  {
    engine::PrefsStore store;
    const auto start = std::chrono::steady_clock::now();
    for (int v = 2; v >= 0; --v) {
      store.SetInt("version", v);
      for (int k = 0; k < kKeys; ++k) store.SetString(KeyName(k), Value(v, k));
      ASSERT_TRUE(store.Flush());
    }
    saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 3;
  }
  std::mt19937 rng(1234);
  std::uniform_int_distribution<long> delayUs(0, 3 * saveTime.count());
  int last = 0, interrupted = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) FlushForever(last + 1, pipeFds[1]);
    char byte;
    ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: " << status;
    if (std::filesystem::exists(file().string() + ".tmp")) ++interrupted;
    const int version = ConsistentVersion(ReadAll(file()));
    ASSERT_GE(version, last);
    last = version;
  }
  EXPECT_GT(last, 0) << "no save finished in any round";
  std::printf("one save: %ld us; kills that left a half-written temp file: %d of 50; last version %d\n",
              static_cast<long>(saveTime.count()), interrupted, last);

  engine::LogCapture log;
  engine::Engine restarted;
  EXPECT_EQ(engine::Prefs::GetInt("version", -1), last);
  EXPECT_FALSE(log.Contains("damaged"));
}

}  // namespace

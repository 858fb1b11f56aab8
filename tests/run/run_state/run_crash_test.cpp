// A corridor run with store purchases, level ends, lost lives and a bought life, killed at random
// moments (mid-save among them): what the next launch finds is always the state one of the run's
// saves wrote, never older than the last action that had finished before the kill. So a kill
// costs at most the action it interrupted, never the run or the money saved before it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "run/run_process.h"
#include "store/weapon_of_store.h"

namespace game {
namespace {

using testing::RunProcessTest;

constexpr const char* kSaveLine = "储存文件！";
constexpr const char* kCrashStart = "Canvas/StartScreen/Start";
constexpr const char* kCrashCleared = "Canvas/Level/Cleared";
constexpr const char* kCrashDied = "Canvas/Level/Died";

class RunCrashTest : public RunProcessTest {
 protected:
  using Action = std::function<void()>;

  // The whole run as a player plays it, one action after another.
  std::vector<Action> Script() {
    std::vector<Action> s;
    auto level = [&](const char* end) {
      s.push_back([this] { Press(kCrashStart); });
      s.push_back([this] { Advance(0.5); });
      s.push_back([this, end] { Press(end); });
    };
    s.push_back([this] { Load("RunStart"); });
    for (int i = 0; i < 4; ++i) level(kCrashCleared);
    // 160 earned: the shotgun (150) as the main weapon.
    s.push_back([this] { Press("Canvas/StartScreen/StoreButton"); });
    s.push_back([this] {
      StoreWeapons* store = engine::GameObject::Find("Canvas/Store")->GetComponent<StoreWeapons>();
      const std::string page = store->FindWeapon("shotgun")->gameObject()->parent()->name();
      Press("Canvas/Store/Tab " + page.substr(std::string("Page ").size()));
      Click("Canvas/Store/Weapons/" + page + "/Weapon shotgun");
    });
    s.push_back([this] { Press("Canvas/Store/SelectScreen/SelectMain"); });
    s.push_back([this] { Click("Canvas/Store/Close"); });
    level(kCrashDied);
    for (int i = 0; i < 3; ++i) level(kCrashCleared);
    // A life bought back (100).
    s.push_back([this] { Press("Canvas/StartScreen/LivesButton"); });
    s.push_back([this] { Press("Canvas/LivesStore/Life 3"); });
    s.push_back([this] { Press("Canvas/LivesStore/Close"); });
    for (int i = 0; i < 3; ++i) level(kCrashDied);
    return s;
  }

  // The run played in this process; every save's text with the action it belongs to.
  struct SaveRecord {
    size_t action;
    std::string text;
  };
  std::vector<SaveRecord> RecordSaves() {
    std::vector<SaveRecord> saves;
    size_t action = 0;
    engine::Prefs::GetString("cache");  // loaded before the sink reads it
    // A save logs its line before it stores its text: the store still holds the previous save's.
    const int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& line) {
      if (line != kSaveLine) return;
      if (!saves.empty()) saves.back().text = engine::Prefs::GetString("cache");
      saves.push_back({action, ""});
    });
    for (const Action& a : Script()) {
      a();
      ++action;
    }
    engine::Log::RemoveSink(sink);
    if (!saves.empty()) saves.back().text = engine::Prefs::GetString("cache");
    return saves;
  }

  // Plays the run in a child process that reports each finished action with one byte.
  [[noreturn]] void PlayAndReport(int report) {
    StartProcess();
    engine::Log::SetStderr(false);
    if (::write(report, "r", 1) != 1) _exit(4);
    for (const Action& a : Script()) {
      a();
      if (::write(report, "a", 1) != 1) _exit(4);
    }
    _exit(0);
  }

  std::string SavedRunOnDisk() {
    engine::PrefsStore store;
    return store.GetString("cache");
  }
  void ClearDataFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) std::filesystem::remove_all(entry);
  }
};

TEST_F(RunCrashTest, AKillLosesAtMostTheActionItInterrupted) {
  const auto start = std::chrono::steady_clock::now();
  const std::vector<SaveRecord> saves = RecordSaves();
  const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  const size_t actions = Script().size();
  // The run went as planned: both purchases were paid and the last death ended it.
  ASSERT_GE(saves.size(), 10u);
  EXPECT_EQ(SettingsStartGame::gameMode, SettingsStartGame::NONE);
  bool boughtShotgun = false, boughtLife = false;
  for (const SaveRecord& s : saves) {
    boughtShotgun |= s.text.find("corridorsStore.shotgun:1;") != std::string::npos;
    boughtLife |= s.text.find("corridors_numOfLives:3;") != std::string::npos && s.action > 20;
  }
  EXPECT_TRUE(boughtShotgun);
  EXPECT_TRUE(boughtLife);
  eng_.reset();

  // What a launch may find once `finished` actions were done: the last save before the next
  // action, or any save of that action.
  auto allowed = [&](size_t finished) {
    std::set<std::string> texts;
    std::string before;
    for (const SaveRecord& s : saves) {
      if (s.action < finished) before = s.text;
      if (s.action == finished) texts.insert(s.text);
    }
    texts.insert(before);
    return texts;
  };

  // Kills are spread over the child's own run time (it starts with the art this process loaded).
  std::mt19937 rng(77);
  std::chrono::microseconds childTime{0};
  int midSave = 0, completed = 0;
  constexpr int kRounds = 12;
  for (int round = 0; round <= kRounds; ++round) {
    SCOPED_TRACE(round);
    const bool calibrate = round == 0;
    ClearDataFolder();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      PlayAndReport(fds[1]);
    }
    ::close(fds[1]);
    char byte;
    ASSERT_EQ(::read(fds[0], &byte, 1), 1);
    const auto ready = std::chrono::steady_clock::now();
    if (!calibrate) {
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<long>(0, childTime.count())(rng)));
      ::kill(child, SIGKILL);
    }
    size_t finished = 0;
    while (::read(fds[0], &byte, 1) == 1) ++finished;
    ::close(fds[0]);
    if (calibrate)
      childTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - ready);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0);
      ASSERT_EQ(finished, actions);
      if (!calibrate) ++completed;
    }
    if (std::filesystem::exists(dir_.path() / (std::string(engine::PrefsStore::kFileName) + ".tmp"))) ++midSave;
    const std::string found = SavedRunOnDisk();
    const std::set<std::string> ok = allowed(finished);
    EXPECT_TRUE(ok.count(found)) << "killed after " << finished << " of " << actions << " actions; found: " << found;
  }
  std::printf(
      "the run: %zu actions, %zu saves, %ld us here, %ld us in a child; kills mid-save: %d, runs that "
      "finished first: %d of %d\n",
      actions, saves.size(), static_cast<long>(runTime.count()), static_cast<long>(childTime.count()), midSave,
      completed, kRounds);
}

}  // namespace
}  // namespace game

// End to end: the built game, under its bot, ends a run and posts the score to the real score
// server (started here on a free loopback port with a fresh database); the table read back from
// the server afterwards shows the run.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/engine.h"
#include "platform/net/http.h"

// Starts the score server as a child process, runs the game through the shell, and follows one
// score from the bot's log line to the server's table. The server's port goes into the URLs that
// the game gets through its environment, and RunCommand returns the game's output once it has
// ended. A second client, run by an engine in this process, then asks the server for the table.
// The server has to stay up for both, so it is stopped when the test's scope ends.
extern char** environ;

namespace {

// Owns the child process. The constructor blocks until the server has printed its first line or
// closed its output; a port of 0 afterwards means that the start failed.
class ScoreServerProcess {
 public:
  explicit ScoreServerProcess(const std::string& db) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string exe = SCORESERVER_EXE;
    std::array<const char*, 8> argv = {exe.c_str(), "--port", "0", "--db", db.c_str(), "--quiet", nullptr};
    // Set in this process before the spawn, so the server inherits it here and the game does later
    // through popen; both then sign with the same value.
    setenv("THREEFOLD_SCORE_SECRET", "48611", 1);
    if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, const_cast<char**>(argv.data()), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With this copy of the write end open, a server that died without printing would leave the
    // read below waiting for ever.
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    // "scoreserver: listening on http://127.0.0.1:PORT (database ...)"
    const std::string marker = "127.0.0.1:";
    // atoi stops at the first character that is no digit, so "41234 (database" gives 41234.
    if (size_t at = line.find(marker); at != std::string::npos) port_ = std::atoi(line.c_str() + at + marker.size());
  }
  ~ScoreServerProcess() {
    // The check matters: kill with a pid of -1 would signal every process this user may signal.
    // waitpid then collects the child, so no zombie is left.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// Reads until the command closes its output. The exit status is dropped, so callers judge by the
// text; a failed popen gives an empty string.
std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

TEST(OnlineEndToEnd, TheGamePostsARunAndTheServersTableShowsIt) {
  // mkdtemp writes the final name over the six X characters, so the string must be writable.
  std::string pattern = (std::filesystem::temp_directory_path() / "threefold-e2e-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  ScoreServerProcess server((dir / "scores.db").string());
  ASSERT_GT(server.port(), 0) << "the score server did not start";
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());

  // 300 frames of 1/60 s make 5 s of game time, with a fixed seed. The 2>&1 is needed because
  // popen captures standard output alone.
  const std::string game = std::string("THREEFOLD_DATA_DIR=") + (dir / "data").string() +
                           " THREEFOLD_SCORE_URL=" + base + "/scores THREEFOLD_TABLE_URL=" + base +
                           "/tables SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LC_ALL=C " + THREEFOLD_EXE +
                           " --headless --scene ScoreSubmit --autoplay --frames 300 --seed 1 --fixed-dt 0.0166667 2>&1";
  std::filesystem::create_directories(dir / "data");
  const std::string log = RunCommand(game);
  const std::string ended = "ScoreBot: ended the run with ";
  const size_t at = log.find(ended);
  ASSERT_NE(at, std::string::npos) << log;
  const std::string score = std::to_string(std::atoi(log.c_str() + at + ended.size()));
  ASSERT_NE(score, "0") << log;
  EXPECT_NE(log.find("SendResult: added"), std::string::npos) << log;
  EXPECT_NE(log.find("ScoreBot: the table shows Бот Вася with " + score + " at 1."), std::string::npos) << log;

  // The server's own table, read back by a fresh client.
  engine::Engine eng;
  engine::HttpModule& http = eng.GetModule<engine::HttpModule>();
  engine::GameObject* owner = engine::GameObject::Create("Reader");
  std::optional<engine::HttpResponse> answer;
  http.PostForm(base + "/tables", {{"game", "corridors"}, {"amount", "10"}}, owner->transform(),
                [&](const engine::HttpResponse& r) { answer = r; });
  // The answer arrives in a callback while frames run. The loop gives up after 2000 frames, which
  // take at least 2 s.
  for (int i = 0; i < 2000 && !answer; ++i) {
    eng.Frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(answer && answer->ok()) << (answer ? answer->Describe() : "no answer");
  EXPECT_NE(answer->body.find("\"name\":\"Бот Вася\""), std::string::npos) << answer->body;
  EXPECT_NE(answer->body.find("\"scores\":" + score), std::string::npos) << answer->body;
  std::filesystem::remove_all(dir);
}

}  // namespace

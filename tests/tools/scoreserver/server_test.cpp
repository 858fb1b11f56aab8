// The score server over real HTTP on loopback: submissions, tables, and what it refuses.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "backend.h"
#include "server.h"
#include "signed_form.h"
#include "store.h"

namespace {

// Runs a real server on its own thread, with a store and a client, in a temporary folder per test.
// A test calls Start itself, so it can pass its own options, and may call Stop and Start again on
// the same database.
class ScoreServer : public ::testing::Test {
 protected:
  ScoreServer() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scoreserver-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    // The location stays empty when the backend cannot run. Tests must therefore skip before
    // calling Start.
    if (scoretest::BackendUnavailable().empty()) location = scoretest::FreshLocation(dir);
  }
  ~ScoreServer() override {
    Stop();
    std::filesystem::remove_all(dir);
  }
  // Port, secret and logging are overridden whatever the caller passed. Port 0 lets the system
  // pick a free one, so parallel runs do not collide.
  void Start(scoreserver::ServerOptions options = {}) {
    std::string error;
    store = scoreserver::OpenStore(location, error);
    ASSERT_TRUE(store) << error;
    options.port = 0;
    options.secret = scoretest::kSecret;
    options.log = false;
    // The server gets the store by reference, so the store must outlive it.
    server = std::make_unique<scoreserver::ScoreServer>(options, *store);
    // Binding comes before the thread starts, so the port is known and a client can connect even
    // if Serve has not begun yet.
    ASSERT_TRUE(server->Bind());
    thread = std::thread([this] { server->Serve(); });
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    // A server that hangs gives a failed request after three seconds instead of blocking the test.
    client->set_read_timeout(3, 0);
  }
  // The order matters: stopping lets Serve return, the join waits for it, and only then may the
  // server go, followed by the store it refers to. Each step tolerates having nothing to do, so
  // the destructor can call this after a test already has, or when Start never ran.
  void Stop() {
    if (server) server->Stop();
    if (thread.joinable()) thread.join();
    server.reset();
    store.reset();
  }
  httplib::Result Post(const std::string& path, const std::string& body) {
    return client->Post(path.c_str(), body, "application/x-www-form-urlencoded");
  }
  nlohmann::json Table(const std::string& game) {
    auto r = Post("/tables", "game=" + game + "&version=0.1.0&days=0&version_comp=1&amount=10&russian=True");
    EXPECT_TRUE(r);
    if (!r) return {};
    EXPECT_EQ(r->status, 200);
    // With exceptions turned off, bad JSON gives a discarded value, which the caller's is_object
    // check catches.
    return nlohmann::json::parse(r->body, nullptr, false);
  }

  std::filesystem::path dir;
  std::string location;
  std::unique_ptr<scoreserver::ScoreStore> store;
  std::unique_ptr<scoreserver::ScoreServer> server;
  std::unique_ptr<httplib::Client> client;
  std::thread thread;
};

TEST_F(ScoreServer, StoresASignedResultAndServesItInTheTable) {
  SKIP_WITHOUT_BACKEND();
  Start();
  auto r = Post("/scores", scoretest::Encode(scoretest::Fields("Вася", 1234)));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "players:added");
  auto bad = scoretest::Fields("Петя", 99);
  // Any change to the hash after signing makes the submission invalid, while the form itself stays
  // readable.
  bad["hash"] = std::string(32, 'a');
  r = Post("/scores", scoretest::Encode(bad));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "players:bad signature");

  nlohmann::json t = Table("corridors");
  ASSERT_TRUE(t.is_object()) << t;
  EXPECT_EQ(t["game"], "corridors");
  // Exactly one player shows that the refused submission was not stored.
  ASSERT_EQ(t["players"].size(), 1u);
  EXPECT_EQ(t["players"][0]["name"], "Вася");
  EXPECT_EQ(t["players"][0]["scores"], 1234);
  EXPECT_EQ(t["players"][0]["position"], 1);
}

TEST_F(ScoreServer, KeepsResultsAcrossARestart) {
  SKIP_WITHOUT_BACKEND();
  Start();
  ASSERT_EQ(Post("/scores", scoretest::Encode(scoretest::Fields("Вася", 50)))->body, "players:added");
  // Stop must come before the second Start, because assigning to a thread that is still joinable
  // ends the program. The location is unchanged, so the new server opens the same database, on a
  // new port and with a new client.
  Stop();
  Start();
  EXPECT_EQ(Table("corridors")["players"][0]["scores"], 50);
}

TEST_F(ScoreServer, RefusesBadFormsOversizedBodiesAndFloods) {
  SKIP_WITHOUT_BACKEND();
  scoreserver::ServerOptions options;
  options.maxBodyBytes = 4096;
  options.ratePerSecond = 1;
  options.burst = 6;
  Start(options);
  auto r = Post("/scores", "not a form");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 400);
  EXPECT_EQ(r->body, "players:bad form");
  r = Post("/tables", "game=%zz");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 400);
  // Twice the body limit. The text is no valid form either, so 413 instead of 400 shows that the
  // size is refused first.
  r = Post("/scores", std::string(8192, 'a'));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 413);
  // The bucket (6, one back a second) has 4 left: a burst of 8 runs out, even on a slow machine.
  int limited = 0;
  for (int i = 0; i < 8; ++i)
    if (auto x = Post("/tables", "game=corridors"); x && x->status == 429) ++limited;
  // With 4 left, eight instant requests give four refusals. If the loop takes two seconds, two
  // more get through and two refusals remain, which is the least accepted here.
  EXPECT_GE(limited, 2);
}

TEST_F(ScoreServer, SurvivesGarbageOnTheWire) {
  SKIP_WITHOUT_BACKEND();
  Start();
  // The first string is built with an explicit length, because its leading zero byte would
  // otherwise end it at once.
  const std::string junk[] = {
      std::string("\x00\xff\x01 garbage\r\n\r\n", 14),
      "POST /scores HTTP/1.1\r\nContent-Length: 999999999999\r\n\r\nx",
      "POST /scores HTTP/1.1\r\nContent-Length: -5\r\n\r\n",
      "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n",
      "POST /tables HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzzzz\r\n",
  };
  for (const std::string& j : junk) {
    // Uses a raw socket because an HTTP client would not send such malformed requests.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(server->port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // The server may close the connection early. Without MSG_NOSIGNAL, the write could then raise
    // SIGPIPE and end the test program.
    send(fd, j.data(), j.size(), MSG_NOSIGNAL);
    // Closing the sending side tells the server that no more data follows, so it need not wait for
    // the huge body one request announces.
    shutdown(fd, SHUT_WR);
    char buf[256];
    timeval tv{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    // Reads until the server closes, an error occurs or two seconds pass without data, so a silent
    // connection cannot hang the test.
    while (recv(fd, buf, sizeof buf, 0) > 0) {
    }
    close(fd);
  }
  // An ordinary request after all the junk shows that the server still runs and answers.
  auto r = client->Get("/health");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "ok");
}

}  // namespace

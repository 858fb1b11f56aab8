// https as the game speaks it: certificates unchecked only on loopback (a local test server has
// no certificate a CA signed), checked for every other host, so a self-signed one is refused.
#include <gtest/gtest.h>
#include <httplib.h>
#include <ifaddrs.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/core/engine.h"
#include "platform/net/http.h"

namespace {

// An empty component that serves as the living owner of the requests.
class Owner : public engine::Component {
  ENGINE_COMPONENT(Owner)
};

// The first IPv4 address of this machine that is not loopback, if any.
std::string NonLoopbackAddress() {
  ifaddrs* list = nullptr;
  std::string out;
  if (getifaddrs(&list) != 0) return out;
  // The loop stops at the first match, because a filled string ends it, so there is one exit and
  // the list is freed after it.
  for (ifaddrs* i = list; i && out.empty(); i = i->ifa_next) {
    // getifaddrs may list an interface without an address, so the pointer is checked before the
    // family is read.
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN];
    const auto* a = reinterpret_cast<sockaddr_in*>(i->ifa_addr);
    if ((ntohl(a->sin_addr.s_addr) >> 24) == 127) continue;
    if (inet_ntop(AF_INET, &a->sin_addr, text, sizeof text)) out = text;
  }
  freeifaddrs(list);
  return out;
}

class Https : public ::testing::Test {
 protected:
  Https() {
    std::string pattern = (std::filesystem::temp_directory_path() / "https-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable, terminated buffer
    // rather than a constant string.
    dir = mkdtemp(pattern.data());
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                            (dir / "key.pem").string() + " -out " + (dir / "cert.pem").string() + " >/dev/null 2>&1";
    // A missing or failing openssl command is remembered rather than treated as an error, so the
    // test can skip itself.
    haveCert = std::system(cmd.c_str()) == 0;
    owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
  }
  ~Https() override {
    // The stop has to come before the join, because the thread sits in the server's listen loop
    // until then. Neither exists if the test skipped before Start.
    if (server) server->stop();
    if (thread.joinable()) thread.join();
    std::filesystem::remove_all(dir);
  }
  // Serves the generated certificate on a free port and returns that port. Binding happens before
  // the thread starts, so the port is known on return.
  int Start(const std::string& host) {
    server = std::make_unique<httplib::SSLServer>((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
    // One request per connection: a kept-alive connection would hold the server's stop.
    server->set_keep_alive_max_count(1);
    server->Post("/scores", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("players:added", "text/plain");
    });
    const int port = server->bind_to_any_port(host);
    thread = std::thread([this] { server->listen_after_bind(); });
    return port;
  }
  std::optional<engine::HttpResponse> Post(const std::string& url) {
    std::optional<engine::HttpResponse> got;
    engine::HttpOptions o;
    o.timeoutSeconds = 3;
    http.PostForm(
        url, {{"a", "1"}}, owner, [&](const engine::HttpResponse& r) { got = r; }, o);
    // One second more than the request's own limit of three, so a time-out arrives as an answer
    // and not as an empty result.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (!got && std::chrono::steady_clock::now() < end) {
      eng.Frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got;
  }

  engine::Engine eng;
  engine::HttpModule& http = eng.GetModule<engine::HttpModule>();
  Owner* owner = nullptr;
  std::filesystem::path dir;
  bool haveCert = false;
  std::unique_ptr<httplib::SSLServer> server;
  std::thread thread;
};

TEST_F(Https, ASelfSignedCertificateIsAcceptedOnLoopbackOnly) {
  if (!haveCert) GTEST_SKIP() << "no openssl command to make a test certificate";
  const std::string other = NonLoopbackAddress();
  const int port = Start(other.empty() ? "127.0.0.1" : "0.0.0.0");
  ASSERT_GT(port, 0);
  // The loopback request goes first and proves that the server and its certificate work, which
  // gives the refusal below its meaning.
  auto local = Post("https://127.0.0.1:" + std::to_string(port) + "/scores");
  ASSERT_TRUE(local);
  EXPECT_TRUE(local->ok()) << local->Describe();
  EXPECT_EQ(local->body, "players:added");
  // Without a second address the loopback half has still been checked, and the skip reports that
  // the other half was not.
  if (other.empty()) GTEST_SKIP() << "no address off loopback to check the certificate checks against";
  auto remote = Post("https://" + other + ":" + std::to_string(port) + "/scores");
  ASSERT_TRUE(remote);
  EXPECT_FALSE(remote->transportOk) << "a self-signed certificate off loopback must be refused";
  EXPECT_FALSE(remote->error.empty());
}

}  // namespace

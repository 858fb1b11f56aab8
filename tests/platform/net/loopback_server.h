// LoopbackServer: a tiny HTTP server on 127.0.0.1 for tests, one mode per way a server can fail
// (or answer). It reads each request whole (headers and Content-Length body) on its own thread and
// answers by its mode; Refused gives a port on which nothing listens. Header-only, for
// tests/platform/net and tests/online.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testnet {

enum class Mode {
  Refused,    // nothing listens
  Silent,     // takes the request, never answers
  Status500,  // "HTTP/1.1 500"
  NoMarker,   // 200 without "players:"
  Reason,     // 200 "players:name too short"
  Garbage,    // bytes that are not HTTP
  HugeBody,   // 200 with a body of several megabytes
  Added,      // 200 "players:added"
  Body,       // 200 with body()
};

class LoopbackServer {
 public:
  explicit LoopbackServer(Mode mode, std::string body = {}) : mode_(mode), body_(std::move(body)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    if (mode_ == Mode::Refused) {
      close(fd_);  // the port was free a moment ago and nothing listens on it now
      fd_ = -1;
      return;
    }
    listen(fd_, 16);
    thread_ = std::thread([this] { Run(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_);
    for (int c : held_) close(c);
  }
  int port() const { return port_; }
  std::string url(const std::string& path = "/scores") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int requests() const { return requests_; }
  std::string lastBody() {
    std::lock_guard lock(mutex_);
    return lastBody_;
  }

 private:
  void Run() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      int one = 1;
      setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      Serve(c);
    }
  }
  std::string ReadRequest(int c) {
    std::string in;
    char buf[4096];
    size_t need = std::string::npos;
    while (!stop_) {
      pollfd p{c, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      in.append(buf, static_cast<size_t>(n));
      const size_t end = in.find("\r\n\r\n");
      if (end != std::string::npos && need == std::string::npos) {
        size_t length = 0;
        const size_t at = in.find("Content-Length: ");
        if (at != std::string::npos && at < end) length = std::strtoul(in.c_str() + at + 16, nullptr, 10);
        need = end + 4 + length;
      }
      if (need != std::string::npos && in.size() >= need) {
        std::lock_guard lock(mutex_);
        lastBody_ = in.substr(in.find("\r\n\r\n") + 4);
        break;
      }
    }
    return in;
  }
  // Gives up when the server stops: a client that stopped reading must not hold the test.
  void Send(int c, const std::string& s) {
    size_t off = 0;
    while (off < s.size() && !stop_) {
      pollfd p{c, POLLOUT, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      ssize_t n = send(c, s.data() + off, s.size() - off, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (n <= 0) return;
      off += static_cast<size_t>(n);
    }
  }
  static std::string Http(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
           "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
  }
  void Serve(int c) {
    ReadRequest(c);
    ++requests_;
    switch (mode_) {
      case Mode::Silent:
        held_.push_back(c);  // kept open, never answered
        return;
      case Mode::Status500:
        Send(c, Http(500, "players:added"));
        break;
      case Mode::NoMarker:
        Send(c, Http(200, "<html>welcome</html>"));
        break;
      case Mode::Reason:
        Send(c, Http(200, "players:name too short"));
        break;
      case Mode::Garbage: {
        static constexpr char kGarbage[] = "\x01\x02garbage\xff\xfe not http at all\r\n\r\n";
        Send(c, std::string(kGarbage, sizeof kGarbage - 1));
        break;
      }
      case Mode::HugeBody:
        Send(c, Http(200, "players:added" + std::string(8 * 1024 * 1024, 'x')));
        break;
      case Mode::Added:
        Send(c, Http(200, "players:added"));
        break;
      case Mode::Body:
        Send(c, Http(200, body_));
        break;
      case Mode::Refused:
        break;
    }
    shutdown(c, SHUT_WR);
    close(c);
  }

  Mode mode_;
  std::string body_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
  std::vector<int> held_;
  std::mutex mutex_;
  std::string lastBody_;
};

}  // namespace testnet

// The engine's HTTP module against a loopback server in every failure mode, and its promise that
// only a living owner hears its answer.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/core/engine.h"
#include "platform/net/http.h"
#include "platform/net/loopback_server.h"

namespace {

// An empty component. Requests need an owner whose lifetime decides whether the callback runs, and
// this gives them one that does nothing else.
class Owner : public engine::Component {
  ENGINE_COMPONENT(Owner)
};

class Http : public ::testing::Test {
 protected:
  // The members are initialized before this body runs, so the engine already exists when the
  // owner's object is created.
  Http() { owner = engine::GameObject::Create("Owner")->AddComponent<Owner>(); }
  // Runs frames (in real time, the transfers are real) until `done` or `seconds` pass.
  template <class P>
  bool FramesUntil(P done, double seconds = 3) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      eng.Frame(1.0 / 60);
      // The condition is checked after the frame, because callbacks run inside Frame. The short
      // sleep keeps the loop from spinning while the transfer goes on.
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last check, so that a condition met just as the time ran out still counts.
    return done();
  }
  // Sends a form and runs frames until the answer arrives, or returns an empty optional if none
  // does. The wait is two seconds longer than the request's own time limit, so a time-out is still
  // delivered as an answer: with a limit of 0.4 it waits up to 2.4 seconds.
  std::optional<engine::HttpResponse> Post(const std::string& url, engine::HttpOptions options = {},
                                           std::vector<engine::HttpField> fields = {{"a", "1"}}) {
    std::optional<engine::HttpResponse> got;
    http.PostForm(
        url, fields, owner, [&](const engine::HttpResponse& r) { got = r; }, options);
    FramesUntil([&] { return got.has_value(); }, options.timeoutSeconds + 2);
    return got;
  }

  // The engine must be declared before the module reference, whose initializer uses it.
  engine::Engine eng;
  engine::HttpModule& http = eng.GetModule<engine::HttpModule>();
  Owner* owner = nullptr;
};

TEST_F(Http, EveryFailureOfTheServerEndsAsItsOwnKindOfAnswer) {
  using testnet::Mode;
  // transportOk says whether a usable HTTP response came back at all, so a 500 counts as true and
  // keeps its status. Where it is false the status is 0, and timedOut singles out the silent
  // server.
  const struct {
    Mode mode;
    bool transportOk, timedOut;
    long status;
  } cases[] = {
      {Mode::Refused, false, false, 0},   {Mode::Silent, false, true, 0},   {Mode::Status500, true, false, 500},
      {Mode::NoMarker, true, false, 200}, {Mode::Garbage, false, false, 0}, {Mode::HugeBody, false, false, 0},
      {Mode::Added, true, false, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    testnet::LoopbackServer server(c.mode);
    engine::HttpOptions options;
    // The silent server costs the whole time limit, so it is kept short. The body limit of 64 KiB
    // lies far below the 8 MiB that HugeBody sends and far above the other bodies.
    options.timeoutSeconds = 0.4;
    options.maxBodyBytes = 64 * 1024;
    auto r = Post(server.url(), options);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->transportOk, c.transportOk) << r->error;
    EXPECT_EQ(r->timedOut, c.timedOut);
    EXPECT_EQ(r->status, c.status);
    // ok() needs both a working transport and status 200. NoMarker is therefore ok here: whether
    // the text means success is for the caller to decide.
    EXPECT_EQ(r->ok(), c.status == 200 && c.transportOk);
    if (!c.transportOk) {
      EXPECT_FALSE(r->error.empty());
    }
    if (c.mode == Mode::HugeBody) {
      EXPECT_NE(r->error.find("longer than"), std::string::npos) << r->error;
    }
    if (c.mode == Mode::Added) {
      EXPECT_EQ(r->body, "players:added");
    }
  }
  EXPECT_EQ(http.pendingCount(), 0u);
}

// A space becomes %20 rather than a plus, and a literal plus becomes %2B, so the two cannot be
// confused. The & and = inside a value are escaped too, or the server would split the value into
// more fields. Fields keep the order they were given in.
TEST_F(Http, FormFieldsArePercentEncodedUtf8) {
  testnet::LoopbackServer server(testnet::Mode::Added);
  auto r = Post(server.url(), {}, {{"name", "Вася Пупкин"}, {"data", "mode: a,b&c=d+e"}});
  ASSERT_TRUE(r && r->ok());
  EXPECT_EQ(server.lastBody(),
            "name=%D0%92%D0%B0%D1%81%D1%8F%20%D0%9F%D1%83%D0%BF%D0%BA%D0%B8%D0%BD&data=mode%3A%20a%2Cb%26c%3Dd%2Be");
}

// Even an immediate refusal goes through the callback in a later frame, so a caller can finish its
// own setup after PostForm before any answer comes.
TEST_F(Http, ARefusedUrlIsAnsweredInTheNextPollWithoutSendingAnything) {
  std::optional<engine::HttpResponse> got;
  http.PostForm("http://scores.example.com/add", {}, owner, [&](const engine::HttpResponse& r) { got = r; });
  EXPECT_FALSE(got) << "answers never arrive inside PostForm";
  eng.Frame(1.0 / 60);
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->transportOk);
  EXPECT_NE(got->error.find("only allowed to a loopback host"), std::string::npos) << got->error;
}

// The two modes cover a request still waiting for its answer and one whose answer may already be
// on its way when the owner goes. The callback must stay silent in both.
TEST_F(Http, ADestroyedOwnerAbortsItsRequestAndHearsNothing) {
  for (testnet::Mode mode : {testnet::Mode::Silent, testnet::Mode::Added}) {
    testnet::LoopbackServer server(mode);
    Owner* gone = engine::GameObject::Create("Gone")->AddComponent<Owner>();
    bool called = false, otherCalled = false;
    http.PostForm(server.url(), {}, gone, [&](const engine::HttpResponse&) { called = true; });
    // A second request of a living owner still gets its answer (or its time-out).
    engine::HttpOptions quick;
    quick.timeoutSeconds = 0.3;
    http.PostForm(
        server.url(), {}, owner, [&](const engine::HttpResponse&) { otherCalled = true; }, quick);
    engine::Destroy(gone->gameObject());
    // Waiting for the other request also gives a wrong callback time to show itself. With the
    // silent server that wait ends at the 0.3 second time-out.
    FramesUntil([&] { return otherCalled; });
    EXPECT_TRUE(otherCalled);
    EXPECT_FALSE(called);
    EXPECT_EQ(http.pendingCount(), 0u);
  }
}

TEST_F(Http, AbortStopsARequestAndACallbackMayPostAgain) {
  testnet::LoopbackServer server(testnet::Mode::Added);
  bool aborted = false;
  const engine::HttpRequestId id =
      http.PostForm(server.url(), {}, owner, [&](const engine::HttpResponse&) { aborted = true; });
  EXPECT_TRUE(http.IsPending(id));
  // The request is dropped at once, without a frame. Its callback is checked at the very end,
  // after the same server has answered two later requests.
  http.Abort(id);
  EXPECT_FALSE(http.IsPending(id));
  int answers = 0;
  http.PostForm(server.url(), {}, owner, [&](const engine::HttpResponse&) {
    // Posts from inside a callback, while the module is still handing out answers. The new request
    // must survive that: the outer answer makes the count 1 and the inner one makes it 2.
    if (++answers == 1) http.PostForm(server.url(), {}, owner, [&](const engine::HttpResponse&) { ++answers; });
  });
  FramesUntil([&] { return answers == 2; });
  EXPECT_EQ(answers, 2);
  EXPECT_FALSE(aborted);
}

}  // namespace

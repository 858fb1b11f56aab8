// The score server under a bounded loopback load: 8 clients each post 2000 signed results over
// keep-alive connections, once to the real submission route (form, field and hash checks, insert)
// and once to a no-op route of the same server. Then table requests over 100 000 stored results.
// The summary prints accepted posts per second, p99 latencies and
//   ratio full_post_vs_noop: X.XX   (mean latency of a full post over that of a no-op post)
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "server.h"
#include "store.h"
#include "tools/scoreserver/signed_form.h"

namespace {

// "<prefix><n>", appended rather than concatenated: GCC 12 at -O3 misreads `"literal" + string` as an
// overlapping copy.
std::string Numbered(const char* prefix, long long n) {
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}

using Clock = std::chrono::steady_clock;

// accepted and perSecond count only the posts answered as expected; meanMs and p99Ms cover every
// post sent, failed ones too.
struct LoadResult {
  double perSecond = 0, meanMs = 0, p99Ms = 0;
  int accepted = 0;
};
LoadResult fullRun, noopRun;
double tableP99 = 0, tableMean = 0;

// Takes a copy, so sorting leaves the caller's samples in order. The index is p * size rounded
// down: 1000 samples at 0.99 give index 990, with nine samples after it. The min keeps p = 1 on
// the last element.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// A score server on its own thread, with a fresh temporary directory and database, so no run sees
// another's results. The thread holds this, so the object must stay at one address while it
// serves.
struct Server {
  std::filesystem::path dir;
  std::unique_ptr<scoreserver::ScoreStore> store;
  std::unique_ptr<scoreserver::ScoreServer> server;
  std::thread thread;
  Server() {
    // mkdtemp writes the final name over the X's, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-scoreserver-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    std::string error;
    store = scoreserver::OpenStore((dir / "scores.db").string(), error);
    scoreserver::ServerOptions o;
    o.port = 0;
    o.secret = scoretest::kSecret;
    o.ratePerSecond = 0;
    o.log = false;
    o.noopRoute = true;
    server = std::make_unique<scoreserver::ScoreServer>(o, *store);
    // Binding happens before the thread starts, so callers can read port() as soon as the
    // constructor returns.
    server->Bind();
    thread = std::thread([this] { server->Serve(); });
  }
  ~Server() {
    // The order matters: join waits for Serve to return, so Stop comes first; the server was built
    // on *store and goes before it; the directory is removed last, once the store on its database
    // file is gone.
    server->Stop();
    thread.join();
    server.reset();
    store.reset();
    std::filesystem::remove_all(dir);
  }
};

LoadResult Load(int port, const char* path, const std::string& expected, int clients, int posts) {
  // The bodies are signed before the clock starts.
  std::vector<std::vector<std::string>> bodies(clients);
  // The number c * posts + i differs for every body: with 2000 posts, client 1's fifth is p2004.
  // The scores stay within 1 to 100 000.
  for (int c = 0; c < clients; ++c)
    for (int i = 0; i < posts; ++i)
      bodies[c].push_back(scoretest::Encode(
          scoretest::Fields(Numbered("Игрок ", c), 1 + (i * 7919 + c) % 100000, Numbered("p", c * posts + i))));
  // One slot per client, made before the threads start, so each thread appends to its own without
  // a lock; only accepted is shared, hence atomic.
  std::vector<std::vector<double>> latencies(clients);
  std::atomic<int> accepted{0};
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  // c is copied because the loop goes on changing it; the other captures are references, valid
  // because every thread is joined before the function returns.
  for (int c = 0; c < clients; ++c)
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      // Without this, small writes could wait for the other side's acknowledgement, and that wait
      // would show up as latency.
      client.set_tcp_nodelay(true);
      for (const std::string& body : bodies[c]) {
        const auto t0 = Clock::now();
        auto r = client.Post(path, body, "application/x-www-form-urlencoded");
        latencies[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        // r is empty when the request itself failed, so it is tested before its status is read.
        if (r && r->status == 200 && r->body == expected) ++accepted;
      }
    });
  for (auto& t : threads) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  // Merged after the join, so the percentile is taken over all posts rather than averaged over
  // clients.
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  LoadResult out;
  out.accepted = accepted;
  out.perSecond = accepted / seconds;
  double sum = 0;
  for (double x : all) sum += x;
  out.meanMs = all.empty() ? 0 : sum / static_cast<double>(all.size());
  out.p99Ms = Percentile(all, 0.99);
  return out;
}

void BM_PostLoad(benchmark::State& state) {
  const bool noop = state.range(0) == 1;
  for (auto _ : state) {
    Server s;
    LoadResult r = Load(s.server->port(), noop ? "/noop" : "/scores", noop ? "players:" : "players:added", 8, 2000);
    // Gives back the load's wall time: 16 000 accepted at 8000 per second is 2 s. With none
    // accepted it reports 0 and avoids 0 / 0.
    state.SetIterationTime(r.perSecond > 0 ? r.accepted / r.perSecond : 0);
    state.counters["posts_per_s"] = r.perSecond;
    state.counters["p99_ms"] = r.p99Ms;
    (noop ? noopRun : fullRun) = r;
  }
}
BENCHMARK(BM_PostLoad)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TableOver100kResults(benchmark::State& state) {
  for (auto _ : state) {
    Server s;
    std::string error;
    // 100 000 results of 20 000 players in one game, straight into the store.
    for (int i = 0; i < 100000; ++i) {
      scoreserver::Submission r;
      r.game = "corridors";
      r.version = "0.1.0";
      // Each player gets five results, 20 000 apart in i: p0 has scores 1, 380001, 760001, 140001
      // and 520001. The largest product, 99 999 * 7919, still fits an int.
      r.player = Numbered("p", i % 20000);
      r.name = Numbered("Игрок ", i % 20000);
      r.scores = 1 + (i * 7919) % 1000000;
      r.data = "mode: corridors,";
      s.store->Add(r, 1700000000 + i, error);
    }
    httplib::Client client("127.0.0.1", s.server->port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    std::vector<double> ms;
    // One request at a time on one connection, so no request waits behind another of this
    // benchmark's own.
    for (int i = 0; i < 1000; ++i) {
      const auto t0 = Clock::now();
      auto r = client.Post("/tables", "game=corridors&version=0.1.0&days=0&version_comp=1&amount=10&russian=True",
                           "application/x-www-form-urlencoded");
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      if (!r || r->status != 200) state.SkipWithError("table request failed");
    }
    double sum = 0;
    for (double x : ms) sum += x;
    tableMean = sum / static_cast<double>(ms.size());
    tableP99 = Percentile(ms, 0.99);
    // The 1000 turns milliseconds into seconds and is not the request count; the iteration's time
    // is the sum of all requests, without the filling of the store.
    state.SetIterationTime(sum / 1000);
    state.counters["p99_ms"] = tableP99;
  }
}
BENCHMARK(BM_TableOver100kResults)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n8 clients x 2000 posts on loopback, keep-alive\n");
  std::printf("full posts: %d accepted, %.0f per s, mean %.3f ms, p99 %.3f ms\n", fullRun.accepted, fullRun.perSecond,
              fullRun.meanMs, fullRun.p99Ms);
  std::printf("no-op posts: %d answered, %.0f per s, mean %.3f ms, p99 %.3f ms\n", noopRun.accepted, noopRun.perSecond,
              noopRun.meanMs, noopRun.p99Ms);
  // The mean is 0 when the no-op run was filtered out, and the line is then omitted. Means of 0.30
  // and 0.10 ms print 3.00.
  if (noopRun.meanMs > 0) std::printf("ratio full_post_vs_noop: %.2f\n", fullRun.meanMs / noopRun.meanMs);
  std::printf("table over 100000 results: mean %.3f ms, p99 %.3f ms (goal < 20 ms)\n", tableMean, tableP99);
  return 0;
}

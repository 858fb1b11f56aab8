// The shipped zombie content's own loading step (every part's damage list in every skin, with the
// built hole and blood art) against memcpy of the same bytes into as many fresh blocks, back to back
// and after the step's own set-up. The lists and their sprites are built before the clock starts;
// the summary prints the copies, the times and the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "content/zombies/zombie_damage_lists.h"
#include "damage/sprite_with_damage.h"
#include "gore_bench_main.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

using ContentClock = std::chrono::steady_clock;
double gShippedBest = 0, gShippedMemcpyBest = 0, gShippedAfterSetUpBest = 0;
std::vector<size_t> gShippedCopyBytes;  // each copy's pixel bytes, from the last load

void KeepShippedBest(double& slot, double s) {
  if (slot == 0 || s < slot) slot = s;
}

void BM_ShippedZombieLoading(benchmark::State& state) {
  engine::Log::SetStderr(false);
  for (auto _ : state) {
    engine::Engine eng;
    eng.random().Seed(1);
    game::SpriteWithDamage::Clear();
    const auto lists = game::content::ZombieDamageLists();
    const auto t0 = ContentClock::now();
    game::content::EnsureZombieDamageCopies();
    const double s = std::chrono::duration<double>(ContentClock::now() - t0).count();
    KeepShippedBest(gShippedBest, s);
    state.SetIterationTime(s);
    gShippedCopyBytes.clear();
    for (const game::ObjectDamage& d : game::SpriteWithDamage::sprites())
      if (const engine::Sprite* copy = d.sprite(); copy && copy->texture())
        gShippedCopyBytes.push_back(copy->texture()->GetPixels32().size() * sizeof(engine::Color32));
    state.counters["copies"] = static_cast<double>(gShippedCopyBytes.size());
    state.counters["lists"] = static_cast<double>(lists.size());
  }
  game::SpriteWithDamage::Clear();
}
BENCHMARK(BM_ShippedZombieLoading)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8)->Repetitions(3);

// One round of the baseline: a fresh block for each copy's bytes, filled from one source block; the
// seconds it took. The blocks are freed after the clock stops.
double MemcpyRound(std::vector<std::unique_ptr<uint8_t[]>>& to) {
  size_t largest = 0;
  for (size_t n : gShippedCopyBytes) largest = std::max(largest, n);
  const std::vector<uint8_t> from(largest, 7);
  to.resize(gShippedCopyBytes.size());
  const auto t0 = ContentClock::now();
  for (size_t i = 0; i < to.size(); ++i) {
    to[i].reset(new uint8_t[gShippedCopyBytes[i]]);
    std::memcpy(to[i].get(), from.data(), gShippedCopyBytes[i]);
    benchmark::DoNotOptimize(to[i].get());
  }
  const double s = std::chrono::duration<double>(ContentClock::now() - t0).count();
  for (auto& block : to) block.reset();
  return s;
}

void BM_ShippedMemcpySameBytes(benchmark::State& state) {
  std::vector<std::unique_ptr<uint8_t[]>> to;
  for (auto _ : state) {
    const double s = MemcpyRound(to);
    KeepShippedBest(gShippedMemcpyBest, s);
    state.SetIterationTime(s);
  }
}
BENCHMARK(BM_ShippedMemcpySameBytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8)->Repetitions(3);

// The same memcpy after the loading step's own set-up (a new engine, the lists and their sprites
// built), so the blocks land in memory no closer to the core than the copies' own: back to back, as
// above, each round writes into the blocks the round before had just freed.
void BM_ShippedMemcpyAfterSetUp(benchmark::State& state) {
  engine::Log::SetStderr(false);
  std::vector<std::unique_ptr<uint8_t[]>> to;
  for (auto _ : state) {
    engine::Engine eng;
    eng.random().Seed(1);
    game::SpriteWithDamage::Clear();
    const auto lists = game::content::ZombieDamageLists();
    const double s = MemcpyRound(to);
    KeepShippedBest(gShippedAfterSetUpBest, s);
    state.SetIterationTime(s);
    state.counters["lists"] = static_cast<double>(lists.size());
  }
}
BENCHMARK(BM_ShippedMemcpyAfterSetUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  if (!gorebench::RunBenchmarksKeepingFreedMemory(argc, argv)) return 1;
  size_t bytes = 0;
  for (size_t n : gShippedCopyBytes) bytes += n;
  if (gShippedBest > 0 && gShippedMemcpyBest > 0)
    std::printf(
        "\nratio shipped_zombie_loading_vs_memcpy: %.2f  (shipped content: %zu copies, %.2f MB, %.2f ms vs %.2f ms)\n",
        gShippedBest / gShippedMemcpyBest, gShippedCopyBytes.size(), bytes / (1024.0 * 1024.0), gShippedBest * 1e3,
        gShippedMemcpyBest * 1e3);
  if (gShippedBest > 0 && gShippedAfterSetUpBest > 0)
    std::printf("  the same memcpy after the loading step's set-up: %.2f ms (the copies take %.2f times that)\n",
                gShippedAfterSetUpBest * 1e3, gShippedBest / gShippedAfterSetUpBest);
  return 0;
}

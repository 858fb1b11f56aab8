// The save store with a full table: reads by key (a linear scan), building the persisted text and
// loading it back, and a whole Save() with its flush to disk.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "save/player_prefs_file.h"

namespace {

void FillTable() {
  game::PlayerPrefsFile::ResetStatics();
  for (int i = 0; i < 200; ++i)
    game::PlayerPrefsFile::SetString("corridors_key" + std::to_string(i), "value:" + std::to_string(i * 37) + ";x");
}

void BM_GetIntLastKey(benchmark::State& state) {
  engine::Engine eng;
  FillTable();
  game::PlayerPrefsFile::SetInt("corridors_key199", 5);
  for (auto _ : state) benchmark::DoNotOptimize(game::PlayerPrefsFile::GetInt("corridors_key199", 0));
}
BENCHMARK(BM_GetIntLastKey);

void BM_BuildText(benchmark::State& state) {
  engine::Engine eng;
  FillTable();
  for (auto _ : state) benchmark::DoNotOptimize(game::PlayerPrefsFile::BuildText());
}
BENCHMARK(BM_BuildText);

void BM_ParseText(benchmark::State& state) {
  engine::Engine eng;
  FillTable();
  const std::string text = game::PlayerPrefsFile::BuildText();
  std::array<game::ParametrFile, game::ParametrFile::kLength> table;
  for (auto _ : state) {
    table.fill({});
    benchmark::DoNotOptimize(game::PlayerPrefsFile::ParseText(text, table));
  }
}
BENCHMARK(BM_ParseText);

void BM_SaveToDisk(benchmark::State& state) {
  engine::Engine eng;
  FillTable();
  int i = 0;
  for (auto _ : state) {
    game::PlayerPrefsFile::SetInt("corridors_key0", ++i);  // a change, so the flush writes
    benchmark::DoNotOptimize(game::PlayerPrefsFile::Save());
  }
}
BENCHMARK(BM_SaveToDisk);

}  // namespace

// The benchmarks keep their preference file in a temp folder, never in the user's data folder.
int main(int argc, char** argv) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "threefold-bench-save-store";
  std::filesystem::create_directories(dir);
  setenv("THREEFOLD_DATA_DIR", dir.c_str(), 1);
  engine::Log::SetStderr(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(dir);
  return 0;
}

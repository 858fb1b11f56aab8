// The gore benchmark programs' common start: freed memory stays with the process for the whole run,
// then the registered benchmarks run. Without the first, whether the allocator hands memory back
// between iterations (and each copy then faults its pages in again) depends on what the benchmarks
// before happened to allocate, and the copies and their memcpy baseline land on either side of that
// line from one build to the next.
#pragma once

#include <benchmark/benchmark.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace gorebench {

// False when the command line has arguments the benchmark library does not know.
inline bool RunBenchmarksKeepingFreedMemory(int& argc, char** argv) {
#if defined(__GLIBC__)
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 26);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return true;
}

}  // namespace gorebench

// The database the store and server tests run against, chosen by the file a test program links:
// a SQLite file in the test's folder (backend_sqlite.cpp), or a fresh database in a throwaway
// PostgreSQL cluster of the test program's own (backend_postgres.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace scoretest {

// A location for OpenStore that no other test uses.
std::string FreshLocation(const std::filesystem::path& dir);
// Empty when the backend can run here, else the reason the tests are skipped.
std::string BackendUnavailable();

}  // namespace scoretest

#define SKIP_WITHOUT_BACKEND()                                      \
  do {                                                              \
    if (auto why = scoretest::BackendUnavailable(); !why.empty()) { \
      GTEST_SKIP() << why;                                          \
    }                                                               \
  } while (0)

// ScoreStore: where the server keeps accepted results. Every result is stored; tables read the
// best result of each player of a game, over all time or within the last days. Implementations
// are safe to call from the server's worker threads. OpenStore picks the backend from the
// location: a "postgresql://" connection string or a SQLite database file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol.h"

namespace scoreserver {

struct TableRow {
  int position = 0;  // from 1
  std::string name;
  int scores = 0;
};

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;
  // `now` in seconds since the epoch. False (with `error`) when the result could not be stored.
  virtual bool Add(const Submission& result, int64_t now, std::string& error) = 0;
  // Best per player, highest first (ties: the earlier result first); nullopt on a storage failure.
  virtual std::optional<std::vector<TableRow>> Top(const TableQuery& query, int64_t now) = 0;
};

std::unique_ptr<ScoreStore> OpenStore(const std::string& location, std::string& error);
std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& file, std::string& error);
std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string& connection, std::string& error);

}  // namespace scoreserver

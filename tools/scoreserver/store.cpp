/*
 * Chooses the storage backend by the location's prefix; whatever matches neither PostgreSQL scheme
 * is opened as a SQLite file.
 */
#include "store.h"

namespace scoreserver {

std::unique_ptr<ScoreStore> OpenStore(const std::string& location, std::string& error) {
  if (location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0)
    return OpenPostgresStore(location, error);
  // SQLite would take an empty name as a temporary database, deleted on close.
  if (location.empty()) {
    error = "no database file given";
    return nullptr;
  }
  return OpenSqliteStore(location, error);
}

}  // namespace scoreserver

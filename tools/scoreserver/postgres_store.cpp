#include "store.h"

namespace scoreserver {

std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string&, std::string& error) {
  error = "this build has no PostgreSQL backend";
  return nullptr;
}

}  // namespace scoreserver

/*
 * Places the database in the test's folder and never asks for a skip.
 */
#include "backend.h"

namespace scoretest {

std::string FreshLocation(const std::filesystem::path& dir) { return (dir / "scores.db").string(); }
std::string BackendUnavailable() { return {}; }

}  // namespace scoretest

#include "table_json.h"

#include <nlohmann/json.hpp>

namespace scoreserver {

std::string TableJson(const TableQuery& query, const std::vector<TableRow>& rows) {
  nlohmann::json players = nlohmann::json::array();
  for (const TableRow& r : rows) players.push_back({{"position", r.position}, {"name", r.name}, {"scores", r.scores}});
  nlohmann::json j = {{"game", query.game}, {"days", query.days}, {"players", std::move(players)}};
  // Names are checked UTF-8 on the way in; replace anything else rather than fail the table.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ErrorJson(const std::string& reason) {
  return nlohmann::json({{"error", reason}}).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace scoreserver

// The JSON text of a score table (format in README.md).
#pragma once

#include <string>
#include <vector>

#include "protocol.h"
#include "store.h"

namespace scoreserver {

std::string TableJson(const TableQuery& query, const std::vector<TableRow>& rows);
std::string ErrorJson(const std::string& reason);

}  // namespace scoreserver

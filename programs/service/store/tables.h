#pragma once

#include <vector>

namespace service {

/// The statements that lead from each version of the database to the next. A released entry is never changed: add one.
const std::vector<std::vector<const char*>>& tableVersions();

} // namespace service

/*
 * Composes the message of a table load failure and keeps its parts for callers.
 */
#include "game/data/table_load_error.h"

#include <fmt/format.h>

namespace {
std::string Describe(const std::string& table, int line, const std::string& cause) {
  if (line <= 0) return fmt::format("table \"{}\": {}", table, cause);
  return fmt::format("table \"{}\", line {}: {}", table, line, cause);
}
}  // namespace

// The base is initialised first, so Describe reads both strings before they are moved into the
// members.
TableLoadError::TableLoadError(std::string table, int line, std::string cause)
    : std::runtime_error(Describe(table, line, cause)),
      table_(std::move(table)),
      line_(line),
      cause_(std::move(cause)) {}

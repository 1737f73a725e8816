/*
 * Reads the whole text of a table from a file below a settable root folder.
 */
#include "game/data/table_text.h"

#include <fstream>
#include <sstream>

namespace ExcelParser {
namespace {
std::filesystem::path& Root() {
  static std::filesystem::path root = "assets/Resources";
  return root;
}
}  // namespace

void SetTableTextRoot(std::filesystem::path root) { Root() = std::move(root); }

std::optional<std::string> LoadTableText(std::string_view name) {
  // Binary mode keeps the bytes as stored; ParseTable removes the carriage returns later.
  std::ifstream in(Root() / (std::string(name) + ".txt"), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

}  // namespace ExcelParser

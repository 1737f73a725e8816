#include "game/data/data_mgr_base.h"

#include "game/data/table_parser.h"
#include "game/data/table_text.h"

namespace ExcelParser {

std::optional<TableLoadError> LoadTable(const std::string& name, const BeanType* type, IdDataDic& rows) {
  if (!type) return TableLoadError(name, 0, "the manager names no row class");
  std::optional<std::string> text = LoadTableText(name);
  if (!text) return TableLoadError(name, 0, "there is no text resource of this name");
  if (text->empty()) return TableLoadError(name, 0, "the text resource holds no text");
  if (auto fault = ParseTable(*text, *type, rows)) return TableLoadError(name, fault->line, fault->cause);
  return std::nullopt;
}

}  // namespace ExcelParser

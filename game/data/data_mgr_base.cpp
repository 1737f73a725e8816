#include "game/data/data_mgr_base.h"

#include "engine/assets/asset_error.h"
#include "game/data/table_parser.h"

namespace ExcelParser {

std::optional<TableLoadError> LoadTable(const std::string& name, const BeanType* type,
                                        const engine::AssetStore* store, IdDataDic& rows,
                                        std::vector<TableLoadError>* skipped) {
  if (!type) return TableLoadError(name, 0, "the manager names no row class");
  if (!store) return TableLoadError(name, 0, "the scene has no asset store to read it from");
  std::string text;
  try {
    text = store->LoadTextResource(name);
  } catch (const engine::AssetError& e) {
    return TableLoadError(name, 0, e.what());
  }
  if (text.empty()) return TableLoadError(name, 0, "the text resource holds no text");
  std::vector<TableFault> skippedLines;
  std::optional<TableFault> fault = ParseTable(text, *type, rows, &skippedLines);
  // Done before the fault is returned, so lines skipped ahead of a fatal one are still reported.
  if (skipped)
    for (const TableFault& line : skippedLines) skipped->emplace_back(name, line.line, line.cause);
  if (fault) return TableLoadError(name, fault->line, fault->cause);
  return std::nullopt;
}

}  // namespace ExcelParser

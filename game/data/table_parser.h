#pragma once
// The reader of the design tables' text: tab-separated cells, a marker line (a column is read
// only where its marker cell is not empty), an ignored line, a header line naming the row
// properties, then one row per line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/bean_type.h"
#include "game/data/id_data_dic.h"

namespace ExcelParser {

/// Why and where reading stopped. `line` counts from 1; 0 means the text as a whole.
struct TableFault {
  int line = 0;
  std::string cause;
};

/// Reads the rows of `text` into `rows`, in line order. At the first fault it stops and returns
/// it; the rows read before that line stay in `rows`.
///
/// Int cells are an optional minus sign and decimal digits that fit 32 bits, nothing else (no
/// spaces, no plus sign, not empty). Text cells are taken as they stand. A line whose cell count
/// differs from the header's is skipped; each one that is not blank is named in `skipped`.
std::optional<TableFault> ParseTable(std::string_view text, const BeanType& type, IdDataDic& rows,
                                     std::vector<TableFault>* skipped = nullptr);

/// The strict int cell conversion above.
std::optional<std::int32_t> ParseIntCell(std::string_view cell);

}  // namespace ExcelParser

/*
 * Turns the text of a table into keyed rows. The header and marker lines are resolved once into a
 * plan with one entry per column, and each later line is run through that plan. A row is filled
 * completely before it is added, so a fault halfway along a line leaves no partial row behind.
 * Lines, names and cells are views into one cleaned copy of the text; whatever outlives the call
 * is copied into strings.
 */
#include "game/data/table_parser.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

namespace ExcelParser {
namespace {

// Gives at least one part: an empty text yields one empty part, and "a" followed by a separator
// yields "a" and "". A trailing tab therefore counts as a cell, and a final newline adds an empty
// last line. The parts point into the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// Changes only an ASCII first letter, whatever the locale: "roll_value" becomes "Roll_value".
std::string UpperFirst(std::string_view name) {
  std::string out(name);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

// Cells go into messages; a runaway cell should not make the message unreadable.
std::string Quote(std::string_view cell) {
  constexpr size_t kMax = 40;
  if (cell.size() <= kMax) return fmt::format("\"{}\"", cell);
  return fmt::format("\"{}...\"", cell.substr(0, kMax));
}

std::string KeyText(const DataKey& key) {
  if (auto* i = std::get_if<std::int32_t>(&key)) return std::to_string(*i);
  return Quote(std::get<std::string>(key));
}

constexpr int kMarkerLine = 1;
constexpr int kHeaderLine = 3;

// What a column does for every row. Faults of the header and marker lines are found up front but
// raised only when a row reaches the column, so the rows before it still load.
struct Column {
  enum Kind { Skip, Load, NoMarker, NoProperty } kind = Skip;
  std::string_view header;
  const BeanProperty* property = nullptr;
};

std::vector<Column> ResolveColumns(const std::vector<std::string_view>& names,
                                   const std::vector<std::string_view>& markers, const BeanType& type) {
  std::vector<Column> columns(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    Column& c = columns[i];
    c.header = names[i];
    if (names[i].empty()) continue;
    // A marker line shorter than the header leaves the columns past its end without a cell. With
    // five names and three markers, the fourth and fifth columns are faults, unless their name is
    // empty, which is tested first.
    if (i >= markers.size()) {
      c.kind = Column::NoMarker;
    } else if (markers[i].empty()) {
      continue;
    } else if ((c.property = type.FindProperty(UpperFirst(names[i])))) {
      c.kind = Column::Load;
    } else {
      c.kind = Column::NoProperty;
    }
  }
  return columns;
}

}  // namespace

// from_chars skips no spaces and takes no plus sign. Comparing `stop` with the end rejects "12a",
// and 2147483648 fails through `ec`.
std::optional<std::int32_t> ParseIntCell(std::string_view cell) {
  if (cell.empty()) return std::nullopt;
  std::int32_t value = 0;
  const char* end = cell.data() + cell.size();
  auto [stop, ec] = std::from_chars(cell.data(), end, value);
  if (ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<TableFault> ParseTable(std::string_view text, const BeanType& type, IdDataDic& rows,
                                     std::vector<TableFault>* skipped) {
  // Must stay alive and unchanged until the return, since the lines, the cells and the column
  // headers all view it.
  std::string clean;
  clean.reserve(text.size());
  for (char ch : text)
    if (ch != '\r') clean.push_back(ch);

  const std::vector<std::string_view> lines = Split(clean, '\n');
  if (lines.size() < 3) return TableFault{0, "the table has fewer than three lines"};

  const std::vector<std::string_view> names = Split(lines[kHeaderLine - 1], '\t');
  const std::vector<Column> columns = ResolveColumns(names, Split(lines[kMarkerLine - 1], '\t'), type);

  for (size_t ln = kHeaderLine; ln < lines.size(); ++ln) {
    const int lineNo = static_cast<int>(ln) + 1;
    const std::vector<std::string_view> cells = Split(lines[ln], '\t');
    if (cells.size() != names.size()) {
      if (skipped && !lines[ln].empty())
        skipped->push_back({lineNo, fmt::format("{} cells where the header has {}, the row is skipped",
                                                cells.size(), names.size())});
      continue;
    }

    std::unique_ptr<IDataBean> row = type.create();
    std::optional<DataKey> key;
    for (size_t i = 0; i < columns.size(); ++i) {
      const Column& col = columns[i];
      switch (col.kind) {
        case Column::Skip:
          continue;
        case Column::NoMarker:
          return TableFault{kMarkerLine,
                            fmt::format("the marker line has no cell for column {}", Quote(col.header))};
        case Column::NoProperty:
          return TableFault{kHeaderLine,
                            fmt::format("column {} names no property of {}", Quote(col.header), type.name)};
        case Column::Load:
          break;
      }
      if (col.property->type == CellType::Int) {
        std::optional<std::int32_t> value = ParseIntCell(cells[i]);
        if (!value)
          return TableFault{lineNo, fmt::format("cell {} of column {} is not a 32-bit decimal integer",
                                                Quote(cells[i]), Quote(col.header))};
        col.property->setInt(*row, *value);
        // The cell type of the first column decides whether the table is keyed by int or by text.
        if (i == 0) key = *value;
      } else {
        col.property->setText(*row, std::string(cells[i]));
        if (i == 0) key = std::string(cells[i]);
      }
    }
    if (!key) return TableFault{lineNo, "the first column is not loaded, so the row has no key"};
    // Tested ahead of Add, which would only return false: here the key can still be named in the
    // message, before it is moved away.
    if (rows.Contains(*key))
      return TableFault{lineNo, fmt::format("key {} is already taken by an earlier row", KeyText(*key))};
    rows.Add(std::move(*key), std::move(row));
  }
  return std::nullopt;
}

}  // namespace ExcelParser

/*
 * Feeds small tab-separated tables to ParseTable as strings, then checks the rows left in an
 * IdDataDic and the fault returned. A table opens with three lines: type markers, a line that may
 * be blank, and property names. Markers and names together decide which cells of the later lines
 * reach a bean's setters. Parse bundles rows and fault, so a test can check the fault first and
 * then look at the rows through At or Ids.
 */
#include "game/data/table_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ExcelParser::ParseIntCell;
using ExcelParser::ParseTable;
using ExcelParser::TableFault;

namespace {

class Row : public IDataBean {
 public:
  // These defaults appear in no test table, so a property that was never set can be told from one
  // set to an empty or zero cell.
  std::int32_t id = -1;
  std::string label = "unset";
  std::int32_t rollValue = -1;
  void SetId(std::int32_t v) { id = v; }
  void SetLabel(std::string v) { label = std::move(v); }
  void SetRoll_value(std::int32_t v) { rollValue = v; }
};

// The static local is built on the first call and shared afterwards, so the returned reference
// stays valid for the whole run.
const ExcelParser::BeanType& RowType() {
  static const auto type =
      ExcelParser::MakeBeanType<Row>("Row", {
                                                ExcelParser::IntProperty<&Row::SetId>("Id"),
                                                ExcelParser::TextProperty<&Row::SetLabel>("Label"),
                                                ExcelParser::IntProperty<&Row::SetRoll_value>("Roll_value"),
                                            });
  return type;
}

// Label first: a text key.
const ExcelParser::BeanType& LabelKeyedType() {
  static const auto type =
      ExcelParser::MakeBeanType<Row>("Row", {
                                                ExcelParser::TextProperty<&Row::SetLabel>("Label"),
                                                ExcelParser::IntProperty<&Row::SetId>("Id"),
                                            });
  return type;
}

constexpr const char* kHead = "i\ts\ti\n说明\t名字\t权重\nId\tLabel\tRoll_value\n";

struct Parsed {
  IdDataDic rows;
  std::optional<TableFault> fault;
};

// Each call starts with an empty dictionary, and the rows come back even when a fault is set,
// which lets tests check what was loaded before it.
Parsed Parse(const std::string& text, const ExcelParser::BeanType& type = RowType()) {
  Parsed p;
  p.fault = ParseTable(text, type, p.rows);
  return p;
}

// A missing row and a row of another type both give null from the cast. That records a failure and
// returns a default Row, so the caller's comparison runs without dereferencing null.
const Row& At(const IdDataDic& rows, std::int32_t id) {
  const auto* row = dynamic_cast<const Row*>(rows.Find(id));
  EXPECT_NE(row, nullptr) << "no row " << id;
  static const Row none;
  return row ? *row : none;
}

// Asks each key for its integer, so it suits tables keyed by Id, not those of LabelKeyedType.
std::vector<std::int32_t> Ids(const IdDataDic& rows) {
  std::vector<std::int32_t> ids;
  for (const auto& e : rows) ids.push_back(std::get<std::int32_t>(e.key));
  return ids;
}

TEST(TableParser, ReadsRowsInLineOrderByHeaderName) {
  // The ids are deliberately unsorted: 7, 3, 5 must come back in that order, not as 3, 5, 7.
  Parsed p = Parse(std::string(kHead) + "7\t七\t70\n3\t\t30\n5\tfive\t-5");
  ASSERT_FALSE(p.fault) << p.fault->cause;
  EXPECT_EQ(Ids(p.rows), (std::vector<std::int32_t>{7, 3, 5}));
  EXPECT_EQ(At(p.rows, 7).label, "七");
  EXPECT_EQ(At(p.rows, 3).label, "");  // an empty text cell is a value
  EXPECT_EQ(At(p.rows, 5).rollValue, -5);
  EXPECT_EQ(p.rows.Find(4), nullptr);
  // Key 7 was stored as an integer, so the text "7" does not find it.
  EXPECT_EQ(p.rows.Find(std::string("7")), nullptr);
}

// Line endings and stray lines that must not change what loads.
TEST(TableParser, LineEndingsAndSkippedLinesLoadTheSame) {
  const std::string body = "1\ta\t10\n2\tb\t20";
  // In the last two variants row 9 has four cells or two against a header of three. It is dropped
  // without a fault, and the row after it still loads.
  const std::vector<std::string> variants = {
      std::string(kHead) + body + "\n",                                                    // final line feed
      "i\ts\ti\r\n说明\t名字\t权重\r\nId\tLabel\tRoll_value\r\n1\ta\t10\r\n2\tb\t20\r\n",  // CRLF
      std::string(kHead) + "\n1\ta\t10\n\n\n2\tb\t20",                                     // blank lines
      std::string(kHead) + "1\ta\t10\n9\tx\t90\t\n2\tb\t20",  // one extra trailing tab
      std::string(kHead) + "1\ta\t10\n9\tx\n2\tb\t20",        // one cell short
  };
  for (const auto& text : variants) {
    Parsed p = Parse(text);
    ASSERT_FALSE(p.fault) << p.fault->cause;
    EXPECT_EQ(Ids(p.rows), (std::vector<std::int32_t>{1, 2})) << text;
    EXPECT_EQ(At(p.rows, 2).label, "b");
  }
}

TEST(TableParser, EmptyMarkerOrHeaderLeavesTheDefault) {
  // Marker of Label empty: not read even though the header names it.
  Parsed unmarked = Parse("i\t\ti\n\nId\tLabel\tRoll_value\n1\ta\t10");
  ASSERT_FALSE(unmarked.fault) << unmarked.fault->cause;
  EXPECT_EQ(At(unmarked.rows, 1).label, "unset");
  EXPECT_EQ(At(unmarked.rows, 1).rollValue, 10);

  // Empty header cell past the end of a short marker line: skipped, not a fault.
  Parsed unnamed = Parse("i\ts\n\nId\tLabel\t\n1\ta\tjunk");
  ASSERT_FALSE(unnamed.fault) << unnamed.fault->cause;
  EXPECT_EQ(At(unnamed.rows, 1).label, "a");
  EXPECT_EQ(At(unnamed.rows, 1).rollValue, -1);
}

TEST(TableParser, HeaderFirstLetterIsCaseFreeTheRestIsNot) {
  Parsed lower = Parse("i\ts\ti\n\nid\tlabel\troll_value\n1\ta\t10");
  ASSERT_FALSE(lower.fault) << lower.fault->cause;
  EXPECT_EQ(At(lower.rows, 1).rollValue, 10);

  Parsed shouting = Parse("i\ts\ti\n\nId\tLabel\tROLL_VALUE\n1\ta\t10");
  ASSERT_TRUE(shouting.fault);
  EXPECT_EQ(shouting.fault->line, 3);
  EXPECT_NE(shouting.fault->cause.find("ROLL_VALUE"), std::string::npos);
}

TEST(TableParser, TextFirstColumnKeysByText) {
  Parsed p = Parse("s\ti\n\nLabel\tId\nalpha\t1\nbeta\t2", LabelKeyedType());
  ASSERT_FALSE(p.fault) << p.fault->cause;
  ASSERT_NE(p.rows.Find(std::string("beta")), nullptr);
  // Id is an ordinary property here, so its value 2 is no key.
  EXPECT_EQ(p.rows.Find(2), nullptr);
}

TEST(TableParser, IntCellsAreStrict) {
  struct Case {
    const char* cell;
    std::optional<std::int32_t> value;
  };
  // Leading zeros and a minus sign are accepted, but blanks, a plus sign and trailing characters
  // are not. A value one past either 32-bit limit, such as 2147483648, gives no value instead of
  // being clamped or wrapped.
  const Case cases[] = {
      {"0", 0},
      {"007", 7},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"+1", std::nullopt},
      {"1x", std::nullopt},
      {"0x10", std::nullopt},
      {"1.0", std::nullopt},
      {"-", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"１", std::nullopt},  // full-width digit
  };
  for (const auto& c : cases) EXPECT_EQ(ParseIntCell(c.cell), c.value) << '"' << c.cell << '"';
}

// Each fault stops reading at its line; rows before it stay.
TEST(TableParser, FaultsNameTheirLineAndKeepEarlierRows) {
  struct Case {
    std::string text;
    // Counted from 1; 0 means the table as a whole is too short.
    int line;
    const char* causeHas;
    std::vector<std::int32_t> kept;
  };
  const std::string two = "1\ta\t10\n2\tb\t20\n";
  const Case cases[] = {
      {"", 0, "fewer than three lines", {}},
      {"i\ts\ti\nonly two lines", 0, "fewer than three lines", {}},
      {std::string(kHead) + two + "3\tc\tten\n4\td\t40", 6, "\"ten\"", {1, 2}},
      {std::string(kHead) + two + "3\tc\t\n", 6, "\"Roll_value\"", {1, 2}},
      {std::string(kHead) + two + "2\tagain\t5\n", 6, "key 2", {1, 2}},
      {std::string(kHead) + "x\ta\t1\n", 4, "\"x\"", {}},
      {"i\ts\n\nId\tLabel\tRoll_value\n1\ta\t10", 1, "marker", {}},
      {"i\ts\ti\n\nId\tLabel\tWeight\n1\ta\t10", 3, "\"Weight\" names no property of Row", {}},
      {"\ts\ti\n\nId\tLabel\tRoll_value\n1\ta\t10", 4, "first column", {}},
      {"i\ts\ti\n\n\tLabel\tRoll_value\n1\ta\t10", 4, "first column", {}},
  };
  for (const auto& c : cases) {
    Parsed p = Parse(c.text);
    ASSERT_TRUE(p.fault) << c.text;
    EXPECT_EQ(p.fault->line, c.line) << c.text;
    EXPECT_NE(p.fault->cause.find(c.causeHas), std::string::npos) << p.fault->cause;
    EXPECT_EQ(Ids(p.rows), c.kept) << c.text;
  }
}

TEST(TableParser, HeaderFaultsWaitForARowToReachThem) {
  // Without a complete data row nothing reads the bad column.
  Parsed empty = Parse("i\ts\ti\n\nId\tLabel\tWeight\n");
  EXPECT_FALSE(empty.fault);
  EXPECT_TRUE(empty.rows.empty());
}

TEST(TableParser, SingleColumnTableTripsOverItsFinalLineFeed) {
  // The empty last line has one cell like the header, so it is a row with an empty id.
  Parsed p = Parse("i\n\nId\n1\n2\n");
  ASSERT_TRUE(p.fault);
  EXPECT_EQ(p.fault->line, 6);
  EXPECT_EQ(Ids(p.rows), (std::vector<std::int32_t>{1, 2}));
}

}  // namespace

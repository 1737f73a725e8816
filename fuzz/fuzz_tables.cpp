// Any text through the table reader: no crash, no leak, and what it keeps is consistent.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/data/gift_bean.h"
#include "game/data/level_life_bean.h"
#include "game/data/shop_bean.h"
#include "game/data/table_parser.h"
#include "game/data/treasure_bean.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ExcelParser::BeanType* types[] = {&ShopBean::Binding(), &giftBean::Binding(),
                                          &treasureBean::Binding(), &LevelLifeBean::Binding()};
  const ExcelParser::BeanType& type = *types[data[0] % 4];
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  IdDataDic rows;
  auto fault = ExcelParser::ParseTable(text, type, rows);
  if (fault && (fault->line < 0 || fault->cause.empty())) std::abort();
  // Every kept row is found under its own key, and no more rows than data lines.
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  if (lines < 3 ? !rows.empty() : rows.size() > lines - 3) std::abort();
  for (const auto& entry : rows)
    if (rows.Find(entry.key) != entry.row.get()) std::abort();
  return 0;
}

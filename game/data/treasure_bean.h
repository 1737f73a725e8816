#pragma once
// The payout of the n-th treasure box opened in one showing (table "treasure", rows 1 to 9).
#include <cstdint>
#include <string>

#include "game/data/bean_type.h"
#include "game/data/data_bean.h"

class treasureBean : public IDataBean {
 public:
  std::int32_t Id() const { return id; }
  /// Three coin amounts, "a|b|c"; one of them is paid.
  const std::string& Gold() const { return gold; }
  std::int32_t Keys() const { return keys; }

  void SetId(std::int32_t v) { id = v; }
  void SetGold(std::string v) { gold = std::move(v); }
  void SetKeys(std::int32_t v) { keys = v; }

  static const ExcelParser::BeanType& Binding();

 private:
  std::int32_t id = 0;
  std::string gold;
  std::int32_t keys = 0;
};

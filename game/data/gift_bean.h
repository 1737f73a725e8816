/*
 * Holds one row of gift jar payouts as plain values. Binding() pairs column names with the
 * setters, and readers get finished rows through giftMgr.
 */
#pragma once
// The payouts of the gift jar (table "gift"; the jar reads row 2001).
#include <cstdint>
#include <string>

#include "game/data/bean_type.h"
#include "game/data/data_bean.h"

class giftBean : public IDataBean {
 public:
  std::int32_t Id() const { return id; }
  /// Three coin amounts, "a|b|c"; one of them is paid.
  const std::string& Gold() const { return gold; }
  std::int32_t Gold_random_value() const { return gold_random_value; }
  std::int32_t JYB() const { return jYB; }
  std::int32_t JYB_random_value() const { return jYB_random_value; }
  std::int32_t Keys() const { return keys; }
  std::int32_t Keys_random_value() const { return keys_random_value; }

  // The setters are public because the binding names them from outside the class. Once stored in
  // an IdDataDic, a row is reached only through pointers to const, so they can no longer be called
  // on it.
  void SetId(std::int32_t v) { id = v; }
  void SetGold(std::string v) { gold = std::move(v); }
  void SetGold_random_value(std::int32_t v) { gold_random_value = v; }
  void SetJYB(std::int32_t v) { jYB = v; }
  void SetJYB_random_value(std::int32_t v) { jYB_random_value = v; }
  void SetKeys(std::int32_t v) { keys = v; }
  void SetKeys_random_value(std::int32_t v) { keys_random_value = v; }

  static const ExcelParser::BeanType& Binding();

 private:
  // A number no setter has touched reads as 0.
  std::int32_t id = 0;
  std::string gold;
  std::int32_t gold_random_value = 0;
  std::int32_t jYB = 0;
  std::int32_t jYB_random_value = 0;
  std::int32_t keys = 0;
  std::int32_t keys_random_value = 0;
};

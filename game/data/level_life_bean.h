/*
 * Holds one row of the table: it starts out as zeros, and the reader fills it through the setters
 * that Binding pairs with column names.
 */
#pragma once
// A life count per level (table "LevelLife").
#include <cstdint>

#include "game/data/bean_type.h"
#include "game/data/data_bean.h"

class LevelLifeBean : public IDataBean {
 public:
  std::int32_t Id() const { return id; }
  std::int32_t Life() const { return life; }

  void SetId(std::int32_t v) { id = v; }
  void SetLife(std::int32_t v) { life = v; }

  static const ExcelParser::BeanType& Binding();

 private:
  std::int32_t id = 0;
  std::int32_t life = 0;
};

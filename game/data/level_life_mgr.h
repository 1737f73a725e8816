/*
 * Ties the table's name, its row type and a typed lookup together; the base learns the first two
 * through the overrides and supplies TypedRow for the third.
 */
#pragma once
// Life counts by level.
#include <string>

#include "game/data/data_mgr_base.h"
#include "game/data/level_life_bean.h"

class LevelLifeMgr : public ExcelParser::DataMgrBase<LevelLifeMgr> {
 public:
  static constexpr std::string_view kTypeName = "LevelLifeMgr";

  std::string GetXlsxPath() const override { return "LevelLife"; }
  const ExcelParser::BeanType* GetBeanType() const override { return &LevelLifeBean::Binding(); }
  /// The row under `id`, or null.
  const LevelLifeBean* GetDataById(const DataKey& id) const { return TypedRow<LevelLifeBean>(id); }
};

#pragma once
// The treasure box payouts, by the ordinal of the box opened (1 to 9).
#include <string>

#include "game/data/data_mgr_base.h"
#include "game/data/treasure_bean.h"

class treasureMgr : public ExcelParser::DataMgrBase<treasureMgr> {
 public:
  static constexpr std::string_view kTypeName = "treasureMgr";

  std::string GetXlsxPath() const override { return "treasure"; }
  const ExcelParser::BeanType* GetBeanType() const override { return &treasureBean::Binding(); }
  /// The row under `id`, or null.
  const treasureBean* GetDataById(const DataKey& id) const { return TypedRow<treasureBean>(id); }
};

#pragma once
// The gift jar payouts, by row id (the jar uses 2001).
#include <string>

#include "game/data/data_mgr_base.h"
#include "game/data/gift_bean.h"

class giftMgr : public ExcelParser::DataMgrBase<giftMgr> {
 public:
  static constexpr std::string_view kTypeName = "giftMgr";

  std::string GetXlsxPath() const override { return "gift"; }
  const ExcelParser::BeanType* GetBeanType() const override { return &giftBean::Binding(); }
  /// The row under `id`, or null.
  const giftBean* GetDataById(const DataKey& id) const { return TypedRow<giftBean>(id); }
};

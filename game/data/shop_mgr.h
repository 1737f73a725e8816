#pragma once
// The ball catalogue, by ball id.
#include <string>

#include "game/data/data_mgr_base.h"
#include "game/data/shop_bean.h"

class ShopMgr : public ExcelParser::DataMgrBase<ShopMgr> {
 public:
  static constexpr std::string_view kTypeName = "ShopMgr";

  std::string GetXlsxPath() const override { return "Shop"; }
  const ExcelParser::BeanType* GetBeanType() const override { return &ShopBean::Binding(); }
  /// The row under `id`, or null.
  const ShopBean* GetDataById(const DataKey& id) const { return TypedRow<ShopBean>(id); }
};

#pragma once
// The ball catalogue, by ball id.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/data_mgr_base.h"
#include "game/data/shop_bean.h"

class ShopMgr : public ExcelParser::DataMgrBase<ShopMgr> {
 public:
  static constexpr std::string_view kTypeName = "ShopMgr";

  std::string GetXlsxPath() const override { return "Shop"; }
  const ExcelParser::BeanType* GetBeanType() const override { return &ShopBean::Binding(); }
  /// The row under `id`, or null.
  const ShopBean* GetDataById(const DataKey& id) const { return TypedRow<ShopBean>(id); }
  /// Every ball id, in table order: the balls that exist.
  std::vector<std::int32_t> BallIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& entry : idDataDic)
      if (const auto* row = dynamic_cast<const ShopBean*>(entry.row.get())) ids.push_back(row->Id());
    return ids;
  }
};

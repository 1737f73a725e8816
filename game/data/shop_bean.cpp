/*
 * Pairs each column of the ball catalogue with the setter and the cell type that load it. The
 * table reader capitalises the first letter of a header before the lookup, so the names here start
 * with a capital.
 */
#include "game/data/shop_bean.h"

using namespace ExcelParser;

const BeanType& ShopBean::Binding() {
  // Built on the first call and shared afterwards, so ShopMgr can hand out its address.
  static const BeanType binding =
      MakeBeanType<ShopBean>("ShopBean", {
                                             IntProperty<&ShopBean::SetId>("Id"),
                                             TextProperty<&ShopBean::SetName>("Name"),
                                             IntProperty<&ShopBean::SetType>("Type"),
                                             IntProperty<&ShopBean::SetValue>("Value"),
                                             IntProperty<&ShopBean::SetKey>("Key"),
                                             IntProperty<&ShopBean::SetRoll_value>("Roll_value"),
                                             TextProperty<&ShopBean::SetPath>("Path"),
                                             TextProperty<&ShopBean::SetTex_path>("Tex_path"),
                                         });
  return binding;
}

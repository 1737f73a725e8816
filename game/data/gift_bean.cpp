/*
 * Ties the columns of the gift table to the setters of its row class, so that a row can be filled
 * by column name.
 */
#include "game/data/gift_bean.h"

using namespace ExcelParser;

// Built on the first call and shared from then on, so the address giftMgr hands out stays good.
const BeanType& giftBean::Binding() {
  static const BeanType binding = MakeBeanType<giftBean>(
      "giftBean", {
                      IntProperty<&giftBean::SetId>("Id"),
                      TextProperty<&giftBean::SetGold>("Gold"),
                      IntProperty<&giftBean::SetGold_random_value>("Gold_random_value"),
                      IntProperty<&giftBean::SetJYB>("JYB"),
                      IntProperty<&giftBean::SetJYB_random_value>("JYB_random_value"),
                      IntProperty<&giftBean::SetKeys>("Keys"),
                      IntProperty<&giftBean::SetKeys_random_value>("Keys_random_value"),
                  });
  return binding;
}

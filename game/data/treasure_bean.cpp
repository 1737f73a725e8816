/*
 * Binds the payout table's columns to the bean; Gold is loaded as text because its cell holds
 * several amounts joined by bars, which an int cell would refuse.
 */
#include "game/data/treasure_bean.h"

using namespace ExcelParser;

const BeanType& treasureBean::Binding() {
  static const BeanType binding =
      MakeBeanType<treasureBean>("treasureBean", {
                                                     IntProperty<&treasureBean::SetId>("Id"),
                                                     TextProperty<&treasureBean::SetGold>("Gold"),
                                                     IntProperty<&treasureBean::SetKeys>("Keys"),
                                                 });
  return binding;
}

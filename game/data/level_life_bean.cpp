/*
 * Binds the table's Id and Life columns to the bean's setters, so the table reader can fill a row
 * without knowing its class.
 */
#include "game/data/level_life_bean.h"

using namespace ExcelParser;

const BeanType& LevelLifeBean::Binding() {
  static const BeanType binding =
      MakeBeanType<LevelLifeBean>("LevelLifeBean", {
                                                       IntProperty<&LevelLifeBean::SetId>("Id"),
                                                       IntProperty<&LevelLifeBean::SetLife>("Life"),
                                                   });
  return binding;
}

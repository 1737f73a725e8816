/*
 * Scans a bean's properties in table order, so the first duplicate wins.
 */
#include "game/data/bean_type.h"

namespace ExcelParser {

const BeanProperty* BeanType::FindProperty(std::string_view propertyName) const {
  for (const auto& p : properties)
    if (p.name == propertyName) return &p;
  return nullptr;
}

}  // namespace ExcelParser

#pragma once
// The binding table of a row class: which header names it answers to, the type of each cell and
// the setter that takes it. The table reader knows rows only through this.
//
//   const ExcelParser::BeanType& ShopBean::Binding() {
//     static const ExcelParser::BeanType type = ExcelParser::MakeBeanType<ShopBean>("ShopBean", {
//         ExcelParser::IntProperty<&ShopBean::SetId>("Id"),
//         ExcelParser::TextProperty<&ShopBean::SetName>("Name"),
//     });
//     return type;
//   }
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/data_bean.h"

namespace ExcelParser {

enum class CellType { Int, Text };

struct BeanProperty {
  std::string_view name;  // as a header names it, first letter upper-case
  CellType type = CellType::Text;
  void (*setInt)(IDataBean&, std::int32_t) = nullptr;
  void (*setText)(IDataBean&, std::string) = nullptr;
};

struct BeanType {
  std::string_view name;
  std::unique_ptr<IDataBean> (*create)() = nullptr;
  std::vector<BeanProperty> properties;

  /// The property of exactly this name, or null.
  const BeanProperty* FindProperty(std::string_view propertyName) const;
};

namespace detail {
template <class M>
struct SetterOf;
template <class C, class A>
struct SetterOf<void (C::*)(A)> {
  using Class = C;
};
}  // namespace detail

template <auto Setter>
BeanProperty IntProperty(std::string_view name) {
  using C = typename detail::SetterOf<decltype(Setter)>::Class;
  return {name, CellType::Int, [](IDataBean& row, std::int32_t v) { (static_cast<C&>(row).*Setter)(v); },
          nullptr};
}

template <auto Setter>
BeanProperty TextProperty(std::string_view name) {
  using C = typename detail::SetterOf<decltype(Setter)>::Class;
  return {name, CellType::Text, nullptr,
          [](IDataBean& row, std::string v) { (static_cast<C&>(row).*Setter)(std::move(v)); }};
}

template <class Row>
BeanType MakeBeanType(std::string_view name, std::initializer_list<BeanProperty> properties) {
  return BeanType{name, [] { return std::unique_ptr<IDataBean>(new Row()); }, properties};
}

}  // namespace ExcelParser

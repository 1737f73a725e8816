#pragma once
// A ball of the shop catalogue (table "Shop").
#include <cstdint>
#include <string>

#include "game/data/bean_type.h"
#include "game/data/data_bean.h"

class ShopBean : public IDataBean {
 public:
  /// Ball id, 1001 to 1025; names the ball in the save record too.
  std::int32_t Id() const { return id; }
  const std::string& Name() const { return name; }
  /// 1 bought with coins, 2 bought with JYB, 3 unlocked by videos.
  std::int32_t Type() const { return type; }
  /// Price in coins or JYB, or the number of videos.
  std::int32_t Value() const { return value; }
  /// Above 0: may be offered as a free trial.
  std::int32_t Key() const { return key; }
  /// Weight in the random pick of the trial.
  std::int32_t Roll_value() const { return roll_value; }
  /// Asset name of the ball's prefab; a spawned copy is named Path + "(Clone)".
  const std::string& Path() const { return path; }
  const std::string& Tex_path() const { return tex_path; }

  void SetId(std::int32_t v) { id = v; }
  void SetName(std::string v) { name = std::move(v); }
  void SetType(std::int32_t v) { type = v; }
  void SetValue(std::int32_t v) { value = v; }
  void SetKey(std::int32_t v) { key = v; }
  void SetRoll_value(std::int32_t v) { roll_value = v; }
  void SetPath(std::string v) { path = std::move(v); }
  void SetTex_path(std::string v) { tex_path = std::move(v); }

  static const ExcelParser::BeanType& Binding();

 private:
  std::int32_t id = 0;
  std::string name;
  std::int32_t type = 0;
  std::int32_t value = 0;
  std::int32_t key = 0;
  std::int32_t roll_value = 0;
  std::string path;
  std::string tex_path;
};

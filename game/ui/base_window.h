#pragma once
// Base of every page's root component. The manager calls the hooks; each window binds its fields
// in its own Awake (the creation handler), beginning with NodePath::LinkNode(*this).
#include <string_view>

#include "engine/scene/component.h"
#include "game/ui/ui_window_type.h"

class BaseWindow : public engine::Component {
 public:
  std::string_view typeName() const override { return "BaseWindow"; }

  /// Per-asset setting ("windowType" in the prefab); the layer comes from the page's loader.
  UIWindowType windowType = UIWindowType::Normal;

  /// Each time the page becomes visible, its first load included.
  virtual void OnShow() {}
  /// Each time the page is hidden or destroyed.
  virtual void OnClose() {}
  /// Once after each load, before the first OnShow.
  virtual void InitProperty() {}

  void Awake() override;
  void Deserialize(const nlohmann::json& fields) override;
};

#pragma once
// The preview studio: a set of its own, far from the levels, whose camera "TrialSphereCamera"
// renders into a texture for the trial offer. It keeps the balls that may be offered for a trial
// (marked in the Shop table and not owned), picks one by weight and shows it turning.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "game/core/event_center.h"
#include "game/data/shop_bean.h"

class PhotoStudio : public engine::Component {
 public:
  std::string_view typeName() const override { return "PhotoStudio"; }

  /// Degrees per second the shown ball turns about its vertical axis.
  static constexpr float kTurnSpeed = 40.0f;

  /// Trial candidates, in Shop table order.
  std::vector<ShopBean> sphereArr;
  /// Sum of the candidates' Roll_value.
  int totalWeight = 0;
  engine::Ref<engine::GameObject> curShowSphere;
  engine::Ref<engine::GameObject> lastShow;
  /// The picked candidate.
  std::optional<ShopBean> bean;
  /// The shown ball turns.
  bool isShow = false;

  /// Builds the candidate list and follows the balls that become owned.
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  /// Picks a candidate and shows its ball; not awaited by its callers.
  engine::Task<void> SpawnSphere();
  /// A ball became owned: it is no longer a candidate.
  void RemoveShowSphere(int id);
  /// The first candidate whose running sum of weights reaches `value`; none past the end.
  std::optional<ShopBean> FindBean(int value);
  /// A draw from 1 to totalWeight, then FindBean.
  std::optional<ShopBean> WeightedPick();
  void Show() { isShow = true; }
  void Disable() { isShow = false; }
  /// The id of the picked candidate, 0 before the first pick.
  int GetCurShowSphereId() const { return bean ? bean->Id() : 0; }

 private:
  void LogCandidates() const;
  Subscriptions listeners_;  // ended in OnDestroy
};

#pragma once
// The in-run HUD: level number, progress to the gate, the five life icons, the level's coins and
// the video skip-ahead. It also carries the pass sequence: report, save, raise the level and open
// the screens that follow. Opened at boot and hidden on its first frame, so its listeners are
// live before the first run.
#include <array>
#include <memory>
#include <string_view>

#include "engine/fx/camera_shake.h"
#include "engine/tasks/routine.h"
#include "game/core/callback.h"
#include "game/core/event_center.h"
#include "game/core/node_path.h"
#include "game/core/rest_level_type.h"
#include "game/ui/base_window.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Slider;
class Sprite;
class Text;
}  // namespace engine::ui

class GameRunningPanel : public BaseWindow {
 public:
  std::string_view typeName() const override { return "GameRunningPanel"; }
  static const NodeBindings<GameRunningPanel>& Bindings();

  engine::ui::Button* jumpBtn = nullptr;
  engine::ui::Slider* gameSlider = nullptr;
  engine::ui::Text* curLvText = nullptr;
  engine::ui::RectTransform* hpNode = nullptr;
  engine::ui::RectTransform* coinPanel = nullptr;
  engine::ui::Text* coinText = nullptr;

  std::array<engine::ui::Image*, 5> hpArr{};
  std::shared_ptr<const engine::ui::Sprite> curSphereSprite;
  std::shared_ptr<const engine::ui::Sprite> loseHpSprite;
  /// Icons, from the first, showing a life left; the asset starts with three.
  int hpSphereCnt = 3;
  /// Coins since the last passed level; a fall keeps them.
  int levelCoinCnt = 0;

  void Awake() override;
  void Start() override;
  /// Plays the coin counter's bump and the lost life's pop.
  void Update() override;
  void OnDestroy() override;
  void OnShow() override;
  void OnClose() override;

  void UpdateSlider(float vlaue);
  void AddLevelCoin(int n);
  /// Brings the icons in line with the record's lives (clamped to 0..5); at 0 offers the revives.
  void UpdateSphereHp();
  void OnRefreshLevelText();
  void UpdateUI() {}

 private:
  void PassedLevel();
  void RestLevelFun(RestLevelType type);
  void OnJump();
  void SetIcon(int index, const std::shared_ptr<const engine::ui::Sprite>& sprite);
  /// The screens that follow a passed level, in their fixed order.
  void OpenPassScreens();
  engine::Routine OpenPassScreensAfter(float seconds);
  void PopLostLife();

  engine::fx::Pulse coinBump_;
  engine::fx::Pulse lifePop_;
  int poppedIcon_ = -1;      // the icon the pop plays on
  int pendingPop_ = -1;      // a lost life's icon, popped on the HUD's next frame
  Subscriptions listeners_;  // ended in OnDestroy
};

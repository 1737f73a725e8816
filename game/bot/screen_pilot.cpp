#include "game/bot/screen_pilot.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tap.h"
#include "game/services/ad_manager.h"
#include "game/services/offline_ad_module.h"
#include "game/ui/ui_manager.h"

namespace {

// Looked up, never made: before the boot has built the canvas there are no screens to answer.
UIManager* LiveManager() {
  engine::Scene* scene = engine::Scene::Active();
  engine::GameObject* holder = scene ? scene->Find("UIManager") : nullptr;
  return holder ? holder->GetComponent<UIManager>() : nullptr;
}

/// The widget at `path` below `page` while the page is open; null otherwise.
engine::GameObject* Widget(UIName page, std::string_view path) {
  UIManager* ui = LiveManager();
  if (!ui || !ui->isOpen(page)) return nullptr;
  return ui->pages.at(page)->_pageGo->FindPath(path);
}

// The desktop build's stand-in video is a page of its own over every other one.
bool VideoPlaying() {
  ADManager& ads = ADManager::Instance();
  if (!ads._currentChannel) return false;
  auto* offline = dynamic_cast<OfflineAdModule*>(&ads._currentModule());
  return offline && offline->showing();
}

}  // namespace

bool ScreenPilot::Feed(engine::Input& input) {
  UIManager* ui = LiveManager();
  if (!ui) return false;
  canvas_ = ui->gameObject().GetComponent<engine::ui::Canvas>();
  if (!canvas_) return false;
  // A video is playing: nothing to press until it is over.
  if (VideoPlaying()) return true;
  const bool screensUp = ScreensUp();
  // A screen that has just come up is looked at before it is tapped.
  if (screensUp && !screensWereUp_) pause_ = kPauseFrames;
  screensWereUp_ = screensUp;
  if (pause_ > 0) {
    --pause_;
    return screensUp;
  }
  bool pressed =
      TapOn(input, UIName::DeFeatPanel, "rest") ||
      TapOn(input, UIName::TrialPanel, "abandonBtn") ||  // the bot plays the ball it has
      (Shows(UIName::BoxPanel, "node") ? TapOn(input, UIName::BoxPanel, "node/next") : OpenBox(input)) ||
      TapOn(input, UIName::PasslvPanel, "node/next") || TapOn(input, UIName::GiftPanel, "node/next") ||
      TapOn(input, UIName::VideoCoin, "bg/close") || TapOn(input, UIName::SetPanel, "bg/close");
  if (pressed) pause_ = kPauseFrames;
  return screensUp;
}

bool ScreenPilot::ScreensUp() {
  UIManager* ui = LiveManager();
  if (!ui) return false;
  if (VideoPlaying()) return true;
  for (UIName page : {UIName::DeFeatPanel, UIName::BoxPanel, UIName::PasslvPanel, UIName::GiftPanel,
                      UIName::VideoCoin, UIName::SetPanel, UIName::TrialPanel})
    if (ui->isOpen(page)) return true;
  return false;
}

bool ScreenPilot::Shows(UIName page, std::string_view path) const {
  engine::GameObject* widget = Widget(page, path);
  return widget && widget->activeInHierarchy();
}

bool ScreenPilot::TapOn(engine::Input& input, UIName page, std::string_view path) {
  engine::GameObject* widget = Widget(page, path);
  return widget && TapWidget(input, *widget);
}

bool ScreenPilot::TapWidget(engine::Input& input, engine::GameObject& widget) {
  return widget.activeInHierarchy() && engine::ui::Tap(*canvas_, input, widget);
}

// The closed boxes are the box nodes whose button (their third child) still shows.
bool ScreenPilot::OpenBox(engine::Input& input) {
  engine::GameObject* boxes = Widget(UIName::BoxPanel, "boxList");
  if (!boxes) return false;
  for (const auto& box : boxes->children()) {
    if (box->children().size() < 3) continue;
    engine::GameObject& button = *box->children()[2];
    if (button.activeInHierarchy() && TapWidget(input, button)) return true;
  }
  return false;
}

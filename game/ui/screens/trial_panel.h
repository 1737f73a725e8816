#pragma once
// The trial offer: the preview studio's turning ball, tried for a run after a video, declined,
// or looked up in the shop.
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "game/core/node_path.h"
#include "game/ui/base_window.h"

class PhotoStudio;

class TrialPanel : public BaseWindow {
 public:
  std::string_view typeName() const override { return "TrialPanel"; }

  engine::ui::Button* trialBtn = nullptr;
  engine::ui::Button* abandonBtn = nullptr;
  engine::ui::Button* closeBtn = nullptr;
  engine::ui::Button* gobtn = nullptr;
  engine::ui::RawImage* r = nullptr;
  engine::Ref<PhotoStudio> photoStudio;
  /// Closings minus declines: during a trial the offer alternates between a new ball and the tried one.
  int trialcount = 0;

  static const NodeBindings<TrialPanel>& Bindings();

  void Awake() override;
  void OnShow() override;
  void OnClose() override;
  /// To the shop, which then starts from the offered ball.
  void TrunShop();
  /// A video, then the offered ball for a run.
  void OnTrial();
  /// No thanks: the run starts, or a running trial ends.
  void OnAbandon();

 private:
  engine::GameObject* studioObject() const;
};

/*
 * Counts down each frame and ends in one of two ways, a full run that grants or a close that does
 * not; `done_` lets just the first take effect.
 */
#include "game/services/offline_video_view.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

void OfflineVideoView::Start() {
  if (auto* text = gameObject().FindPath("Backdrop/Screen/Countdown"))
    countdown_ = text->GetComponent<engine::ui::Text>();
  if (auto* close = gameObject().FindPath("Backdrop/close"))
    if (auto* button = close->GetComponent<engine::ui::Button>())
      button->onClick.AddListener([this] { Close(); });
}

void OfflineVideoView::Update() {
  if (done_) return;
  remaining -= scene().time().deltaTime;
  // Rounded up: 2.1 seconds left shows 3, and 0 appears only once the time is up.
  if (countdown_) countdown_->SetText(std::to_string(std::max(0, int(std::ceil(remaining)))));
  if (remaining > 0) return;
  done_ = true;
  // Moved out first, so the call no longer depends on this component, which is being destroyed.
  auto watched = std::move(onWatched);
  scene().Destroy(gameObject());
  if (watched) watched();
}

void OfflineVideoView::Close() {
  if (done_) return;
  done_ = true;
  onWatched = nullptr;
  scene().Destroy(gameObject());
}

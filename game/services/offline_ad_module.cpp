#include "game/services/offline_ad_module.h"

#include "engine/assets/instantiate.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/core/res_manager.h"
#include "game/services/offline_video_view.h"
#include "game/ui/ui_manager.h"

void OfflineAdModule::ShowVideoAd(Action completeCallback) { Show(std::move(completeCallback)); }
void OfflineAdModule::FollowDouYinUser(Action callback) { Show(std::move(callback)); }

void OfflineAdModule::Show(Action reward) {
  // One video at a time: a second request while one plays is turned down, as a player would
  // find on a phone; it grants nothing.
  if (view_) return;
  engine::Scene* scene = engine::Scene::Active();
  if (!scene) return;
  try {
    auto page = ResManager::Instance().store().Load<engine::Prefab>(kPageKey);
    // On the game's one canvas, above every page, so its taps reach it and nothing below.
    engine::ui::RectTransform* layer = UIManager::Instance().GetTargetWindowRoot(UIWindowType::Top3);
    engine::GameObject& root = engine::Instantiate(*scene, *page, &layer->gameObject());
    UIManager::NormalizeUI(root);
    OfflineVideoView& view = root.AddComponent<OfflineVideoView>();
    view.onWatched = std::move(reward);
    view_ = engine::Ref<OfflineVideoView>(view);
  } catch (const std::exception& e) {
    engine::Log(std::string("video not shown: ") + e.what());
  }
}

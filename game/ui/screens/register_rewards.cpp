/*
 * Enters the gift, box and video coin windows in the global component registry, keyed by strings
 * equal to their class names.
 */
#include "game/ui/screens/register_rewards.h"

#include "engine/scene/component_registry.h"
#include "game/ui/screens/box_panel.h"
#include "game/ui/screens/gift_panel.h"
#include "game/ui/screens/video_coin.h"

void RegisterRewardWindows() {
  auto& r = engine::ComponentRegistry::Global();
  r.Register<GiftPanel>("GiftPanel");
  r.Register<BoxPanel>("BoxPanel");
  r.Register<VideoCoin>("VideoCoin");
}

/*
 * Turns the two buttons of the defeat page into one broadcast, UIEvent::BallRestType, whose
 * argument tells which revive was picked: the normal one goes out on the tap itself, the full one
 * only from the video's callback.
 */
#include "game/ui/screens/defeat_panel.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/core/event_center.h"
#include "game/core/rest_level_type.h"
#include "game/core/ui_event.h"
#include "game/services/ad_manager.h"

const NodeBindings<DefeatPanel>& DefeatPanel::Bindings() {
  using P = DefeatPanel;
  static const NodeBindings<P> table{
      NodeField<P>("maxHpRestBtn", &P::maxHpRestBtn, NodePath("addHpMax")),
      NodeField<P>("normalRestBtn", &P::normalRestBtn, NodePath("rest")),
  };
  return table;
}

void DefeatPanel::Awake() {
  // Fills the button pointers that the next two lines dereference, so it comes first.
  NodePath::LinkNode(*this);
  normalRestBtn->onClick.AddListener([this] { OnNormalRest(); });
  maxHpRestBtn->onClick.AddListener([this] { OnMaxHpRest(); });
}

void DefeatPanel::OnNormalRest() { EventCenter::Broadcast(UIEvent::BallRestType, RestLevelType::NormalRest); }

void DefeatPanel::OnMaxHpRest() {
  ADManager::Instance().ShowVideoAd(
      [] { EventCenter::Broadcast(UIEvent::BallRestType, RestLevelType::MaxHpRest); });
}

/*
 * Binds one box's widgets from its prefab node, then opens and closes it. Opening looks up the
 * treasure row numbered thCnt, has PickGold draw an amount from it, takes a key and broadcasts the
 * coins. Because thCnt is shared by all boxes, the order of opening decides the row, not which box
 * is tapped.
 */
#include "game/ui/screens/box.h"

#include <stdexcept>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/data/record_counts.h"
#include "game/data/treasure_mgr.h"
#include "game/services/sound_manager.h"
#include "game/ui/screens/reward_gold.h"
#include "game/ui/ui_name.h"

namespace {

// Accepts a null node, so a missing child and a missing component end in the same exception.
template <class T>
T* Required(engine::GameObject* node, const engine::GameObject& box, const char* what) {
  T* found = node ? node->GetComponent<T>() : nullptr;
  if (!found) throw std::invalid_argument("box " + box.HierarchyPath() + ": no " + what);
  return found;
}

}  // namespace

Box::Box(engine::GameObject& boxNode) {
  auto& children = boxNode.children();
  engine::GameObject* payout = children.size() > 0 ? children[0].get() : nullptr;
  engine::GameObject* button = children.size() > 2 ? children[2].get() : nullptr;
  boxImage = Required<engine::ui::Button>(button, boxNode, "box button as child 2");
  coinImage = Required<engine::ui::Image>(payout, boxNode, "payout image as child 0");
  // Safe to dereference only after Required has thrown for a missing payout.
  auto& payoutChildren = payout->children();
  coinText = Required<engine::ui::Text>(payoutChildren.empty() ? nullptr : payoutChildren[0].get(), boxNode,
                                        "payout text as child 0 of the payout image");
  boxImage->onClick.AddListener([this] { Open(); });
}

void Box::Open() { Open(engine::Random::Global()); }

void Box::Open(engine::Random& random) {
  GameDataStruct& data = GameData::Instance().data;
  if (data.key <= 0) return;
  // Hiding the button also stops a second tap, since Open does not test isOpen.
  boxImage->gameObject().SetActive(false);
  isOpen = true;
  const treasureBean* row = treasureMgr::instance().GetDataById(thCnt);
  std::optional<int> coins = row ? PickGold(row->Gold(), random) : std::nullopt;
  if (coins) {
    // The key goes only once an amount is known.
    data.key = record_counts::SaturatingAdd(data.key, -1);
    coinValue = *coins;
    coinText->SetText(std::to_string(coinValue));
    EventCenter::Broadcast(UIEvent::PlayerAddCoin, coinValue, UIName::SetPanel);
  } else {
    engine::Log(row ? "treasure: row " + std::to_string(thCnt) + " Gold \"" + row->Gold() +
                          "\" is not three whole amounts, the box opens empty"
                    : "treasure: row " + std::to_string(thCnt) + " is missing, the box opens empty");
    coinValue = 0;
    coinText->SetText("");
  }
  // Advances for an empty box too: if row 4 is bad, the next box reads row 5.
  thCnt += 1;
  EventCenter::Broadcast(UIEvent::BoxOpen);
  SoundManager::Instance().PlayBoxOpen();
}

void Box::Rest() {
  if (!isOpen) return;
  boxImage->gameObject().SetActive(true);
  isOpen = false;
}

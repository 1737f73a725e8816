/*
 * Draws a jar's award by weight and pays it out in two separate steps. DrawGiftAward checks the
 * table row and returns nothing, with a log line, when it cannot be used; it changes no player
 * data. PayGiftAward then applies the result to the record or broadcasts it.
 */
#include "game/ui/screens/gift_award.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/data/game_data_struct.h"
#include "game/data/gift_bean.h"
#include "game/data/record_counts.h"
#include "game/ui/screens/reward_gold.h"
#include "game/ui/ui_name.h"

// Weights lie end to end along r. With 70, 20 and 10, r from 0 to 69 is Coin, 70 to 89 Key and 90
// to 99 JYB.
GiftAwardKind GiftOutcome(const giftBean& row, int r) {
  if (r < row.Gold_random_value()) return GiftAwardKind::Coin;
  if (r < row.Gold_random_value() + row.Keys_random_value()) return GiftAwardKind::Key;
  return GiftAwardKind::JYB;
}

std::optional<GiftAward> DrawGiftAward(const giftBean* row, engine::Random& random) {
  if (!row) {
    engine::Log("gift: the jar's table row is missing, it pays nothing");
    return std::nullopt;
  }
  if (row->Gold_random_value() < 0 || row->Keys_random_value() < 0 || row->JYB_random_value() < 0) {
    engine::Log("gift: row " + std::to_string(row->Id()) + " has a negative weight, the jar pays nothing");
    return std::nullopt;
  }
  // Widening the first term makes the whole sum 64-bit: two weights of 2000000000 give 4000000000,
  // which is refused below instead of overflowing int.
  std::int64_t total =
      std::int64_t(row->Gold_random_value()) + row->Keys_random_value() + row->JYB_random_value();
  if (total > std::numeric_limits<int>::max()) {
    engine::Log("gift: row " + std::to_string(row->Id()) + " weighs too much, the jar pays nothing");
    return std::nullopt;
  }
  GiftAwardKind kind = GiftOutcome(*row, random.RangeExclusive(0, static_cast<int>(total)));
  // Only Coin needs the Gold column, so a malformed one does not spoil the other kinds.
  if (kind != GiftAwardKind::Coin) return GiftAward{kind, 1};
  std::optional<int> coins = PickGold(row->Gold(), random);
  if (!coins) {
    engine::Log("gift: row " + std::to_string(row->Id()) + " Gold \"" + row->Gold() +
                "\" is not three whole amounts, the jar pays nothing");
    return std::nullopt;
  }
  return GiftAward{GiftAwardKind::Coin, *coins};
}

void PayGiftAward(const GiftAward& award, GameDataStruct& data) {
  switch (award.kind) {
    case GiftAwardKind::Coin:
      EventCenter::Broadcast(UIEvent::PlayerAddCoin, award.amount, UIName::SetPanel);
      break;
    case GiftAwardKind::Key:
      // With 3 or more keys the number stays as it is, but the event still goes out.
      if (data.key <= 2) data.key = record_counts::Incremented(data.key, 0, GameDataStruct::kMaxKeys);
      EventCenter::Broadcast(UIEvent::TopKeyUpdate, static_cast<int>(data.key));
      break;
    case GiftAwardKind::JYB:
      data.JYB = record_counts::SaturatingAdd(data.JYB, 1);
      break;
  }
}

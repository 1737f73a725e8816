#pragma once
// What a full gift jar pays: coins, one key or one JYB, drawn by the weights of its table row.
#include <optional>

class giftBean;
struct GameDataStruct;
namespace engine {
class Random;
}

enum class GiftAwardKind { Coin, Key, JYB };

struct GiftAward {
  GiftAwardKind kind = GiftAwardKind::JYB;
  /// Coins paid, or 1 for a key or a JYB.
  int amount = 1;
  bool operator==(const GiftAward&) const = default;
};

/// The outcome of draw `r` (0 to the sum of the weights - 1): coins below the coin weight, a key
/// below coins + keys, else a JYB (so all weights 0 pay a JYB).
GiftAwardKind GiftOutcome(const giftBean& row, int r);

/// Draws r, then for coins one of the row's three amounts. A missing row, a negative weight or a
/// malformed coin cell gives none, with one log line: the jar pays nothing.
std::optional<GiftAward> DrawGiftAward(const giftBean* row, engine::Random& random);

/// Pays `award` into `data`: coins are announced with UIEvent::PlayerAddCoin for the top bar
/// to add; a key is added only while 2 or fewer are held (TopKeyUpdate tells the count either
/// way); a JYB is added at once.
void PayGiftAward(const GiftAward& award, GameDataStruct& data);

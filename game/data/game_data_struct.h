#pragma once
// The player's saved record: progress, holdings, owned balls, gift jar, settings toggles. A fresh
// record is what a first start plays with.
#include <cstdint>
#include <vector>

struct GameDataStruct {
  // What the record can hold. Every change to it stays inside these, so the game never writes a
  // record that it would have to repair when reading it back.
  static constexpr std::int32_t kMaxLives = 5;
  static constexpr std::int32_t kMaxKeys = 3;
  /// The last level id; passing it keeps the player there. Far beyond what anyone plays, and low
  /// enough that the level chain's look-ahead ids and the level texts never overflow.
  static constexpr std::int32_t kMaxLevel = 1'000'000;

  std::int32_t IsFollowDouYin = 0;  // 1 once the follow-the-account reward was granted
  std::int32_t coin = 0;
  std::int32_t levelCoin = 0;  // coins of the last passed level, paid by the level-passed screen
  std::int32_t key = 0;        // 0 to 3
  std::int32_t hpSphere = 5;   // lives, 0 to 5
  std::int32_t curLevel = 1;
  std::int32_t JYB = 0;             // the second currency
  float giftOpenCount = 0;          // gift jar JYB progress, 0 to 1
  float giftValue = 0;              // gift jar fill, 0 to 1
  std::int32_t curSphereId = 1001;  // the ball in use
  float musicVolume = 1;            // toggles: 1 on, 0 off
  float soundVolume = 1;
  std::vector<std::int32_t> hasSphereId{1001};  // owned balls, each once, in the order acquired
  // Videos watched toward the balls unlocked by videos.
  std::int32_t sphere1019 = 0;
  std::int32_t sphere1020 = 0;
  std::int32_t sphere1021 = 0;
  std::int32_t sphere1023 = 0;
  std::int32_t sphere1024 = 0;

  bool operator==(const GameDataStruct&) const = default;
};

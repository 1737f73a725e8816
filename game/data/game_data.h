#pragma once
// The owner of the player record: loads it at boot with the design tables, writes it back on the
// save triggers, and carries the trial flags that live only while the game runs.
#include <cstdint>
#include <filesystem>

#include "game/core/singleton.h"
#include "game/data/game_data_struct.h"

class GameData : public Singleton<GameData> {
 public:
  /// The record; everyone changes it in place. Fresh until Init.
  GameDataStruct data;
  /// A ball is being tried for one run.
  bool isTrial = false;
  /// The ball being tried.
  std::int32_t curTrialId = 0;
  /// The trial offer sent the player to the shop.
  bool isSelectGet = false;

  /// Boot: the record, then the tables gift, LevelLife, treasure and Shop, then the global random
  /// generator seeded with the tick count. Throws TableLoadError for the first table that fails.
  void Init();
  /// The stored record, or a fresh one: silently on a first start. A file that is unreadable, not
  /// a record (a stored null included) or from a newer build is first moved aside (PlayerData.json.bad-<UTC
  /// time>, or .newer-, the last 5 of each kept), so no save can overwrite it; one log line names the copy.
  /// A record with fields out of range, of the wrong type or missing is repaired, one log line
  /// per field, and keeps all the rest. Stale temporary files of crashed saves are removed.
  GameDataStruct Load();
  /// Writes `data` through a temporary file, so a failed save keeps the previous file whole.
  /// Failures are logged; the record in memory is untouched either way.
  void Save();
  /// The last save failed (or was refused to keep an unreadable file); false once one succeeds.
  bool saveFailing() const { return saveFailing_; }
  /// Sets the current level of the record on disk, before Init reads it (designers, tests and
  /// bots start there). Throws std::runtime_error when the record cannot be written.
  void StoreStartLevel(int level);
  /// Makes ball `n` owned and announces GameEvents::AchieveSphere; nothing when owned already.
  void AddSphere(std::int32_t n);
  /// One more key, at most 3.
  void AddKey();
  /// Coins gained (or spent, when negative); the count stays within 0 and the int range.
  void AddCoin(std::int64_t n);
  /// One more life, at most GameDataStruct::kMaxLives.
  void AddLife();
  /// The next level, at most GameDataStruct::kMaxLevel.
  void NextLevel();

  /// <data folder>/MMData/data/PlayerData.json
  static std::filesystem::path RecordPath();

 private:
  friend class Singleton<GameData>;
  GameData() = default;

  bool loaded_ = false;    // Save before Init would overwrite the player's file with a fresh record
  bool keepFile_ = false;  // an unusable file could not be moved aside: saves must not replace it
  bool saveFailing_ = false;
};

/*
 * Loads the player record at boot, holds it in memory while the game changes it, and writes it
 * back on request. Init has to come before Save, which only logs until loaded_ is set. Load moves
 * a file it can't use aside; if that fails, keepFile_ makes both Save and StoreStartLevel refuse
 * to write over it. The Add methods and NextLevel change only the copy in memory, so their effect
 * lasts once Save has run.
 */
#include "game/data/game_data.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <system_error>

#include "engine/platform/clock.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/data/game_data_codec.h"
#include "game/data/gift_mgr.h"
#include "game/data/level_life_mgr.h"
#include "game/data/record_counts.h"
#include "game/data/shop_mgr.h"
#include "game/data/treasure_mgr.h"

namespace {

template <class Mgr>
void LoadTable() {
  Mgr& mgr = Mgr::instance();
  // Has no effect if instance() has just read the table or recorded its error. RaiseLoadError then
  // throws that recorded error, which ends Init at the first bad table.
  mgr.InitData();
  mgr.RaiseLoadError();
}

void LogRepairs(const std::filesystem::path& path, const std::vector<std::string>& repairs) {
  for (const std::string& repair : repairs) engine::Logf("Player record {}: {}", path.string(), repair);
}

}  // namespace

std::filesystem::path GameData::RecordPath() {
  return engine::DataFolder::Path() / "MMData" / "data" / "PlayerData.json";
}

void GameData::Init() {
  // No ball ids are known yet, so decoding accepts any positive id here; the RepairBalls call
  // below repeats the check against the Shop table.
  data = Load();
  // Set before the tables are read, so a table that throws does not block later saves of the
  // record.
  loaded_ = true;
  LoadTable<giftMgr>();
  LoadTable<LevelLifeMgr>();
  LoadTable<treasureMgr>();
  LoadTable<ShopMgr>();
  // Which balls exist is the Shop table's to say, so it is checked once the table is in.
  LogRepairs(RecordPath(), RepairBalls(data, ShopMgr::instance().BallIds()));
  engine::Random::SeedGlobal(engine::Clock::TickCount());
}

GameDataStruct GameData::Load() {
  const std::filesystem::path path = RecordPath();
  if (int removed = engine::RemoveStaleTemporaries(path); removed > 0)
    engine::Logf("Player record: removed {} temporary files left by interrupted saves", removed);
  engine::FileContents file = engine::ReadFile(path, kMaxGameDataBytes);
  if (file.status == engine::ReadStatus::Missing) return {};
  GameDataDecoded decoded;
  if (file.ok()) {
    decoded = DecodeGameData({reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()});
  } else {
    // The status is still its default, Invalid, so a file that can't be read takes the same path
    // as one with bad content.
    decoded.error = file.error;
  }
  switch (decoded.status) {
    case GameDataDecoded::Record:
      LogRepairs(path, decoded.repairs);
      return std::move(decoded.record);
    case GameDataDecoded::Absent:
      // Nothing this build writes: whatever made it, the player may want it back.
      decoded.error = "it holds a null, not a record";
      break;
    case GameDataDecoded::Invalid:
    case GameDataDecoded::Newer:
      break;
  }
  const bool newer = decoded.status == GameDataDecoded::Newer;
  engine::MovedAside aside = engine::MoveAside(path, newer ? "newer" : "bad");
  std::string kept = aside.error.empty()
                         ? "kept as " + aside.copy.string()
                         : "it stays in place and will not be overwritten (" + aside.error + ")";
  keepFile_ = !aside.error.empty();
  if (newer)
    engine::Logf("Player record {} is from a newer build, starting from a fresh one: {}; {}", path.string(),
                 decoded.error, kept);
  else
    engine::Logf("Player record {} could not be read, starting from a fresh one: {}; {}", path.string(),
                 decoded.error, kept);
  return {};
}

void GameData::StoreStartLevel(int level) {
  // Goes through Load so that the other fields of the stored record survive the rewrite; `data` is
  // not touched.
  GameDataStruct record = Load();
  if (keepFile_)
    throw std::runtime_error("start level not stored: the player record could not be kept aside");
  record.curLevel = record_counts::Clamped(level, 1, GameDataStruct::kMaxLevel);
  if (record.curLevel != level)
    engine::Logf("start level {} is outside 1 to {}; starting at {}", level, GameDataStruct::kMaxLevel,
                 record.curLevel);
  auto written =
      engine::WriteFileAtomically(RecordPath(), EncodeGameData(record), engine::ParentFolders::Create);
  if (!written) throw std::runtime_error("start level not stored: " + written.error);
}

void GameData::Save() {
  if (!loaded_) {
    engine::Log("Player record not saved: it has not been loaded yet");
    return;
  }
  if (keepFile_) {
    engine::Log("Player record not saved: the unreadable file in its place could not be kept aside");
    // This refusal counts as a failing save, unlike the one for an unloaded record, which leaves
    // saveFailing_ as it was.
    saveFailing_ = true;
    return;
  }
  const std::vector<std::uint8_t> bytes = EncodeGameData(data);
  auto result = engine::WriteFileAtomically(RecordPath(), bytes, engine::ParentFolders::Create);
  if (!result) engine::Logf("Player record not saved: {}", result.error);
  saveFailing_ = !result;
}

void GameData::AddSphere(std::int32_t n) {
  auto& owned = data.hasSphereId;
  if (std::find(owned.begin(), owned.end(), n) != owned.end()) return;
  // Added before the broadcast, so a listener that looks at the record finds the ball already
  // owned.
  owned.push_back(n);
  EventCenter::Broadcast(GameEvents::AchieveSphere, n);
}

void GameData::AddKey() { data.key = record_counts::Incremented(data.key, 0, GameDataStruct::kMaxKeys); }

void GameData::AddCoin(std::int64_t n) { data.coin = record_counts::SaturatingAdd(data.coin, n); }

void GameData::AddLife() {
  data.hpSphere = record_counts::Incremented(data.hpSphere, 0, GameDataStruct::kMaxLives);
}

void GameData::NextLevel() {
  data.curLevel = record_counts::Incremented(data.curLevel, 1, GameDataStruct::kMaxLevel);
}

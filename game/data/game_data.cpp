#include "game/data/game_data.h"

#include <algorithm>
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
#include "game/data/shop_mgr.h"
#include "game/data/treasure_mgr.h"

namespace {

template <class Mgr>
void LoadTable() {
  Mgr& mgr = Mgr::instance();
  mgr.InitData();
  mgr.RaiseLoadError();
}

void LogUnreadable(const std::filesystem::path& path, const std::string& why) {
  engine::Logf("Player record {} could not be read, starting from a fresh one: {}", path.string(), why);
}

}  // namespace

std::filesystem::path GameData::RecordPath() {
  return engine::DataFolder::Path() / "MMData" / "data" / "PlayerData.json";
}

void GameData::Init() {
  data = Load();
  loaded_ = true;
  LoadTable<giftMgr>();
  LoadTable<LevelLifeMgr>();
  LoadTable<treasureMgr>();
  LoadTable<ShopMgr>();
  engine::Random::SeedGlobal(engine::Clock::TickCount());
}

GameDataStruct GameData::Load() {
  const std::filesystem::path path = RecordPath();
  std::error_code ec;
  if (auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxGameDataBytes) {
    LogUnreadable(path, fmt::format("{} bytes, more than a record can hold", size));
    return {};
  }
  engine::FileContents file = engine::ReadFile(path);
  if (file.status == engine::ReadStatus::Missing) return {};
  if (!file.ok()) {
    LogUnreadable(path, file.error);
    return {};
  }
  GameDataDecoded decoded =
      DecodeGameData({reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()});
  switch (decoded.status) {
    case GameDataDecoded::Record:
      return std::move(decoded.record);
    case GameDataDecoded::Absent:
      return {};
    case GameDataDecoded::Invalid:
      break;
  }
  LogUnreadable(path, decoded.error);
  return {};
}

void GameData::StoreStartLevel(int level) {
  GameDataStruct record = Load();
  record.curLevel = level;
  auto written =
      engine::WriteFileAtomically(RecordPath(), EncodeGameData(record), engine::ParentFolders::Create);
  if (!written) throw std::runtime_error("start level not stored: " + written.error);
}

void GameData::Save() {
  if (!loaded_) {
    engine::Log("Player record not saved: it has not been loaded yet");
    return;
  }
  const std::vector<std::uint8_t> bytes = EncodeGameData(data);
  if (auto result = engine::WriteFileAtomically(RecordPath(), bytes, engine::ParentFolders::Create); !result)
    engine::Logf("Player record not saved: {}", result.error);
}

void GameData::AddSphere(std::int32_t n) {
  auto& owned = data.hasSphereId;
  if (std::find(owned.begin(), owned.end(), n) != owned.end()) return;
  owned.push_back(n);
  EventCenter::Broadcast(GameEvents::AchieveSphere, n);
}

void GameData::AddKey() { data.key = std::clamp(data.key, -1, 2) + 1; }

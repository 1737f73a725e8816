#include "game/data/game_data.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/asset_store.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/data/game_data_codec.h"
#include "game/data/shop_mgr.h"
#include "game/data/table_load_error.h"

namespace fs = std::filesystem;

namespace {

class GameDataTest : public testing::Test {
 protected:
  Subscriptions listeners_;  // the test's own listeners, ended with it
  GameDataTest() : dir(fs::temp_directory_path() / ("rollchain_save_" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::DataFolder::Init(dir);
    engine::Scene::SetActive(&scene);
    scene.SetService(&shipped);
  }
  ~GameDataTest() override {
    engine::Scene::SetActive(nullptr);
    fs::remove_all(dir);
  }

  static std::string FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void WriteBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  GameData& game = GameData::Instance();
  fs::path dir;
  engine::AssetStore shipped{std::string(ROLLCHAIN_SOURCE_DIR) + "/assets"};
  engine::Scene scene;
};

TEST_F(GameDataTest, FirstStartIsAFreshRecordWrittenOnlyBySave) {
  engine::LogCapture log;
  game.Init();
  const GameDataStruct& d = game.data;
  EXPECT_EQ(d.hpSphere, 5);
  EXPECT_EQ(d.curLevel, 1);
  EXPECT_EQ(d.curSphereId, 1001);
  EXPECT_EQ(d.musicVolume, 1.0f);
  EXPECT_EQ(d.soundVolume, 1.0f);
  EXPECT_EQ(d.hasSphereId, (std::vector<std::int32_t>{1001}));
  EXPECT_EQ(d.coin + d.key + d.JYB + d.levelCoin + d.IsFollowDouYin, 0);
  EXPECT_FALSE(game.isTrial || game.isSelectGet);
  EXPECT_EQ(game.curTrialId, 0);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(GameData::RecordPath(), dir / "MMData/data/PlayerData.json");
  EXPECT_FALSE(fs::exists(GameData::RecordPath()));

  game.Save();
  EXPECT_TRUE(fs::is_regular_file(GameData::RecordPath()));
  EXPECT_TRUE(ShopMgr::instance().isInit());
}

TEST_F(GameDataTest, SavedRecordComesBackWhole) {
  game.Init();
  GameDataStruct& d = game.data;
  d.IsFollowDouYin = 1;
  d.coin = 4321;
  d.levelCoin = 230;
  d.key = 3;
  d.hpSphere = 2;
  d.curLevel = 18;
  d.JYB = 4;
  d.giftOpenCount = 0.8f;
  d.giftValue = 0.6f;
  d.musicVolume = 0;
  d.soundVolume = 0;
  d.hasSphereId = {1001, 1013, 1020};
  d.curSphereId = 1020;
  d.sphere1019 = 1;
  d.sphere1020 = 2;
  d.sphere1021 = 3;
  d.sphere1023 = 4;
  d.sphere1024 = 5;
  game.isTrial = true;  // not stored
  game.Save();

  const GameDataStruct loaded = game.Load();
  EXPECT_EQ(loaded, d);
  // Binary, despite the name.
  EXPECT_EQ(static_cast<unsigned char>(FileBytes(GameData::RecordPath()).at(0)), 0xB2) << "a CBOR map of 18";
}

TEST_F(GameDataTest, AddSphereOwnsOnceAndAnnouncesOnce) {
  game.Init();
  std::vector<int> announced;
  listeners_ += EventCenter::AddListener(GameEvents::AchieveSphere,
                                         CallBack<int>([&](int id) { announced.push_back(id); }));

  game.AddSphere(1001);
  EXPECT_EQ(game.data.hasSphereId, (std::vector<std::int32_t>{1001}));
  EXPECT_TRUE(announced.empty());

  game.AddSphere(1005);
  game.AddSphere(1005);
  EXPECT_EQ(game.data.hasSphereId, (std::vector<std::int32_t>{1001, 1005}));
  EXPECT_EQ(announced, (std::vector<int>{1005}));
  EXPECT_EQ(game.data.curSphereId, 1001);
}

TEST_F(GameDataTest, AddKeyStopsAtThree) {
  const std::pair<int, int> cases[] = {{0, 1},  {2, 3},         {3, 3},        {7, 3},
                                       {-5, 0}, {INT32_MAX, 3}, {INT32_MIN, 0}};
  for (auto [before, after] : cases) {
    game.data.key = before;
    game.AddKey();
    EXPECT_EQ(game.data.key, after) << before;
  }
}

// Whatever is in the file, the game starts: a fresh record, one log line, and the next save
// puts a good file in its place.
TEST_F(GameDataTest, UnreadableFilesGiveAFreshRecordAndOneLogLine) {
  const fs::path file = GameData::RecordPath();
  const std::vector<std::pair<const char*, std::function<void()>>> damage = {
      {"text", [&] { WriteBytes(file, "{\"coin\": 99999}"); }},
      {"empty", [&] { WriteBytes(file, ""); }},
      {"billion-entry list", [&] { WriteBytes(file, std::string("\x9A\x3B\x9A\xCA\x00\x01", 6)); }},
      {"deep nesting", [&] { WriteBytes(file, std::string(60000, '\x81')); }},
      {"100 MB",
       [&] {
         WriteBytes(file, "");
         fs::resize_file(file, 100u << 20);
       }},
      {"a folder", [&] { fs::create_directories(file); }},
  };
  for (const auto& [what, make] : damage) {
    fs::remove_all(dir / "MMData");
    make();
    engine::LogCapture log;
    EXPECT_EQ(game.Load(), GameDataStruct{}) << what;
    ASSERT_EQ(log.lines().size(), 1u) << what;
    EXPECT_NE(log.lines()[0].find("could not be read"), std::string::npos) << log.lines()[0];
  }

  fs::remove_all(dir / "MMData");
  WriteBytes(file, "garbage");
  game.Init();
  game.data.coin = 77;
  game.Save();
  EXPECT_EQ(game.Load().coin, 77);
}

TEST_F(GameDataTest, StoredNullIsAQuietFreshRecord) {
  WriteBytes(GameData::RecordPath(), std::string("\xF6", 1));
  engine::LogCapture log;
  EXPECT_EQ(game.Load(), GameDataStruct{});
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(GameDataTest, SaveIntoAnUnwritableFolderLogsAndGoesOn) {
  game.Init();
  game.data.coin = 500;
  WriteBytes(dir / "MMData", "a file where the folder should be");
  engine::LogCapture log;
  EXPECT_NO_THROW(game.Save());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("Player record not saved: ", 0), 0u) << log.lines()[0];
  EXPECT_EQ(game.data.coin, 500);
}

TEST_F(GameDataTest, FailedSaveLeavesThePreviousFileWhole) {
  game.Init();
  game.data.coin = 100;
  game.Save();
  const std::string before = FileBytes(GameData::RecordPath());

  // Let the write run out of room halfway: files may grow to 16 bytes only.
  game.data.coin = 200;
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit tight = saved;
  tight.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  engine::LogCapture log;
  game.Save();
  ::setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(FileBytes(GameData::RecordPath()), before);
  EXPECT_EQ(game.Load().coin, 100);
  EXPECT_EQ(std::distance(fs::directory_iterator(GameData::RecordPath().parent_path()), {}), 1)
      << "the temporary file is gone";
}

TEST_F(GameDataTest, SaveBeforeInitKeepsTheFile) {
  WriteBytes(GameData::RecordPath(), "previous");
  engine::LogCapture log;
  game.Save();
  EXPECT_EQ(FileBytes(GameData::RecordPath()), "previous");
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(GameDataTest, InitRaisesTheFirstBrokenTableAfterLoadingTheRecord) {
  GameDataStruct stored;
  stored.coin = 42;
  const auto bytes = EncodeGameData(stored);
  WriteBytes(GameData::RecordPath(), std::string(bytes.begin(), bytes.end()));

  const fs::path tables = dir / "assets" / "Resources";
  fs::create_directories(tables);
  for (const char* name : {"gift", "LevelLife", "treasure"})
    fs::copy_file(std::string(ROLLCHAIN_SOURCE_DIR) + "/assets/Resources/" + name + ".txt",
                  tables / (std::string(name) + ".txt"));
  WriteBytes(tables / "Shop.txt", "i\ti\n\nId\tValue\n1001\t5\n1001\t6\n");
  engine::AssetStore store(dir / "assets");
  scene.SetService(&store);

  try {
    game.Init();
    FAIL() << "no throw";
  } catch (const TableLoadError& e) {
    EXPECT_EQ(e.table(), "Shop");
    EXPECT_EQ(e.line(), 5);
    EXPECT_STREQ(e.what(), "table \"Shop\", line 5: key 1001 is already taken by an earlier row");
  }
  EXPECT_EQ(game.data.coin, 42);
}

TEST_F(GameDataTest, InitSeedsTheGlobalRandomGenerator) {
  engine::Random::SetSeedOverride(1234);
  engine::Random::Global().Seed(1);
  game.Init();
  engine::Random expected(1234);
  EXPECT_EQ(engine::Random::Global().NextU32(), expected.NextU32());
  engine::Random::SetSeedOverride(std::nullopt);
}

}  // namespace

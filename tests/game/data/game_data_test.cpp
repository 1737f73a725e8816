/*
 * Runs the player record through its whole life on a real disk: first start, save, load, repair,
 * setting unusable files aside, and failed writes. The fixture gives a test its own data folder
 * and an active scene that serves the game tables. A test usually plants bytes at the record's
 * path, calls Init or Load, then compares the fields in memory, the files left behind and the log
 * lines. The GameData object is a singleton, so its fields outlive a single test. A LogCapture is
 * opened right before the step under test, so that its line count covers that step alone.
 */
#include "game/data/game_data.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/data/game_data_codec.h"
#include "game/data/record_counts.h"
#include "game/data/shop_mgr.h"
#include "game/data/table_load_error.h"

namespace fs = std::filesystem;

namespace {

// Order matters here: the constructor body runs once the members exist, so the scene can be made
// active and handed the asset store. At the end the scene is deactivated before it is destroyed,
// and it is destroyed before the store, being declared after it.
class GameDataTest : public testing::Test {
 protected:
  Subscriptions listeners_;  // the test's own listeners, ended with it
  // The process id in the folder name keeps test processes that run side by side apart. The folder
  // is emptied first because an earlier process with the same id may have left files in it.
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

  // Reads raw bytes with no newline translation. A file that cannot be opened yields an empty
  // string, not an error.
  static std::string FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement, and
  // code that reads it next sees all the bytes.
  static void WriteBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  // The same object serves all tests of the process. A test that relies on a field must call Init
  // or set that field itself.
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
  // Init alone must leave no record behind; the file appears with the first Save below.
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
  // Silence differs from the default volume of 1, so a loader that took a stored zero for a
  // missing value would fail the comparison.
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
  // The check after this one rests on how CBOR writes a small map: 0xA0 plus the number of
  // entries, here 0xA0 + 19 = 0xB3. Another stored field changes that byte.
  EXPECT_EQ(loaded, d);
  // Binary, despite the name.
  EXPECT_EQ(static_cast<unsigned char>(FileBytes(GameData::RecordPath()).at(0)), 0xB3)
      << "a CBOR map of 18 fields and the version";
}

TEST_F(GameDataTest, AddSphereOwnsOnceAndAnnouncesOnce) {
  game.Init();
  std::vector<int> announced;
  listeners_ += EventCenter::AddListener(GameEvents::AchieveSphere,
                                         CallBack<int>([&](int id) { announced.push_back(id); }));

  // A fresh record already owns 1001, so this is a duplicate: the list stays as it is and no event
  // goes out.
  game.AddSphere(1001);
  EXPECT_EQ(game.data.hasSphereId, (std::vector<std::int32_t>{1001}));
  EXPECT_TRUE(announced.empty());

  game.AddSphere(1005);
  game.AddSphere(1005);
  EXPECT_EQ(game.data.hasSphereId, (std::vector<std::int32_t>{1001, 1005}));
  EXPECT_EQ(announced, (std::vector<int>{1005}));
  // Gaining a ball does not put it in use.
  EXPECT_EQ(game.data.curSphereId, 1001);
}

// The result is held to 0..3 from both sides: -5 steps to -4 and is raised to 0, 7 is brought down
// to 3, and INT32_MAX must reach 3 without overflowing on the way.
TEST_F(GameDataTest, AddKeyStopsAtThree) {
  const std::pair<int, int> cases[] = {{0, 1},  {2, 3},         {3, 3},        {7, 3},
                                       {-5, 0}, {INT32_MAX, 3}, {INT32_MIN, 0}};
  for (auto [before, after] : cases) {
    game.data.key = before;
    game.AddKey();
    EXPECT_EQ(game.data.key, after) << before;
  }
}

// Finds names that start with the file's own name, a dot, the tag and a dash, such as
// "PlayerData.json.bad-", and returns them in name order. The parent folder must exist, or the
// directory iterator throws.
std::vector<fs::path> CopiesOf(const fs::path& file, const std::string& tag) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(file.parent_path()))
    if (e.path().filename().string().rfind(file.filename().string() + "." + tag + "-", 0) == 0)
      out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Whatever is in the file, the game starts. A file it cannot use is moved aside, untouched,
// before any save could replace it, and one log line names the copy; a record with a bad field
// is repaired, one line naming the field, and keeps everything else.
TEST_F(GameDataTest, HostileRecordsAreKeptAsideOrRepaired) {
  // The stored record is valid in all its fields, so a case that alters one of them expects one
  // repair and the rest unchanged.
  const fs::path file = GameData::RecordPath();
  GameDataStruct stored;
  stored.coin = 4321;
  stored.curLevel = 37;
  stored.key = 2;
  stored.hasSphereId = {1001, 1013};
  stored.curSphereId = 1013;
  const auto good = EncodeGameData(stored);
  const std::string goodBytes(good.begin(), good.end());
  // Decodes the good record, changes one entry and encodes it again. A discarded JSON value serves
  // as the signal to erase the entry instead of setting it.
  auto withField = [&](const char* field, nlohmann::json value) {
    nlohmann::json m = nlohmann::json::from_cbor(good);
    if (value.is_discarded())
      m.erase(field);
    else
      m[field] = value;
    auto bytes = nlohmann::json::to_cbor(m);
    WriteBytes(file, std::string(bytes.begin(), bytes.end()));
  };
  std::string randomBytes;
  // The fixed seed gives the same 300 bytes on each run, so a failure can be repeated.
  engine::Random random(7);
  for (int i = 0; i < 300; ++i) randomBytes += static_cast<char>(random.NextU32());

  // A case with a tag expects the file to be moved aside and a fresh record; a case without one
  // expects the stored record after its repair function has been applied.
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* aside;  // the copy's tag; null: repaired in place
    std::function<void(GameDataStruct&)> repair = nullptr;
  };
  // The short byte strings are CBOR headers: 0x83 opens a list of three, 0x81 a list of one (60000
  // of them nest that deep), and 0xF6 is null. 0x9A takes a four-byte length, here 0x3B9ACA00 =
  // 1,000,000,000, from a file of six bytes. That string contains a zero byte, so its length must
  // be passed explicitly or it would be cut there.
  const Case cases[] = {
      {"truncated", [&] { WriteBytes(file, goodBytes.substr(0, goodBytes.size() / 2)); }, "bad"},
      {"random bytes", [&] { WriteBytes(file, randomBytes); }, "bad"},
      {"empty", [&] { WriteBytes(file, ""); }, "bad"},
      {"10 MB",
       [&] {
         WriteBytes(file, goodBytes);
         // Growing the file fills it with zero bytes up to 10,485,760, so a valid record still
         // stands at its start.
         fs::resize_file(file, 10u << 20);
       },
       "bad"},
      {"trailing bytes", [&] { WriteBytes(file, goodBytes + "x"); }, "bad"},
      {"text", [&] { WriteBytes(file, "{\"coin\": 99999}"); }, "bad"},
      {"a list, not a map", [&] { WriteBytes(file, std::string("\x83\x01\x02\x03", 4)); }, "bad"},
      {"billion-entry list", [&] { WriteBytes(file, std::string("\x9A\x3B\x9A\xCA\x00\x01", 6)); }, "bad"},
      {"deep nesting", [&] { WriteBytes(file, std::string(60000, '\x81')); }, "bad"},
      {"a newer version", [&] { withField("version", 2); }, "newer"},
      {"a version that is not UTF-8", [&] { withField("version", "\xff\xfe"); }, "bad"},
      {"a null", [&] { WriteBytes(file, std::string("\xF6", 1)); }, "bad"},
      {"a folder", [&] { fs::create_directories(file); }, "bad"},
      {"a FIFO",
       [&] {
         // Opening a FIFO for reading normally blocks until a writer comes, so a loader that
         // simply opened the path would hang the start of the game.
         fs::create_directories(file.parent_path());
         ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
       },
       "bad"},
      {"a link to /dev/zero",
       [&] {
         fs::create_directories(file.parent_path());
         // Reading through this link never reaches an end.
         fs::create_symlink("/dev/zero", file);
       },
       "bad"},
      {"wrong type", [&] { withField("coin", "lots"); }, nullptr, [](GameDataStruct& r) { r.coin = 0; }},
      {"lives above 5", [&] { withField("hpSphere", 9); }, nullptr,
       [](GameDataStruct& r) { r.hpSphere = 5; }},
      {"negative keys", [&] { withField("key", -2); }, nullptr, [](GameDataStruct& r) { r.key = 0; }},
      {"level past the last", [&] { withField("curLevel", INT32_MAX); }, nullptr,
       [](GameDataStruct& r) { r.curLevel = GameDataStruct::kMaxLevel; }},
      {"coins past the int range", [&] { withField("coin", 1LL << 40); }, nullptr,
       [](GameDataStruct& r) { r.coin = INT32_MAX; }},
      {"fraction above 1", [&] { withField("giftValue", 3.5); }, nullptr,
       [](GameDataStruct& r) { r.giftValue = 1; }},
      {"NaN", [&] { withField("giftOpenCount", std::nan("")); }, nullptr, [](GameDataStruct&) {}},
      {"missing field", [&] { withField("levelCoin", nlohmann::json::value_t::discarded); }, nullptr,
       [](GameDataStruct&) {}},
      {"ball in use not owned", [&] { withField("curSphereId", 1020); }, nullptr,
       [](GameDataStruct& r) { r.curSphereId = 1001; }},
      {"a ball id that is not UTF-8",
       [&] {
         // The unreadable entry is dropped and the two good ids stay, which is the stored list
         // again; hence the empty repair.
         withField("hasSphereId", {1001, 1013, "\xff"});
       },
       nullptr, [](GameDataStruct&) {}},
      {"ball not in the Shop table",
       [&] {
         withField("hasSphereId", {1001, 1013, 4242});
       },
       nullptr,
       [](GameDataStruct& r) {
         // Unlike the malformed entry above, a well-formed id that the table lacks stays in the
         // list and is only logged.
         r.hasSphereId = {1001, 1013, 4242};
       }},
  };
  for (const auto& c : cases) {
    // Clears the previous case's record and copies, otherwise the count of copies below would
    // include them.
    fs::remove_all(dir / "MMData");
    c.make();
    // The status is taken without following links, and only a regular file is read: reading the
    // FIFO or the /dev/zero link here would hang the test itself.
    const bool regular = fs::is_regular_file(fs::symlink_status(file));
    const std::string before = regular ? FileBytes(file) : "";
    engine::LogCapture log;
    game.Init();  // the game starts
    ASSERT_EQ(log.lines().size(), 1u) << c.what;
    const std::string line = log.lines()[0];
    if (c.aside) {
      EXPECT_EQ(game.data, GameDataStruct{}) << c.what;
      const auto copies = CopiesOf(file, c.aside);
      ASSERT_EQ(copies.size(), 1u) << c.what;
      EXPECT_NE(line.find("kept as " + copies[0].string()), std::string::npos) << line;
      // Looks at the name itself, so a link left in place would be noticed too.
      EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << c.what;
      if (regular) {
        EXPECT_EQ(FileBytes(copies[0]), before) << c.what << ": the copy is the player's file as it was";
      }
      // With the unusable file out of the way, saving must work again and must not disturb the
      // copy.
      game.data.coin = 77;
      game.Save();
      EXPECT_EQ(game.Load().coin, 77) << c.what;
      EXPECT_EQ(CopiesOf(file, c.aside).size(), 1u) << c.what << ": the save leaves the copy alone";
    } else {
      GameDataStruct expected = stored;
      c.repair(expected);
      EXPECT_EQ(game.data, expected) << c.what << ": " << line;
      EXPECT_NE(line.find("Player record " + file.string() + ": field \""), std::string::npos) << line;
      EXPECT_TRUE(CopiesOf(file, "bad").empty()) << c.what;
    }
  }
}

// Load alone does the moving aside. Of seven damaged files, 0 and 1 are dropped and 2 to 6 remain;
// taking front and back as oldest and newest relies on the copies' names sorting in the order they
// were made.
TEST_F(GameDataTest, TheLastFiveUnreadableFilesAreKept) {
  const fs::path file = GameData::RecordPath();
  for (int i = 0; i < 7; ++i) {
    WriteBytes(file, "damaged " + std::to_string(i));
    game.Load();
  }
  const auto copies = CopiesOf(file, "bad");
  ASSERT_EQ(copies.size(), 5u);
  EXPECT_EQ(FileBytes(copies.front()), "damaged 2");
  EXPECT_EQ(FileBytes(copies.back()), "damaged 6");
}

TEST_F(GameDataTest, AFileThatCannotBeMovedAsideIsNeverOverwritten) {
  const fs::path file = GameData::RecordPath();
  WriteBytes(file, "damaged");
  // Renaming a file needs write permission on its folder, so taking that away makes the move fail.
  fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(file.parent_path().c_str(), W_OK) == 0) {
    // The permissions are given back before skipping, so that the fixture can delete the folder.
    fs::permissions(file.parent_path(), fs::perms::owner_all);
    GTEST_SKIP() << "running as a user that writes into read-only folders";
  }
  engine::LogCapture log;
  game.Init();
  // The folder is writable again before Save, so the refusal must come from what Init remembered
  // and not from the file system. The second log line is the refused save.
  fs::permissions(file.parent_path(), fs::perms::owner_all);
  game.Save();
  EXPECT_EQ(FileBytes(file), "damaged");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("will not be overwritten"), std::string::npos) << log.lines()[0];
}

TEST_F(GameDataTest, TemporaryFilesOfCrashedSavesAreRemovedAtStart) {
  const fs::path folder = GameData::RecordPath().parent_path();
  // A child that has exited and been waited for leaves an id that no running process holds. It
  // leaves through _exit so that it runs none of the test program's exit handlers.
  pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  for (int n = 0; n < 3; ++n)
    WriteBytes(folder / fmt::format(".PlayerData.json.{}.{}.tmp", dead, n), "partial");
  // The parent process is certainly another process and normally still running, so its id stands
  // for a live writer.
  const fs::path live = folder / fmt::format(".PlayerData.json.{}.0.tmp", ::getppid());
  const fs::path other = folder / ".prefs.json.1.0.tmp";
  WriteBytes(live, "a save in flight");
  WriteBytes(other, "not ours");
  engine::LogCapture log;
  game.Init();
  // Five files were planted and the dead writer's three go. Init writes no record of its own, so
  // two entries remain.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2)
      << "the live writer's and the other file's stay";
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(other));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("removed 3 temporary files"), std::string::npos) << log.lines()[0];
}

// Nothing the game does writes a record it would have to repair on reading it back.
TEST_F(GameDataTest, CountsStayWithinWhatTheRecordHolds) {
  game.Init();
  GameDataStruct& d = game.data;
  // The sum would pass the limit by 95. The 64-bit extremes further down would overflow even a
  // 64-bit addition if the two were added unchecked.
  d.coin = INT32_MAX - 5;
  game.AddCoin(100);
  EXPECT_EQ(d.coin, INT32_MAX);
  game.AddCoin(INT64_MAX);
  EXPECT_EQ(d.coin, INT32_MAX);
  game.AddCoin(-500);
  EXPECT_EQ(d.coin, INT32_MAX - 500);
  game.AddCoin(INT64_MIN);
  EXPECT_EQ(d.coin, 0);
  EXPECT_EQ(record_counts::SaturatingAdd(INT32_MAX, INT32_MAX), INT32_MAX);

  d.hpSphere = 5;
  game.AddLife();
  EXPECT_EQ(d.hpSphere, 5);
  d.hpSphere = 2;
  game.AddLife();
  EXPECT_EQ(d.hpSphere, 3);

  d.curLevel = GameDataStruct::kMaxLevel - 1;
  game.NextLevel();
  EXPECT_EQ(d.curLevel, GameDataStruct::kMaxLevel);
  game.NextLevel();
  EXPECT_EQ(d.curLevel, GameDataStruct::kMaxLevel);

  // Coins and level now sit exactly on their bounds, and reading such values back must not count
  // as a repair.
  engine::LogCapture log;
  game.Save();
  game.Load();
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];

  game.StoreStartLevel(INT32_MAX);
  EXPECT_EQ(game.Load().curLevel, GameDataStruct::kMaxLevel);
}

TEST_F(GameDataTest, SaveIntoAnUnwritableFolderLogsAndGoesOn) {
  game.Init();
  game.data.coin = 500;
  // A plain file holding the folder's name keeps the folder from being created whatever rights the
  // user has, so this test needs no skip.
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
  // By default SIGXFSZ ends the process. Once ignored, the write past the limit returns an error
  // that Save can handle.
  auto previous = ::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit tight = saved;
  // Only the soft limit is lowered, which lets the process raise it again afterwards.
  tight.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  engine::LogCapture log;
  // The limit applies to all files this process writes, so it is lifted right after the save and
  // before the expectations run.
  game.Save();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);

  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(FileBytes(GameData::RecordPath()), before);
  EXPECT_EQ(game.Load().coin, 100);
  EXPECT_EQ(std::distance(fs::directory_iterator(GameData::RecordPath().parent_path()), {}), 1)
      << "the temporary file is gone";
}

// Without this refusal, whatever the singleton holds in memory would replace a player's file that
// had not been read.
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
  // The record was loaded before the table error was raised, so the player's coins are in memory
  // even though Init threw.
  EXPECT_EQ(game.data.coin, 42);
}

// A Shop row skipped this run (one cell too many) once made the record drop the ball the player
// had bought, and the next save lost it for good, even after the table was mended.
TEST_F(GameDataTest, ABallWhoseShopRowIsSkippedStaysOwned) {
  GameDataStruct stored;
  stored.hasSphereId = {1001, 1013};
  stored.curSphereId = 1013;
  const auto bytes = EncodeGameData(stored);
  WriteBytes(GameData::RecordPath(), std::string(bytes.begin(), bytes.end()));
  const fs::path tables = dir / "assets" / "Resources";
  fs::create_directories(tables);
  for (const char* name : {"gift", "LevelLife", "treasure", "Shop"})
    fs::copy_file(std::string(ROLLCHAIN_SOURCE_DIR) + "/assets/Resources/" + name + ".txt",
                  tables / (std::string(name) + ".txt"));
  std::string shop = FileBytes(tables / "Shop.txt");
  // The newline before and the tab after make the search match 1013 only as the first cell of a
  // row, not as a number inside another cell.
  const std::size_t row = shop.find("\n1013\t");
  ASSERT_NE(row, std::string::npos);
  // The search starts one past the match, since the match itself begins with a newline.
  const std::size_t lineEnd = shop.find('\n', row + 1);
  shop.insert(lineEnd, "\textra");
  WriteBytes(tables / "Shop.txt", shop);
  engine::AssetStore store(dir / "assets");
  scene.SetService(&store);

  engine::LogCapture log;
  game.Init();
  EXPECT_EQ(ShopMgr::instance().GetDataById(1013), nullptr) << "the row itself is skipped";
  EXPECT_EQ(game.data.hasSphereId, (std::vector<std::int32_t>{1001, 1013}));
  // The ball in use falls back to 1001 because the skipped row leaves nothing to build 1013 from,
  // while ownership is untouched.
  EXPECT_EQ(game.data.curSphereId, 1001) << "a ball this run can build";
  // The line number and the cell counts come from the shipped table, so adding a row above 1013 or
  // a column there changes this text.
  EXPECT_TRUE(log.Contains("table \"Shop\", line 16: 9 cells where the header has 8, the row is skipped"));
  const auto lines = log.lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("field \"hasSphereId\" holds 1013, not balls of the Shop table this run; kept") !=
           std::string::npos;
  }));
  game.Save();
  EXPECT_EQ(game.Load().hasSphereId, (std::vector<std::int32_t>{1001, 1013})) << "and saved so";
}

TEST_F(GameDataTest, InitSeedsTheGlobalRandomGenerator) {
  engine::Random::SetSeedOverride(1234);
  // Puts the generator in a different state first, so that a matching draw below can only come
  // from Init seeding it with the override.
  engine::Random::Global().Seed(1);
  game.Init();
  engine::Random expected(1234);
  EXPECT_EQ(engine::Random::Global().NextU32(), expected.NextU32());
  // The override is static and would otherwise reach the tests that run later in this process.
  engine::Random::SetSeedOverride(std::nullopt);
}

}  // namespace

/*
 * Checks that preferences survive on disk: typically one Prefs object changes them and a second
 * one, opened on the same path, shows what was really written. Loading happens in the constructor,
 * which also reports damage through the log, so a LogCapture is set up before it where those lines
 * are counted. Trouble must cost as little as possible: a damaged file is kept under another name,
 * a bad key is dropped alone, and a failed write leaves the change in memory for a later Save.
 */
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

TEST(Prefs, EveryChangeReachesTheFileWithoutSave) {
  TempFolder tmp;
  const fs::path file = tmp / "prefs.json";
  {
    Prefs a(file);
    a.SetString("FIRST_LOGIN_DATE", "123");
    a.SetString("PID_KEY", "玩家\n\"id\"");
    a.SetInt("DAYS_FROM_FIRST_LOGIN", 1);
    a.SetInt("low", INT_MIN);
    a.SetInt("high", INT_MAX);
    a.SetInt("gone", 7);
    // Deleted after it was set, so the deletion itself has to reach the file.
    a.DeleteKey("gone");
    a.SetString("FIRST_LOGIN_DATE", "124");
  }
  Prefs b(file);
  EXPECT_EQ(b.GetString("FIRST_LOGIN_DATE"), "124");
  EXPECT_EQ(b.GetString("PID_KEY"), "玩家\n\"id\"");
  EXPECT_EQ(b.GetInt("DAYS_FROM_FIRST_LOGIN"), 1);
  EXPECT_EQ(b.GetInt("low"), INT_MIN);
  EXPECT_EQ(b.GetInt("high"), INT_MAX);
  EXPECT_FALSE(b.HasKey("gone"));
  EXPECT_EQ(b.GetInt("gone", -5), -5);
  // A key holding the other kind answers with the default, and still exists.
  EXPECT_EQ(b.GetInt("FIRST_LOGIN_DATE", 9), 9);
  EXPECT_EQ(b.GetString("DAYS_FROM_FIRST_LOGIN", "none"), "none");
  EXPECT_TRUE(b.HasKey("DAYS_FROM_FIRST_LOGIN"));

  b.DeleteAll();
  EXPECT_FALSE(Prefs(file).HasKey("PID_KEY"));
}

// A file that is not one JSON object is taken whole or not at all.
TEST(Prefs, DamagedFileIsKeptAsideLogsOnceAndStartsEmpty) {
  // The second text breaks off after a complete key, which must not be salvaged; the third and
  // fourth are valid JSON but not objects.
  const char* damaged[] = {"", "{\"kept\": 1, ", "[1, 2]", "\"text\"", "\xff\xfe"};
  for (const char* content : damaged) {
    SCOPED_TRACE(content);
    TempFolder tmp;
    const fs::path file = tmp / "prefs.json";
    std::ofstream(file) << content;
    LogCapture log;
    Prefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("kept"));
    EXPECT_FALSE(prefs.HasKey("a"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
    std::set<std::string> entries = tmp.Entries();
    // The single entry is the copy: the damaged file was moved away, and no new prefs.json appears
    // until the first change below.
    ASSERT_EQ(entries.size(), 1u);
    const fs::path copy = tmp / *entries.begin();
    EXPECT_EQ(copy.filename().string().rfind("prefs.json.bad-", 0), 0u) << copy;
    EXPECT_NE(log.lines()[0].find("kept as " + copy.string()), std::string::npos) << log.lines()[0];
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content) << "the player's file as it was";

    prefs.SetInt("fresh", 2);
    EXPECT_EQ(Prefs(file).GetInt("fresh"), 2);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(fs::exists(copy));
  }
}

// One key of the wrong type once cost every key, the player id included.
TEST(Prefs, AKeyOfTheWrongTypeIsDroppedAloneAndTheRestKept) {
  // 3000000000 is an integer but lies above INT_MAX, 2147483647, so it is dropped just like the
  // fraction 1.5.
  const char* wrong[] = {"1.5", "3000000000", "{\"b\": 1}", "null", "[\"\\u00ff\", 2]", "true"};
  for (const char* value : wrong) {
    SCOPED_TRACE(value);
    TempFolder tmp;
    const fs::path file = tmp / "prefs.json";
    std::ofstream(file) << "{\"PID_KEY\": \"tt123\", \"a\": " << value << ", \"n\": 7}";
    LogCapture log;
    Prefs prefs(file);
    EXPECT_EQ(prefs.GetString("PID_KEY"), "tt123");
    EXPECT_EQ(prefs.GetInt("n"), 7);
    EXPECT_FALSE(prefs.HasKey("a"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(file.string() + ": \"a\" holds neither a text nor an integer"),
              std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(tmp.Entries(), std::set<std::string>{"prefs.json"}) << "repaired in place";
    Prefs reread(file);
    EXPECT_EQ(reread.GetString("PID_KEY"), "tt123");
    EXPECT_FALSE(reread.HasKey("a"));
    EXPECT_EQ(log.lines().size(), 1u) << "the file was rewritten without it";
  }
}

// Not regular files or far too big: refused at once, without hanging on a FIFO or filling memory.
TEST(Prefs, OnlyARegularFileOfModestSizeIsRead) {
  const std::vector<std::function<void(const fs::path&)>> makes = {
      [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
      [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
      [](const fs::path& f) {
        std::ofstream(f) << "{}";
        // One byte over the limit, the smallest size that must be refused.
        fs::resize_file(f, Prefs::kMaxBytes + 1);
      },
  };
  for (const auto& make : makes) {
    TempFolder tmp;
    const fs::path file = tmp / "prefs.json";
    make(file);
    LogCapture log;
    Prefs prefs(file);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("kept as"), std::string::npos) << log.lines()[0];
    prefs.SetInt("fresh", 1);
    EXPECT_EQ(Prefs(file).GetInt("fresh"), 1);
  }
}

TEST(Prefs, TemporaryFilesOfACrashedWriteAreRemoved) {
  TempFolder tmp;
  pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  // The child has been reaped, so its id names no running process and the file counts as left by a
  // dead writer.
  std::ofstream(tmp / ("." + std::string(Prefs::kFileName) + "." + std::to_string(dead) + ".0.tmp")) << "{";
  Prefs prefs(tmp / Prefs::kFileName);
  // Opening is enough to clean up, and with no prefs.json there it does not create one either.
  EXPECT_TRUE(tmp.Entries().empty());
}

TEST(Prefs, FailedWriteKeepsTheChangeAndSaveRetries) {
  TempFolder tmp;
  const fs::path folder = tmp / "data";
  // A plain file at the folder's path makes creating the folder fail even for root, whom missing
  // permissions would not stop.
  std::ofstream(folder) << "a file where the folder should be";
  Prefs prefs(folder / "prefs.json");
  LogCapture log;
  prefs.SetString("PID_KEY", "abc");
  EXPECT_EQ(prefs.GetString("PID_KEY"), "abc");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("Preferences not saved: ", 0), 0u) << log.lines()[0];
  EXPECT_FALSE(prefs.Save());

  fs::remove(folder);
  // Nothing is set again in between: Save writes the value still held in memory and makes the
  // folder on the way.
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(Prefs(folder / "prefs.json").GetString("PID_KEY"), "abc");
}

TEST(Prefs, TextsThatAreNotUtf8StillSave) {
  TempFolder tmp;
  Prefs prefs(tmp / "prefs.json");
  // Split because b is a hex digit and would join the escape. The byte FF is never valid in UTF-8
  // and comes back as U+FFFD, the bytes EF BF BD; the bad text must not keep n from being saved.
  prefs.SetString("k",
                  "a\xff"
                  "b");
  prefs.SetInt("n", 1);
  Prefs again(tmp / "prefs.json");
  EXPECT_EQ(again.GetString("k"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(again.GetInt("n"), 1);
}

TEST(Prefs, GlobalLivesInTheDataFolderMadeOnDemand) {
  TempFolder tmp;
  // Neither level of this path exists yet in the fresh temporary folder, and it is named before
  // Global() is called here.
  DataFolder::Init(tmp / "not/yet");
  Prefs::Global().SetInt("DAYS_FROM_FIRST_LOGIN", 3);
  EXPECT_EQ(Prefs(tmp / "not/yet/prefs.json").GetInt("DAYS_FROM_FIRST_LOGIN"), 3);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(PrefsBatchTest, WritesOnceAtTheEnd) {
  testing_support::TempFolder dir;
  std::filesystem::path file = dir.path() / "prefs.json";
  Prefs prefs(file);
  {
    // The batch needs a name: an unnamed temporary would end with its own statement and hold
    // nothing back. The file is written when the scope closes, before reread opens it.
    Prefs::Batch batch(prefs);
    prefs.SetString("a", "1");
    prefs.SetInt("b", 2);
    EXPECT_FALSE(std::filesystem::exists(file));  // held back
  }
  Prefs reread(file);
  EXPECT_EQ(reread.GetString("a"), "1");
  EXPECT_EQ(reread.GetInt("b"), 2);
}

}  // namespace
}  // namespace engine

/*
 * Checks the file helpers against real files, each test in a TempFolder of its own. Typically
 * Plant puts a file in place with a plain stream, the helper runs, and Slurp or ReadFile reads the
 * bytes back while tmp.Entries() lists the names left. The names matter as much as the content,
 * since a forgotten temporary file or a wrongly pruned copy shows only there. The test that
 * changes the file size limit and a signal's handling for the whole process puts both back before
 * it checks results.
 */
#include "engine/platform/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void; after a
// failed read the caller still gets whatever bytes holds.
std::string Slurp(const fs::path& path) {
  FileContents c = ReadFile(path);
  EXPECT_TRUE(c.ok()) << c.error;
  return c.bytes;
}

// The stream is a temporary, so it is closed at the end of the statement and the next line of a
// test finds the text on disk. The parent folder must exist already.
void Plant(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(AtomicWrite, ReplacesContentAndLeavesNoTemporaryFile) {
  TempFolder tmp;
  const fs::path file = tmp / "save.bin";
  ASSERT_TRUE(WriteFileAtomically(file, std::string_view("a long first version")).ok());
  // The length is given because the literal starts with a NUL, where a plain C string would end.
  // These 5 bytes replace 20, so a write that did not drop the old content would show 15
  // leftovers.
  const std::string binary("\0\x01\xff\n\r", 5);
  const std::vector<std::uint8_t> bytes(binary.begin(), binary.end());
  FileResult r = WriteFileAtomically(file, std::span<const std::uint8_t>(bytes));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(Slurp(file), binary);
  EXPECT_EQ(tmp.Entries(), std::set<std::string>{"save.bin"});

  ASSERT_TRUE(WriteFileAtomically(file, std::string_view()).ok());
  EXPECT_EQ(Slurp(file), "");
}

TEST(AtomicWrite, KeepsPermissionsOfTheFileItReplaces) {
  TempFolder tmp;
  const fs::path file = tmp / "private";
  Plant(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(file, std::string_view("new")).ok());
  struct stat st;
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicWrite, CreatesMissingFoldersOnlyWhenAsked) {
  TempFolder tmp;
  const fs::path file = tmp / "MMData/data/PlayerData.json";
  FileResult refused = WriteFileAtomically(file, std::string_view("x"));
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.error.find(file.string()), std::string::npos) << refused.error;
  // A refused write must not leave half of the path behind: not even the first missing folder may
  // appear.
  EXPECT_FALSE(fs::exists(tmp / "MMData"));

  ASSERT_TRUE(WriteFileAtomically(file, std::string_view("x"), ParentFolders::Create).ok());
  EXPECT_EQ(Slurp(file), "x");
  EXPECT_TRUE(CreateFolders(tmp / "MMData/data/").ok()) << "an existing folder is fine";
}

// The failures a write can meet as root: the target is a folder, a folder on the way is a file,
// and the disk refuses the bytes halfway (a file size limit stands in for a full disk).
TEST(AtomicWrite, FailureLeavesOldContentWhole) {
  TempFolder tmp;
  const std::string old = "old content that must survive";

  // Target is a folder: the rename is refused and the folder keeps what it holds.
  fs::create_directory(tmp / "folder");
  Plant(tmp / "folder/inside", old);
  FileResult r = WriteFileAtomically(tmp / "folder", std::string_view("new"));
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(Slurp(tmp / "folder/inside"), old);

  // A file stands where a folder should be, with and without folder creation.
  Plant(tmp / "plain", old);
  EXPECT_FALSE(WriteFileAtomically(tmp / "plain/x", std::string_view("new")).ok());
  EXPECT_FALSE(WriteFileAtomically(tmp / "plain/sub/x", std::string_view("new"), ParentFolders::Create).ok());
  EXPECT_EQ(Slurp(tmp / "plain"), old);

  // The write itself fails after some bytes went out.
  const fs::path target = tmp / "target";
  Plant(target, old);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Past the limit the system sends SIGXFSZ, whose default action ends the process; when it is
  // ignored, the write returns an error instead. With 4096 bytes allowed and 100000 to write, the
  // failure comes after part of the data is out. Only the soft limit is lowered, so it can be
  // raised again, and that happens before the checks so that their own output is not limited.
  auto previous = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  r = WriteFileAtomically(target, std::string(100000, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("target"), std::string::npos) << r.error;
  EXPECT_EQ(Slurp(target), old);

  EXPECT_EQ(tmp.Entries(), (std::set<std::string>{"folder", "plain", "target"})) << "no temporary file left";
  EXPECT_EQ(tmp.Entries(tmp / "folder"), std::set<std::string>{"inside"});
}

TEST(ReadFile, TellsMissingFromFailed) {
  TempFolder tmp;
  Plant(tmp / "file", "hello");
  struct Case {
    fs::path path;
    ReadStatus status;
  };
  // A missing name, or a missing folder on the way, is Missing; a folder as the target, or a plain
  // file used as a folder, is Failed.
  for (const Case& c : {Case{tmp / "file", ReadStatus::Ok}, Case{tmp / "absent", ReadStatus::Missing},
                        Case{tmp / "no/such/folder/file", ReadStatus::Missing},
                        Case{tmp.path(), ReadStatus::Failed}, Case{tmp / "file/below", ReadStatus::Failed}}) {
    FileContents got = ReadFile(c.path);
    EXPECT_EQ(got.status, c.status) << c.path;
    EXPECT_EQ(got.error.empty(), c.status != ReadStatus::Failed) << c.path << ": " << got.error;
  }
  EXPECT_EQ(ReadFile(tmp / "file").bytes, "hello");
}

// A FIFO would hang the read and /dev/zero never ends: only regular files are read, up to a size.
TEST(ReadFile, ReadsOnlyRegularFilesUpToTheirLimit) {
  TempFolder tmp;
  Plant(tmp / "file", "hello");
  fs::create_symlink(tmp / "file", tmp / "link");
  fs::create_symlink("/dev/zero", tmp / "zero");
  ASSERT_EQ(::mkfifo((tmp / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(ReadFile(tmp / "link").bytes, "hello");
  EXPECT_EQ(ReadFile(tmp / "file", 5).bytes, "hello");
  // The limit is inclusive: the 5 bytes of "hello" pass with limit 5 above, and with 4 they are
  // refused whole, not shortened.
  const std::pair<const char*, std::size_t> refused[] = {{"zero", 1u << 20}, {"fifo", 1u << 20}, {"file", 4}};
  for (auto [name, limit] : refused) {
    FileContents got = ReadFile(tmp / name, limit);
    EXPECT_EQ(got.status, ReadStatus::Failed) << name;
    EXPECT_TRUE(got.bytes.empty()) << name;
    EXPECT_NE(got.error.find((tmp / name).string()), std::string::npos) << got.error;
  }
}

TEST(MoveAside, KeepsTheNewestCopiesInOrderOfAge) {
  TempFolder tmp;
  const fs::path file = tmp / "record";
  std::vector<fs::path> copies;
  for (int i = 0; i < 8; ++i) {
    Plant(file, std::to_string(i));
    MovedAside aside = MoveAside(file, "bad", 3);
    ASSERT_TRUE(aside.error.empty()) << aside.error;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Slurp(aside.copy), std::to_string(i));
    EXPECT_EQ(aside.copy.filename().string().rfind("record.bad-", 0), 0u) << aside.copy;
    copies.push_back(aside.copy);
  }
  std::set<std::string> expected;
  // Eight moves with a limit of 3: copies 0 to 4 have been pruned, 5, 6 and 7 remain.
  for (int i = 5; i < 8; ++i) expected.insert(copies[static_cast<std::size_t>(i)].filename().string());
  EXPECT_EQ(tmp.Entries(), expected);
  EXPECT_FALSE(MoveAside(file, "bad").error.empty()) << "nothing to move";
}

// Copies named by a clock that once ran ahead sort after today's by name; they are still the
// older ones, and the copy just made is never the one pruned.
TEST(MoveAside, PrunesByWhenCopiesWereMadeNotByTheirNames) {
  TempFolder tmp;
  const fs::path file = tmp / "record";
  // Made in this order, the largest name first. With today's copy there are four and the limit is
  // 3, so future[0] must go; pruning by name would keep it and drop today's, which sorts lowest.
  const std::vector<std::string> future = {"record.bad-20991231T000000Z", "record.bad-20990101T000000Z",
                                           "record.bad-20990601T000000Z"};
  for (const std::string& name : future) {
    Plant(tmp / name, name);
    // The change time moves in steps of a clock tick: copies put aside a tick apart.
    ::usleep(30000);
  }
  Plant(file, "today's");
  MovedAside aside = MoveAside(file, "bad", 3);
  ASSERT_TRUE(aside.error.empty()) << aside.error;
  EXPECT_EQ(Slurp(aside.copy), "today's");
  EXPECT_EQ(tmp.Entries(), (std::set<std::string>{aside.copy.filename().string(), future[1], future[2]}))
      << "the first copy made goes, whatever its name";
  for (int i = 0; i < 3; ++i) {
    Plant(file, "again");
    aside = MoveAside(file, "bad", 1);
    ASSERT_TRUE(aside.error.empty()) << aside.error;
    EXPECT_EQ(tmp.Entries(), std::set<std::string>{aside.copy.filename().string()});
  }
}

TEST(RemoveStaleTemporaries, RemovesOnlyThoseOfDeadWriters) {
  TempFolder tmp;
  pid_t dead = ::fork();
  // _exit skips the exit handlers and stream buffers inherited from the parent. The wait that
  // follows reaps the child; until then its process id would still exist.
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string d = std::to_string(dead);
  const std::string live = std::to_string(::getppid());
  for (const std::string& name :
       std::vector<std::string>{".f." + d + ".0.tmp", ".f." + d + ".17.tmp", ".f." + live + ".0.tmp",
                                ".g." + d + ".0.tmp", ".f.x.0.tmp", "f"})
    Plant(tmp / name, "x");
  // The two that go carry the dead id, with numbers 0 and 17. The others stay because their writer
  // lives, they belong to g, their id is not a number, or they are the file itself.
  EXPECT_EQ(RemoveStaleTemporaries(tmp / "f"), 2);
  EXPECT_EQ(tmp.Entries(),
            (std::set<std::string>{".f." + live + ".0.tmp", ".g." + d + ".0.tmp", ".f.x.0.tmp", "f"}));
}

}  // namespace
}  // namespace engine

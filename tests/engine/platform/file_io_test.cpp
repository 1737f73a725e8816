#include "engine/platform/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

std::string Slurp(const fs::path& path) {
  FileContents c = ReadFile(path);
  EXPECT_TRUE(c.ok()) << c.error;
  return c.bytes;
}

void Plant(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(AtomicWrite, ReplacesContentAndLeavesNoTemporaryFile) {
  TempFolder tmp;
  const fs::path file = tmp / "save.bin";
  ASSERT_TRUE(WriteFileAtomically(file, std::string_view("a long first version")).ok());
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
  for (const Case& c : {Case{tmp / "file", ReadStatus::Ok}, Case{tmp / "absent", ReadStatus::Missing},
                        Case{tmp / "no/such/folder/file", ReadStatus::Missing},
                        Case{tmp.path(), ReadStatus::Failed}, Case{tmp / "file/below", ReadStatus::Failed}}) {
    FileContents got = ReadFile(c.path);
    EXPECT_EQ(got.status, c.status) << c.path;
    EXPECT_EQ(got.error.empty(), c.status != ReadStatus::Failed) << c.path << ": " << got.error;
  }
  EXPECT_EQ(ReadFile(tmp / "file").bytes, "hello");
}

}  // namespace
}  // namespace engine

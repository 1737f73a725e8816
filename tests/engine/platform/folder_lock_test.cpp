#include "engine/platform/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/file_io.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// The child takes the lock and waits on a pipe; the test is the second process.
TEST(FolderLock, OneProcessAtATimeAndFreedWhenItsHolderDies) {
  TempFolder tmp;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t holder = ::fork();
  if (holder == 0) {
    FolderLock::Taken taken = FolderLock::Take(tmp.path());
    char byte = taken.lock ? 'y' : 'n';
    (void)!::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');

  FolderLock::Taken refused = FolderLock::Take(tmp.path());
  EXPECT_EQ(refused.lock, nullptr);
  EXPECT_TRUE(refused.heldElsewhere);
  EXPECT_EQ(refused.error, tmp.path().string() + " is in use by process " + std::to_string(holder));
  EXPECT_FALSE(FolderLock::Covers(tmp / "x"));

  ::kill(holder, SIGKILL);  // no chance to let go: the system does it
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  FolderLock::Taken taken = FolderLock::Take(tmp.path());
  ASSERT_NE(taken.lock, nullptr) << taken.error;
  EXPECT_TRUE(FolderLock::Covers(tmp / "MMData/data/PlayerData.json"));
  EXPECT_TRUE(FolderLock::Covers(tmp.path()));
  EXPECT_FALSE(FolderLock::Covers(tmp.path().parent_path()));
  EXPECT_FALSE(FolderLock::Covers(tmp.path().string() + "-other/x"));
  EXPECT_TRUE(FolderLock::Take(tmp.path()).heldElsewhere)
      << "a second lock in the same process is refused too";
  taken.lock.reset();
  EXPECT_FALSE(FolderLock::Covers(tmp / "x"));
  EXPECT_NE(FolderLock::Take(tmp.path()).lock, nullptr);
}

TEST(FolderLock, AFolderThatCannotHoldTheLockFileSaysWhy) {
  TempFolder tmp;
  FolderLock::Taken taken = FolderLock::Take(tmp / "missing");
  EXPECT_EQ(taken.lock, nullptr);
  EXPECT_FALSE(taken.heldElsewhere);
  EXPECT_NE(taken.error.find("cannot open"), std::string::npos) << taken.error;
}

// Under the lock no other writer can be at work, so a temporary file named after a live process
// is stale all the same: that process is someone else.
TEST(FolderLock, UnderTheLockEveryOtherProcesssTemporaryFileIsStale) {
  TempFolder tmp;
  const std::string live = std::to_string(::getppid());
  const std::string own = std::to_string(::getpid());
  for (const std::string& name :
       std::vector<std::string>{".f." + live + ".0.tmp", ".f." + own + ".0.tmp", ".f.1.3.tmp"})
    std::ofstream(tmp / name) << "x";
  EXPECT_EQ(RemoveStaleTemporaries(tmp / "f"), 0) << "without the lock, live process ids are writers";
  FolderLock::Taken taken = FolderLock::Take(tmp.path());
  ASSERT_NE(taken.lock, nullptr) << taken.error;
  EXPECT_EQ(RemoveStaleTemporaries(tmp / "f"), 2);
  EXPECT_EQ(tmp.Entries(), (std::set<std::string>{".f." + own + ".0.tmp", FolderLock::kFileName}));
}

}  // namespace
}  // namespace engine

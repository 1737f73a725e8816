/*
 * Checks how the data folder is chosen and when it comes into being. Resolve is tried as a plain
 * function of its arguments, then Path, Ensure and Init are run against environment variables that
 * point into a temporary folder. The chosen path is kept between calls, so the order of the steps
 * in the second test matters.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, ResolvesOverrideThenXdgThenHome) {
  const fs::path cwd = fs::current_path();
  struct Case {
    const char* overrideDir;
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  // The app name is appended to the XDG and home folders but not to an override, which is taken as
  // the folder itself.
  const Case cases[] = {
      {"/saves/mine", "/xdg", "/home/p", "/saves/mine"},
      {"saves", "/xdg", "/home/p", cwd / "saves"},  // relative to where the app started
      {"", "/xdg", "/home/p", "/xdg/rollchain"},
      {"", "/xdg/", "/home/p", "/xdg/rollchain"},
      {"", nullptr, "/home/p", "/home/p/.local/share/rollchain"},
      {"", "", "/home/p", "/home/p/.local/share/rollchain"},              // set but empty
      {"", "relative/xdg", "/home/p", "/home/p/.local/share/rollchain"},  // relative: invalid, ignored
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataFolder::Resolve(c.overrideDir, "rollchain", c.xdg, c.home), c.expected)
        << "override=" << c.overrideDir << " xdg=" << (c.xdg ? c.xdg : "(unset)");
  }
  // No HOME at all still gives an absolute folder (from the password database).
  EXPECT_TRUE(DataFolder::Resolve("", "rollchain", nullptr, nullptr).is_absolute());
}

TEST(DataFolder, ReadsTheEnvironmentOnceAndIsMadeOnDemand) {
  testing_support::TempFolder tmp;
  ::setenv("XDG_DATA_HOME", (tmp / "xdg").c_str(), 1);
  const fs::path first = DataFolder::Path();
  EXPECT_EQ(first, tmp / "xdg/rollchain");
  // Asking for the path creates nothing on disk; Ensure below does that.
  EXPECT_FALSE(fs::exists(first));
  ::setenv("XDG_DATA_HOME", (tmp / "elsewhere").c_str(), 1);
  // The changed variable has no effect, since the first call fixed the answer.
  EXPECT_EQ(DataFolder::Path(), first);
  ASSERT_TRUE(DataFolder::Ensure().ok());
  EXPECT_TRUE(fs::is_directory(first));

  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", (tmp / "home").c_str(), 1);
  // Init drops the kept path and reads the environment again; with XDG_DATA_HOME unset, HOME
  // decides.
  DataFolder::Init();
  EXPECT_EQ(DataFolder::Path(), tmp / "home/.local/share/rollchain");
  DataFolder::Init(tmp / "chosen");
  EXPECT_EQ(DataFolder::Path(), tmp / "chosen");
}

}  // namespace
}  // namespace engine

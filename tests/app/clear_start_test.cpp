// How the game starts, or refuses to: bad command lines, no display, the help's controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/https_server.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunGame;

TEST(ClearStartTest, BadCommandLinesExitTwoWithOneShortLineAndTheHint) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Some cases give the whole complaint, others just the part that matters. 4294967296 is 2^32,
  // which would become 0 if cut to 32 bits; 1.5 begins with a valid number, so reading must not
  // stop at the point; and in Down,Jump the complaint has to name the second key, so the list is
  // checked past its first entry.
  const Case cases[] = {
      {{"--frames", "-1"}, "--frames: wants a whole number from 0 to 1000000000000, got \"-1\""},
      {{"--frames", "abc"}, "--frames: wants a whole number from 0 to 1000000000000, got \"abc\""},
      {{"--frames", "99999999999999999999"}, "got \"99999999999999999999\""},  // refused, not wrapped
      {{"--start-level", "0"}, "--start-level: wants a whole number from 1 to 1000000, got \"0\""},
      {{"--until-level", "1.5"}, "--until-level: wants a whole number"},
      {{"--seed", "4294967296"}, "--seed: wants a whole number from -2147483648 to 2147483647"},
      {{"--no-such-option"}, "no-such-option"},
      {{"--show-page", "NoPanel"}, "no page named NoPanel"},
      {{"--press", "Down,Jump"}, "no key named Jump"},
  };
  for (const Case& c : cases) {
    auto r = RunGame(c.args);
    // The size check is needed because --no-such-option comes without a value.
    SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Run with --help"), std::string::npos) << r.output;
    // The limit covers the complaint and the hint together, so printing the full help on an error
    // would fail here.
    EXPECT_LT(r.output.size(), 160u) << r.output;
  }
}

TEST(ClearStartTest, HelpListsTheControlsAndExitsZero) {
  auto r = RunGame({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  // The data folder is expected with its tilde unexpanded, so the text does not depend on who runs
  // the test.
  for (const char* line :
       {"Controls:", "Gamepad:", "drag back to brake", "~/.local/share/rollchain", "[controls]"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line;
}

// Every key and button is named where a player reads: --help, the README's controls table and
// the man page.
TEST(ClearStartTest, EveryKeyAndButtonIsNamedWhereItIsRead) {
  auto file = [](const char* path) {
    std::ifstream in(std::filesystem::path(ROLLCHAIN_SOURCE_DIR) / path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  std::string readme = file("README.md");
  // The search covers 3000 characters from the heading, so the table has to fit within them. If
  // the heading is gone, find gives npos and substr throws, which fails the test.
  std::string controls = readme.substr(readme.find("## Controls"), 3000);
  const std::pair<std::string, std::string> sources[] = {{"--help", RunGame({"--help"}).output},
                                                         {"README", controls},
                                                         {"man page", file("packaging/rollchain.6")}};
  for (const auto& [where, text] : sources)
    for (const char* name :
         {"drag", "arrow", "WASD|W A S D", "Space", "Enter", "Tab", "Shift+Tab", "Esc", "P", "F11",
          "Alt+Enter", "stick", "D-pad|D\\-pad", "A", "B", "Back", "Start", "LB", "RB"}) {
      // A bar separates accepted spellings, and one match is enough. For "WASD|W A S D" the bar is
      // at 4, so "WASD" is tried first, then the search resumes at 5 with "W A S D", and the
      // missing second bar ends the loop. The spelling D\-pad is there for the man page, where
      // roff writes a hyphen that way.
      std::string spellings = name;
      bool found = false;
      for (size_t at = 0; at != std::string::npos && !found;) {
        size_t bar = spellings.find('|', at);
        found =
            text.find(spellings.substr(at, bar == std::string::npos ? bar : bar - at)) != std::string::npos;
        at = bar == std::string::npos ? bar : bar + 1;
      }
      EXPECT_TRUE(found) << where << " does not name " << name;
    }
}

// SDL finds a display through DISPLAY or WAYLAND_DISPLAY, and SDL_VIDEODRIVER can force a driver,
// so all three are listed. The same list goes to the headless run, which shows that only the
// window needs them.
TEST(ClearStartTest, NoDisplayExitsOneWithOneLineAndHeadlessStillRuns) {
  std::string dir = testing_support::MakeTempDir("rollchain-nodisplay-");
  auto r = RunGame({"--frames", "5", "--data-dir", dir}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_EQ(r.exitCode, 1);
  // Compared whole, not searched, so an extra line of output fails too.
  EXPECT_EQ(r.output, "no display: set DISPLAY, use xvfb-run, or pass --headless\n");
  auto headless = RunGame({"--headless", "--frames", "5", "--data-dir", dir},
                          {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_EQ(headless.exitCode, 0) << headless.output;
  std::filesystem::remove_all(dir);
}

// These runs open a real window, so the test needs a display; without one the game exits 1 and the
// first assertion stops the test.
TEST(ClearStartTest, AWindowKeepsItsLogOffTheTerminalAndRemembersItsSize) {
  std::string dir = testing_support::MakeTempDir("rollchain-window-");
  auto r = RunGame({"--frames", "3", "--size", "360x640", "--data-dir", dir});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "");
  // In the file instead (after the line on where video quality starts, on a software rasteriser).
  std::ifstream log(std::filesystem::path(dir) / "rollchain.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  // The line may stand anywhere in the log but has to match in full.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "event log off: no endpoint configured"), lines.end());
  // Reads the file afresh on each call, so the last check sees what the second run saved.
  auto prefs = [&] {
    std::ifstream file(std::filesystem::path(dir) / "prefs.json");
    return std::string((std::istreambuf_iterator<char>(file)), {});
  };
  EXPECT_NE(prefs().find("\"WINDOW_SIZE\": \"360x640\""), std::string::npos) << prefs();
  EXPECT_NE(prefs().find("\"WINDOW_FULLSCREEN\": 0"), std::string::npos) << prefs();
  // The next run without --size opens at the remembered size (and so leaves it as it was).
  ASSERT_EQ(RunGame({"--frames", "3", "--data-dir", dir}).exitCode, 0);
  EXPECT_NE(prefs().find("\"WINDOW_SIZE\": \"360x640\""), std::string::npos) << prefs();
  std::filesystem::remove_all(dir);
}

}  // namespace

/*
 * Turns the command line into an AppOptions: the options are declared on one CLI11 parser bound to
 * the caller's fields, so a field whose option is not given keeps the default from the struct.
 * Checks run on the text during the parse, and a refused value surfaces as a ParseError, which
 * becomes a short message on stderr and the usage exit code. The bot's name goes through a local
 * string and is converted only after a parse that succeeded. The game may start only when no exit
 * code comes back.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <limits>

#include "engine/input/sdl_input.h"
#include "game/data/game_data_struct.h"
#include "game/ui/ui_name.h"

namespace {

// Whole numbers only, checked on the text before CLI11 converts it, so "abc", "1.5" and values
// beyond the range are refused with the range in words rather than wrapped or rounded.
CLI::Validator WholeNumber(long long lowest, long long highest) {
  std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
  // The check runs during the parse, after this function has returned, so it holds the bounds and
  // the range's text by value.
  return CLI::Validator(
      [lowest, highest, range](std::string& text) -> std::string {
        long long value = 0;
        // from_chars stops at the first character it cannot use, so the end has to be compared
        // too: "1.5" reads 1 and stops at the dot, which is refused. Empty text, a leading space
        // or a plus sign fail outright, and a number too big for long long comes back as an error
        // in ec.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
          return "wants a whole number from " + range + ", got \"" + text + "\"";
        // An empty string is CLI11's sign that the value passed.
        return {};
      },
      "[" + std::to_string(lowest) + ".." + std::to_string(highest) + "]");
}

constexpr long long kMostFrames = 1'000'000'000'000;  // about 500 years at 60 fps
constexpr int kMostLevels = GameDataStruct::kMaxLevel;
// Kept as long long so that the seed's lower bound, -kIntMax - 1, is worked out without overflow:
// -2147483647 - 1 gives -2147483648.
constexpr long long kIntMax = std::numeric_limits<int>::max();

constexpr const char* kControls = R"(
Controls:
  tap or click        start the run when the ball waits on its pad
  drag                push the ball the way you drag; drag back to brake
  arrows or WASD      push the ball that way, as a drag would; on a page, move between buttons
  Space or Enter      start the run; on a page, press the button with the ring
  Tab, Shift+Tab      the next, the previous button
  Esc                 back: close the page on top, pause a run, on the menu ask whether to quit
  P                   pause a run, and go on
  F11, Alt+Enter      fullscreen on and off
Gamepad:
  left stick          push the ball (further, harder); on a page, move between buttons
  D-pad               as the arrows
  A                   start the run; press the button with the ring
  B (or Back)         back, as Esc
  Start               pause, and go on
  LB, RB              the previous, the next button
The keys can be changed in settings.toml ([controls]), with reduced motion and the drag's
sensitivity ([game]). The save and preferences live in $XDG_DATA_HOME/rollchain (else
~/.local/share/rollchain), or in the --data-dir folder.)";

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
  CLI::App cli{"Rollchain: push the ball along an endless chain of floating levels."};
  cli.footer(kControls);
  cli.add_flag("--headless", out.headless, "Run without a window, sound or GPU, as fast as possible");
  // The field is optional, so a budget of 0 frames stays distinct from the option being left out.
  cli.add_option("--frames", out.frames, "Run N frames (1/60 s of game time each when headless), then quit")
      ->check(WholeNumber(0, kMostFrames));
  cli.add_option("--data-dir", out.dataDir, "Folder of the save record and preferences");
  cli.add_option("--assets", out.assetsDir, "Asset root folder (default: found beside the game)");
  cli.add_option("--config", out.configFile, "Settings file (default: settings.toml in the data folder)");
  cli.add_option("--log", out.logFile,
                 "Write the log to FILE (a window's goes to rollchain.log in the data folder)");
  cli.add_option("--seed", out.seed, "Seed the random generator with N, so runs repeat exactly")
      ->check(WholeNumber(-kIntMax - 1, kIntMax));
  cli.add_option("--screenshot", out.screenshotFile, "Save the last frame of a --frames run as PNG");
  cli.add_option("--size", out.size, "Window size WxH (default: the last size, else 540x960)");
  cli.add_option("--scene", out.scene, "Scene prefab to play, as an asset key (for samples and tests)");
  cli.add_flag("--autoplay", out.autoplay,
               "A bot plays: it taps to start and drags the ball to the finish gate");
  // The check runs only on a name the user gives, so this default must be one ParseBotStyle knows;
  // the dereference after the parse relies on it.
  std::string bot = "precise";
  cli.add_option("--bot", bot,
                 "With --autoplay, the bot that plays: precise (default), human, casual or novice")
      ->check([](const std::string& name) {
        return ParseBotStyle(name) ? std::string() : "no bot named " + name;
      });
  cli.add_option("--start-level", out.startLevel,
                 "Start at level N (the save record's current level is set to N)")
      ->check(WholeNumber(1, kMostLevels));
  cli.add_option("--until-level", out.untilLevel,
                 "Quit once level N is reached; exit 2 if the run ends before")
      ->check(WholeNumber(1, kMostLevels));
  cli.add_option("--stats", out.statsFile, "Write a JSON summary of the run to FILE at exit");
  cli.add_option("--show-page", out.showPage,
                 "Open the page KEY (e.g. PasslvPanel) once the game has booted; again for a page over it")
      ->check(
          [](const std::string& key) { return ParseUIName(key) ? std::string() : "no page named " + key; });
  cli.add_option("--lang", out.lang, "Interface language for this run: zh or en")
      ->check(CLI::IsMember({"zh", "en"}));
  // The delimiter splits the text before the check runs, so each name is tested on its own and one
  // unknown key refuses the whole command line.
  cli.add_option("--press", out.press,
                 "Press these keys (SDL names, comma-separated) one by one once the game is ready")
      ->delimiter(',')
      ->check([](const std::string& name) {
        return engine::KeyFromName(name) ? std::string() : "no key named " + name;
      });
  cli.add_flag("--fixed-step", out.fixedStep,
               "Step 1/60 s of game time per frame in a window too, as --screenshot runs do");
  cli.add_flag("--check-assets", out.checkAssets,
               "Load and build every asset headless, print one line per fault, exit 1 on any");
  cli.add_option("--record", out.recordFile,
                 "Write each run's recording to FILE as well (the last run stays)");
  auto* replay = cli.add_option("--replay", out.replayFile,
                                "Play the run recording FILE back (in a window or --headless)");
  // Giving this together with --replay is a parse error, so a run is either a replay or a
  // verification.
  cli.add_option(
         "--verify", out.verifyFile,
         "Re-run the recording FILE headless; exit 0 when it ends as recorded, else 1 and where it parted")
      ->excludes(replay);
  // Both help types derive from ParseError, so they are caught first; otherwise --help would land
  // on stderr with the usage code instead of printing the help and returning 0.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return cli.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return cli.exit(help);
  } catch (const CLI::ParseError& e) {
    // One line and the hint; the full usage is one --help away.
    std::cerr << "rollchain: " << e.what() << "\nRun with --help for the options and controls.\n";
    return kUsageExitCode;
  }
  out.bot = *ParseBotStyle(bot);
  return std::nullopt;
}

#pragma once
// The desktop build's command line. The game itself needs no option; these serve players,
// modders, tests and bots.
#include <optional>
#include <string>
#include <vector>

#include "game/bot/pilot_limits.h"

struct AppOptions {
  bool headless = false;
  std::optional<long long> frames;  // run this many frames, then quit
  std::string dataDir;              // empty: the platform default
  std::string assetsDir;            // empty: found from the binary's place (see asset_root.h)
  std::string configFile;           // empty: settings.toml in the data folder
  std::string logFile;              // empty: stdout headless, the data folder's log in a window
  std::optional<int> seed;          // seeds the global random generator instead of the tick count
  std::string screenshotFile;       // PNG of the last frame of a --frames run
  std::string size;                 // window size WxH; empty: the remembered size, else 540x960
  std::string scene = "Assets/MyGame/Scenes/Game.prefab";  // the scene prefab to play
  bool autoplay = false;                                   // a bot plays through the pointer
  BotStyle bot = BotStyle::Precise;                        // which bot plays with --autoplay
  std::optional<int> startLevel;      // the record's current level before the boot reads it
  std::optional<int> untilLevel;      // quit once the current level reaches this id
  std::string statsFile;              // JSON summary of the run, written at exit
  std::vector<std::string> showPage;  // page keys to open, in order, once the boot is done
  std::string lang;                   // "zh" or "en" for this run; empty: the saved or configured one
  bool checkAssets = false;           // load and build every asset headless, report faults, exit
  std::string recordFile;             // each run's recording is written here too (the last one stays)
  std::string replayFile;             // play this recording back
  std::string verifyFile;             // re-run this recording headless; exit 0 when it comes out the same
  std::vector<std::string> press;     // key names pressed one by one once the game is ready
  bool fixedStep = false;             // 1/60 s of game time per frame in a window too
};

/// Exit code of a command line the game cannot run with.
constexpr int kUsageExitCode = 2;

/// Parses argv; on --help or a bad option prints and returns the exit code to leave with
/// (0 after --help; kUsageExitCode and one line on stderr for a bad command line).
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

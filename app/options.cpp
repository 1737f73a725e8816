#include "app/options.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "game/ui/ui_name.h"

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
  CLI::App cli{"Rollchain: push the ball along an endless chain of floating levels."};
  cli.add_flag("--headless", out.headless, "Run without a window, sound or GPU, as fast as possible");
  cli.add_option("--frames", out.frames, "Run N frames (1/60 s of game time each when headless), then quit")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", out.dataDir, "Folder of the save record and preferences");
  cli.add_option("--assets", out.assetsDir, "Asset root folder (default: the repo's assets/)");
  cli.add_option("--config", out.configFile, "Settings file (default: settings.toml in the data folder)");
  cli.add_option("--log", out.logFile, "Also write the log to FILE");
  cli.add_option("--seed", out.seed, "Seed the random generator with N, so runs repeat exactly");
  cli.add_option("--screenshot", out.screenshotFile, "Save the last frame of a --frames run as PNG");
  cli.add_option("--size", out.size, "Window size WxH (default 540x960)");
  cli.add_option("--scene", out.scene, "Scene prefab to play, as an asset key (for samples and tests)");
  cli.add_flag("--autoplay", out.autoplay,
               "A bot plays: it taps to start and drags the ball to the finish gate");
  std::string bot = "precise";
  cli.add_option("--bot", bot, "With --autoplay, the bot that plays: precise (default) or human");
  cli.add_option("--start-level", out.startLevel,
                 "Start at level N (the save record's current level is set to N)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--until-level", out.untilLevel,
                 "Quit once level N is reached; exit 2 if the run ends before")
      ->check(CLI::PositiveNumber);
  cli.add_option("--stats", out.statsFile, "Write a JSON summary of the run to FILE at exit");
  cli.add_option("--show-page", out.showPage, "Open the page KEY (e.g. PasslvPanel) once the game has booted")
      ->check([](const std::string& key) { return ParseUIName(key) ? std::string() : "no page named " + key; });
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (auto style = ParseBotStyle(bot)) {
    out.bot = *style;
  } else {
    std::cerr << "--bot: no bot named " << bot << " (precise or human)\n";
    return 2;
  }
  return std::nullopt;
}

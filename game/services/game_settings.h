#pragma once
// The one small human-edited settings file (TOML). A missing file means defaults; a broken one is
// reported and ignored, so a typo never keeps the game from starting.
#include <filesystem>
#include <string>

struct GameSettings {
  struct Analytics {
    std::string endpoint;  // scheme and host, no trailing slash; empty = reporting off
    std::string appId;     // the publishing platform's application id
    std::string engine;    // engine name sent as "engine"
    std::string caFile;    // an extra CA bundle to trust; empty = system CAs only
  } analytics;
  struct Ads {
    std::string channel = "Offline";  // or "Stark", the publishing platform's stub
  } ads;
  struct Game {
    std::string language = "auto";  // "auto" (the locale's), "zh" or "en"
  } game;
  struct Video {
    bool vsync = true;             // wait for the display; a sleeping cap stands in when the driver refuses
    int fpsCap = 0;                // frames per second at most, 0 = none beyond vsync
    std::string quality = "auto";  // "low", "medium", "high"; auto starts at medium and steps down
  } video;

  /// Reads `file`; problems go to the log (one line each) and leave those values at defaults.
  static GameSettings Load(const std::filesystem::path& file);
  /// From TOML text; `origin` names the source in the log lines.
  static GameSettings Parse(const std::string& text, const std::string& origin);

  /// The current runtime's settings, set once by the app at start-up.
  static const GameSettings& Current();
  static void SetCurrent(GameSettings settings);
};

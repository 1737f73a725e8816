#pragma once
// The one small human-edited settings file (TOML). A missing file means defaults; a broken one is
// reported and ignored, so a typo never keeps the game from starting.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/sdl_input.h"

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
    bool reducedMotion = false;     // no camera shake, gentler confetti, no fall flash
    float dragSensitivity = 1.0f;   // how much a drag counts, 0.5 to 2
    bool ghost = true;              // a translucent ball replays the level's verified best run
    bool guideGhost = false;        // on a level with no best, the human bot's run stands in
  } game;
  struct Controls {
    /// The actions the file rebinds, each with the key names that stand for it from then on;
    /// the others keep their default keys. Every name is one SDL knows.
    std::vector<std::pair<engine::Key, std::vector<std::string>>> keys;
    /// The default keys with these in place of theirs.
    engine::KeyBindings Bindings() const;
  } controls;
  struct Video {
    bool vsync = true;             // wait for the display; a sleeping cap stands in when the driver refuses
    int fpsCap = 0;                // frames per second at most, 0 = none beyond vsync
    std::string quality = "auto";  // "low", "medium", "high"; auto starts at medium and steps down
  } video;

  /// Reads `file`; problems go to the log (one line each) and leave those values at defaults.
  static GameSettings Load(const std::filesystem::path& file);
  /// From TOML text; `origin` names the source in the log lines.
  static GameSettings Parse(const std::string& text, const std::string& origin);

  /// The action names of [controls], in the file's words.
  static std::span<const std::pair<std::string_view, engine::Key>> ControlNames();

  /// The current runtime's settings, set once by the app at start-up.
  static const GameSettings& Current();
  static void SetCurrent(GameSettings settings);
};

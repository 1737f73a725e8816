/*
 * Turns TOML text into settings the game can use without checking them again. Load reads the file
 * and hands its text to Parse, which starts from the defaults, logs unknown names, and lets a
 * reader overwrite a default only with a value that passes its checks. Broken syntax leaves
 * everything at defaults, while a bad value costs only its own key. Parsing changes nothing for
 * the running game until SetCurrent stores the result in the current engine context, where Current
 * finds it.
 */
#include "game/services/game_settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/context.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"
#include "engine/render/render_quality.h"

namespace {

// Every key the file may hold, one line each: a key read anywhere is declared here, so a typo
// (or a key of a newer build) is named in the log instead of being silently ignored.
constexpr std::pair<std::string_view, std::string_view> kKnownKeys[] = {
    {"analytics", "endpoint"},  {"analytics", "app_id"},      {"analytics", "engine"},
    {"analytics", "ca_file"},   {"ads", "channel"},           {"game", "language"},
    {"video", "vsync"},         {"video", "fps_cap"},         {"video", "quality"},
    {"game", "reduced_motion"}, {"game", "drag_sensitivity"}, {"controls", "up"},
    {"controls", "down"},       {"controls", "left"},         {"controls", "right"},
    {"controls", "start"},      {"controls", "pause"},        {"controls", "back"},
    {"game", "ghost"},          {"game", "guide_ghost"},
};

// 1 << 20 is 1,048,576 bytes, the limit Load gives to ReadFile.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

// Only logs: the table is left as it is, and the readers ignore unknown names simply by not asking
// for them.
void ReportUnknownKeys(const toml::table& table, const std::string& origin) {
  auto knownSection = [](std::string_view section) {
    return std::any_of(std::begin(kKnownKeys), std::end(kKnownKeys),
                       [&](const auto& k) { return k.first == section; });
  };
  auto knownKey = [](std::string_view section, std::string_view key) {
    return std::any_of(std::begin(kKnownKeys), std::end(kKnownKeys),
                       [&](const auto& k) { return k.first == section && k.second == key; });
  };
  for (const auto& [name, node] : table) {
    // Null when a top-level entry is a plain value. So "vsync = false" written above any section
    // header is logged as an unknown key, while a misspelt [vidio] is logged as an unknown
    // section.
    const toml::table* section = node.as_table();
    if (!section || !knownSection(name.str())) {
      engine::Logf("{}: unknown {} \"{}\" ignored", origin, section ? "section" : "key", name.str());
      continue;
    }
    // Keys are matched together with their section, so "language" under [video] is reported
    // although [game] has a key of that name.
    for (const auto& [key, value] : *section)
      if (!knownKey(name.str(), key.str()))
        engine::Logf("{}: unknown key \"{}\" in [{}] ignored", origin, key.str(), name.str());
  }
}

// The runtime's settings: each runtime reads its own file.
GameSettings& CurrentSettings() { return engine::Context::Current().Own<GameSettings>(); }

// Indexing a missing section gives an empty node, just as a missing key does, so both return
// quietly with `out` still holding its default.
void ReadString(const toml::table& table, std::string_view section, std::string_view key, std::string& out,
                const std::string& origin) {
  auto node = table[section][key];
  if (!node) return;
  if (auto value = node.value<std::string>())
    out = *value;
  else
    engine::Logf("{}: [{}] {} must be a text; default kept", origin, section, key);
}

// value_exact refuses conversions: "vsync = 1" is logged and keeps the default, where value would
// have turned the 1 into true.
void ReadBool(const toml::table& table, std::string_view section, std::string_view key, bool& out,
              const std::string& origin) {
  auto node = table[section][key];
  if (!node) return;
  if (auto value = node.value_exact<bool>())
    out = *value;
  else
    engine::Logf("{}: [{}] {} must be true or false; default kept", origin, section, key);
}

// Only a TOML integer counts: 60 is taken, while 60.0, -1 and 1001 keep the default.
void ReadFpsCap(const toml::table& table, const std::string& origin, int& out) {
  constexpr int64_t kMostFps = 1000;
  auto node = table["video"]["fps_cap"];
  if (!node) return;
  auto value = node.value_exact<int64_t>();
  // The range is checked in 64 bits, before the cast, so a huge number cannot wrap into a valid
  // cap.
  if (value && *value >= 0 && *value <= kMostFps)
    out = static_cast<int>(*value);
  else
    engine::Logf("{}: [video] fps_cap must be a whole number from 0 to {}; default kept", origin, kMostFps);
}

void ReadSensitivity(const toml::table& table, const std::string& origin, float& out) {
  constexpr double kLeast = 0.5, kMost = 2.0;
  auto node = table["game"]["drag_sensitivity"];
  if (!node) return;
  std::optional<double> value = node.value<double>();  // 1 reads as well as 1.0
  // Both ends are allowed: 0.5 and 2 pass, 3 does not. TOML can also spell nan, which fails both
  // comparisons and so keeps the default.
  if (value && *value >= kLeast && *value <= kMost)
    out = static_cast<float>(*value);
  else
    engine::Logf("{}: [game] drag_sensitivity must be a number from {} to {}; default kept", origin, kLeast,
                 kMost);
}

// Each action takes one key name or a list of them; a name SDL does not know keeps the action's
// default keys, so a typo never leaves an action without a key.
void ReadControls(const toml::table& table, const std::string& origin, GameSettings::Controls& out) {
  // Walks the known actions rather than the file's entries, so an action is added to `out.keys` at
  // most once and in a fixed order.
  for (const auto& [name, action] : GameSettings::ControlNames()) {
    auto node = table["controls"][name];
    if (!node) continue;
    std::vector<std::string> keys;
    bool ok = true;
    if (auto one = node.value<std::string>()) {
      keys.push_back(*one);
    } else if (const toml::array* list = node.as_array()) {
      for (const toml::node& item : *list) {
        // One item that is not text rejects the whole list: ["W", 5] keeps the defaults, not just
        // "W".
        if (auto key = item.value<std::string>())
          keys.push_back(*key);
        else
          ok = false;
      }
    } else {
      ok = false;
    }
    // An empty list is refused too, since binding it would leave the action without a key.
    if (!ok || keys.empty()) {
      engine::Logf("{}: [controls] {} must be a key name or a list of them; default kept", origin, name);
      continue;
    }
    // A single unknown name also discards the valid ones beside it, and the log line quotes the
    // first such name.
    auto unknown = std::find_if(keys.begin(), keys.end(),
                                [](const std::string& key) { return !engine::KeyFromName(key); });
    if (unknown != keys.end()) {
      engine::Logf(
          "{}: [controls] {}: no key named \"{}\" (names as in \"Up\", \"W\", \"Space\", "
          "\"Return\", \"Escape\", \"F5\"); default kept",
          origin, name, *unknown);
      continue;
    }
    // Stored as names, not key codes; Bindings translates them later.
    out.keys.emplace_back(action, std::move(keys));
  }
}

// A value outside the ones the game knows is logged and replaced by `fallback`.
void KeepKnown(std::string& value, bool known, const std::string& fallback, std::string_view what,
               const std::string& origin) {
  if (known) return;
  // Must come before the assignment, which overwrites the value quoted here.
  engine::Logf("{}: unknown {} \"{}\"; using {}", origin, what, value, fallback);
  value = fallback;
}

}  // namespace

GameSettings GameSettings::Parse(const std::string& text, const std::string& origin) {
  GameSettings s;
  toml::table table;
  try {
    table = toml::parse(text, origin);
  } catch (const toml::parse_error& e) {
    engine::Logf("{}: settings not read: {} (line {}, column {})", origin, e.description(),
                 e.source().begin.line, e.source().begin.column);
    // Nothing has been read into `s` yet, so these are pure defaults.
    return s;
  }
  ReportUnknownKeys(table, origin);
  ReadString(table, "analytics", "endpoint", s.analytics.endpoint, origin);
  ReadString(table, "analytics", "app_id", s.analytics.appId, origin);
  ReadString(table, "analytics", "engine", s.analytics.engine, origin);
  ReadString(table, "analytics", "ca_file", s.analytics.caFile, origin);
  ReadString(table, "ads", "channel", s.ads.channel, origin);
  ReadString(table, "game", "language", s.game.language, origin);
  ReadBool(table, "game", "reduced_motion", s.game.reducedMotion, origin);
  ReadSensitivity(table, origin, s.game.dragSensitivity);
  ReadControls(table, origin, s.controls);
  ReadBool(table, "game", "ghost", s.game.ghost, origin);
  ReadBool(table, "game", "guide_ghost", s.game.guideGhost, origin);
  ReadBool(table, "video", "vsync", s.video.vsync, origin);
  ReadFpsCap(table, origin, s.video.fpsCap);
  ReadString(table, "video", "quality", s.video.quality, origin);
  while (!s.analytics.endpoint.empty() && s.analytics.endpoint.back() == '/') s.analytics.endpoint.pop_back();
  // The comparison is case-sensitive, so "stark" falls back as well. The fallback comes from a
  // fresh Ads, which keeps it in step with the default in the header.
  KeepKnown(s.ads.channel, s.ads.channel == "Stark" || s.ads.channel == "Offline", Ads{}.channel,
            "ads channel", origin);
  KeepKnown(s.game.language, s.game.language == "auto" || s.game.language == "zh" || s.game.language == "en",
            "auto", "language", origin);
  // "auto" is tested on its own; the other accepted names are whatever ParseRenderQuality
  // recognises, so they are not listed here.
  KeepKnown(s.video.quality, s.video.quality == "auto" || engine::ParseRenderQuality(s.video.quality), "auto",
            "video quality", origin);
  return s;
}

GameSettings GameSettings::Load(const std::filesystem::path& file) {
  engine::FileContents contents = engine::ReadFile(file, kMaxSettingsBytes);
  // A missing file is normal and stays silent; any other failed read is logged below.
  if (contents.status == engine::ReadStatus::Missing) return {};
  if (!contents.ok()) {
    engine::Log("settings not read: " + contents.error);
    return {};
  }
  // The path becomes the origin that starts each log line about this file.
  return Parse(contents.bytes, file.string());
}

// Names from Parse have already passed KeyFromName, so each yields a code. Code that fills `keys`
// by other means must use known names too, because an unknown one is skipped here without a log
// line.
engine::KeyBindings GameSettings::Controls::Bindings() const {
  engine::KeyBindings bindings;
  for (const auto& [action, names] : keys) {
    std::vector<SDL_Keycode> codes;
    for (const std::string& name : names)
      if (auto code = engine::KeyFromName(name)) codes.push_back(*code);
    bindings.Bind(action, std::move(codes));
  }
  return bindings;
}

std::span<const std::pair<std::string_view, engine::Key>> GameSettings::ControlNames() {
  // Static, so the returned span stays valid after the call. A new action needs a row here and a
  // matching "controls" entry in kKnownKeys, or its key would be read and still be logged as
  // unknown.
  static constexpr std::pair<std::string_view, engine::Key> kNames[] = {
      {"up", engine::Key::Up},       {"down", engine::Key::Down},   {"left", engine::Key::Left},
      {"right", engine::Key::Right}, {"start", engine::Key::Start}, {"pause", engine::Key::P},
      {"back", engine::Key::Escape},
  };
  return kNames;
}

// Returns a reference into the context that is current at the call, so callers must be inside the
// scope of the runtime they mean. SetCurrent assigns over that same object; copy the settings to
// keep the old values.
const GameSettings& GameSettings::Current() { return CurrentSettings(); }
void GameSettings::SetCurrent(GameSettings settings) { CurrentSettings() = std::move(settings); }

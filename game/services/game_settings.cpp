#include "game/services/game_settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/core/context.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"
#include "engine/render/render_quality.h"

namespace {

// Every key the file may hold, one line each: a key read anywhere is declared here, so a typo
// (or a key of a newer build) is named in the log instead of being silently ignored.
constexpr std::pair<std::string_view, std::string_view> kKnownKeys[] = {
    {"analytics", "endpoint"}, {"analytics", "app_id"}, {"analytics", "engine"},
    {"analytics", "ca_file"},  {"ads", "channel"},      {"game", "language"},
    {"video", "vsync"},        {"video", "fps_cap"},    {"video", "quality"},
};

constexpr std::size_t kMaxSettingsBytes = 1u << 20;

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
    const toml::table* section = node.as_table();
    if (!section || !knownSection(name.str())) {
      engine::Logf("{}: unknown {} \"{}\" ignored", origin, section ? "section" : "key", name.str());
      continue;
    }
    for (const auto& [key, value] : *section)
      if (!knownKey(name.str(), key.str()))
        engine::Logf("{}: unknown key \"{}\" in [{}] ignored", origin, key.str(), name.str());
  }
}

// The runtime's settings: each runtime reads its own file.
GameSettings& CurrentSettings() { return engine::Context::Current().Own<GameSettings>(); }

void ReadString(const toml::table& table, std::string_view section, std::string_view key, std::string& out,
                const std::string& origin) {
  auto node = table[section][key];
  if (!node) return;
  if (auto value = node.value<std::string>())
    out = *value;
  else
    engine::Logf("{}: [{}] {} must be a text; default kept", origin, section, key);
}

void ReadBool(const toml::table& table, std::string_view section, std::string_view key, bool& out,
              const std::string& origin) {
  auto node = table[section][key];
  if (!node) return;
  if (auto value = node.value_exact<bool>())
    out = *value;
  else
    engine::Logf("{}: [{}] {} must be true or false; default kept", origin, section, key);
}

void ReadFpsCap(const toml::table& table, const std::string& origin, int& out) {
  constexpr int64_t kMostFps = 1000;
  auto node = table["video"]["fps_cap"];
  if (!node) return;
  auto value = node.value_exact<int64_t>();
  if (value && *value >= 0 && *value <= kMostFps)
    out = static_cast<int>(*value);
  else
    engine::Logf("{}: [video] fps_cap must be a whole number from 0 to {}; default kept", origin, kMostFps);
}

// A value outside the ones the game knows is logged and replaced by `fallback`.
void KeepKnown(std::string& value, bool known, const std::string& fallback, std::string_view what,
               const std::string& origin) {
  if (known) return;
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
    return s;
  }
  ReportUnknownKeys(table, origin);
  ReadString(table, "analytics", "endpoint", s.analytics.endpoint, origin);
  ReadString(table, "analytics", "app_id", s.analytics.appId, origin);
  ReadString(table, "analytics", "engine", s.analytics.engine, origin);
  ReadString(table, "analytics", "ca_file", s.analytics.caFile, origin);
  ReadString(table, "ads", "channel", s.ads.channel, origin);
  ReadString(table, "game", "language", s.game.language, origin);
  ReadBool(table, "video", "vsync", s.video.vsync, origin);
  ReadFpsCap(table, origin, s.video.fpsCap);
  ReadString(table, "video", "quality", s.video.quality, origin);
  while (!s.analytics.endpoint.empty() && s.analytics.endpoint.back() == '/') s.analytics.endpoint.pop_back();
  KeepKnown(s.ads.channel, s.ads.channel == "Stark" || s.ads.channel == "Offline", Ads{}.channel,
            "ads channel", origin);
  KeepKnown(s.game.language, s.game.language == "auto" || s.game.language == "zh" || s.game.language == "en",
            "auto", "language", origin);
  KeepKnown(s.video.quality, s.video.quality == "auto" || engine::ParseRenderQuality(s.video.quality), "auto",
            "video quality", origin);
  return s;
}

GameSettings GameSettings::Load(const std::filesystem::path& file) {
  engine::FileContents contents = engine::ReadFile(file, kMaxSettingsBytes);
  if (contents.status == engine::ReadStatus::Missing) return {};
  if (!contents.ok()) {
    engine::Log("settings not read: " + contents.error);
    return {};
  }
  return Parse(contents.bytes, file.string());
}

const GameSettings& GameSettings::Current() { return CurrentSettings(); }
void GameSettings::SetCurrent(GameSettings settings) { CurrentSettings() = std::move(settings); }

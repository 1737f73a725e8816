#include "game/services/game_settings.h"

#include <toml++/toml.h>

#include "engine/platform/file_io.h"
#include "engine/platform/log.h"

namespace {

GameSettings& CurrentSettings() {
  static GameSettings settings;
  return settings;
}

void ReadString(const toml::table& table, std::string_view section, std::string_view key, std::string& out,
                const std::string& origin) {
  auto node = table[section][key];
  if (!node) return;
  if (auto value = node.value<std::string>()) out = *value;
  else engine::Logf("{}: [{}] {} must be a text; default kept", origin, section, key);
}

void ReadBool(const toml::table& table, std::string_view section, std::string_view key, bool& out,
              const std::string& origin) {
  auto node = table[section][key];
  if (!node) return;
  if (auto value = node.value_exact<bool>()) out = *value;
  else engine::Logf("{}: [{}] {} must be true or false; default kept", origin, section, key);
}

void ReadFpsCap(const toml::table& table, const std::string& origin, int& out) {
  constexpr int64_t kMostFps = 1000;
  auto node = table["video"]["fps_cap"];
  if (!node) return;
  auto value = node.value_exact<int64_t>();
  if (value && *value >= 0 && *value <= kMostFps) out = static_cast<int>(*value);
  else engine::Logf("{}: [video] fps_cap must be a whole number from 0 to {}; default kept", origin, kMostFps);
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
  ReadString(table, "analytics", "endpoint", s.analytics.endpoint, origin);
  ReadString(table, "analytics", "app_id", s.analytics.appId, origin);
  ReadString(table, "analytics", "engine", s.analytics.engine, origin);
  ReadString(table, "analytics", "ca_file", s.analytics.caFile, origin);
  ReadString(table, "ads", "channel", s.ads.channel, origin);
  ReadBool(table, "video", "vsync", s.video.vsync, origin);
  ReadFpsCap(table, origin, s.video.fpsCap);
  while (!s.analytics.endpoint.empty() && s.analytics.endpoint.back() == '/') s.analytics.endpoint.pop_back();
  if (s.ads.channel != "Stark" && s.ads.channel != "Offline") {
    std::string fallback = Ads{}.channel;
    engine::Logf("{}: unknown ads channel \"{}\"; using {}", origin, s.ads.channel, fallback);
    s.ads.channel = fallback;
  }
  return s;
}

GameSettings GameSettings::Load(const std::filesystem::path& file) {
  engine::FileContents contents = engine::ReadFile(file);
  if (contents.status == engine::ReadStatus::Missing) return {};
  if (!contents.ok()) {
    engine::Log("settings not read: " + contents.error);
    return {};
  }
  return Parse(contents.bytes, file.string());
}

const GameSettings& GameSettings::Current() { return CurrentSettings(); }
void GameSettings::SetCurrent(GameSettings settings) { CurrentSettings() = std::move(settings); }

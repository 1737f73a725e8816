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
  ReadString(table, "video", "quality", s.video.quality, origin);
  while (!s.analytics.endpoint.empty() && s.analytics.endpoint.back() == '/') s.analytics.endpoint.pop_back();
  if (s.ads.channel != "Stark" && s.ads.channel != "Offline") {
    engine::Logf("{}: unknown ads channel \"{}\"; using Stark", origin, s.ads.channel);
    s.ads.channel = "Stark";
  }
  if (s.video.quality != "auto" && s.video.quality != "low" && s.video.quality != "medium" &&
      s.video.quality != "high") {
    engine::Logf("{}: unknown video quality \"{}\"; using auto", origin, s.video.quality);
    s.video.quality = "auto";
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

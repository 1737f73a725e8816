#include "game/services/game_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/log.h"

namespace {

TEST(GameSettingsTest, ReadsEveryKeyAndTrimsTheEndpoint) {
  auto s = GameSettings::Parse(R"(
[analytics]
endpoint = "https://log.example/"
app_id = "tt0123456789abcdef01"
engine = "rollchain"
ca_file = "/tmp/ca.pem"
[ads]
channel = "Offline"
[video]
quality = "low"
)", "test");
  EXPECT_EQ(s.analytics.endpoint, "https://log.example");
  EXPECT_EQ(s.analytics.appId, "tt0123456789abcdef01");
  EXPECT_EQ(s.analytics.engine, "rollchain");
  EXPECT_EQ(s.analytics.caFile, "/tmp/ca.pem");
  EXPECT_EQ(s.ads.channel, "Offline");
  EXPECT_EQ(s.video.quality, "low");
}

TEST(GameSettingsTest, ProblemsAreLoggedAndDefaultsKept) {
  engine::LogCapture log;
  for (const char* text : {"[analytics\nendpoint = 1", "[analytics]\nendpoint = 3\n",
                           "[ads]\nchannel = \"Nope\"\n", "[video]\nquality = \"ultra\"\n"}) {
    log.Clear();
    auto s = GameSettings::Parse(text, "settings.toml");
    EXPECT_EQ(s.analytics.endpoint, "") << text;
    EXPECT_EQ(s.ads.channel, "Stark") << text;
    EXPECT_EQ(s.video.quality, "auto") << text;
    EXPECT_EQ(log.lines().size(), 1u) << text;
  }
  EXPECT_EQ(GameSettings::Load("/nonexistent/settings.toml").ads.channel, "Stark");  // missing: silent
}

TEST(GameSettingsTest, TheExampleFileIsTheDefaults) {
  engine::LogCapture log;
  auto s = GameSettings::Load(std::string(ROLLCHAIN_SOURCE_DIR) + "/settings.example.toml");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(s.analytics.endpoint, "");
  EXPECT_EQ(s.ads.channel, "Stark");
  EXPECT_EQ(s.video.quality, "auto");
}

}  // namespace

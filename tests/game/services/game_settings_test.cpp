/*
 * Feeds settings text to GameSettings::Parse and files to GameSettings::Load, then compares the
 * resulting fields and the captured log. Throughout, a bad value costs one log line and leaves the
 * default in place rather than failing the load. Parse's second argument is the name that opens
 * those lines, so the expected texts start with "settings.toml". The key settings are checked
 * through the KeyBindings built from them, since a listed action replaces its default keys and an
 * unlisted one keeps them.
 */
#include "game/services/game_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace {

// The video and ad values here all differ from the defaults, so a key that was not read would
// show.
TEST(GameSettingsTest, ReadsEveryKeyAndTrimsTheEndpoint) {
  auto s = GameSettings::Parse(R"(
[analytics]
endpoint = "https://log.example/"
app_id = "tt0123456789abcdef01"
engine = "rollchain"
ca_file = "/tmp/ca.pem"
[ads]
channel = "Stark"
[video]
vsync = false
fps_cap = 30
quality = "low"
)",
                               "test");
  // The slash at the end of the given address is dropped.
  EXPECT_EQ(s.analytics.endpoint, "https://log.example");
  EXPECT_EQ(s.analytics.appId, "tt0123456789abcdef01");
  EXPECT_EQ(s.analytics.engine, "rollchain");
  EXPECT_EQ(s.analytics.caFile, "/tmp/ca.pem");
  EXPECT_EQ(s.ads.channel, "Stark");
  EXPECT_FALSE(s.video.vsync);
  EXPECT_EQ(s.video.fpsCap, 30);
  EXPECT_EQ(s.video.quality, "low");
}

TEST(GameSettingsTest, ProblemsAreLoggedAndDefaultsKept) {
  engine::LogCapture log;
  // One fault each: broken syntax, a wrong type, an unknown channel, a number for a bool, a
  // negative, a fraction, a number too large and an unknown quality. 4294967356 is 2^32 + 60,
  // which would pass as 60 if it were cut to 32 bits before the range check.
  for (const char* text :
       {"[analytics\nendpoint = 1", "[analytics]\nendpoint = 3\n", "[ads]\nchannel = \"Nope\"\n",
        "[video]\nvsync = 1\n", "[video]\nfps_cap = -1\n", "[video]\nfps_cap = 60.5\n",
        "[video]\nfps_cap = 4294967356\n", "[video]\nquality = \"ultra\"\n"}) {
    log.Clear();
    auto s = GameSettings::Parse(text, "settings.toml");
    // Every field is checked for every text, so a fault in one section must not disturb another.
    EXPECT_EQ(s.analytics.endpoint, "") << text;
    EXPECT_EQ(s.ads.channel, "Offline") << text;
    EXPECT_TRUE(s.video.vsync) << text;
    EXPECT_EQ(s.video.fpsCap, 0) << text;
    EXPECT_EQ(s.video.quality, "auto") << text;
    EXPECT_EQ(log.lines().size(), 1u) << text;
  }
  // The desktop's rewards work out of the box: no file means the offline module.
  EXPECT_EQ(GameSettings::Load("/nonexistent/settings.toml").ads.channel, "Offline");  // missing: silent
}

// A typo is otherwise silent: the key is simply not read.
TEST(GameSettingsTest, UnknownKeysAndSectionsAreNamedOnceEach) {
  engine::LogCapture log;
  auto s = GameSettings::Parse(R"(
stray = 1
[analytics]
endpiont = "https://log.example"
app_id = "tt1"
[ad]
channel = "Stark"
)",
                               "settings.toml");
  // The misspelt neighbour does not stop this key from being read.
  EXPECT_EQ(s.analytics.appId, "tt1");
  // [ad] is not taken for [ads]: its channel "Stark" must not arrive.
  EXPECT_EQ(s.ads.channel, GameSettings::Ads{}.channel);
  // In the order of the names.
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"settings.toml: unknown section \"ad\" ignored",
                                      "settings.toml: unknown key \"endpiont\" in [analytics] ignored",
                                      "settings.toml: unknown key \"stray\" ignored"}));
}

// Neither path can simply be read to its end: opening a pipe without a writer blocks, and
// /dev/zero never ends. Load must therefore refuse by file type, or this test hangs.
TEST(GameSettingsTest, OnlyARegularFileIsRead) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::string dir = testing::TempDir() + "settings-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  const std::string fifo = dir + "/fifo.toml";
  ::unlink(fifo.c_str());
  // mkfifo fails on a path that exists, hence the unlink before it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& file : {fifo, std::string("/dev/zero")}) {
    engine::LogCapture log;
    auto s = GameSettings::Load(file);
    EXPECT_EQ(s.ads.channel, GameSettings::Ads{}.channel);
    // An assertion that stops the test, because the next line reads element 0.
    ASSERT_EQ(log.lines().size(), 1u) << file;
    EXPECT_NE(log.lines()[0].find("not a regular file"), std::string::npos) << log.lines()[0];
  }
  std::filesystem::remove_all(dir);
}

// Compared with a default-constructed GameSettings instead of literals, so changing a default
// without changing the example file fails here.
TEST(GameSettingsTest, TheExampleFileIsTheDefaults) {
  engine::LogCapture log;
  auto s = GameSettings::Load(std::string(ROLLCHAIN_SOURCE_DIR) + "/settings.example.toml");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(s.analytics.endpoint, "");
  EXPECT_EQ(s.ads.channel, GameSettings{}.ads.channel);
  EXPECT_EQ(s.video.vsync, GameSettings{}.video.vsync);
  EXPECT_EQ(s.video.fpsCap, GameSettings{}.video.fpsCap);
  EXPECT_EQ(s.video.quality, GameSettings{}.video.quality);
  EXPECT_EQ(s.game.reducedMotion, GameSettings{}.game.reducedMotion);
  EXPECT_EQ(s.game.dragSensitivity, GameSettings{}.game.dragSensitivity);
  // Its [controls] name every action with the keys it has anyway.
  EXPECT_EQ(s.controls.keys.size(), GameSettings::ControlNames().size());
  engine::KeyBindings listed = s.controls.Bindings(), defaults;
  // Covers the keys whose SDL codes are plain ASCII. The arrows, keypad Enter and the back key
  // have codes far above 127 and are checked by name below.
  for (SDL_Keycode key = 0; key < 128; ++key) EXPECT_EQ(listed.ActionOf(key), defaults.ActionOf(key)) << key;
  for (SDL_Keycode key : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_KP_ENTER, SDLK_AC_BACK})
    EXPECT_EQ(listed.ActionOf(key), defaults.ActionOf(key)) << key;
}

// The sensitivity of 2 is the upper end of the accepted range, so the limit itself is allowed.
TEST(GameSettingsTest, MotionSensitivityAndKeys) {
  engine::LogCapture log;
  auto s = GameSettings::Parse(R"(
[game]
reduced_motion = true
drag_sensitivity = 2
[controls]
up = "I"
start = ["space", "J"]
)",
                               "settings.toml");
  // front() on an empty list would be undefined, but the message is only evaluated when the check
  // fails.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_TRUE(s.game.reducedMotion);
  EXPECT_EQ(s.game.dragSensitivity, 2.0f);
  engine::KeyBindings keys = s.controls.Bindings();
  EXPECT_EQ(keys.ActionOf(SDLK_i), engine::Key::Up);
  // Listing "I" for up replaces the default keys, so W no longer does anything. Return is lost to
  // start in the same way.
  EXPECT_EQ(keys.ActionOf(SDLK_w), std::nullopt);
  EXPECT_EQ(keys.ActionOf(SDLK_j), engine::Key::Start);
  EXPECT_EQ(keys.ActionOf(SDLK_RETURN), std::nullopt);
  EXPECT_EQ(keys.ActionOf(SDLK_s), engine::Key::Down);  // not listed: as it was

  // Each problem is one line that says what was wrong and keeps the default.
  struct Case {
    const char* text;
    const char* line;
  };
  // A list with one bad name is dropped whole, although "Escape" is valid, and an empty list is
  // treated like a wrong type. An action that does not exist is reported as an unknown key.
  for (const Case& c : {
           Case{"[game]\ndrag_sensitivity = 3\n",
                "settings.toml: [game] drag_sensitivity must be a number from 0.5 to 2; default kept"},
           Case{"[game]\ndrag_sensitivity = \"fast\"\n",
                "settings.toml: [game] drag_sensitivity must be a number from 0.5 to 2; default kept"},
           Case{"[game]\nreduced_motion = \"yes\"\n",
                "settings.toml: [game] reduced_motion must be true or false; default kept"},
           Case{"[controls]\nup = \"Jump\"\n",
                "settings.toml: [controls] up: no key named \"Jump\" (names as in \"Up\", \"W\", \"Space\", "
                "\"Return\", \"Escape\", \"F5\"); default kept"},
           Case{
               "[controls]\nback = [\"Escape\", \"Bsck\"]\n",
               "settings.toml: [controls] back: no key named \"Bsck\" (names as in \"Up\", \"W\", \"Space\", "
               "\"Return\", \"Escape\", \"F5\"); default kept"},
           Case{"[controls]\npause = 5\n",
                "settings.toml: [controls] pause must be a key name or a list of them; "
                "default kept"},
           Case{"[controls]\npause = []\n",
                "settings.toml: [controls] pause must be a key name or a list of them; "
                "default kept"},
           Case{"[controls]\njump = \"Space\"\n",
                "settings.toml: unknown key \"jump\" in [controls] ignored"},
       }) {
    log.Clear();
    auto bad = GameSettings::Parse(c.text, "settings.toml");
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line}) << c.text;
    EXPECT_FALSE(bad.game.reducedMotion);
    EXPECT_EQ(bad.game.dragSensitivity, 1.0f);
    // Empty means no override at all, so no half of a rejected list was stored.
    EXPECT_TRUE(bad.controls.keys.empty()) << c.text;
  }
}

}  // namespace

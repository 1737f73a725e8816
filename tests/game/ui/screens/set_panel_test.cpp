// The settings on the booted game: the switches and the language button pressed by the world's
// finger.
#include "game/ui/screens/set_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/sound_player.h"
#include "engine/platform/prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/services/game_settings.h"
#include "game/services/sound_manager.h"
#include "game/ui/comfort_choice.h"
#include "game/ui/language_choice.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;

class SetPanelTest : public testing::Test {
 protected:
  // The page is loaded over some frames, so the wait comes first and one more frame follows before
  // a test reads or taps it. A failed assertion leaves only this helper, not the calling test.
  void Open() {
    UIManager::Instance().OpenPage(UIName::SetPanel);
    ASSERT_TRUE(world.StepUntil([] { return UIManager::Instance().isOpen(UIName::SetPanel); }));
    world.Frame();
  }
  engine::GameObject& page() { return UIManager::Instance().Window(UIName::SetPanel)->gameObject(); }
  // The row is the name of a child of "bg", such as "sound". Nothing is checked on the way down,
  // so the page must have been opened and the row must exist.
  engine::ui::Slider& slider(const std::string& row) {
    return *page().FindPath("bg/" + row + "/Slider")->GetComponent<engine::ui::Slider>();
  }
  void Press(const std::string& path) {
    ASSERT_TRUE(world.Tap(UIName::SetPanel, path)) << path << " cannot be reached";
  }

  const std::filesystem::path& dataDir() const { return world.dataDir(); }

  GameWorld world;
};

TEST_F(SetPanelTest, EachSwitchFlipsOffAndOnAndOnlySoundAndMusicAreRecorded) {
  Open();
  GameDataStruct& record = GameData::Instance().data;
  // The pointer to a member lets one loop body serve all three rows: it picks the field to check
  // in the live record and in the copy.
  struct Case {
    const char* row;
    float GameDataStruct::*field;  // null: nothing recorded
  };
  for (const Case& c : {Case{"sound", &GameDataStruct::soundVolume},
                        Case{"music", &GameDataStruct::musicVolume}, Case{"shake", nullptr}}) {
    SCOPED_TRACE(c.row);
    const std::string button = std::string("bg/") + c.row + "/Slider/switch";
    // A copy taken before the press. Zeroing just the expected field in it makes the whole-record
    // comparison catch a stray write: for "sound" the copy goes from 1 to 0 in soundVolume alone,
    // and for "shake" it stays untouched.
    GameDataStruct before = record;
    ASSERT_EQ(slider(c.row).value(), 1.0f);
    Press(button);
    EXPECT_EQ(slider(c.row).value(), 0.0f);
    if (c.field) {
      EXPECT_EQ(record.*(c.field), 0.0f);
      before.*(c.field) = 0.0f;
    }
    EXPECT_TRUE(record == before) << "no other field changes";
    Press(button);
    EXPECT_EQ(slider(c.row).value(), 1.0f);
    if (c.field) {
      EXPECT_EQ(record.*(c.field), 1.0f);
    }
  }
}

TEST_F(SetPanelTest, SoundOffMutesTheEffects) {
  Open();
  SoundManager& sound = SoundManager::Instance();
  auto* player = world.scene().service<engine::SoundPlayer>();
  Press("bg/sound/Slider/switch");
  // The sound is played again after each press, so the volume read is the one given at play time:
  // 0.8 comes out as 0 with the switch off and as 0.8 with it on.
  sound.PlayFrictFloor(0.8f);
  ASSERT_NE(player->GetSound(sound.frictFloorId), nullptr);
  EXPECT_EQ(player->GetSound(sound.frictFloorId)->volume(), 0.0f);
  Press("bg/sound/Slider/switch");
  sound.PlayFrictFloor(0.8f);
  EXPECT_FLOAT_EQ(player->GetSound(sound.frictFloorId)->volume(), 0.8f);
}

TEST_F(SetPanelTest, SoundShowsTheRecordMusicAndShakeThePageAndAllKeepTheirPlacesWhileLoaded) {
  // A record from an earlier run with both turned off: the sound switch says so, and one press
  // turns the sound back on; the music switch starts from the page's value, as the game has no
  // music to show muted.
  GameData::Instance().data.soundVolume = 0.0f;
  GameData::Instance().data.musicVolume = 0.0f;
  // The record is filled before the page opens, because the sound slider takes its starting value
  // from it at that point.
  Open();
  EXPECT_EQ(slider("sound").value(), 0.0f);
  EXPECT_EQ(slider("music").value(), 1.0f);
  EXPECT_EQ(slider("shake").value(), 1.0f);
  Press("bg/sound/Slider/switch");
  EXPECT_EQ(GameData::Instance().data.soundVolume, 1.0f);
  // The music slider shows 1 while the record holds 0; pressing the sound switch must not write
  // the shown music value back.
  EXPECT_EQ(GameData::Instance().data.musicVolume, 0.0f);

  Press("bg/shake/Slider/switch");
  Press("bg/music/Slider/switch");
  Press("bg/close");
  EXPECT_FALSE(UIManager::Instance().isOpen(UIName::SetPanel));
  // Closing only hides the page, so shake and music return with the 0 they were left at, and sound
  // with the 1 from the earlier press.
  Open();
  EXPECT_EQ(slider("shake").value(), 0.0f);
  EXPECT_EQ(slider("music").value(), 0.0f);
  EXPECT_EQ(slider("sound").value(), 1.0f);
}

TEST_F(SetPanelTest, TheLanguageButtonSwitchesEveryLabelAtOnceAndIsRememberedInThePreferences) {
  GameLanguage::SetCatalogFolder(ROLLCHAIN_LOCALE_DIR);
  Open();
  auto label = [](UIName p, std::string_view path) -> std::string {
    return GameWorld::Widget(p, path).GetComponent<engine::ui::Text>()->shownText();
  };
  // Each call builds a new Prefs from the file in the world's data folder, so the check passes
  // only if the pick has already been written to disk, not merely held in memory.
  auto stored = [this] {
    return engine::Prefs(dataDir() / engine::Prefs::kFileName).GetString(kLanguagePrefKey);
  };
  EXPECT_EQ(label(UIName::SetPanel, "bg/language/Button/Text"), "中文");
  EXPECT_EQ(label(UIName::SetPanel, "bg/title/Text"), "设置");

  Press("bg/language/Button");
  world.Frame();
  EXPECT_EQ(GameLanguage::Current(), Language::English);
  EXPECT_EQ(label(UIName::SetPanel, "bg/language/Button/Text"), "English");
  EXPECT_EQ(label(UIName::SetPanel, "bg/title/Text"), "Settings");
  EXPECT_EQ(label(UIName::MainPanel, "hint/Text"), "Tap to start") << "the page below switches too";
  EXPECT_EQ(stored(), "en");
  // The next run starts from the player's pick, whatever the settings file and the locale say.
  EXPECT_EQ(ChooseLanguage(std::nullopt, engine::Prefs::Global(), "zh", [](const char*) { return "C"; }),
            Language::English);

  // The second press goes back to Chinese, so the button toggles between the two languages and the
  // stored key follows, from "en" to "zh".
  Press("bg/language/Button");
  world.Frame();
  EXPECT_EQ(label(UIName::SetPanel, "bg/title/Text"), "设置");
  EXPECT_EQ(label(UIName::SetPanel, "bg/language/Button/Text"), "中文");
  EXPECT_EQ(stored(), "zh");
}

// Less motion and the drag's sensitivity: at once for the game, and kept for the next runs over
// what the settings file says.
TEST_F(SetPanelTest, MotionAndSensitivityTakeEffectAtOnceAndAreRemembered) {
  Open();
  EXPECT_EQ(slider("motion").value(), 0.0f);
  Press("bg/motion/Slider/switch");
  EXPECT_TRUE(GameSettings::Current().game.reducedMotion);
  EXPECT_EQ(engine::Prefs::Global().GetInt(kReducedMotionPrefKey, -1), 1);

  auto& label = *page().FindPath("bg/sensitivity/Button/Text")->GetComponent<engine::ui::Text>();
  EXPECT_EQ(label.text(), "1×");
  const engine::Input& input = *world.scene().service<engine::Input>();
  for (float expected : {1.5f, 2.0f, 0.5f, 0.75f}) {
    Press("bg/sensitivity/Button");
    EXPECT_EQ(GameSettings::Current().game.dragSensitivity, expected);
    EXPECT_EQ(input.dragSensitivity(), expected);
  }
  EXPECT_EQ(label.text(), "0.75×");
  EXPECT_EQ(engine::Prefs::Global().GetInt(kDragSensitivityPrefKey), 75);

  // The next run: the picks stand over the file's values; values the page never writes do not.
  GameSettings::Game file;
  file.dragSensitivity = 2.0f;
  GameSettings::Game next = WithComfortChoices(file, engine::Prefs::Global());
  EXPECT_TRUE(next.reducedMotion);
  EXPECT_EQ(next.dragSensitivity, 0.75f);
  engine::Prefs::Global().SetInt(kDragSensitivityPrefKey, 900);
  EXPECT_EQ(WithComfortChoices(file, engine::Prefs::Global()).dragSensitivity, 2.0f);
  GameSettings::SetCurrent(GameSettings{});
}

// The ghost switch: on by default, off at once for the game, and kept for the next runs over what
// the settings file says.
TEST_F(SetPanelTest, TheGhostSwitchTakesEffectAtOnceAndIsRemembered) {
  Open();
  EXPECT_EQ(slider("ghost").value(), 1.0f);
  Press("bg/ghost/Slider/switch");
  EXPECT_FALSE(GameSettings::Current().game.ghost);
  EXPECT_EQ(engine::Prefs::Global().GetInt(kGhostPrefKey, -1), 0);
  GameSettings::Game file;
  EXPECT_FALSE(WithComfortChoices(file, engine::Prefs::Global()).ghost);
  Press("bg/ghost/Slider/switch");
  EXPECT_TRUE(GameSettings::Current().game.ghost);
  file.ghost = false;
  EXPECT_TRUE(WithComfortChoices(file, engine::Prefs::Global()).ghost);
  GameSettings::SetCurrent(GameSettings{});
}

}  // namespace

// The enumerations' name tables: every enumerator named once, names read back, and a value
// outside the enumeration nameless.
#include "game/core/enum_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/game_events.h"
#include "game/core/game_play_state.h"
#include "game/core/rest_level_type.h"
#include "game/core/ui_event.h"
#include "game/ui/ui_name.h"
#include "game/ui/ui_window_type.h"

namespace {

// Walks the values from first to last, both included, and wants a non-empty name not seen before
// for each. The neighbours last + 1 and -1 must give `missing`, so naming a new enumerator at the
// end fails here until the caller's range is raised.
template <class E>
void ExpectEveryValueNamedOnce(int first, int last, std::string_view missing = {}) {
  std::set<std::string_view> seen;
  for (int i = first; i <= last; ++i) {
    std::string_view name = EnumName(static_cast<E>(i));
    EXPECT_FALSE(name.empty()) << i;
    EXPECT_TRUE(seen.insert(name).second) << name;
  }
  EXPECT_EQ(EnumName(static_cast<E>(last + 1)), missing);
  EXPECT_EQ(EnumName(static_cast<E>(-1)), missing);
}

TEST(EnumNamesTest, EveryEnumeratorHasOneNameAndOthersNone) {
  ExpectEveryValueNamedOnce<GameEvents>(0, 3);
  ExpectEveryValueNamedOnce<GamePlayState>(0, 6);
  ExpectEveryValueNamedOnce<RestLevelType>(0, 1);
  ExpectEveryValueNamedOnce<UIEvent>(0, 21);
  // UIName answers "?" for a value it does not know, where the enumerations above give an empty
  // string.
  ExpectEveryValueNamedOnce<UIName>(0, 14, "?");
  EXPECT_EQ(EnumName(UIEvent::RrfreshLevelText), "RrfreshLevelText");  // spelled as the game has it
  EXPECT_EQ(EnumName(GamePlayState::ResetCam), "ResetCam");
}

TEST(EnumNamesTest, NamesReadBack) {
  EXPECT_EQ(ParseUIName("PasslvPanel"), UIName::PasslvPanel);
  EXPECT_EQ(ParseUIName("Loading"), UIName::Loading);
  EXPECT_EQ(ParseUIName("loading"), std::nullopt);
  for (UIWindowType type : kAllWindowTypes) {
    EXPECT_EQ(ParseWindowType(EnumName(type)), type);
    // A window type also reads back from its decimal number.
    EXPECT_EQ(ParseWindowType(std::to_string(static_cast<int>(type))), type);
  }
  // The window types have gaps, 1 being one, so the loop above takes them from a list and not from
  // a range.
  EXPECT_EQ(EnumName(static_cast<UIWindowType>(1)), "");
}

}  // namespace

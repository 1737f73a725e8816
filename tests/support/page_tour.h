#pragma once
// Every text the player can be shown, put on the booted game's canvas: the key-limit marquee,
// every registered page opened (the shop fills in its cells' labels, one ball owned besides the
// one in use), the loading dots run, and every other interface prefab (the offline video page,
// pages added later) placed on the canvas.
#include <string>
#include <vector>

#include "support/game_world.h"

namespace engine::ui {
class Text;
}

namespace testing_support {

/// Opens and runs all of the above once; the pages stay loaded afterwards.
void TourEveryPage(GameWorld& world);

/// Every label below the interface's canvas, shown or hidden.
std::vector<engine::ui::Text*> EveryLabel();

/// A label's place for failure messages: its hierarchy path.
std::string Where(const engine::ui::Text& text);

/// True when the text holds a CJK ideograph or CJK punctuation.
bool HasChinese(const std::string& utf8);

}  // namespace testing_support

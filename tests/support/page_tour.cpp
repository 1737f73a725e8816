/*
 * Fills the canvas with the game's interface and gives tests the means to check its texts.
 * TourEveryPage needs a booted world and comes first; EveryLabel then walks the canvas tree,
 * HasChinese judges a string and Where names the label in a failure message.
 */
#include "support/page_tour.h"

#include <filesystem>
#include <set>
#include <stdexcept>

#include "engine/assets/instantiate.h"
#include "engine/assets/prefab.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/res_manager.h"
#include "game/data/game_data.h"
#include "game/ui/ui_manager.h"

namespace testing_support {

namespace {

constexpr UIName kPages[] = {UIName::MainPanel,       UIName::SetPanel,    UIName::GameRunningPanel,
                             UIName::SelectBallPanel, UIName::VideoCoin,   UIName::GiftPanel,
                             UIName::PasslvPanel,     UIName::BoxPanel,    UIName::TopUI,
                             UIName::ScrollText,      UIName::DeFeatPanel, UIName::TrialPanel,
                             UIName::Loading,         UIName::PausePanel};

// Depth first, a parent before its children, with no check for activity, so hidden labels are
// collected too.
void Collect(engine::GameObject& object, std::vector<engine::ui::Text*>& out) {
  if (auto* text = object.GetComponent<engine::ui::Text>()) out.push_back(text);
  for (auto& child : object.children()) Collect(*child, out);
}

}  // namespace

// The key count and the list of owned balls are changed and not put back, so later steps in the
// same world see the new values.
void TourEveryPage(GameWorld& world) {
  // The limit's marquee first, while nothing covers the top bar.
  GameData::Instance().data.key = 3;
  if (!world.Tap(UIName::TopUI, "key/add"))
    throw std::runtime_error("the top bar's key button cannot be reached");
  if (!world.StepUntil([] { return UIManager::Instance().isOpen(UIName::ScrollText); }))
    throw std::runtime_error("the key-limit marquee did not open");

  // A ball owned but not in use, so the shop shows that label too.
  GameData::Instance().data.hasSphereId.push_back(1002);
  // Prefab names already opened as pages; the folder scan below skips them.
  std::set<std::string> shown;
  for (UIName page : kPages) {
    UIManager::Instance().OpenPage(page);
    // Loading may take several frames, and GameWorld::Page throws until the page's object exists.
    if (!world.StepUntil([page] { return UIManager::Instance().isLoad(page); }))
      throw std::runtime_error("page " + std::string(EnumName(page)) + " did not load");
    world.StepFrames(2);
    std::string name = GameWorld::Page(page).name();
    // Cuts the instance suffix, so "Panel(Clone)" is kept as "Panel" and compares equal to the
    // file's stem. A name without the suffix stays whole.
    shown.insert(name.substr(0, name.find("(Clone)")));
  }
  world.StepSeconds(1.0f);  // the loading text grows its dots

  // Interface prefabs no page key opens: on the top layer, as the offline video page is.
  const std::filesystem::path folder =
      std::filesystem::path(ROLLCHAIN_SOURCE_DIR) / "assets/Assets/MyGame/Prefabs/UI";
  engine::ui::RectTransform* layer = UIManager::Instance().GetTargetWindowRoot(UIWindowType::Top3);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().stem().string();
    if (entry.path().extension() != ".prefab" || shown.contains(name)) continue;
    auto prefab =
        ResManager::Instance().store().Load<engine::Prefab>("Assets/MyGame/Prefabs/UI/" + name + ".prefab");
    // Hung below a canvas layer, since EveryLabel finds only what is under the canvas.
    engine::GameObject& root = engine::Instantiate(world.scene(), *prefab, &layer->gameObject());
    UIManager::NormalizeUI(root);
  }
  world.StepFrames(2);
}

std::vector<engine::ui::Text*> EveryLabel() {
  std::vector<engine::ui::Text*> out;
  Collect(GameWorld::canvas().gameObject(), out);
  return out;
}

std::string Where(const engine::ui::Text& text) { return text.gameObject().HierarchyPath(); }

// Decodes UTF-8 by hand. The lead byte gives the number of following bytes, and each of those adds
// six bits. E4 B8 AD: extra is 2, E4 & 0x0F is 4, adding B8 gives 0x138, adding AD gives 0x4E2D,
// which is in the first range. A sequence cut off at the end of the string stops there, and an
// empty string gives false.
bool HasChinese(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    // CJK ideographs and extension A, CJK symbols and punctuation, full-width forms
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x3000 && c <= 0x303F) ||
        (c >= 0xFF00 && c <= 0xFFEF))
      return true;
  }
  return false;
}

}  // namespace testing_support

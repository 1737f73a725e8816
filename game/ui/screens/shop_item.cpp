/*
 * Paints one cell of the ball grid from the player's record and turns a tap on it into bus events.
 * The constructor finds the widgets by child position, ShowInfo picks the look from the record,
 * and ChangeUsed repaints the cell when its ball comes into or goes out of use. Nothing is bought
 * here: a tap is only announced, and isUsed keeps the ball in use from announcing itself. Missing
 * widgets stay null and are skipped.
 */
#include "game/ui/screens/shop_item.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/ui/button.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/ui/ui_state.h"

namespace {

enum PriceIcon { kVideoIcon = 0, kCoinIcon = 1, kJybIcon = 2 };

// Passes a null node through and gives null past the last child, so lookups can be nested and
// checked once at the end.
engine::GameObject* Child(engine::GameObject* node, std::size_t i) {
  if (!node || node->children().size() <= i) return nullptr;
  return node->children()[i].get();
}

}  // namespace

// The click listener holds this, so the cell must keep its address for as long as the button can
// fire.
ShopItem::ShopItem(engine::GameObject& node, const ShopBean& bean) : UInode(&node), shopBean(bean) {
  engine::GameObject* image = Child(UInode, 1);
  btnImage = image ? image->GetComponent<engine::ui::Image>() : nullptr;
  if (engine::GameObject* label = Child(image, 0)) text = label->GetComponent<engine::ui::Text>();
  if (auto* button = node.GetComponent<engine::ui::Button>())
    button->onClick.AddListener([this] { SelectItem(); });
}

// The pointer leads into the live record, so a write through it changes the count itself. An id
// without a case, such as 1022, gives null, which VideoCount turns into 0.
std::int32_t* ShopItem::VideoCounter(int id) {
  GameDataStruct& d = GameData::Instance().data;
  switch (id) {
    case 1019:
      return &d.sphere1019;
    case 1020:
      return &d.sphere1020;
    case 1021:
      return &d.sphere1021;
    case 1023:
      return &d.sphere1023;
    case 1024:
      return &d.sphere1024;
    default:
      return nullptr;
  }
}

int ShopItem::VideoCount(int id) {
  const std::int32_t* counter = VideoCounter(id);
  return counter ? *counter : 0;
}

engine::GameObject* ShopItem::priceIcons() const { return Child(Child(UInode, 1), 1); }

void ShopItem::ShowPriceIcon(int index) {
  if (engine::GameObject* icon = Child(priceIcons(), static_cast<std::size_t>(index))) icon->SetActive(true);
}

void ShopItem::ShowInfo() {
  const GameDataStruct& d = GameData::Instance().data;
  int id = shopBean.Id();
  // Tested before ownership, because a ball in use that is also in the owned list would otherwise
  // read as unused.
  if (id == d.curSphereId) {
    if (text) text->SetText("使用中");
    if (btnImage) btnImage->SetSprite(usedSprite);
    isUsed = true;
    ShowBorder(true);
  } else if (std::find(d.hasSphereId.begin(), d.hasSphereId.end(), id) != d.hasSphereId.end()) {
    if (text) text->SetText("未使用");
  } else {
    switch (shopBean.Type()) {
      case 3:
        // A price of one video reads as free. From two up the label shows progress: Value 3 with
        // one video watched gives 1/3.
        if (shopBean.Value() >= 2)
          UpdateVideoParam();
        else if (text)
          text->SetText("免费获得");
        ShowPriceIcon(kVideoIcon);
        break;
      case 2:
        if (text) text->SetText(fmt::format("  {0}", shopBean.Value()));
        ShowPriceIcon(kJybIcon);
        break;
      case 1:
        if (text) text->SetText(fmt::format(" {0}", shopBean.Value()));
        ShowPriceIcon(kCoinIcon);
        break;
      default:
        break;
    }
  }
}

void ShopItem::UpdateVideoParam() {
  // The format is what the catalogs translate; the counts are filled in after.
  if (text)
    text->SetFormat("视频获得({0}/{1})",
                    {std::to_string(VideoCount(shopBean.Id())), std::to_string(shopBean.Value())});
}

void ShopItem::ChangeUsed(bool used) {
  if (used) {
    // Hides the whole icon group, whichever icon is lit. The other branch leaves it hidden, as a
    // ball that was in use has no price to show.
    if (engine::GameObject* icons = priceIcons()) icons->SetActive(false);
    if (btnImage) btnImage->SetSprite(usedSprite);
    if (text) text->SetText("使用中");
  } else {
    if (btnImage) btnImage->SetSprite(defaultSprite);
    if (text) text->SetText("未使用");
  }
  isUsed = used;
  ShowBorder(used);
}

void ShopItem::ShowBorder(bool show) {
  if (engine::GameObject* border = Child(UInode, 2)) border->SetActive(show);
}

void ShopItem::SelectItem() {
  if (isUsed || UIState::IsShowComfirm) return;
  EventCenter::Broadcast(UIEvent::SelectPanelRight, shopBean.Id());
  EventCenter::Broadcast(UIEvent::SelectBallUI, shopBean);
}

/*
 * Shows the record's coins and keys, and is where coin rewards sent as PlayerAddCoin enter the
 * record. ShowCoinAnimation books the amount, then lets coinValue run to the new balance; Update
 * copies it to the label meanwhile and closes the requesting page when both match. Key counts pass
 * through ShowkeyCnt, which holds the record to the limit, whether they come from the bus, from
 * OnShow or from a watched video.
 */
#include "game/ui/screens/top_ui.h"

#include <string>

#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/services/ad_manager.h"
#include "game/ui/game_language.h"
#include "game/ui/screens/scroll_text.h"
#include "game/ui/ui_manager.h"

namespace {
constexpr const char* kKeyLimitMessage = "你的钥匙数量已经达到上限了!";
}

const NodeBindings<TopUI>& TopUI::Bindings() {
  static const NodeBindings<TopUI> table{
      NodeField<TopUI>("keyNode", &TopUI::keyNode, NodePath("key/Text")),
      NodeField<TopUI>("addKey", &TopUI::addKey, NodePath("key/add")),
      NodeField<TopUI>("coinText", &TopUI::coinText, NodePath("coin/coinText")),
      NodeField<TopUI>("coinAdd", &TopUI::coinAdd, NodePath("coin/add/Button")),
  };
  return table;
}

void TopUI::Awake() {
  NodePath::LinkNode(*this);
  listeners_ += EventCenter::AddListener(UIEvent::PlayerAddCoin,
                                         CallBack<int, UIName>(this, &TopUI::ShowCoinAnimation));
  listeners_ +=
      EventCenter::AddListener(UIEvent::HideTopKeyImage, CallBack<bool>(this, &TopUI::SetKeyImageShow));
  listeners_ += EventCenter::AddListener(UIEvent::TopKeyUpdate, CallBack<int>(this, &TopUI::ShowkeyCnt));
  coinAdd->onClick.AddListener([] { UIManager::Instance().OpenPage(UIName::VideoCoin); });
  addKey->onClick.AddListener([this] { OfferKey(); });
}

void TopUI::OnDestroy() { listeners_.Clear(); }

void TopUI::OnShow() {
  ShowkeyCnt(GameData::Instance().data.key);
  UpdateCoin();
}

// The free-coins page can be opened from this bar, so it goes when the bar does.
void TopUI::OnClose() { UIManager::Instance().ClosePage(UIName::VideoCoin); }

void TopUI::UpdateCoin() {
  const int coin = GameData::Instance().data.coin;
  coinText->SetText(std::to_string(coin));
  coinValue = coin;
}

void TopUI::ShowCoinAnimation(int _nextvalue, UIName type) {
  // _nextvalue is an amount to add, not a balance: with 100 coins, 50 counts up to 150.
  GameData::Instance().AddCoin(_nextvalue);
  const int coin = GameData::Instance().data.coin;
  // A count-up still running would fight the new one over the number.
  countUp_.Kill();
  if (auto* tweens = scene().service<engine::TweenManager>())
    countUp_ = tweens->To(
        *this, [this] { return coinValue; }, [this](int v) { coinValue = v; }, coin, kCountUpSeconds);
  else
    coinValue = coin;
  isShowCoinAnimation = true;
  curUserType = type;
}

void TopUI::Update() {
  if (!isShowCoinAnimation) return;
  coinText->SetText(std::to_string(coinValue));
  if (coinValue != GameData::Instance().data.coin) return;
  isShowCoinAnimation = false;
  UIManager::Instance().ClosePage(curUserType);
}

void TopUI::ShowkeyCnt(int n) {
  int& key = GameData::Instance().data.key;
  // A larger n is also written back: 5 sets the record to 3, and the add button then hides because
  // 3 < 3 is false.
  if (n > kKeyLimit) {
    key = kKeyLimit;
    n = kKeyLimit;  // the display says what the record holds
  }
  addKey->gameObject().SetActive(key < kKeyLimit);
  // keyCount starts at 3, so a first call with 3 leaves the layout's text alone.
  if (n != keyCount) {
    keyCount = n;
    keyNode->SetText(std::to_string(n));
  }
}

void TopUI::OfferKey() {
  if (GameData::Instance().data.key < kKeyLimit) {
    // The key is added even if the page is gone when the video ends; only the display needs the
    // Ref.
    engine::Ref<TopUI> self(*this);
    ADManager::Instance().ShowVideoAd([self] {
      GameData::Instance().AddKey();  // the player may have picked one up meanwhile
      const int key = GameData::Instance().data.key;
      if (self) self->ShowkeyCnt(key);
      EventCenter::Broadcast(UIEvent::BoxOpen);
    });
    return;
  }
  // ShowkeyCnt hides the button at the limit, so a press gets here when the record filled up after
  // that.
  UIManager::Instance().OpenPage(UIName::ScrollText, [](engine::GameObject& page) {
    GameLanguage::ScrollText = kKeyLimitMessage;
    if (auto* marquee = page.GetComponent<ScrollText>()) marquee->isUpdate = true;
  });
}

void TopUI::SetKeyImageShow(bool) {}

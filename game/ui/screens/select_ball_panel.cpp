/*
 * Turns taps on shop cells into purchases and keeps the record, the cells and the coin counter in
 * step. Awake builds the cells and subscribes to the bus. A tap arrives as a SelectBallUI event
 * and ends in SelectedSphere: at once for an owned ball, after a confirmation for coins or JYB, or
 * after enough videos. curshopItem follows the last tap and lastshopItem the ball in use; both
 * point into sphereDic and may be null. Coin changes reach the record first, and Update shows the
 * moving number until it matches.
 */
#include "game/ui/screens/select_ball_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/data/record_counts.h"
#include "game/data/shop_mgr.h"
#include "game/services/ad_manager.h"
#include "game/services/analysis_manager.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_state.h"

namespace {

// The balls on sale are the Shop table's rows, in its order.
std::vector<std::int32_t> Balls() { return ShopMgr::instance().BallIds(); }

// The ball after (step 1) or before (step -1) `id` in table order, wrapping at both ends.
int Neighbour(int id, int step) {
  const std::vector<std::int32_t> balls = Balls();
  if (balls.empty()) return id;
  auto it = std::find(balls.begin(), balls.end(), id);
  const auto n = static_cast<std::ptrdiff_t>(balls.size());
  std::ptrdiff_t i = it == balls.end() ? 0 : it - balls.begin();
  // C++ lets % return a negative number, so n is added before the second %: with 25 balls, one
  // step back from index 0 gives (-1 + 25) % 25 = 24. An unknown id counts as index 0.
  return balls[static_cast<std::size_t>(((i + step) % n + n) % n)];
}

bool Owned(int id) {
  const auto& owned = GameData::Instance().data.hasSphereId;
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

const ShopBean* Row(int id) { return ShopMgr::instance().GetDataById(id); }

}  // namespace

const NodeBindings<SelectBallPanel>& SelectBallPanel::Bindings() {
  using P = SelectBallPanel;
  static const NodeBindings<P> table{
      NodeField<P>("closeBtn", &P::closeBtn, NodePath("close")),
      NodeField<P>("coinText", &P::coinText, NodePath("coin/coinText")),
      NodeField<P>("addCoinBtn", &P::addCoinBtn, NodePath("coin/add/Button")),
      NodeField<P>("addJYBBtn", &P::addJYBBtn, NodePath("coin/addJYB/Button")),
      NodeField<P>("jybText", &P::jybText, NodePath("coin/JYBText")),
      NodeField<P>("itemNode", &P::itemNode, NodePath("select/ScrollView/Viewport/Content")),
      NodeField<P>("usedSprite", &P::usedSprite, NodePath("Image")),
      NodeField<P>("combg", &P::combg, NodePath("combg")),
      NodeField<P>("comfirmNode", &P::comfirmNode, NodePath("combg/comfirm")),
      NodeField<P>("comBtn", &P::comBtn, NodePath("combg/comfirm/comBtn")),
      NodeField<P>("comClose", &P::comClose, NodePath("combg/comfirm/close")),
      NodeField<P>("scBar", &P::scBar, NodePath("select/ScrollView/Scrollbar")),
  };
  return table;
}

void SelectBallPanel::Awake() {
  NodePath::LinkNode(*this);
  listeners_ += EventCenter::AddListener(UIEvent::SelectBallPanelUpdateCoin,
                                         CallBack<int, UIName>(this, &SelectBallPanel::ShowCoinAnimation));
  listeners_ += EventCenter::AddListener(UIEvent::SelectBallUI,
                                         CallBack<ShopBean>(this, &SelectBallPanel::OnSelectBallUI));
  listeners_ += EventCenter::AddListener(UIEvent::UpdateJYBcnt, CallBack<>(this, &SelectBallPanel::ShowJYB));

  closeBtn->onClick.AddListener([] {
    UIManager::Instance().ClosePage(UIName::SelectBallPanel);
    EventCenter::Broadcast(UIEvent::SelectRuturn);
  });
  addCoinBtn->onClick.AddListener([] { UIManager::Instance().OpenPage(UIName::VideoCoin); });
  addJYBBtn->onClick.AddListener([] {
    // VideoCoin::OnShow reads this flag, so it must be set before the page opens.
    UIState::IsJYB = true;
    UIManager::Instance().OpenPage(UIName::VideoCoin);
  });
  comBtn->onClick.AddListener([this] { ComfirmBuySphere(); });
  comClose->onClick.AddListener([this] { HideConfirm(); });
  // The browse controls are the layout's own; a page without them only loses browsing.
  if (auto* left = gameObject().FindPath("select/left"))
    if (auto* b = left->GetComponent<engine::ui::Button>())
      b->onClick.AddListener([this] { SelectBall(false); });
  if (auto* right = gameObject().FindPath("select/right"))
    if (auto* b = right->GetComponent<engine::ui::Button>())
      b->onClick.AddListener([this] { SelectBall(true); });

  const auto& cells = itemNode->children();
  // The normal look is taken from the first cell and must be set before any ShopItem is made.
  if (!cells.empty() && cells.front()->children().size() > 1)
    if (auto* image = cells.front()->children()[1]->GetComponent<engine::ui::Image>())
      ShopItem::defaultSprite = image->sprite();
  ShopItem::usedSprite = usedSprite->sprite();
  const std::vector<std::int32_t> balls = Balls();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Cells and balls pair up by position: with 24 balls, the cell at index 24 gets no row.
    const ShopBean* row = i < balls.size() ? Row(balls[i]) : nullptr;
    // A cell beyond the table's balls stays as the layout has it and sells nothing.
    if (!row) {
      engine::Log(fmt::format("shop cell {} has no ball in the Shop table", i));
      continue;
    }
    auto item = std::make_unique<ShopItem>(*cells[i], *row);
    item->ShowInfo();
    sphereDic[row->Id()] = std::move(item);
  }
  // Null when the current ball has no cell, hence the checks later on.
  curshopItem = lastshopItem = Item(GameData::Instance().data.curSphereId);
}

void SelectBallPanel::OnDestroy() { listeners_.Clear(); }

ShopItem* SelectBallPanel::Item(int id) const {
  auto it = sphereDic.find(id);
  return it == sphereDic.end() ? nullptr : it->second.get();
}

int SelectBallPanel::RowOf(int id) {
  // The last ball of a row divides evenly and has to be pulled back: 1003 gives 3 / 3 - 1 = 0,
  // while 1004 gives row 1.
  int n = id - 1000;
  int row = n / 3;
  if (n % 3 == 0) row -= 1;
  engine::Log(fmt::format("{}在第{}行", id, n / 3));
  return row;
}

void SelectBallPanel::Update() {
  if (isScroll) {
    selectCnt += scene().time().deltaTime;
    if (selectCnt >= kBrowseLock) {
      selectCnt = 0;
      isScroll = false;
    }
  }
  if (isShowCoinAnimation) {
    // Written before the comparison, so the final balance is on screen when the count ends.
    coinText->SetText(fmt::format("{0}", coinValue));
    if (coinValue == GameData::Instance().data.coin) {
      isShowCoinAnimation = false;
      UIManager::Instance().ClosePage(curUserType);
    }
  }
}

void SelectBallPanel::OnShow() {
  isScroll = false;
  UIState::IsSelectBallPanel = true;
  GameData& data = GameData::Instance();
  curShowId = data.data.curSphereId;
  if (ShopItem* item = Item(curShowId)) {
    item->ShowBorder(true);
    lastshopItem = item;
  }
  engine::Log(fmt::format("是否试用{}", data.isTrial));
  // The trial ball is read before the block below can end the trial; the border stays on the
  // current ball.
  if (data.isTrial) curShowId = data.curTrialId;
  shopBean = Row(curShowId);
  ShowCoin();
  ShowJYB();
  EventCenter::Broadcast(UIEvent::IntoSelectPanel);
  if (data.isSelectGet) {
    data.isSelectGet = false;
    data.isTrial = false;
  }
  // Clamping keeps the index inside bar: id 1000 gives row -1 and becomes 0, id 1025 gives row 8,
  // the bottom.
  int row = std::clamp(RowOf(curShowId), 0, static_cast<int>(bar.size()) - 1);
  scBar->SetValue(bar[static_cast<std::size_t>(row)]);
}

void SelectBallPanel::OnClose() {
  UIState::IsSelectBallPanel = false;
  UIState::IsShowComfirm = false;
  combg->SetActive(false);
  if (curshopItem) curshopItem->ShowBorder(false);
  comfirmNode->transform().SetLocalScale(glm::vec3(0));
  UIManager::Instance().OpenPage(UIName::MainPanel);
}

void SelectBallPanel::HideConfirm() {
  combg->SetActive(false);
  // At zero scale the next confirmation can grow from nothing.
  comfirmNode->transform().SetLocalScale(glm::vec3(0));
  UIState::IsShowComfirm = false;
}

void SelectBallPanel::OnSelectBallUI(const ShopBean& row) {
  if (curshopItem) curshopItem->ShowBorder(false);
  curshopItem = Item(row.Id());
  if (!curshopItem) return;
  curshopItem->ShowBorder(true);
  GameDataStruct& d = GameData::Instance().data;
  if (Owned(row.Id())) {
    SelectedSphere();
    return;
  }
  // Type 2 is priced in JYB, type 1 in coins, and an exact balance is enough: 300 coins pass for a
  // price of 300, while 299 open the free-coins page.
  switch (row.Type()) {
    case 2:
      if (d.JYB < row.Value()) {
        UIState::IsJYB = true;
        UIManager::Instance().OpenPage(UIName::VideoCoin);
        return;
      }
      break;
    case 1:
      if (d.coin < row.Value()) {
        UIManager::Instance().OpenPage(UIName::VideoCoin);
        return;
      }
      break;
    default:
      // Other types cost videos. The page may be gone when one ends, so the callback checks its
      // Ref.
      ADManager::Instance().ShowVideoAd([self = engine::Ref<SelectBallPanel>(this)] {
        if (SelectBallPanel* panel = self.get()) panel->OnVideoWatched();
      });
      return;
  }
  combg->SetActive(true);
  UIState::IsShowComfirm = true;
  // Without the tween service the scale is set directly, or the box would stay at zero size.
  if (auto* tweens = scene().service<engine::TweenManager>())
    tweens->Scale(comfirmNode->transform(), glm::vec3(1), 0.5f);
  else
    comfirmNode->transform().SetLocalScale(glm::vec3(1));
}

void SelectBallPanel::ComfirmBuySphere() {
  if (!curshopItem) return;
  const ShopBean& row = curshopItem->shopBean;
  AnalysisManager::Instance().SendEvent("BuyBall", std::to_string(row.Id()));
  if (row.Type() == 1) {
    // A negative amount pays: with 800 coins and a price of 500 the record drops to 300 at once
    // and the counter follows in 1.25 s.
    ShowCoinAnimation(-row.Value(), UIName::SetPanel);
  } else {
    GameDataStruct& d = GameData::Instance().data;
    // Widened before the minus sign, so negating the price cannot overflow.
    d.JYB = record_counts::SaturatingAdd(d.JYB, -std::int64_t{row.Value()});
    ShowJYB();
  }
  HideConfirm();
  SelectedSphere();
}

void SelectBallPanel::OnVideoWatched() {
  if (!curshopItem) return;
  const ShopBean& row = curshopItem->shopBean;
  int count = 0;
  // The pointer leads into the record, so the new count is kept. At a price of 3 the second video
  // gives 2 and only refreshes the label, the third unlocks the ball. A ball without a counter
  // stays at 0.
  if (std::int32_t* counter = ShopItem::VideoCounter(row.Id()))
    count = *counter = record_counts::SaturatingAdd(*counter, 1);
  if (count < row.Value()) {
    curshopItem->UpdateVideoParam();
    return;
  }
  AnalysisManager::Instance().SendEvent("BuyBall", std::to_string(row.Id()));
  SelectedSphere();
}

void SelectBallPanel::SelectedSphere() {
  isBuy = true;
  int id = curshopItem->shopBean.Id();
  GameData& data = GameData::Instance();
  data.AddSphere(id);
  data.data.curSphereId = id;
  data.isTrial = false;
  curshopItem->ChangeUsed(true);
  // Tapping the current ball again must not undo the in-use look set just above.
  if (lastshopItem && lastshopItem != curshopItem) lastshopItem->ChangeUsed(false);
  lastshopItem = curshopItem;
}

void SelectBallPanel::ShowCoinAnimation(int amount, UIName page) {
  // The record changes first, because d.coin is the value the counter has to reach. Without tweens
  // coinValue jumps there and the next Update ends the count.
  GameData::Instance().AddCoin(amount);
  const GameDataStruct& d = GameData::Instance().data;
  if (auto* tweens = scene().service<engine::TweenManager>()) {
    tweens->Kill(*this);  // a count still running starts the new one from where it stands
    tweens->To(
        *this, [this] { return coinValue; }, [this](int v) { coinValue = v; }, d.coin, kCoinCountSeconds);
  } else {
    coinValue = d.coin;
  }
  isShowCoinAnimation = true;
  curUserType = page;
}

void SelectBallPanel::ShowCoin() {
  int coin = GameData::Instance().data.coin;
  coinText->SetText(fmt::format("{0}", coin));
  coinValue = coin;
}

void SelectBallPanel::ShowJYB() { jybText->SetText(fmt::format("{0}", GameData::Instance().data.JYB)); }

void SelectBallPanel::SelectBall(bool isright) {
  // Browsing only moves the showcase; the current ball and the tapped cell stay as they are.
  // Update lifts the lock after kBrowseLock seconds.
  if (isScroll) return;
  if (isright) {
    curShowId = Neighbour(curShowId, 1);
    EventCenter::Broadcast(UIEvent::SelectPanelRight, curShowId);
  } else {
    curShowId = Neighbour(curShowId, -1);
    EventCenter::Broadcast(UIEvent::SelectPanelLeft, curShowId);
  }
  shopBean = Row(curShowId);
  isScroll = true;
}

/*
 * Fills the gift jar a step at each showing and, once it is full, offers to open it for a prize.
 * The fill lives in the record: GiftValueAdd moves it toward nextValue, Update draws it and calls
 * OnFillReached on arrival, and that brings up the buttons or closes the page. Granted videos lead
 * to a larger step or to ShowAward, which pays the prize and returns to the main page. Each
 * opening also moves a second bar that pays a JYB when full.
 */
#include "game/ui/screens/gift_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/data/gift_mgr.h"
#include "game/data/record_counts.h"
#include "game/flow/game_flow_mgr.h"
#include "game/services/ad_manager.h"
#include "game/services/analysis_manager.h"
#include "game/services/game_define.h"
#include "game/ui/screens/gift_award.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr int kGiftRow = 2001;
// The fill and the bar grow in fifths of a float; a hair short of 1 still counts as full.
constexpr float kFullSlack = 1e-4f;

bool IsFull(float value) { return value >= 1.0f - kFullSlack; }

GameDataStruct& Record() { return GameData::Instance().data; }

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

const NodeBindings<GiftPanel>& GiftPanel::Bindings() {
  static const NodeBindings<GiftPanel> table{
      NodeField<GiftPanel>("JYBTips", &GiftPanel::JYBTips, NodePath("JYBSlider/Text")),
      NodeField<GiftPanel>("JYBSlider", &GiftPanel::JYBSlider, NodePath("JYBSlider/Fill Area/Fill")),
      NodeField<GiftPanel>("JYBScheduleText", &GiftPanel::JYBScheduleText, NodePath("JYBSlider/JYBSchedule")),
      NodeField<GiftPanel>("node", &GiftPanel::node, NodePath("node")),
      NodeField<GiftPanel>("giftbg", &GiftPanel::giftbg, NodePath("gift/bg")),
      NodeField<GiftPanel>("giftImage", &GiftPanel::giftImage, NodePath("gift/gift")),
      NodeField<GiftPanel>("effect", &GiftPanel::effect, NodePath("gift/gifteffect")),
      NodeField<GiftPanel>("giftValueText", &GiftPanel::giftValueText, NodePath("gift/gift/Text")),
      NodeField<GiftPanel>("giftPanelNext", &GiftPanel::giftPanelNext, NodePath("node/next")),
      NodeField<GiftPanel>("giftAddSpeed", &GiftPanel::giftAddSpeed, NodePath("node/double")),
      NodeField<GiftPanel>("giftopen", &GiftPanel::giftopen, NodePath("node/open")),
      NodeField<GiftPanel>("giftAwardCoinText", &GiftPanel::giftAwardCoinText, NodePath("award/coin/Text")),
      NodeField<GiftPanel>("awardCoin", &GiftPanel::awardCoin, NodePath("award/coin")),
      NodeField<GiftPanel>("awardJYB", &GiftPanel::awardJYB, NodePath("award/JYB")),
      NodeField<GiftPanel>("awardKey", &GiftPanel::awardKey, NodePath("award/key")),
      NodeField<GiftPanel>("giftAwardJYBText", &GiftPanel::giftAwardJYBText, NodePath("award/JYB/Text")),
      NodeField<GiftPanel>("giftAwardKeyText", &GiftPanel::giftAwardKeyText, NodePath("award/key/Text")),
  };
  return table;
}

void GiftPanel::Awake() {
  NodePath::LinkNode(*this);
  giftdata = giftMgr::instance().GetDataById(kGiftRow);
  giftPanelNext->onClick.AddListener([] {
    UIManager::Instance().ClosePage(UIName::GiftPanel);
    UIManager::Instance().OpenPage(UIName::MainPanel);
  });
  // The video's callback may come after the page is gone, so it holds a Ref and tests it instead
  // of capturing this.
  engine::Ref<GiftPanel> self(*this);
  giftAddSpeed->onClick.AddListener([self] {
    ADManager::Instance().ShowVideoAd([self] {
      if (self) self->OnSpeedUpGranted();
    });
  });
  giftopen->onClick.AddListener([self] {
    ADManager::Instance().ShowVideoAd([self] {
      if (self) self->OnOpenGranted();
    });
  });
}

void GiftPanel::OnShow() {
  // Gives this showing its own number; a wait begun in an earlier one compares numbers and then
  // leaves this one open.
  ++showing_;
  GameDataStruct& data = Record();
  // A jar left full by the last showing starts over from empty, whether or not it was opened.
  if (IsFull(data.giftValue)) data.giftValue = 0;
  isAddSpeed = false;
  giftImage->SetFillAmount(data.giftValue);
  node->SetActive(false);
  // A fifth per showing: a jar at 0.4 goes to 0.6, and an empty one is full at the fifth showing
  // if no speed-up is used.
  GiftValueAdd(0.2f, 1);
  ShowJYBSchedule();
}

void GiftPanel::OnClose() {
  GameFlowMgr::Instance().Ready();
  if (JYBTips->gameObject().activeSelf()) JYBTips->gameObject().SetActive(false);
}

void GiftPanel::GiftValueAdd(float n, float duration) {
  float current = Record().giftValue;
  nextValue = std::min(current + n, 1.0f);
  // Repeated steps of 0.2 can end a hair under 1; the target is snapped so a full jar ends at
  // exactly 1 and reads 100%.
  if (IsFull(nextValue)) nextValue = 1;
  if (auto* tweens = scene().service<engine::TweenManager>())
    tweens->To(
        *this, [] { return Record().giftValue; }, [](float v) { Record().giftValue = v; }, nextValue,
        duration);
  else
    Record().giftValue = nextValue;
  isShowGiftAnimation = true;
}

void GiftPanel::Update() {
  effect->transform().RotateLocal({0, 0, 20 * scene().time().deltaTime});
  if (!isShowGiftAnimation) return;
  float value = Record().giftValue;
  giftValueText->SetText(std::to_string(std::lround(value * 100)) + "%");
  giftImage->SetFillAmount(value);
  // OnFillReached clears the flag tested above, so each fill is answered once and not on every
  // later frame.
  if (value >= nextValue) OnFillReached();
}

void GiftPanel::OnFillReached() {
  isShowGiftAnimation = false;
  bool full = IsFull(Record().giftValue);
  // After a speed-up the page has no more to offer unless the jar is full: 0.2 + 0.5 stops at 0.7
  // and the page closes itself, while 0.6 + 0.5 is capped at 1 and brings the open button.
  if (isAddSpeed) {
    if (!full) {
      CloseLater(showing_).BindTo(*this);
      return;
    }
    node->SetActive(true);
    OfferOpen();
    return;
  }
  node->SetActive(true);
  // The open button may still be on from an earlier full jar, so it is hidden first and comes back
  // only through OfferOpen.
  if (giftopen->gameObject().activeSelf()) giftopen->gameObject().SetActive(false);
  if (full) OfferOpen();
}

void GiftPanel::OfferOpen() {
  // The shake is decoration; the open button appears below with or without a tween manager.
  if (auto* tweens = scene().service<engine::TweenManager>()) {
    engine::ShakeSettings shake;
    shake.strength = glm::vec3(30);
    shake.vibrato = 30;
    shake.randomness = 10;
    shake.snapping = true;
    shake.fadeOut = true;
    tweens->ShakePosition(giftImage->transform(), 0.25f, shake);
  }
  giftopen->gameObject().SetActive(true);
}

void GiftPanel::OnSpeedUpGranted() {
  AnalysisManager::Instance().SendEvent(GameDefine::GiftSpeedAdd, "");
  node->SetActive(false);
  GiftValueAdd(0.5f, 1);
  // Read in OnFillReached, which runs from a later Update, so setting it after the fill has begun
  // is soon enough. OnShow clears it.
  isAddSpeed = true;
}

void GiftPanel::OnOpenGranted() {
  AnalysisManager::Instance().SendEvent(GameDefine::GiftOPen, "");
  // All the buttons go away while the prize is up, so the jar cannot be opened twice in one
  // showing.
  node->SetActive(false);
  giftbg->SetActive(false);
  giftImage->gameObject().SetActive(false);
  ShowAward(showing_).BindTo(*this);
}

engine::Task<void> GiftPanel::ShowAward(int showing) {
  // Comes before the draw, so the opening counts toward the second bar even when the jar pays
  // nothing.
  AdvanceJYBSchedule();
  std::optional<GiftAward> award = DrawGiftAward(giftdata, engine::Random::Global());
  // Stays null when nothing was drawn. SetShown skips a null, so the wait and the close below run
  // the same way without a prize.
  curAward = nullptr;
  if (award) {
    GameDataStruct& data = Record();
    PayGiftAward(*award, data);
    switch (award->kind) {
      case GiftAwardKind::Coin:
        curAward = awardCoin;
        giftAwardCoinText->SetText("×" + std::to_string(award->amount));
        break;
      case GiftAwardKind::Key:
        curAward = awardKey;
        giftAwardKeyText->SetText("×1");
        break;
      case GiftAwardKind::JYB:
        curAward = awardJYB;
        giftAwardJYBText->SetText("×1");
        break;
    }
    SetShown(curAward, true);
  }
  co_await engine::Delay(2.5);
  SetShown(curAward, false);
  // The jar is put back whatever the showing, because OnShow does not turn these two on again;
  // only the close below depends on the number.
  giftbg->SetActive(true);
  giftImage->gameObject().SetActive(true);
  if (showing == showing_) CloseToMainMenu();
}

engine::Task<void> GiftPanel::CloseLater(int showing) {
  co_await engine::Delay(1.5);
  // If the page was closed and shown again during the wait, the numbers differ and the new showing
  // is left alone.
  if (showing == showing_) CloseToMainMenu();
}

void GiftPanel::CloseToMainMenu() {
  UIManager::Instance().ClosePage(UIName::GiftPanel);
  UIManager::Instance().OpenPage(UIName::MainPanel);
}

void GiftPanel::ShowJYBSchedule() {
  float count = Record().giftOpenCount;
  // The count is kept as a fraction and shown in fifths: 0.6 * 5 rounds to 3, so the text reads
  // 3/5. Rounding also hides small float errors.
  JYBScheduleText->SetText("<color=#00AEFF>" + std::to_string(std::lround(count * 5)) + "</color>/5");
  JYBSlider->SetFillAmount(count);
}

void GiftPanel::AdvanceJYBSchedule() {
  float end = Record().giftOpenCount + 0.2f;
  // Runs when the bar has reached its new value. A full bar pays one JYB, goes back to 0 and turns
  // on the tip, which OnClose hides; the redraw comes last so that the emptied bar is what shows.
  auto finish = [this] {
    GameDataStruct& data = Record();
    if (IsFull(data.giftOpenCount)) {
      data.JYB = record_counts::SaturatingAdd(data.JYB, 1);
      data.giftOpenCount = 0;
      JYBTips->gameObject().SetActive(true);
    }
    ShowJYBSchedule();
  };
  auto* tweens = scene().service<engine::TweenManager>();
  if (!tweens) {
    Record().giftOpenCount = end;
    finish();
    return;
  }
  // The bar takes 1.2 s, inside the 2.5 s that ShowAward waits, so it can finish and show the tip
  // before the page closes.
  tweens
      ->To(
          *this, [] { return Record().giftOpenCount; }, [](float v) { Record().giftOpenCount = v; }, end,
          1.2f)
      .OnUpdate([this] { ShowJYBSchedule(); })
      .OnComplete(finish);
}

#include "game/ui/game_main.h"

#include <memory>
#include <stdexcept>

#include "engine/assets/instantiate.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/actors/camera_ctrl.h"
#include "game/core/event_center.h"
#include "game/core/game_loader.h"
#include "game/core/rest_level_type.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/services/ad_manager.h"
#include "game/services/offline_ad_module.h"
#include "game/services/offline_video_view.h"
#include "game/ui/game_language.h"
#include "game/ui/page_focus.h"
#include "game/ui/screens/pause_panel.h"
#include "game/ui/screens/scroll_text.h"
#include "game/ui/ui_manager.h"

namespace {

struct PageRow {
  UIName key;
  const char* assetName;
  UIWindowType layer;
  bool createdAtTop;  // made at the top of the scene, then moved under its layer
};

// Key and asset name are separate values: the key DeFeatPanel loads the asset "DefeatPanel".
constexpr PageRow kPages[] = {
    {UIName::MainPanel, "MainPanel", UIWindowType::Bottom, false},
    {UIName::SetPanel, "SetPanel", UIWindowType::Top2, false},
    {UIName::GameRunningPanel, "GameRunningPanel", UIWindowType::Normal, false},
    {UIName::SelectBallPanel, "SelectBallPanel", UIWindowType::Normal, false},
    {UIName::VideoCoin, "VideoCoin", UIWindowType::Normal2, false},
    {UIName::GiftPanel, "GiftPanel", UIWindowType::Normal, false},
    {UIName::PasslvPanel, "PasslvPanel", UIWindowType::Normal, false},
    {UIName::BoxPanel, "BoxPanel", UIWindowType::Normal, false},
    {UIName::TopUI, "TopUI", UIWindowType::Top, false},
    {UIName::ScrollText, "ScrollText", UIWindowType::Top3, true},
    {UIName::DeFeatPanel, "DefeatPanel", UIWindowType::Top2, true},
    {UIName::TrialPanel, "TrialPanel", UIWindowType::Top2, true},
    {UIName::Loading, "Loading", UIWindowType::Top3, true},
    // Above the HUD and below the settings it opens.
    {UIName::PausePanel, "PausePanel", UIWindowType::Popup, false},
};

// Where a chain goes on past a page that cannot be loaded: what closing the page would have led
// to. The level-passed chain ends in Ready on the next level, a fall at zero lives in the
// defeat screen's free revive (a restart with one life).
struct ChainStep {
  UIName key;
  void (*goOn)();
};

constexpr ChainStep kChainSteps[] = {
    {UIName::BoxPanel, [] { UIManager::Instance().OpenPage(UIName::PasslvPanel); }},
    {UIName::PasslvPanel, [] { UIManager::Instance().OpenPage(UIName::GiftPanel); }},
    {UIName::GiftPanel,
     [] {
       GameFlowMgr::Instance().Ready();
       UIManager::Instance().OpenPage(UIName::MainPanel);
     }},
    {UIName::DeFeatPanel, [] { EventCenter::Broadcast(UIEvent::BallRestType, RestLevelType::NormalRest); }},
};

constexpr const char* kPageFailedMessage = "这个页面加载失败了，已跳过";

// The pages Escape closes, each by pressing its own close control, so the page's flow runs as if
// tapped. The pass-and-reward chain and the defeat screen have no way back and are left alone.
struct DialogRow {
  UIName key;
  const char* closePath;
};

// SelectBallPanel has two rows for one page. TopDialog replaces its choice only for a strictly
// higher place, so of two usable rows for the same page the earlier one wins; swapping them would
// close the page while its question is still open.
constexpr DialogRow kDialogs[] = {
    {UIName::SetPanel, "bg/close"},
    {UIName::VideoCoin, "bg/close"},
    {UIName::TrialPanel, "bg/close"},
    {UIName::SelectBallPanel, "combg/comfirm/close"},  // the purchase question first
    {UIName::SelectBallPanel, "close"},
};

// The open dialog drawn on top: the highest layer, then the last among its siblings.
const DialogRow* TopDialog() {
  UIManager& ui = UIManager::Instance();
  const DialogRow* top = nullptr;
  // Below any real place, so the first usable row is taken.
  std::pair<int, int> topPlace{-1, -1};
  for (const DialogRow& row : kDialogs) {
    if (!ui.isOpen(row.key)) continue;
    engine::GameObject* button = ui.pages.at(row.key)->_pageGo->FindPath(row.closePath);
    // A dialog counts only while its close control is visible; this skips the purchase question's
    // row when the question is not showing.
    if (!button || !button->activeInHierarchy()) continue;
    engine::Transform& page = ui.pages.at(row.key)->_pageGo->transform();
    engine::Transform* layer = page.parent();
    // Pairs compare the layer first and the sibling second: {5, 0} lies above {4, 3}. This relies
    // on the layer roots being ordered among their siblings as they are drawn.
    std::pair<int, int> place{layer ? layer->siblingIndex() : 0, page.siblingIndex()};
    if (place > topPlace) {
      top = &row;
      topPlace = place;
    }
  }
  return top;
}

void PressButtonAt(engine::GameObject& root, std::string_view path) {
  engine::GameObject* node = root.FindPath(path);
  auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr;
  // Goes through the button's own listeners, and a missing or non-interactable button makes the
  // press do nothing.
  if (button && button->IsInteractable()) button->onClick.Invoke();
}

void PressClose(const DialogRow& row) {
  // at() throws for an unregistered key; rows from TopDialog have already passed isOpen.
  PressButtonAt(*UIManager::Instance().pages.at(row.key)->_pageGo, row.closePath);
}

engine::Scene& ActiveScene() {
  engine::Scene* scene = engine::Scene::Active();
  if (!scene) throw std::logic_error("no active scene for the pages");
  return *scene;
}

}  // namespace

// The desktop's stand-in video lies over every page, a run's HUD included.
OfflineVideoView* GameMain::VideoOnScreen() {
  ADManager& ads = ADManager::Instance();
  if (!ads._currentChannel) return nullptr;
  auto* offline = dynamic_cast<OfflineAdModule*>(&ads._currentModule());
  return offline ? offline->view() : nullptr;
}

void GameMain::Awake() {
  UIManager& ui = UIManager::Instance();
  for (const PageRow& row : kPages) {
    std::string assetName = row.assetName;
    UIWindowType layer = row.layer;
    OpenPageCallback loader =
        row.createdAtTop
            ? OpenPageCallback(
                  [assetName, layer](engine::Transform&) { return LoadPageAtTop(assetName, layer); })
            : OpenPageCallback([assetName, layer](engine::Transform&) { return LoadPage(assetName, layer); });
    auto bean = std::make_unique<PageBean>(row.key, std::move(loader));
    for (const ChainStep& step : kChainSteps)
      if (step.key == row.key) bean->goOn = step.goOn;
    ui.RegistPage(row.key, std::move(bean));
  }
  // The marquee cannot tell of its own failure.
  ui.onPageFailed = [](UIName key) {
    if (key != UIName::ScrollText) ScrollText::ShowMessage(kPageFailedMessage);
  };
  ui.OpenPage(UIName::MainPanel);
  ui.OpenPage(UIName::TopUI);
  ui.OpenPage(UIName::GameRunningPanel);
}

std::vector<std::string> GameMain::PageKeys() {
  std::vector<std::string> keys;
  for (const PageRow& row : kPages) keys.push_back(GameLoader::UIKey(row.assetName));
  return keys;
}

// The parameters are taken by value because the coroutine suspends at co_await and must still own
// them when it resumes.
engine::Task<engine::GameObject*> GameMain::LoadPage(std::string assetName, UIWindowType layer) {
  PrefabRef prefab = co_await GameLoader::Instance().LoadUI(assetName);
  // Looked up after the wait, so no pointer to the root is held across the suspension.
  engine::ui::RectTransform* root = UIManager::Instance().GetTargetWindowRoot(layer);
  engine::GameObject& page = engine::Instantiate(ActiveScene(), *prefab, &root->gameObject());
  co_return &page;
}

engine::Task<engine::GameObject*> GameMain::LoadPageAtTop(std::string assetName, UIWindowType layer) {
  PrefabRef prefab = co_await GameLoader::Instance().LoadUI(assetName);
  engine::ui::RectTransform* root = UIManager::Instance().GetTargetWindowRoot(layer);
  engine::GameObject& page = engine::Instantiate(ActiveScene(), *prefab);
  page.SetParent(&root->gameObject(), true);
  co_return &page;
}

void GameMain::NoticeSaveState() {
  const bool failing = GameData::Instance().saveFailing();
  if (failing == failingShown_) return;
  failingShown_ = failing;
  const char* message = failing ? kSaveFailedMessage : kSavedAgainMessage;
  UIManager::Instance().OpenPage(UIName::ScrollText, [message](engine::GameObject& page) {
    GameLanguage::ScrollText = message;
    if (auto* marquee = page.GetComponent<ScrollText>()) marquee->isUpdate = true;
  });
}

void GameMain::Update() {
  // The log alone is no place to learn that progress is not kept.
  NoticeSaveState();
  SteerPageFocus(scene());
  const engine::Input* input = scene().service<engine::Input>();
  if (!input) return;
  if (input->GetKeyDown(engine::Key::Escape))
    OnBackKey();
  else if (input->GetKeyDown(engine::Key::P))
    OnPauseKey();
}

bool GameMain::InRun() {
  CameraCtrl* camera = GameFlowMgr::Instance()._cameraCtrl.get();
  UIManager& ui = UIManager::Instance();
  // An open pause page does not make this false, so callers that open the pause check for it
  // themselves.
  return camera && camera->state() == GamePlayState::Playing && ui.isOpen(UIName::GameRunningPanel) &&
         !ui.isOpen(UIName::DeFeatPanel) && !VideoOnScreen();
}

void GameMain::PauseRunIfAny() {
  // IsHolding keeps repeated triggers, such as focus loss followed by an app pause, from opening
  // the pause page again.
  if (InRun() && !PausePanel::IsHolding()) PausePanel::OpenPause();
}

void GameMain::OnPauseKey() {
  // With a dialog over the pause page, P falls to PauseRunIfAny, which does nothing because the
  // pause already holds; the dialog stays until it is closed.
  if (PausePanel::IsHolding() && !TopDialog())
    UIManager::Instance().ClosePage(UIName::PausePanel);
  else
    PauseRunIfAny();
}

void GameMain::OnBackKey() {
  UIManager& ui = UIManager::Instance();
  // The branches run from the topmost thing on screen downwards, and just one of them acts per
  // press.
  if (OfflineVideoView* video = VideoOnScreen()) {
    PressButtonAt(video->gameObject(), "Backdrop/close");  // given up: no reward
  } else if (const DialogRow* dialog = TopDialog()) {
    PressClose(*dialog);
  } else if (ui.isOpen(UIName::PausePanel)) {
    // Tested before InRun, which can still be true beneath the pause page and would open it again
    // instead of closing it.
    ui.ClosePage(UIName::PausePanel);  // go on, or stay in the game
  } else if (InRun()) {
    PausePanel::OpenPause();
  } else if (ui.isOpen(UIName::MainPanel)) {
    PausePanel::OpenQuitQuestion();
  }
}

void GameMain::OnApplicationQuit() { GameData::Instance().Save(); }

void GameMain::OnApplicationFocus(bool hasFocus) {
  // Saved before the pause page opens, so the record is written whether or not a run is on.
  if (!hasFocus) GameData::Instance().Save();
  if (!hasFocus) PauseRunIfAny();
}

void GameMain::OnApplicationPause(bool paused) {
  // Runs on resuming as well as on pausing.
  GameData::Instance().Save();
  if (paused) PauseRunIfAny();
}

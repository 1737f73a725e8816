/*
 * Works out which buttons the keys' focus may move among from what is on screen at the moment of
 * the call. SteerPageFocus hands the canvas system a scope built afresh from the open pages, so no
 * state is kept here between calls. A page can win the focus only if it has a row in kFocusPages.
 */
#include "game/ui/page_focus.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_system.h"
#include "game/services/offline_video_view.h"
#include "game/ui/game_main.h"
#include "game/ui/ui_manager.h"

namespace {

struct FocusRow {
  UIName key;
  std::string_view modal;  // a question inside the page that holds the focus while it shows
  std::initializer_list<std::string_view> first;  // the first of these that shows takes it first
  bool canRest;
};

// In a row with a modal, the modal's own path comes first in the list; otherwise the focus could
// start on a node outside the modal that ScopeOf has made the root.
const FocusRow kFocusPages[] = {
    {UIName::PausePanel, "quit", {"quit/no", "pause/resume"}, false},
    {UIName::SetPanel, "", {"bg/sound/Slider"}, false},
    {UIName::DeFeatPanel, "", {"rest"}, false},
    {UIName::TrialPanel, "", {"trialBtn"}, false},
    {UIName::VideoCoin, "", {"bg/Button"}, false},
    {UIName::SelectBallPanel, "combg", {"combg/comfirm/comBtn", "select/ScrollView/Viewport/Content"}, false},
    {UIName::GiftPanel, "", {"node/open", "node/next"}, false},
    {UIName::BoxPanel, "", {"boxList", "node/next"}, false},
    {UIName::PasslvPanel, "", {"node/next"}, false},
    {UIName::MainPanel, "", {"mainOther/selectBall"}, true},
};

bool HasButton(engine::GameObject& node) {
  std::vector<engine::ui::Button*> buttons;
  node.GetComponentsInChildren<engine::ui::Button>(buttons);
  for (engine::ui::Button* b : buttons)
    if (b->IsInteractable()) return true;
  return false;
}

engine::ui::FocusScope ScopeOf(const FocusRow& row, engine::GameObject& page) {
  engine::ui::FocusScope scope;
  engine::GameObject* modal = row.modal.empty() ? nullptr : page.FindPath(row.modal);
  // While the modal shows, it replaces the page as root, which leaves the page's other buttons out
  // of the scope. The paths in `first` are still looked up from the page, hence their full form.
  scope.roots.push_back(modal && modal->activeInHierarchy() ? modal : &page);
  scope.canRest = row.canRest;
  for (std::string_view path : row.first)
    if (engine::GameObject* first = page.FindPath(path);
        first && first->activeInHierarchy() && HasButton(*first)) {
      scope.first = first;
      break;
    }
  // The top bar's buttons ride with the menu under it.
  UIManager& ui = UIManager::Instance();
  if (row.key == UIName::MainPanel && ui.isOpen(UIName::TopUI))
    scope.roots.push_back(ui.pages.at(UIName::TopUI)->_pageGo.get());
  return scope;
}

// The order of the checks matters: a run in play or the loading page gives an empty scope before
// anything else is looked at, then a video takes the focus over every page, and only then do the
// open pages compete.
engine::ui::FocusScope ScopeNow() {
  UIManager& ui = UIManager::Instance();
  // A paused run is still a run, but its pause page is up.
  if ((GameMain::InRun() && !ui.isOpen(UIName::PausePanel)) || ui.isOpen(UIName::Loading)) return {};
  if (OfflineVideoView* video = GameMain::VideoOnScreen()) return {{&video->gameObject()}, nullptr, false};
  // The open page drawn on top: the highest layer, then the last among its siblings.
  const FocusRow* top = nullptr;
  // Lower than any real place, so the first open page found always beats it. Pairs compare the
  // layer first: {3, 0} wins over {2, 5}.
  std::pair<int, int> topPlace{-1, -1};
  for (const FocusRow& row : kFocusPages) {
    if (!ui.isOpen(row.key)) continue;
    engine::GameObject* page = ui.pages.at(row.key)->_pageGo.get();
    if (!page || !page->activeInHierarchy()) continue;
    engine::Transform* layer = page->transform().parent();
    std::pair<int, int> place{layer ? layer->siblingIndex() : 0, page->transform().siblingIndex()};
    if (place > topPlace) top = &row, topPlace = place;
  }
  if (!top) return {};
  return ScopeOf(*top, *ui.pages.at(top->key)->_pageGo);
}

}  // namespace

void SteerPageFocus(engine::Scene& scene) {
  if (auto* canvases = scene.service<engine::ui::CanvasSystem>()) canvases->focus().SetScope(ScopeNow());
}

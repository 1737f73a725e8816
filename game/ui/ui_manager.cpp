/*
 * Builds the UI canvas and its layer nodes, and takes pages through loading, showing, hiding and
 * destroying. Awake has to run before a page or layer is requested, because it sets rootTrans, the
 * parent handed to page loaders and used for layer nodes. What is known of a page sits in its
 * PageBean in `pages`: OpenPageAsync writes the window, the page object and the loading and
 * failure flags, and later opens and closes choose their path from them. A key must be registered
 * before it is opened, since pages.at throws on an unknown one.
 */
#include "game/ui/ui_manager.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_tools.h"

void UIManager::Awake() {
  engine::GameObject& holder = gameObject();
  auto& scaler = holder.AddComponent<engine::ui::CanvasScaler>();
  scaler.uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = resolution;
  scaler.screenMatchMode = engine::ui::CanvasScaler::MatchMode::MatchWidthOrHeight;
  scaler.matchWidthOrHeight = matchWidthOrHeight;
  auto& canvas = holder.AddComponent<engine::ui::Canvas>();
  canvas.SetRenderMode(renderType == UIRenderType::overlay
                           ? engine::ui::Canvas::RenderMode::ScreenSpaceOverlay
                           : engine::ui::Canvas::RenderMode::ScreenSpaceCamera);
  rootTrans = &holder.transform();
  InitWindowRoot();
}

void UIManager::Init() { InitWindowRoot(); }

// Gives each layer an entry with an empty root and its own number as startDepth, 300 for Popup.
// The node itself waits for GetTargetWindowRoot.
void UIManager::InitWindowRoot() {
  for (UIWindowType type : kAllWindowTypes)
    m_WindowRootDic[type] = WindowRootInfo{{}, static_cast<int>(type)};
}

void UIManager::RegistPage(UIName key, std::unique_ptr<PageBean> page) {
  if (!pages.emplace(key, std::move(page)).second)
    throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                std::string(EnumName(key)));
}

engine::ui::RectTransform* UIManager::GetTargetWindowRoot(UIWindowType windowType) {
  auto found = m_WindowRootDic.find(windowType);
  if (found == m_WindowRootDic.end()) return nullptr;
  WindowRootInfo& info = found->second;
  if (!info.root) {
    engine::GameObject& node = scene().CreateObject(std::to_string(static_cast<int>(windowType)));
    UITools::AddChildToTarget(rootTrans, &node.transform(), true, true);
    auto& rect = node.AddComponent<engine::ui::RectTransform>();
    UITools::FillInCanvas(&rect);
    info.root = engine::Ref<engine::ui::RectTransform>(rect);
    // The node must already be a child of rootTrans here, because SetItemIndex counts it among the
    // children when it works out the last place.
    node.transform().SetSiblingIndex(SetItemIndex(*rootTrans, static_cast<int>(windowType)));
  }
  return info.root.get();
}

// Finds the first child whose number is above id, or else the last index. With children 100, 500
// and the new 300, 500 is the first above 300, so the result is 1 and the order becomes 100, 300,
// 500. std::stoi throws on a name that does not start with a number.
int UIManager::SetItemIndex(engine::Transform& parent, int id) {
  const auto& children = parent.gameObject().children();
  for (std::size_t i = 0; i < children.size(); ++i)
    if (std::stoi(children[i]->name()) > id) return static_cast<int>(i);
  return children.empty() ? 0 : static_cast<int>(children.size()) - 1;
}

void UIManager::OpenPage(UIName key, PageOpenedCallback callback) {
  engine::Log("Open Page: " + std::string(EnumName(key)));
  OpenPageAsync(key, std::move(callback)).BindTo(*this);
}

engine::Task<void> UIManager::OpenPageAsync(UIName key, PageOpenedCallback callback) {
  // A page already showing is only raised and passed to the callback; OnShow does not run again.
  if (isOpen(key)) {
    engine::GameObject& page = *pages.at(key)->_pageGo;
    BringGoToFront(page);
    if (callback) callback(page);
    co_return;
  }
  if (isLoad(key)) {
    PageBean& bean = *pages.at(key);
    engine::GameObject& page = *bean._pageGo;
    page.SetActive(true);
    BringGoToFront(page);
    if (callback) callback(page);
    bean.window->OnShow();
    co_return;
  }
  PageBean& bean = *pages.at(key);
  if (bean.loadFailed) {
    if (bean.goOn) bean.goOn();
    co_return;
  }
  // A second open during the load ends here, so the page is not made twice; this call's callback
  // is not run.
  if (bean.isLoading) co_return;
  bean.isLoading = true;
  engine::Ref<engine::GameObject> made;
  std::optional<std::string> error;
  try {
    engine::GameObject* page = co_await bean.openPageCallback(*rootTrans);
    if (!page) throw std::runtime_error("its loader made nothing");
    // Held before the steps below, which can throw, so that the failure branch can destroy a page
    // that was made but not finished.
    made = engine::Ref<engine::GameObject>(*page);
    BaseWindow* window = page->GetComponent<BaseWindow>();
    bean.window = window ? engine::Ref<BaseWindow>(*window) : engine::Ref<BaseWindow>();
    if (window) window->InitProperty();
    NormalizeUI(*page);
  } catch (const std::exception& e) {
    error = e.what();
  }
  bean.isLoading = false;
  if (error) {
    if (made) scene().DestroyImmediate(*made);
    bean.window = {};
    // Nothing here clears this flag, so later opens skip the loader and go straight to goOn.
    bean.loadFailed = true;
    engine::Logf("page {} not loaded: {}", EnumName(key), *error);
    if (onPageFailed) onPageFailed(key);
    if (bean.goOn) bean.goOn();
    co_return;
  }
  engine::GameObject* page = made.get();
  BaseWindow* window = bean.window.get();
  page->SetActive(true);
  bean._pageGo = engine::Ref<engine::GameObject>(*page);
  // The callback runs before OnShow, as it does for a hidden page above, so OnShow sees whatever
  // the callback set up.
  if (callback) callback(*page);
  if (window) window->OnShow();
}

// With destroy, a loaded page is closed and removed even when hidden; one not yet loaded falls
// through and nothing happens, as isOpen needs isLoad. Without destroy, the page is only
// deactivated and can be shown again without loading.
void UIManager::ClosePage(UIName key, bool destroy) {
  if (destroy) {
    PageBean& bean = *pages.at(key);
    if (bean.isLoaded()) {
      bean.window->OnClose();
      scene().DestroyImmediate(*bean._pageGo);
      return;
    }
  }
  if (isOpen(key)) {
    PageBean& bean = *pages.at(key);
    bean.window->OnClose();
    bean._pageGo->SetActive(false);
  }
}

void UIManager::NormalizeUI(engine::GameObject& go) {
  go.transform().SetLocalPosition(glm::vec3(0.0f));
  go.transform().SetLocalScale(glm::vec3(1.0f));
  auto* rect = go.GetComponent<engine::ui::RectTransform>();
  // OpenPageAsync calls this inside its try block, so a page without a RectTransform counts as a
  // failed load.
  if (!rect) throw std::runtime_error("page " + go.name() + " is not a UI rectangle");
  rect->SetOffsetMin(glm::vec2(0.0f));
  rect->SetOffsetMax(glm::vec2(0.0f));
}

// Later siblings draw on top, so the node takes the last index: 2 among three children. A node
// without a parent stays as it is.
void UIManager::BringGoToFront(engine::GameObject& node) {
  if (engine::Transform* parent = node.transform().parent())
    node.transform().SetSiblingIndex(static_cast<int>(parent->gameObject().children().size()) - 1);
}

bool UIManager::isLoad(UIName key) const {
  auto found = pages.find(key);
  return found != pages.end() && found->second->isLoaded();
}

bool UIManager::isOpen(UIName key) const { return isLoad(key) && pages.at(key)->isOpen(); }

BaseWindow* UIManager::Window(UIName key) const {
  auto found = pages.find(key);
  return found == pages.end() ? nullptr : found->second->window.get();
}

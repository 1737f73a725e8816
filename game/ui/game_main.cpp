#include "game/ui/game_main.h"

#include <memory>
#include <stdexcept>

#include "engine/assets/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_loader.h"
#include "game/data/game_data.h"
#include "game/ui/ui_manager.h"

namespace {

struct PageRow {
  UIName key;
  const char* assetName;
  UIWindowType layer;
  bool createdAtTop;  // made at the top of the scene, then moved under its layer
};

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
};

engine::Scene& ActiveScene() {
  engine::Scene* scene = engine::Scene::Active();
  if (!scene) throw std::logic_error("no active scene for the pages");
  return *scene;
}

}  // namespace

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
    ui.RegistPage(row.key, std::make_unique<PageBean>(row.key, std::move(loader)));
  }
  ui.OpenPage(UIName::MainPanel);
  ui.OpenPage(UIName::TopUI);
  ui.OpenPage(UIName::GameRunningPanel);
}

engine::Task<engine::GameObject*> GameMain::LoadPage(std::string assetName, UIWindowType layer) {
  PrefabRef prefab = co_await GameLoader::Instance().LoadUI(assetName);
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

void GameMain::OnApplicationQuit() { GameData::Instance().Save(); }

void GameMain::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) GameData::Instance().Save();
}

void GameMain::OnApplicationPause(bool) { GameData::Instance().Save(); }

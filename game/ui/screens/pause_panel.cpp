#include "game/ui/screens/pause_panel.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/actors/camera_ctrl.h"
#include "game/flow/game_flow_mgr.h"
#include "game/ui/ui_manager.h"

namespace {

bool holding = false;

// Game time stops with the time scale; the camera rig stops too, or a drag over the overlay
// would pile up a push for the first step after the pause.
void HoldRun(bool hold) {
  if (holding == hold) return;
  holding = hold;
  if (engine::Scene* scene = engine::Scene::Active()) scene->time().timeScale = hold ? 0.0f : 1.0f;
  if (CameraCtrl* camera = GameFlowMgr::Instance()._cameraCtrl.get()) camera->SetEnabled(!hold);
}

void Open(PausePanel::Mode mode) {
  UIManager::Instance().OpenPage(UIName::PausePanel, [mode](engine::GameObject& page) {
    if (auto* panel = page.GetComponent<PausePanel>()) panel->mode = mode;
  });
}

}  // namespace

const NodeBindings<PausePanel>& PausePanel::Bindings() {
  using P = PausePanel;
  static const NodeBindings<P> table{
      NodeField<P>("pauseGroup", &P::pauseGroup, NodePath("pause")),
      NodeField<P>("quitGroup", &P::quitGroup, NodePath("quit")),
      NodeField<P>("resumeBtn", &P::resumeBtn, NodePath("pause/resume")),
      NodeField<P>("setBtn", &P::setBtn, NodePath("pause/settings")),
      NodeField<P>("menuBtn", &P::menuBtn, NodePath("pause/menu")),
      NodeField<P>("quitBtn", &P::quitBtn, NodePath("quit/yes")),
      NodeField<P>("stayBtn", &P::stayBtn, NodePath("quit/no")),
  };
  return table;
}

void PausePanel::OpenPause() {
  HoldRun(true);
  Open(Mode::Pause);
}

void PausePanel::OpenQuitQuestion() { Open(Mode::Quit); }

bool PausePanel::IsHolding() { return holding; }

void PausePanel::Awake() {
  NodePath::LinkNode(*this);
  auto close = [] { UIManager::Instance().ClosePage(UIName::PausePanel); };
  resumeBtn->onClick.AddListener(close);
  setBtn->onClick.AddListener([] { UIManager::Instance().OpenPage(UIName::SetPanel); });
  menuBtn->onClick.AddListener([this] { BackToMenu(); });
  quitBtn->onClick.AddListener([] {
    if (engine::Scene* scene = engine::Scene::Active()) scene->RequestQuit();
  });
  stayBtn->onClick.AddListener(close);
}

void PausePanel::OnShow() {
  pauseGroup->SetActive(mode == Mode::Pause);
  quitGroup->SetActive(mode == Mode::Quit);
}

void PausePanel::OnClose() {
  UIManager::Instance().ClosePage(UIName::SetPanel);
  if (mode == Mode::Pause) HoldRun(false);
}

// The run is given up where it stands, as a fall would end it but without the life: the ball
// back on its born point, the HUD closed and the menu open.
void PausePanel::BackToMenu() {
  UIManager::Instance().ClosePage(UIName::PausePanel);
  GameFlowMgr::Instance().Ready();
  UIManager::Instance().ClosePage(UIName::GameRunningPanel);
  UIManager::Instance().OpenPage(UIName::MainPanel);
}

/*
 * Runs the trial offer around a preview studio that is active only while the page is open. OnShow
 * chooses between spawning a new ball with the trial and decline buttons and showing the current
 * one with only the shop button, going by isTrial and the parity of trialcount. The page is left
 * by OnTrial after a video, by OnAbandon or by TrunShop. OnClose counts the closing and puts the
 * studio away.
 */
#include "game/ui/screens/trial_panel.h"

#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/overlay_painter.h"
#include "engine/scene/scene.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/core/game_object_holder.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/services/ad_manager.h"
#include "game/ui/photo_studio.h"
#include "game/ui/ui_manager.h"

const NodeBindings<TrialPanel>& TrialPanel::Bindings() {
  using P = TrialPanel;
  static const NodeBindings<P> table{
      NodeField<P>("trialBtn", &P::trialBtn, NodePath("trialBtn")),
      NodeField<P>("abandonBtn", &P::abandonBtn, NodePath("abandonBtn")),
      NodeField<P>("closeBtn", &P::closeBtn, NodePath("bg/close")),
      NodeField<P>("gobtn", &P::gobtn, NodePath("goShop")),
      NodeField<P>("r", &P::r, NodePath("raw")),
  };
  return table;
}

void TrialPanel::Awake() {
  NodePath::LinkNode(*this);
  abandonBtn->onClick.AddListener([this] { OnAbandon(); });
  closeBtn->onClick.AddListener([this] { OnAbandon(); });
  trialBtn->onClick.AddListener([this] { OnTrial(); });
  gobtn->onClick.AddListener([this] { TrunShop(); });
  photoStudio = GameObjectHolder::Instance().photoStudio;
  // The studio camera's target is shown through the canvas's painter.
  // The studio is hidden between offers, where a scene-wide search does not look.
  engine::GameObject* camObject =
      photoStudio ? photoStudio->gameObject().FindDeep("TrialSphereCamera") : nullptr;
  // Covers both a missing studio and one without this camera below it.
  if (!camObject) camObject = scene().Find("TrialSphereCamera");
  auto* cam = camObject ? camObject->GetComponent<engine::Camera>() : nullptr;
  // The scene hands out the general painter, while Wrap is called on the overlay one. The cast
  // gives null for another kind or none, and the picture is then left unset with a log line.
  auto* painter = dynamic_cast<engine::OverlayPainter*>(scene().service<engine::ui::UiPainter>());
  if (cam && cam->targetTexture && painter)
    r->SetTexture(painter->Wrap(cam->targetTexture->texture()));
  else
    engine::Log("TrialPanel: no render target of \"TrialSphereCamera\" to show");
}

engine::GameObject* TrialPanel::studioObject() const {
  return photoStudio ? &photoStudio->gameObject() : nullptr;
}

void TrialPanel::OnShow() {
  // The studio was switched off by the last OnClose, so it is woken before a ball is spawned or
  // shown in it.
  if (engine::GameObject* studio = studioObject()) studio->SetActive(true);
  engine::Log(r->gameObject().name());
  bool offerNew = true;
  // Outside a trial the count restarts at 0 and a new ball is offered. Accepting it closes the
  // page and makes the count 1, so the next offer during that trial is odd and shows the shop
  // button; after a visit to the shop the count is 2 and a new ball comes up again.
  if (!GameData::Instance().isTrial)
    trialcount = 0;
  else
    offerNew = trialcount % 2 == 0;
  if (offerNew) {
    if (photoStudio) photoStudio->SpawnSphere().BindTo(*photoStudio);
    abandonBtn->gameObject().SetActive(true);
    trialBtn->gameObject().SetActive(true);
    gobtn->gameObject().SetActive(false);
  } else {
    if (photoStudio) photoStudio->isShow = true;
    abandonBtn->gameObject().SetActive(false);
    trialBtn->gameObject().SetActive(false);
    gobtn->gameObject().SetActive(true);
  }
}

void TrialPanel::OnTrial() {
  // The video can outlast the page, so the panel is held by a Ref and looked up again when the
  // video is done. A lost panel or studio gives id 0, the same as no ball.
  ADManager::Instance().ShowVideoAd([self = engine::Ref<TrialPanel>(this)] {
    TrialPanel* panel = self.get();
    int id = panel && panel->photoStudio ? panel->photoStudio->GetCurShowSphereId() : 0;
    if (id == 0) return;  // nothing was offered: there is no ball to lend
    EventCenter::Broadcast(UIEvent::TrialSphere, id);
    UIManager::Instance().ClosePage(UIName::TrialPanel);
  });
}

void TrialPanel::OnAbandon() {
  // Cancels the 1 that OnClose adds, so declining leaves the parity as it was.
  trialcount -= 1;
  UIManager::Instance().ClosePage(UIName::TrialPanel);
  GameData& data = GameData::Instance();
  if (!data.isTrial) {
    GameFlowMgr::Instance().BeginGame(false);
  } else {
    // Cleared before the broadcast, so listeners that check isTrial already find the trial over.
    data.isTrial = false;
    EventCenter::Broadcast(GameEvents::AmendSphere);
  }
}

void TrialPanel::TrunShop() {
  // Set before the shop opens, so the flag is there when the page first shows.
  GameData::Instance().isSelectGet = true;
  UIManager::Instance().OpenPage(UIName::SelectBallPanel);
  UIManager::Instance().ClosePage(UIName::TrialPanel);
  UIManager::Instance().ClosePage(UIName::MainPanel);
}

void TrialPanel::OnClose() {
  trialcount += 1;
  // Cleared on closing, whichever button led here, so the flow no longer counts the offer as
  // showing.
  GameFlowMgr::Instance().isShowTrial = false;
  if (engine::GameObject* studio = studioObject()) studio->SetActive(false);
}

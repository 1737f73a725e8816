/*
 * Slides a message panel up to a target height, holds it there for a while and closes the page.
 * ShowMessage leaves the text in GameLanguage::ScrollText and sets isUpdate; Judge, run at the
 * head of each Update, picks that up and starts the slide over, so a message sent during another
 * replaces it. Start records the panel's resting position, which ResetPanel restores on a new
 * message and on closing.
 */
#include "game/ui/screens/scroll_text.h"

#include <fmt/format.h>

#include <string>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/game_language.h"
#include "game/ui/ui_manager.h"

namespace {

std::string Show(glm::vec3 p) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z); }

}  // namespace

const NodeBindings<ScrollText>& ScrollText::Bindings() {
  static const NodeBindings<ScrollText> table{
      NodeField<ScrollText>("targetPos", &ScrollText::targetPos, NodePath("target")),
      NodeField<ScrollText>("textPanel", &ScrollText::textPanel, NodePath("Image")),
      NodeField<ScrollText>("text", &ScrollText::text, NodePath("Image/Text")),
  };
  return table;
}

void ScrollText::ShowMessage(std::string message) {
  UIManager::Instance().OpenPage(UIName::ScrollText,
                                 [message = std::move(message)](engine::GameObject& page) {
                                   GameLanguage::ScrollText = message;
                                   if (auto* marquee = page.GetComponent<ScrollText>())
                                     marquee->isUpdate = true;
                                 });
}

void ScrollText::Awake() {
  NodePath::LinkNode(*this);
  engine::Log("awake:" + Show(textPanel->transform().position()));
}

void ScrollText::Start() {
  // Placed for the current screen before the two heights are read.
  if (engine::ui::Canvas* canvas = engine::ui::Canvas::RootOf(gameObject())) canvas->Layout();
  mPos = textPanel->transform().position();
  distance = targetPos->transform().position();
  // Until this is set mPos has not been read, and ResetPanel must not move the panel to it.
  started_ = true;
  engine::Log("start:" + Show(mPos));
}

void ScrollText::OnShow() { ScrollControll(); }

void ScrollText::ScrollControll() {
  isDisPlay = true;
  text->SetText(GameLanguage::ScrollText);
}

void ScrollText::Judge() {
  // Both flags are needed: isUpdate says a message waits, isDisPlay that OnShow has run, so the
  // two may come in either order.
  if (!isUpdate || !isDisPlay) return;
  isUpdate = false;
  text->SetText(GameLanguage::ScrollText);
  ResetPanel();
  timer = 0.0f;
}

void ScrollText::Update() {
  Judge();
  engine::Transform& panel = textPanel->transform();
  const float dt = scene().time().deltaTime;
  // Only the world heights are compared, so a target placed off to one side does not bend the
  // path.
  if (panel.position().y < distance.y) {
    // In the parent's space, whose units are canvas units.
    panel.SetLocalPosition(panel.localPosition() + panel.localRotation() * glm::vec3(0.0f, speed * dt, 0.0f));
    return;
  }
  // The wait begins once the panel has arrived; time spent sliding does not count towards delay.
  timer += dt;
  if (timer >= delay) UIManager::Instance().ClosePage(UIName::ScrollText);
}

void ScrollText::OnClose() {
  ResetPanel();
  isDisPlay = false;
  timer = 0.0f;
}

void ScrollText::ResetPanel() {
  if (started_) textPanel->transform().SetPosition(mPos);
}
